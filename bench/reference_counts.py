#!/usr/bin/env python3
"""Independent cross-check of analyse_logs on an Apache combined log (such as gen_log.py
writes) with the default settings: recounts hits, bytes, skipped hits, requested URLs, result
codes, referrers and search queries from the raw lines and compares them with the driver's JSON.

    bench/reference_counts.py LOG RESULT.json      (exit 1 on a difference)
"""

import json
import re
import sys

EXCLUDED = [".gif", ".jpg", ".jpeg", ".png", ".pdf", ".sit", ".zip", ".dmg", ".doc", ".xls", ".mp3", ".wav",
            ".avi", ".ico", ".txt", ".cab", ".jar", ".js", ".xml", ".css", ".swf"]
ENGINES = ["google", "recherche.aol.fr/aol/", "apple", "search.msn.de", "suche.iol.de", "excite", "altavista",
           "macup", "suche.aol.de", "suche.web.de", "a9.com", "search.ke.voila.fr", "versiontracker.com",
           "bing.com", "duckduckgo.com", "search.yahoo.", "yandex.", "baidu.com", "ecosia.org", "qwant.com",
           "startpage.com", "search.brave.com", "ask.com", "naver.com", "seznam.cz", "sogou.com", "search.aol.",
           "kagi.com", "mojeek.com", "yahoo.co.jp", "search.lycos."]
KEYS = ["q=", "query=", "as_epq=", "keywords=", "search=", "su="]
LINE = re.compile(r'(\S+) (\S+) (\S+) \[([^\]]*)\] "([^"]*)" (\S+) (\S+) "([^"]*)" "([^"]*)"')


def decode(s):
    out, i = [], 0
    while i < len(s):
        c = s[i]
        if c == "%" and re.fullmatch(r"[0-9A-Fa-f]{2}", s[i + 1:i + 3]):
            out.append(chr(int(s[i + 1:i + 3], 16)))
            i += 3
            continue
        out.append(" " if c == "+" else c)
        i += 1
    return "".join(out)


def add(d, k):
    d[k] = d.get(k, 0) + 1


def main():
    log, result = sys.argv[1], json.load(open(sys.argv[2]))
    hits = skipped = nbytes = 0
    urls, codes, refs, search = {}, {}, {}, {}
    for line in open(log, encoding="latin-1"):
        m = LINE.match(line)
        if not m:
            sys.exit("reference_counts: line outside the simple combined form: " + line[:80])
        words = m.group(5).split(" ")
        url = decode(words[1]) if len(words) > 1 else ""
        if any(p in url for p in EXCLUDED):
            skipped += 1
            continue
        hits += 1
        nbytes += int(m.group(7)) if m.group(7).isdigit() else 0
        add(urls, url)
        add(codes, m.group(6))
        r = m.group(8)
        if r in ("", "-"):
            continue
        add(refs, decode(r))
        if any(e in r for e in ENGINES):
            for k in KEYS:
                at = r.find(k)
                if at < 0:
                    continue
                v = r[at + len(k):].split("&")[0].replace("%22", " ").replace("%20", " ").replace("+", " ")
                if v:
                    add(search, decode(v))
                    break
    dicts = result["dicts"]
    checks = [
        ("hits", hits, result["hits"]), ("bytes", nbytes, result["bytes"]),
        ("skippedHits", skipped, result["skippedHits"]),
        ("URL keys", len(urls), dicts["5"]["keys"]), ("URL total", hits, dicts["5"]["total"]),
        ("status keys", len(codes), dicts["2"]["keys"]),
        ("referrer keys", len(refs), dicts["4"]["keys"]), ("referrer total", sum(refs.values()), dicts["4"]["total"]),
        ("query keys", len(search), dicts["6"]["keys"]), ("query total", sum(search.values()), dicts["6"]["total"]),
    ]
    top = sorted(urls.items(), key=lambda kv: -kv[1])[:3]
    checks += [("URL top %d" % i, list(kv), dicts["5"]["top"][i]) for i, kv in enumerate(top)]
    bad = [c for c in checks if c[1] != c[2]]
    for name, want, got in checks:
        print("%-16s %-40s %s" % (name, want, "ok" if want == got else "DIFFERS: %s" % (got,)))
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
