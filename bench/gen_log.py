#!/usr/bin/env python3
"""Writes a realistic, reproducible Apache "combined" access log (host ident user [time]
"request" status bytes "referrer" "agent") for the benchmarks.

A few thousand visitors with their own browsers, crawlers with their real agents and address
ranges, Zipf-like page popularity with the assets each page pulls in, internal and
search-engine referrers, a status mix and a daily and weekly rhythm over about 60 days.
The same seed always gives the same file.

With --distinct every line has an address, a URL, a referrer and an agent of its own (the
worst case for memory: keys that keep coming), with realistic lengths and time stamps.
"""

import argparse
import bisect
import datetime
import gzip
import itertools
import random

MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]

BROWSERS = [
    # (weight, agent)
    (22, "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/131.0.0.0 Safari/537.36"),
    (8, "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/130.0.0.0 Safari/537.36"),
    (7, "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/131.0.0.0 Safari/537.36"),
    (6, "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/18.1 Safari/605.1.15"),
    (5, "Mozilla/5.0 (Windows NT 10.0; Win64; x64; rv:133.0) Gecko/20100101 Firefox/133.0"),
    (2, "Mozilla/5.0 (X11; Linux x86_64; rv:133.0) Gecko/20100101 Firefox/133.0"),
    (2, "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/131.0.0.0 Safari/537.36"),
    (6, "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/131.0.0.0 Safari/537.36 Edg/131.0.0.0"),
    (14, "Mozilla/5.0 (iPhone; CPU iPhone OS 18_1_1 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/18.1.1 Mobile/15E148 Safari/604.1"),
    (3, "Mozilla/5.0 (iPad; CPU OS 18_1 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/18.1 Mobile/15E148 Safari/604.1"),
    (12, "Mozilla/5.0 (Linux; Android 10; K) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/131.0.0.0 Mobile Safari/537.36"),
    (2, "Mozilla/5.0 (Linux; Android 14; SM-S918B) AppleWebKit/537.36 (KHTML, like Gecko) SamsungBrowser/26.0 Chrome/122.0.0.0 Mobile Safari/537.36"),
    (1, "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/131.0.0.0 Safari/537.36 OPR/115.0.0.0"),
    (1, "curl/8.5.0"),
    (1, "python-requests/2.32.3"),
    (1, "Wget/1.21.3"),
]

CRAWLERS = [
    # (weight, agent, address prefix)
    (10, "Mozilla/5.0 (compatible; Googlebot/2.1; +http://www.google.com/bot.html)", "66.249.66."),
    (4, "Mozilla/5.0 (Linux; Android 6.0.1; Nexus 5X Build/MMB29P) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/131.0.6778.85 Mobile Safari/537.36 (compatible; Googlebot/2.1; +http://www.google.com/bot.html)", "66.249.68."),
    (6, "Mozilla/5.0 (compatible; bingbot/2.0; +http://www.bing.com/bingbot.htm)", "40.77.167."),
    (3, "Mozilla/5.0 (compatible; YandexBot/3.0; +http://yandex.com/bots)", "5.255.231."),
    (2, "Mozilla/5.0 (compatible; Baiduspider/2.0; +http://www.baidu.com/search/spider.html)", "116.179.32."),
    (4, "Mozilla/5.0 (compatible; AhrefsBot/7.0; +http://ahrefs.com/robot/)", "54.36.148."),
    (3, "Mozilla/5.0 (compatible; SemrushBot/7~bl; +http://www.semrush.com/bot.html)", "185.191.171."),
    (2, "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/13.1 Safari/605.1.15 (Applebot/0.1; +http://www.apple.com/go/applebot)", "17.241.75."),
    (1, "DuckDuckBot/1.1; (+http://duckduckgo.com/duckduckbot.html)", "20.191.45."),
    (1, "Mozilla/5.0 AppleWebKit/537.36 (KHTML, like Gecko; compatible; GPTBot/1.2; +https://openai.com/gptbot)", "20.171.207."),
    (1, "facebookexternalhit/1.1 (+http://www.facebook.com/externalhit_uatext.php)", "69.171.250."),
]

