#include "engine/QXVisitorClassifier.h"

#include <array>
#include <cstring>

namespace {

struct CrawlerRow {
  std::string_view ending;
  std::string_view label;
};

// First matching row wins. An ending with a leading dot matches sub-domains only; one without
// also matches the bare name and any name that merely ends in the same letters.
constexpr std::array<CrawlerRow, 25> kCrawlers = {{
    {".inktomisearch.com", "INKTOMI Crawler"},
    {"spider.neofonie.de", "NEOFONIE.DE Crawler"},
    {".search.aol.com", "AOL Crawler"},
    {".looksmart.com", "LOOKSMART Crawler"},
    {".picsearch.com", "PICSEARCH Crawler"},
    {".googlebot.com", "GOOGLEBOT Crawler"},
    {"ottosuch.de", "OTTOSUCH.DE Crawler"},
    {".crawl.yahoo.net", "Yahoo Crawler"},
    {"search.msn.com", "MSNBOT Crawler"},
    {"ask.com", "ASK Crawler"},
    {"alexa.com", "ALEXA Crawler"},
    {"exabot.com", "EXABOT Crawler"},
    {"yse.yahoo.net", "YAHOO Crawler"},
    {".seekbot.net", "SEEKBOT Crawler"},
    {".macupdate.com", "MACUPDATE Crawler"},
    {".search.live.com", "MSN Live Crawler"},
    // Today's crawlers, by the reverse names their operators publish.
    {".spider.yandex.com", "YANDEX Crawler"},
    {".crawl.baidu.com", "BAIDU Crawler"},
    {".crawl.baidu.jp", "BAIDU Crawler"},
    {".applebot.apple.com", "APPLEBOT Crawler"},
    {".ahrefs.com", "AHREFS Crawler"},
    {".semrush.com", "SEMRUSH Crawler"},
    {".petalsearch.com", "PETALBOT Crawler"},
    {".crawl.amazonbot.amazon", "AMAZONBOT Crawler"},
    {".seznam.cz", "SEZNAM Crawler"},
}};

// Dial-up, DSL and cable host names: generic pieces, then access providers' domains.
constexpr std::array<std::string_view, 43> kLineFragments = {
    "dsl",
    ".ip.",
    ".ap.",
    "dialup",
    "dialin",
    "pool-",
    "reverse",
    "static",
    "dynamic",
    "modemcable",
    "cable.",
    // German providers.
    "t-ipconnect.de",
    "vodafone-ip.de",
    "kabel-deutschland.de",
    "unitymediagroup.de",
    "dyn.telefonica.de",
    "netcologne.de",
    "mnet-online.de",
    // Providers under .net.
    "t-dialin.net",
    "arcor-ip.net",
    "comcast.net",
    "verizon.net",
    "cox.net",
    "sbcglobal.net",
    "qwest.net",
    "shawcable.net",
    "virginm.net",
    // Austria, Switzerland, Belgium, the Netherlands, AOL, Tiscali.
    "chello.at",
    "highway.telekom.at",
    "bluewin.ch",
    "skynet.be",
    "chello.nl",
    "ipt.aol.com",
    "tiscali.",
    // Naming habits of today's access networks.
    "pppoe",
    "dhcp",
    "broadband",
    "fios.",
    "ftth",
    "res.rr.com",
    "hsd1.",
    "cpe-",
    "dyn.",
};

bool EndsWith(std::string_view name, std::string_view ending) {
  return name.size() >= ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
}

bool Contains(std::string_view text, std::string_view fragment) {
  return fragment.size() <= text.size() && memmem(text.data(), text.size(), fragment.data(), fragment.size());
}

} // namespace

std::string_view QXVisitorClassifier::CrawlerLabel(std::string_view name) {
  for (const CrawlerRow &row : kCrawlers)
    if (EndsWith(name, row.ending))
      return row.label;
  return {};
}

bool QXVisitorClassifier::IsLine(std::string_view name) {
  for (std::string_view f : kLineFragments)
    if (Contains(name, f))
      return true;
  // Four or more parts at "-": names such as "a-b-c-d.example".
  int dashes = 0;
  for (char c : name)
    if (c == '-' && ++dashes >= 3)
      return true;
  return false;
}

QXVisitorClassifier::Verdict QXVisitorClassifier::Classify(std::string_view name) {
  if (std::string_view crawler = CrawlerLabel(name); !crawler.empty())
    return {Class::Crawler, crawler};
  if (EndsWith(name, "proxy"))
    return {Class::Proxy, "[PROXY servers]"};
  if (IsLine(name))
    return {Class::Line, "[Cable/Modem/DSL]"};
  return {Class::Plain, {}};
}
