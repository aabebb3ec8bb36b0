#pragma once

#include "model/QXCountDict.h"
#include "model/QXDictKind.h"
#include "model/QXPathAnalyzer.h"
#include "model/QXStringPool.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

class QXAnalysisResult;
class QXPatternAllowance;
using QXAnalysisResultRef = std::shared_ptr<QXAnalysisResult>;

/// The outcome of one analysis run: count dictionaries by kind number, totals, the first and
/// last log-entry dates, the site path graph and the string pool through which every counted
/// text key passes. Written by one run's thread, then handed over whole and only read.
class QXAnalysisResult {
public:
  /// Count-dictionary kind numbers: the rows of `QXDictKind::All()`.
  using Kind = QXDictKind::Id;
  using enum QXDictKind::Id;

  /// Every dictionary empty, totals 0, no dates, an empty graph, an empty pool of 4093 bins.
  QXAnalysisResult();
  static QXAnalysisResultRef Create() { return std::make_shared<QXAnalysisResult>(); }
  // The named dictionary fields refer into this object.
  QXAnalysisResult(const QXAnalysisResult &) = delete;
  QXAnalysisResult &operator=(const QXAnalysisResult &) = delete;

  // ---- Counting: one hit per call; never allocates when the keys are known ----
  /// Pools the key (also for an unknown kind), then counts it in the kind's one-level dictionary.
  void IncrementDictEntry(int32_t kind, std::string_view key);
  /// Counts an integer key (the kinds with integer keys) without pooling.
  void IncrementDictEntry(int32_t kind, int32_t key);
  /// Pools both keys, then counts key2 in the inner dictionary under key1 (two-level kinds).
  void IncrementDDictEntry(int32_t kind, std::string_view key1, std::string_view key2);
  /// The same when the count adds no entry, or when the allowance takes, as results, what the
  /// new entry keeps (key2 when it is new to the pool, the entry, and key1 when it is new to
  /// the kind); false, counting nothing, when it refuses.
  bool IncrementDDictEntryWithin(int32_t kind, std::string_view key1, std::string_view key2,
                                 QXPatternAllowance &allowance);
  /// The pooled text equal to `text`: the same address for every equal text of this run.
  std::string_view GetUniqueString(std::string_view text) { return allStrings->GetUniqueString(text); }

  /// The dictionary of a kind number; null for any other number.
  QXCountDictRef GetDict(int32_t kind) const;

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

private:
  /// One dictionary per kind, in the order of `QXDictKind::All()`.
  std::array<QXCountDictRef, QXDictKind::All().size()> myDicts;

public:
  // ---- Fields; the engine reads and writes the totals, dates and dictionaries directly ----
  // The dictionaries of the kinds under their field names; assigning a field replaces the
  // kind's dictionary.
  QXCountDictRef &myBrowsers = myDicts[QXDictKind::PlaceOf(kBrowsers)];
  QXCountDictRef &myHTTPResults = myDicts[QXDictKind::PlaceOf(kHTTPResults)];
  QXCountDictRef &myTSDayOfWeek = myDicts[QXDictKind::PlaceOf(kDayOfWeek)];
  QXCountDictRef &myTSHour = myDicts[QXDictKind::PlaceOf(kHour)];
  QXCountDictRef &myTSMonth = myDicts[QXDictKind::PlaceOf(kMonth)];
  QXCountDictRef &myTSWeekOfYear = myDicts[QXDictKind::PlaceOf(kWeekOfYear)];
  QXCountDictRef &myVisitors = myDicts[QXDictKind::PlaceOf(kVisitors)];
  double myTotalAccess = 0.0;
  double myTotalBytes = 0.0;
  QXCountDictRef &mySpecialResultDict = myDicts[QXDictKind::PlaceOf(kSpecial)];
  QXCountDictRef &myLocations = myDicts[QXDictKind::PlaceOf(kLocations)];
  QDateTime myLastLogEntryDate;   // null: none
  QDateTime myFirstLogEntryDate;  // null: none
  QXCountDictRef myMajorBrowsers; // no kind; filled by post-processing
  QXCountDictRef &mySearchStrings = myDicts[QXDictKind::PlaceOf(kSearchStrings)];
  QString myFirstAccess; // kept empty
  QString myLastAcess;   // kept empty
  QXCountDictRef &myRequestedURLs = myDicts[QXDictKind::PlaceOf(kRequestedURLs)];
  QXCountDictRef &myRefrerers = myDicts[QXDictKind::PlaceOf(kReferrers)];
  QXCountDictRef &mySites = myDicts[QXDictKind::PlaceOf(kSites)];
  QXCountDictRef &MyIP2LocationDict = myDicts[QXDictKind::PlaceOf(kIP2Location)];
  double myTotalSkippedAccess = 0.0;
  double myTotalSkippedBytes = 0.0;
  QXPathAnalyzerRef myPathAnalyzer;
  QXStringPoolRef allStrings;
  QXCountDictRef &myCrawlerVisitors = myDicts[QXDictKind::PlaceOf(kCrawlerVisitors)];

private:
  QXCountDict *DictFor(int32_t kind) const;
};