WORDS = ("apple mac os update review guide install server linux backup photo camera lens travel "
         "recipe coffee garden bike repair battery screen keyboard price cheap best new how to fix "
         "error download free manual video music book history weather map news school").split()

SEARCH_ENGINES = [
    # (weight, referrer prefix, query key)
    (60, "https://www.google.com/search?client=safari&rls=en&q=", "&ie=UTF-8&oe=UTF-8"),
    (10, "https://www.google.de/search?q=", "&hl=de"),
    (12, "https://www.bing.com/search?q=", "&form=QBLH"),
    (5, "https://duckduckgo.com/?q=", "&ia=web"),
    (4, "https://search.yahoo.com/search?p=", "&fr=yfp-t"),
    (3, "https://yandex.ru/search/?text=", "&lr=213"),
    (2, "https://www.baidu.com/s?wd=", "&rsv_spt=1"),
    (2, "https://www.ecosia.org/search?method=index&q=", ""),
]

OTHER_SITES = ["https://news.ycombinator.com/item?id=%d", "https://www.reddit.com/r/apple/comments/%d/",
               "https://t.co/%x", "https://www.facebook.com/", "https://forum.example.org/thread-%d.html",
               "https://stackoverflow.com/questions/%d/", "https://en.wikipedia.org/wiki/Special:Search"]


def cumulative(weights):
    return list(itertools.accumulate(weights))


def pick(rng, items, cum):
    return items[bisect.bisect_right(cum, rng.random() * cum[-1])]


class Site:
    def __init__(self, rng):
        self.pages = ["/", "/index.html", "/about.html", "/contact.html", "/blog/", "/products/", "/search"]
        for i in range(1500):
            y = 2019 + i % 7
            self.pages.append("/blog/%d/%s-%s-%d.html" % (y, rng.choice(WORDS), rng.choice(WORDS), i))
        for i in range(2500):
            self.pages.append("/products/%s/item-%d.html" % (rng.choice(WORDS), 1000 + i))
        for i in range(500):
            self.pages.append("/docs/%s/%s%%20%s.html" % (rng.choice(WORDS), rng.choice(WORDS), rng.choice(WORDS)))
        rng.shuffle(self.pages[7:])
        # Zipf-like popularity: weight 1/rank^1.1.
        self.page_cum = cumulative([1.0 / (r + 1) ** 1.1 for r in range(len(self.pages))])
        self.common_assets = ["/css/site.css?v=42", "/js/app.js?v=42", "/js/vendor.min.js", "/img/logo.svg",
                              "/favicon.ico", "/fonts/inter-var.woff2"]
        self.images = ["/img/photos/%s-%d.jpg" % (rng.choice(WORDS), i) for i in range(3000)]
        self.image_cum = cumulative([1.0 / (r + 1) ** 0.9 for r in range(len(self.images))])
        self.sizes = {}

    def size(self, rng, url):
        s = self.sizes.get(url)
        if s is None:
            if url.endswith(".jpg"):
                s = int(rng.lognormvariate(11.5, 0.8))
            elif ".css" in url or ".js" in url:
                s = int(rng.lognormvariate(10.0, 0.7))
            elif url.endswith(".ico"):
                s = 15086
            elif url.endswith(".woff2"):
                s = 48256
            else:
                s = int(rng.lognormvariate(9.8, 0.5))
            self.sizes[url] = s
        return s


def search_referrer(rng):
    _, prefix, suffix = pick(rng, SEARCH_ENGINES, SEARCH_CUM)
    words = [rng.choice(WORDS) for _ in range(rng.randint(1, 4))]
    return prefix + "+".join(words) + suffix


SEARCH_CUM = cumulative([w for w, _, _ in SEARCH_ENGINES])


