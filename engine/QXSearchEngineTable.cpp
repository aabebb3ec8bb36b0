#include "engine/QXSearchEngineTable.h"

#include <algorithm>
#include <array>
#include <cstdint>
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

constexpr size_t kMaxSharingAFirstByte = 16;

// The most fragments that start with one byte; more than the index holds fail the build.
constexpr size_t MostSharingAFirstByte() {
  std::array<size_t, 256> counts{};
  size_t most = 0;
  for (const std::string_view f : kEngineFragments)
    most = std::max(most, f.empty() ? kMaxSharingAFirstByte + 1 : ++counts[uint8_t(f[0])]);
  return most;
}
static_assert(MostSharingAFirstByte() <= kMaxSharingAFirstByte,
              "an engine fragment is empty, or too many engine fragments share a first byte");
static_assert(kEngineFragments.size() <= 256, "fragments are indexed by one byte");

/// The fragments by their first byte, so a referrer is scanned once for all of them.
struct FragmentIndex {
  std::array<uint64_t, 4> firstBytes{}; // bit b set when a fragment starts with byte b
  std::array<std::array<uint8_t, kMaxSharingAFirstByte>, 256> byFirstByte{};
  std::array<uint8_t, 256> counts{};
  constexpr FragmentIndex() {
    for (size_t f = 0; f < kEngineFragments.size(); ++f) {
      const uint8_t b = uint8_t(kEngineFragments[f][0]);
      firstBytes[b >> 6] |= uint64_t(1) << (b & 63);
      byFirstByte[b][counts[b]++] = uint8_t(f);
    }
  }
};
constexpr FragmentIndex kFragmentIndex;

} // namespace

std::span<const std::string_view> QXSearchEngineTable::EngineFragments() {
  return kEngineFragments;
}

bool QXSearchEngineTable::IsSearchEngine(std::string_view referrer) {
  const FragmentIndex &index = kFragmentIndex;
  const char *data = referrer.data();
  const size_t n = referrer.size();
  for (size_t i = 0; i < n; ++i) {
    const uint8_t b = uint8_t(data[i]);
    if (!(index.firstBytes[b >> 6] >> (b & 63) & 1))
      continue;
    for (uint8_t k = 0; k < index.counts[b]; ++k) {
      const std::string_view f = kEngineFragments[index.byFirstByte[b][k]];
      if (f.size() <= n - i && std::memcmp(data + i, f.data(), f.size()) == 0)
        return true;
    }
  }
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
