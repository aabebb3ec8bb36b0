/*
 * Keeps one constant table of report views keyed by chart ID, plus the fixed order of printed
 * charts and the table of contents, and answers lookups against them. Find folds every negative ID
 * onto one of two template rows, one for special sections and one for locations, and scans the
 * table for the result. The title, help, details-title and page accessors all go through Find and
 * fall back on fixed defaults for unknown IDs. Rows, PrintedCharts and ContentsSections hand out
 * spans over static arrays, valid for the whole run.
 */
#include "results/QXChartCatalogue.h"

#include <array>

namespace QXChartCatalogue {

namespace {

using S = QXChartSourceKind;
using D = QXChartDerivation;
using C = QXRowCondition;

// The four flags name the folder and filtered columns of the rows below, so each row reads
// kFolder/kRow and kFiltered/kUnfiltered instead of bare booleans.
constexpr bool kFolder = true;
constexpr bool kRow = false;
constexpr bool kFiltered = true;
constexpr bool kUnfiltered = false;

// Shared by the two template rows (IDs kFirstSpecialID and kFirstLocationID), so every special
// section and every location gets this help text and chart title.
const char *const kNoHelp = "No specifc help available.";
const char *const kSpecialTitle = "Special Report";

// Comma-separated parts stored as a row's derivationFilter; QXChartSource converts them with
// QString::fromLatin1 and hands them to FilterDictEntries. Each list here is used by exactly one
// row of the table.
const char *const kHtmlParts = ".html,.htm";
const char *const kPhpParts = ".php,.php3,.php4,.php5";
const char *const kJspParts = ".jsp";
// ".rar." with its trailing period, as the catalogue has always had it.
const char *const kArchiveParts = ".zip,.dmg,.rar.,.sit,.sitx,.gz,.tar,.gzip,.msi";
// These three lists go with Browsers rows (203, 204, 205), while the extension lists above go with
// RequestedURLs rows (401, 403, 404, 405).
const char *const kMacParts = "Mac,PPC,OS X";
const char *const kLinuxParts = "Linux";
const char *const kWindowsParts = "Windows,Win32,.Net";

// clang-format off
const QXChartCatalogueRow kRows[] = {
  // id, row text, parent, folder, shown, condition dictionary, page, help, chart title, details title,
  // source, derivation, derivation parts, filtered
  {0, "General", kRoot, kRow, C::Always, S::None, 0,
   "General statistics of this report.", "-", "", S::None, D::None, nullptr, kUnfiltered},
  {1000, "Click streams", kRoot, kFolder, C::Always, S::None, 1,
   "Click-streams inside your site.", "-", "", S::None, D::None, nullptr, kUnfiltered},
  {1001, "My sites", 1000, kRow, C::Always, S::None, 1,
   "Click-streams inside your site.", "-", "", S::None, D::None, nullptr, kUnfiltered},
  {1002, "Others", 1000, kRow, C::Always, S::None, 1,
   "Click-streams starting from external sites.", "-", "", S::None, D::None, nullptr, kUnfiltered},
  {600, "Search engines", kRoot, kFolder, C::Always, S::None, 2,
   "Complete queries, visitors entered in search engines to find your site.",
   "Search Engine Queries : Full Queries", "Seach Engine Queries", S::SearchKeys, D::None, nullptr, kFiltered},
  {601, "Full queries", 600, kRow, C::Always, S::None, 2,
   "Complete queries, visitors entered in search engines to find your site.",
   "Search Engine Queries : Full Queries", "Seach Engine Queries", S::SearchKeys, D::None, nullptr, kFiltered},
  {602, "Words", 600, kRow, C::Always, S::None, 2,
   "Word of queries, visitors entered in search engines to find your site.",
   "Search Engine Queries : Single Words", "Seach Engine Queries", S::SearchKeys, D::SingleWords, nullptr, kFiltered},
  {3, "Sites", kRoot, kRow, C::HasKeys, S::Sites, 2,
   "Popularity of complete web-site.", "Sites [Web-Servers]", "Web-Sites", S::Sites, D::None, nullptr, kFiltered},
  {400, "Pages", kRoot, kFolder, C::HasKeys, S::RequestedURLs, 2,
   "Popularity of individual pages.", "Requested Pages : All Pages", "Requested Pages [URLs]",
   S::RequestedURLs, D::None, nullptr, kFiltered},
  {402, "All pages", 400, kRow, C::Always, S::None, 2,
   "Popularity of individual pages.", "Requested Pages : All Pages", "Requested Pages [URLs]",
   S::RequestedURLs, D::None, nullptr, kFiltered},
  {403, "HTML", 400, kRow, C::HasEntry, S::RequestedURLs, 2,
   "Popularity of HTML pages.", "Requested Pages : HTML Pages", "Requested Pages - HTML Pages",
   S::RequestedURLs, D::FilterEntries, kHtmlParts, kFiltered},
  {404, "PHP", 400, kRow, C::HasEntry, S::RequestedURLs, 2,
   "Popularity of PHP script pages.", "Requested Pages : PHP Pages", "Requested Pages - PHP pages",
   S::RequestedURLs, D::FilterEntries, kPhpParts, kFiltered},
  {405, "JSPs", 400, kRow, C::HasEntry, S::RequestedURLs, 2,
   "Popularity of Java Server Pages [JSPs].", "Requested Pages : Java Server Pages",
   "Requested Pages - Java Server Pages", S::RequestedURLs, D::FilterEntries, kJspParts, kFiltered},
  {401, "Files", 400, kRow, C::HasEntry, S::RequestedURLs, 2,
   "Popularity of downloaded archive file, e.g. ZIP or PDF.", "Requested Pages : Archive File Pages",
   "Requested Pages - Archive pages only [e.g. ZIP files]", S::RequestedURLs, D::FilterEntries, kArchiveParts,
   kFiltered},
  {200, "Browsers", kRoot, kFolder, C::HasKeys, S::Browsers, 2,
   "Types of browser in use by visitors.", "Browsers : All Browsers", "Browers [User-Agents]",
   S::Browsers, D::None, nullptr, kFiltered},
  {201, "All", 200, kRow, C::Always, S::None, 2,
   "Types of browser in use by visitors.", "Browsers : All Browsers", "Browers [User-Agents]",
   S::Browsers, D::None, nullptr, kFiltered},
  {203, "Macintosh", 200, kRow, C::HasEntry, S::Browsers, 2,
   "Types of browsers in use by Mac visitors.", "Browsers : Macintosh Browsers",
   "Browers [User-Agents] - Macintosh Browsers", S::Browsers, D::FilterEntries, kMacParts, kFiltered},
  {204, "Linux", 200, kRow, C::HasEntry, S::Browsers, 2,
   "Types of browsers in use by Linux visitors.", "Browsers : Linux Browsers",
   "Browers [User-Agents] - Linux Browsers", S::Browsers, D::FilterEntries, kLinuxParts, kFiltered},
  {205, "Windows", 200, kRow, C::HasEntry, S::Browsers, 2,
   "Types of browsers in use by MS Windows visitors.", "Browsers : Windows Browsers",
   "Browers [User-Agents] - Windows Browsers", S::Browsers, D::FilterEntries, kWindowsParts, kFiltered},
  {202, "Major only", 200, kRow, C::Always, S::None, 2,
   "Major types of browsers in use by visitors.", "Browsers : Major Browsers only",
   "Browers [User-Agents] - Major Browsers only", S::MajorBrowsers, D::None, nullptr, kFiltered},
  {500, "Referrers", kRoot, kFolder, C::HasKeys, S::Referrers, 2,
   "Pages, visitors surfed just before entering your site.", "Referrers : All Referrers",
   "Referrers - All Referrers", S::Referrers, D::None, nullptr, kFiltered},
  {502, "Links", 500, kRow, C::Always, S::None, 2,
   "External pages, visitors surfed just before entering your site.", "Referrers : External Links",
   "Referrers - Foreign Referrers only", S::Referrers, D::RemoveOwnSites, nullptr, kFiltered},
  {503, "Hosts", 500, kRow, C::Always, S::None, 2,
   "Hosts of pages [names of servers], visitors surfed just before entering your site.",
   "Referrers : External Hosts", "Referrers - Hosts", S::ReferrerHosts, D::None, nullptr, kFiltered},
  {504, "Domains", 500, kRow, C::Always, S::None, 2,
   "Domains of pages, visitors surfed just before entering your site.", "Referrers : External Domains",
   "Referrers - Domains", S::ReferrerDomains, D::None, nullptr, kFiltered},
  {501, "All referrers", 500, kRow, C::Always, S::None, 2,
   "Pages, visitors surfed just before entering your site.", "Referrers : All Referrers",
   "Referrers - All Referrers", S::Referrers, D::None, nullptr, kFiltered},
  {900, "Time", kRoot, kFolder, C::Always, S::None, 2,
   "Popularity of days of week.", "Timely Distribution : Per Weekday", "Timely Distribution - Days of Weeks",
   S::Weekdays, D::None, nullptr, kUnfiltered},
  {901, "Days", 900, kRow, C::Always, S::None, 2,
   "Popularity of days of week.", "Timely Distribution : Per Weekday", "Timely Distribution - Days of Weeks",
   S::Weekdays, D::None, nullptr, kUnfiltered},
  {903, "Hours", 900, kRow, C::Always, S::None, 2,
   "Popularity of hours of day.", "Timely Distribution : Per Hour", "Timely Distribution - Hours of Day",
   S::Hours, D::None, nullptr, kUnfiltered},
  {902, "Months", 900, kRow, C::Always, S::None, 2,
   "Popularity of months of years.", "Timely Distribution : Per Month", "Timely Distribution - Months of Year",
   S::Months, D::None, nullptr, kUnfiltered},
  {904, "Weeks", 900, kRow, C::Always, S::None, 2,
   "Popularity of years.", "Timely Distribution : Per Weeks", "Timely Distribution - Weeks of Year",
   S::Weeks, D::None, nullptr, kUnfiltered},
  {100, "Visitors", kRoot, kFolder, C::HasKeys, S::Visitors, 2,
   "All network addresses of visitors.", "Visitors : Hits per Visitor", "Visitors",
   S::Visitors, D::None, nullptr, kFiltered},
  {101, "Hits per Visitor", 100, kRow, C::Always, S::None, 2,
   "All network addresses of visitors.", "Visitors : Hits per Visitor", "Visitors",
   S::Visitors, D::None, nullptr, kFiltered},
  {102, "Hits per resolved visitor", 100, kRow, C::Always, S::None, 2,
   "Resolvable network addresses of visitors .", "Visitors : Hits per resolved Visitor", "Visitors",
   S::Visitors, D::ResolvedEntries, nullptr, kFiltered},
  {103, "Web Crawler Visits", 100, kRow, C::Always, S::None, 2,
   "Hits of web-crawlers and spiders.", "Visitors : Web Crawlers", "Visitors",
   S::CrawlerVisitors, D::ResolvedEntries, nullptr, kFiltered},
  {10, "Special", kRoot, kFolder, C::HasKeys, S::SpecialSections, 2,
   "Various special reports.", "-", "", S::None, D::None, nullptr, kFiltered},
  {kFirstSpecialID, nullptr, 10, kRow, C::OnePerKey, S::SpecialSections, 2,
   kNoHelp, kSpecialTitle, "", S::SpecialSection, D::None, nullptr, kFiltered},
  {8, "Locations", kRoot, kFolder, C::HasKeys, S::Locations, 2,
   "Not available yet.", "-", "", S::Locations, D::None, nullptr, kFiltered},
  {kFirstLocationID, nullptr, 8, kRow, C::OnePerKey, S::Locations, 2,
   kNoHelp, kSpecialTitle, "", S::LocationSection, D::None, nullptr, kFiltered},
  // No tree row: the result codes are printed only.
  {7, nullptr, kRoot, kRow, C::NoRow, S::None, 2,
   "-", "Web-Server Result Codes", "", S::ResultCodes, D::None, nullptr, kFiltered},
};
// clang-format on

constexpr std::array<int32_t, 15> kPrintedCharts{201, 202, 402, 7, 501, 502, 102, 101, 3, 601, 602, 901, 902, 903, 904};

// Every nonzero firstChart below also appears in kPrintedCharts, and the sections follow the order
// in which those charts appear there; the section with 0 has no chart in that list.
constexpr std::array<ContentsSection, 12> kContents{{
    {"User Agent / Browser ", 201},
    {"Requested Pages", 402},
    {"Server Error and Result Codes", 7},
    {"Referring Sites", 501},
    {"Visitor Report", 102},
    {"Served Websites Report", 3},
    {"Geo Infomation", 0},
    {"Search Engine Analysis", 601},
    {"Requests per Day of Week", 901},
    {"Requests per Month of Year", 902},
    {"Requests per Hour of Day", 903},
    {"Requests per Week of Year", 904},
}};

} // namespace

// The span covers all 39 rows, including ID 7, which has the NoRow condition and sits last; the
// array is static, so the span never dangles.
std::span<const QXChartCatalogueRow> Rows() {
  return kRows;
}

const QXChartCatalogueRow &SpecialSectionRow() {
  // The reference is bound on the first call only. Find(kFirstSpecialID) always finds the table's
  // template row, so the dereference is of a real row, and later calls skip the scan.
  static const QXChartCatalogueRow &row = *Find(kFirstSpecialID);
  return row;
}

const QXChartCatalogueRow &LocationSectionRow() {
  static const QXChartCatalogueRow &row = *Find(kFirstLocationID);
  return row;
}

const QXChartCatalogueRow *Find(int32_t id) {
  // Every negative ID maps to a template: -3 becomes -1 (special sections), and -1000 or -1002
  // becomes -1000 (locations). The sign check comes first, so kRoot (INT32_MIN) also folds to the
  // location template.
  if (id < 0)
    id = id <= kFirstLocationID ? kFirstLocationID : kFirstSpecialID;
  // A linear scan over 39 rows. The IDs in kRows are all distinct, so the first match is the only
  // one.
  for (const QXChartCatalogueRow &row : kRows)
    if (row.id == id)
      return &row;
  // Reached for IDs the table lacks, such as 5 or 1003. Callers in this file turn the null into a
  // default.
  return nullptr;
}

// Negative IDs reach a template row, so both special sections and locations get kSpecialTitle
// here; only IDs absent from the table get "-".
QString GetTitleForChart(int32_t id) {
  const QXChartCatalogueRow *row = Find(id);
  return QString::fromLatin1(row ? row->chartTitle : "-");
}

// Likewise, negative IDs get kNoHelp from their template, and IDs absent from the table get "-".
QString HelpForChart(int32_t id) {
  const QXChartCatalogueRow *row = Find(id);
  return QString::fromLatin1(row ? row->help : "-");
}

// Unknown IDs and rows with an empty detailsTitle (such as 0, 1000 or 10) give the same empty
// string.
QString DetailsTitleForChart(int32_t id) {
  const QXChartCatalogueRow *row = Find(id);
  return QString::fromLatin1(row ? row->detailsTitle : "");
}

// Unknown IDs default to page 2, the page most rows use; only ID 0 (page 0) and IDs 1000 to 1002
// (page 1) differ.
int PageForChart(int32_t id) {
  const QXChartCatalogueRow *row = Find(id);
  return row ? row->page : 2;
}

// The 15 IDs include 7, whose row has no tree entry, and the fixed sub-views such as 202, 502 and
// 101 that no contents section starts with.
std::span<const int32_t> PrintedCharts() {
  return kPrintedCharts;
}

// Both spans point into static arrays in this file, so callers may keep them for the whole run.
std::span<const ContentsSection> ContentsSections() {
  return kContents;
}

} // namespace QXChartCatalogue