def make_visitors(rng, count):
    browser_agents = [a for _, a in BROWSERS]
    browser_cum = cumulative([w for w, _ in BROWSERS])
    visitors = []
    used = set()
    while len(visitors) < count:
        a = rng.choice([24, 31, 46, 62, 77, 79, 81, 84, 87, 91, 92, 93, 95, 109, 151, 176, 178, 188, 193, 212, 213, 217])
        addr = "%d.%d.%d.%d" % (a, rng.randint(0, 255), rng.randint(0, 255), rng.randint(1, 254))
        if addr in used:
            continue
        used.add(addr)
        visitors.append((addr, pick(rng, browser_agents, browser_cum), False))
    # Visitor activity is skewed too: a few heavy users, a long tail.
    cum = cumulative([1.0 / (r + 1) ** 0.8 for r in range(len(visitors))])
    return visitors, cum


def make_times(rng, lines, start, days):
    # Daily rhythm (quiet at night, busy afternoons) and quieter weekends.
    hour_w = [2, 1, 1, 1, 1, 2, 3, 5, 7, 8, 9, 9, 9, 9, 10, 10, 9, 8, 8, 8, 7, 6, 4, 3]
    slots = []
    for d in range(days):
        wd = (start + datetime.timedelta(days=d)).weekday()
        dw = 0.7 if wd >= 5 else 1.0
        for h in range(24):
            slots.append(hour_w[h] * dw)
    cum = cumulative(slots)
    total = cum[-1]
    times = []
    for _ in range(lines):
        slot = bisect.bisect_right(cum, rng.random() * total)
        times.append(slot * 3600 + rng.randrange(3600))
    times.sort()
    return times


