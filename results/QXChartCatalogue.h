#pragma once

#include "model/QXDictKind.h"

#include <QString>

#include <cstdint>
#include <span>

/// Where the dictionary of a report comes from in a run's result: one of the result's kinds
/// (the value is the kind number), or one of the others (negative values).
enum class QXChartSourceKind : int32_t {
  None = -1, ///< charts nothing: selecting it leaves the current chart as it is
  Weekdays = QXDictKind::kDayOfWeek,
  Months = QXDictKind::kMonth,
  Hours = QXDictKind::kHour,
  Weeks = QXDictKind::kWeekOfYear,
  Browsers = QXDictKind::kBrowsers,
  MajorBrowsers = -2,
  Referrers = QXDictKind::kReferrers,
  ReferrerHosts = -3,   ///< referrers without the own sites, summed by host
  ReferrerDomains = -4, ///< referrers without the own sites, summed by domain
  Visitors = QXDictKind::kVisitors,
  CrawlerVisitors = QXDictKind::kCrawlerVisitors,
  Sites = QXDictKind::kSites,
  RequestedURLs = QXDictKind::kRequestedURLs,
  SearchKeys = QXDictKind::kSearchStrings,
  ResultCodes = QXDictKind::kHTTPResults, ///< two-level
  Locations = QXDictKind::kLocations,     ///< two-level
  SpecialSections = QXDictKind::kSpecial, ///< two-level; rows chart one section's inner dictionary
  LocationSection = -5,                   ///< the inner dictionary of one location
  SpecialSection = -6,                    ///< the inner dictionary of one special section
};

/// What is made of the source dictionary before it is charted.
enum class QXChartDerivation {
  None,
  FilterEntries,   ///< the keys holding one of `derivationFilter`'s ","-separated parts
  RemoveOwnSites,  ///< referrers not starting with "http://" and one of the run's sites
  ResolvedEntries, ///< keys ending in a letter (resolved host names)
  SingleWords,     ///< search queries split into words
};

/// When a report-tree row is shown.
enum class QXRowCondition {
  NoRow, ///< the ID has no row (printed only, or unknown)
  Always,
  HasKeys,   ///< the dictionary of `conditionSource` has at least one key
  HasEntry,  ///< some key of `conditionSource` holds a part of `derivationFilter`
  OnePerKey, ///< one row per key of `conditionSource` (special sections, locations)
};

/// One report view named by its chart ID: its tree row, help, page, titles and data source.
struct QXChartCatalogueRow {
  int32_t id;
  const char *rowText; ///< null for rows made from dictionary keys and for IDs without a row
  int32_t parent;      ///< the folder's ID, or `kRoot`
  bool folder;
  QXRowCondition shown;
  QXChartSourceKind conditionSource;
  int page; ///< page of the results window: 0 totals, 1 click streams, 2 chart
  const char *help;
  const char *chartTitle;
  const char *detailsTitle;
  QXChartSourceKind source;
  QXChartDerivation derivation;
  const char *derivationFilter; ///< parts for `FilterEntries` and the `HasEntry` condition
  bool filtered;                ///< the chart page's filter field applies to the charted keys
};

/// The one vocabulary of the results window: every report view by chart ID, in tree order.
/// IDs from 0 up are fixed; special sections and locations get negative IDs per run, -1 - i
/// and -1000 - i, i being the key's place in its dictionary.
namespace QXChartCatalogue {

inline constexpr int32_t kRoot = INT32_MIN;
inline constexpr int32_t kGeneral = 0;
inline constexpr int32_t kLocationsFolder = 8;
inline constexpr int32_t kSpecialFolder = 10;
inline constexpr int32_t kClickStreams = 1000;
inline constexpr int32_t kOwnSites = 1001;
inline constexpr int32_t kOtherSites = 1002;
/// The first special-section ID and the first location ID.
inline constexpr int32_t kFirstSpecialID = -1;
inline constexpr int32_t kFirstLocationID = -1000;

/// Every row, roots and children in tree order, then the IDs that have no row.
std::span<const QXChartCatalogueRow> Rows();
/// The row of an ID; every negative ID finds the template of its range (IDs of -1000 and below
/// are locations). Null for an ID the catalogue does not list.
const QXChartCatalogueRow *Find(int32_t id);
/// The row template of special sections or of locations.
const QXChartCatalogueRow &SpecialSectionRow();
const QXChartCatalogueRow &LocationSectionRow();

/// The chart title; "Special Report" for every negative ID, "-" for IDs without one.
QString GetTitleForChart(int32_t id);
/// The help text; "No specifc help available." for every negative ID, "-" for unknown IDs.
QString HelpForChart(int32_t id);
/// The title of a details window opened on the report; empty when it has none.
QString DetailsTitleForChart(int32_t id);
/// The page of the results window that shows the report; unknown IDs go to the chart page.
int PageForChart(int32_t id);

/// The printed report's chart pages in their fixed order.
std::span<const int32_t> PrintedCharts();

/// One section of the printed report's table of contents.
struct ContentsSection {
  const char *title;
  int32_t firstChart; ///< the chart ID of its first page; 0 when no page of it is printed
};
/// The sections of the table of contents, in order.
std::span<const ContentsSection> ContentsSections();

} // namespace QXChartCatalogue
