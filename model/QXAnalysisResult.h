#pragma once

#include "model/QXCountDict.h"
#include "model/QXPathAnalyzer.h"
#include "model/QXStringPool.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <string_view>

class QXAnalysisResult;
using QXAnalysisResultRef = std::shared_ptr<QXAnalysisResult>;

/// The outcome of one analysis run: count dictionaries by kind number, totals, the first and
/// last log-entry dates, the site path graph and the string pool through which every counted
/// text key passes. Written by one run's thread, then handed over whole and only read.
class QXAnalysisResult {
public:
  /// Count-dictionary kind numbers.
  enum Kind : int32_t {
    kBrowsers = 1,
    kHTTPResults = 2, // two-level
    kLocations = 3,   // two-level
    kReferrers = 4,
    kRequestedURLs = 5,
    kSearchStrings = 6,
    kSites = 7,
    kDayOfWeek = 8,   // integer keys 1 (Sunday) .. 7
    kHour = 9,        // integer keys 0 .. 23
    kSpecial = 10,    // two-level
    kWeekOfYear = 11, // integer keys, see WeekKey
    kMonth = 12,      // integer keys, see MonthKey
    kVisitors = 13,
    kIP2Location = 14,
    kCrawlerVisitors = 20,
  };

  /// Every dictionary empty, totals 0, no dates, an empty graph, an empty pool of 4093 bins.
  QXAnalysisResult();
  static QXAnalysisResultRef Create() { return std::make_shared<QXAnalysisResult>(); }

  // ---- Counting: one hit per call; never allocates when the keys are known ----
  /// Pools the key (also for an unknown kind), then counts it in the kind's one-level dictionary.
  void IncrementDictEntry(int32_t kind, std::string_view key);
  /// Counts an integer key (kinds 8, 9, 11, 12) without pooling.
  void IncrementDictEntry(int32_t kind, int32_t key);
  /// Pools both keys, then counts key2 in the inner dictionary under key1 (kinds 2, 3, 10).
  void IncrementDDictEntry(int32_t kind, std::string_view key1, std::string_view key2);
  /// The pooled text equal to `text`: the same address for every equal text of this run.
  std::string_view GetUniqueString(std::string_view text) { return allStrings->GetUniqueString(text); }

  /// The dictionary of a kind number; null for any other number.
  QXCountDictRef GetDict(int32_t kind) const;
  /// Whether a kind is counted with `IncrementDDictEntry` / with integer keys.
  static bool IsTwoLevelKind(int32_t kind);
  static bool IsIntegerKind(int32_t kind);

  /// Keys of kinds 11 and 12; weeks of different years never share a key.
  static int32_t WeekKey(int year, int week) { return year * 100 + week; }
  static int YearOfWeekKey(int32_t key) { return key / 100; }
  static int WeekOfWeekKey(int32_t key) { return key % 100; }
  static int32_t MonthKey(int year, int month) { return year * 12 + month; }
  static int YearOfMonthKey(int32_t key) { return (key - 1) / 12; }
  static int MonthOfMonthKey(int32_t key) { return (key - 1) % 12 + 1; }

  // ---- Filters and referrer grouping: new dictionaries; this result stays unchanged ----
  /// True when the last byte is a letter a-z or A-Z.
  static bool IsFQDN(std::string_view text);
  /// The entries whose key ends in a letter (resolved host names).
  static QXCountDictRef FilterResolvedEntries(const QXCountDict &dict);
  /// The entries whose key contains one of the ","-separated fragments (exact bytes; the
  /// filter text is encoded as Latin-1).
  static QXCountDictRef FilterDictEntries(const QXCountDict &dict, const QString &filter);
  static bool HasDictEntry(const QXCountDict &dict, const QString &filter);
  /// The referrers that do not begin with "http://" or "https://" followed by one of this
  /// run's sites.
  QXCountDictRef RemoveOwnSites(const QXCountDict &referrers) const;
  /// Referrer counts summed by host, by domain (last two labels) and by top-level domain.
  static QXCountDictRef GetReferrerHosts(const QXCountDict &referrers);
  static QXCountDictRef GetReferrerDomains(const QXCountDict &referrers);
  static QXCountDictRef GetReferrerTLDomains(const QXCountDict &referrers);
  /// The three groupings of this run's referrers without its own sites.
  QXCountDictRef GetReferrerHosts() const;
  QXCountDictRef GetReferrerDomains() const;
  QXCountDictRef GetReferrerTLDomains() const;

  /// The project's settings that the windows of a run show besides its counts, as they stood
  /// when the run began; a later run of the project never changes them.
  struct RunSettings {
    QString title;                 ///< report property 1000
    QString description;           ///< report property 1001
    int32_t fontIndex = 0;         ///< the print font: an index into the installed font families
    bool logarithmicScale = false; ///< the details bars drawn on a logarithmic scale
  };
  RunSettings myRunSettings;

  // ---- Fields; the engine reads and writes the totals, dates and dictionaries directly ----
  QXCountDictRef myBrowsers;     // 1
  QXCountDictRef myHTTPResults;  // 2, two-level
  QXCountDictRef myTSDayOfWeek;  // 8
  QXCountDictRef myTSHour;       // 9
  QXCountDictRef myTSMonth;      // 12
  QXCountDictRef myTSWeekOfYear; // 11
  QXCountDictRef myVisitors;     // 13
  double myTotalAccess = 0.0;
  double myTotalBytes = 0.0;
  QXCountDictRef mySpecialResultDict; // 10, two-level
  QXCountDictRef myLocations;         // 3, two-level
  QDateTime myLastLogEntryDate;       // null: none
  QDateTime myFirstLogEntryDate;      // null: none
  QXCountDictRef myMajorBrowsers;     // no kind; filled by post-processing
  QXCountDictRef mySearchStrings;     // 6
  QString myFirstAccess;              // kept empty
  QString myLastAcess;                // kept empty
  QXCountDictRef myRequestedURLs;     // 5
  QXCountDictRef myRefrerers;         // 4
  QXCountDictRef mySites;             // 7
  QXCountDictRef MyIP2LocationDict;   // 14
  double myTotalSkippedAccess = 0.0;
  double myTotalSkippedBytes = 0.0;
  QXPathAnalyzerRef myPathAnalyzer;
  QXStringPoolRef allStrings;
  QXCountDictRef myCrawlerVisitors; // 20

private:
  QXCountDict *DictFor(int32_t kind) const;
};