def write_distinct(args, out):
    """One line per hit, each with its own address, page, referrer and agent."""
    rng = random.Random(args.seed)
    start = datetime.datetime(2026, 9, 1)
    span = args.days * 86400
    stamp_cache = {}
    for n in range(args.lines):
        sec = n * span // max(args.lines, 1)
        key = sec // 60
        prefix = stamp_cache.get(key)
        if prefix is None:
            t = start + datetime.timedelta(seconds=key * 60)
            prefix = "%02d/%s/%04d:%02d:%02d:" % (t.day, MONTHS[t.month - 1], t.year, t.hour, t.minute)
            stamp_cache.clear()
            stamp_cache[key] = prefix
        ts = "%s%02d +0000" % (prefix, sec % 60)
        addr = "%d.%d.%d.%d" % (11 + (n >> 24), (n >> 16) & 255, (n >> 8) & 255, n & 255)
        w1, w2, w3 = rng.choice(WORDS), rng.choice(WORDS), rng.choice(WORDS)
        url = "/%s/%s-%s-%d.html" % (w1, w2, w3, n)
        referrer = "https://www.%s-%s.example.net/%s/%d/" % (w3, w1, w2, n)
        agent = ("Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
                 "Chrome/%d.0.%d.%d Safari/537.36" % (90 + n % 41, n // 1000, n % 1000))
        status = 200 if rng.random() < 0.9 else 304
        size = str(rng.randint(2000, 90000)) if status == 200 else "-"
        out.write('%s - - [%s] "GET %s HTTP/1.1" %d %s "%s" "%s"\n' % (addr, ts, url, status, size, referrer, agent))


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--lines", type=int, default=1000000)
    ap.add_argument("--seed", type=int, default=20261212)
    ap.add_argument("--days", type=int, default=60)
    ap.add_argument("--visitors", type=int, default=4000)
    ap.add_argument("--gzip", action="store_true", help="write gzip-compressed")
    ap.add_argument("--distinct", action="store_true", help="every line with its own address, URL, referrer, agent")
    ap.add_argument("out")
    args = ap.parse_args()
    if args.distinct:
        opener = gzip.open if args.gzip else open
        with opener(args.out, "wt", encoding="latin-1", newline="\n") as out:
            write_distinct(args, out)
        return

    rng = random.Random(args.seed)
    site = Site(rng)
    visitors, visitor_cum = make_visitors(rng, args.visitors)
    crawler_cum = cumulative([w for w, _, _ in CRAWLERS])
    start = datetime.datetime(2026, 9, 1)
    times = make_times(rng, args.lines, start, args.days)
    base_ts = start.timestamp()
    day_cache = {}

    def stamp(sec):
        key = sec // 60
        s = day_cache.get(key)
        if s is None:
            t = datetime.datetime.fromtimestamp(base_ts + key * 60)
            s = "%02d/%s/%04d:%02d:%02d:" % (t.day, MONTHS[t.month - 1], t.year, t.hour, t.minute)
            day_cache.clear()
            day_cache[key] = s
        return "%s%02d +0000" % (s, sec % 60)

    opener = gzip.open if args.gzip else open
    out = opener(args.out, "wt", encoding="latin-1", newline="\n")
    pending = []  # asset requests that follow a page view: (visitor, referrer, url)
    written = 0
    i = 0
    users = ["-"] * 97 + ["alice", "bob", "editor"]
    while written < args.lines:
        ts = stamp(times[written])
        if pending and rng.random() < 0.8:
            (addr, agent), referrer, url = pending.pop(0)
            method = "GET"
            status = 304 if rng.random() < 0.25 else 200
        else:
            r = rng.random()
            if r < 0.12:
                _, agent, prefix = pick(rng, CRAWLERS, crawler_cum)
                addr = prefix + str(rng.randint(1, 254))
                url = "/robots.txt" if rng.random() < 0.05 else pick(rng, site.pages, site.page_cum)
                referrer = "-"
            else:
                addr, agent, _ = pick(rng, visitors, visitor_cum)
                url = pick(rng, site.pages, site.page_cum)
                rr = rng.random()
                if rr < 0.35:
                    referrer = "-"
                elif rr < 0.72:
                    referrer = "https://www.example.com" + pick(rng, site.pages, site.page_cum)
                elif rr < 0.92:
                    referrer = search_referrer(rng)
                else:
                    referrer = rng.choice(OTHER_SITES)
                    if "%" in referrer:
                        referrer = referrer % rng.randint(10000, 9999999)
                if url == "/search":
                    url = "/search?q=" + "+".join(rng.choice(WORDS) for _ in range(rng.randint(1, 3)))
                page_ref = "https://www.example.com" + url
                for asset in rng.sample(site.common_assets, rng.randint(0, 4)):
                    pending.append(((addr, agent), page_ref, asset))
                for _ in range(rng.randint(0, 3)):
                    pending.append(((addr, agent), page_ref, pick(rng, site.images, site.image_cum)))
                del pending[:-24]
            m = rng.random()
            method = "GET" if m < 0.94 else ("POST" if m < 0.975 else "HEAD")
            s = rng.random()
            if s < 0.84:
                status = 200
            elif s < 0.90:
                status = 304
            elif s < 0.945:
                status = 404
            elif s < 0.965:
                status = 301
            elif s < 0.975:
                status = 302
            elif s < 0.985:
                status = 206
            elif s < 0.992:
                status = 403
            else:
                status = 500
        if status in (304, 301, 302) or method == "HEAD":
            size = "-" if status == 304 else "0" if method == "HEAD" else str(rng.randint(180, 260))
        elif status == 404:
            size = "1256"
        elif status == 500:
            size = "531"
        elif status == 206:
            size = str(rng.randint(1, site.size(rng, url)))
        else:
            size = str(site.size(rng, url))
        user = users[rng.randrange(len(users))]
        out.write('%s - %s [%s] "%s %s HTTP/%s" %d %s "%s" "%s"\n' % (
            addr, user, ts, method, url, "2.0" if i % 3 else "1.1", status, size, referrer, agent))
        written += 1
        i += 1
    out.close()


if __name__ == "__main__":
    main()
