#include "engine/QXSearchEngineTable.h"

#include <array>
#include <cstring>

namespace {

// The classic engines first (their order does not matter: any fragment makes a search engine),
// then today's engines. Fragments are host names, domains or host-and-path pieces.
constexpr std::array<std::string_view, 31> kEngineFragments = {
    "google",
    "recherche.aol.fr/aol/",
    "apple",
    "search.msn.de",
    "suche.iol.de",
    "excite",
    "altavista",
    "macup",
    "suche.aol.de",
    "suche.web.de",
    "a9.com",
    "search.ke.voila.fr",
    "versiontracker.com",
    // Today's engines and portals.
    "bing.com",
    "duckduckgo.com",
    "search.yahoo.",
    "yandex.",
    "baidu.com",
    "ecosia.org",
    "qwant.com",
    "startpage.com",
    "search.brave.com",
    "ask.com",
    "naver.com",
    "seznam.cz",
    "sogou.com",
    "search.aol.",
    "kagi.com",
    "mojeek.com",
    "yahoo.co.jp",
    "search.lycos.",
};

constexpr std::array<std::string_view, 6> kQueryKeys = {"q=", "query=", "as_epq=", "keywords=", "search=", "su="};

bool Contains(std::string_view text, std::string_view fragment) {
  if (fragment.size() > text.size())
    return false;
  return memmem(text.data(), text.size(), fragment.data(), fragment.size()) != nullptr;
}

} // namespace

bool QXSearchEngineTable::IsSearchEngine(std::string_view referrer) {
  for (std::string_view f : kEngineFragments)
    if (Contains(referrer, f))
      return true;
  return false;
}

void QXSearchEngineTable::GetSearchString(std::string_view referrer, std::string_view key, std::string &out) {
  out.clear();
  const size_t at = referrer.find(key);
  if (at == std::string_view::npos)
    return;
  std::string_view value = referrer.substr(at + key.size());
  const size_t amp = value.find('&');
  if (amp != std::string_view::npos)
    value = value.substr(0, amp);
  // "%22" and "%20" become blanks, then "+": one left-to-right pass gives the same text as the
  // three replace-all passes, since no replacement creates another match.
  out.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '%' && i + 2 < value.size() && value[i + 1] == '2' && (value[i + 2] == '2' || value[i + 2] == '0')) {
      out.push_back(' ');
      i += 2;
    } else if (c == '+') {
      out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
}

void QXSearchEngineTable::FindSearchText(std::string_view referrer, std::string &out) {
  for (std::string_view key : kQueryKeys) {
    GetSearchString(referrer, key, out);
    if (!out.empty())
      return;
  }
}
