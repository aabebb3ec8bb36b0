#pragma once

#include "engine/QXDate.h"
#include "model/QXStringId.h"
#include "model/QXStringPool.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QXAnalysisResult;
class QXCountDict;
class QXPathWaypoint;
class QXWebAnalyser;

/// The per-hit processing of one run: filtering, totals, the analysis period, the path graph,
/// time statistics, special reports, requests, browsers, result codes, referrers and search
/// queries, sites and visitors, counted into the run's result.
///
/// Everything derived from a field's bytes alone (decoded URL and its exclusion, decoded
/// referrer, its exclusion and search query, a visitor's class) is worked out once per distinct
/// text of the run and remembered, since the settings cannot change while a run reads them.
class QXHitCounter {
public:
  /// The hit attributes of one log line (views into the current line, empty when absent).
  struct Hit {
    std::string_view visitor, user, timeStamp, request, status, bytes, site, referrer, agent, win32Status,
        processingTime;
  };
  /// The report switches, read once per file.
  struct Switches {
    bool browsers = true;      // 3
    bool referrers = true;     // 7
    bool requests = true;      // 1
    bool resolve = false;      // 2000
    bool resultCodes = true;   // 4
    bool searchEngines = true; // 5
    bool sites = true;         // 2
    bool time = true;          // 8
    bool visitors = true;      // 6
  };
  enum class Outcome {
    Counted,
    Skipped, ///< excluded: counted in the skipped totals only
    Dropped, ///< dated before the period start, or without a readable date while a period is set
    EndFile, ///< dated after the period end: the rest of the file is not read
  };

  QXHitCounter(QXWebAnalyser &analyser, QXAnalysisResult &result);
  ~QXHitCounter();
  QXHitCounter(const QXHitCounter &) = delete;
  QXHitCounter &operator=(const QXHitCounter &) = delete;

  /// A change of the name-resolution switch forgets the visitors' classes worked out so far.
  void SetSwitches(const Switches &switches);
  Outcome CountHit(const Hit &hit);
  /// Stores the first and last log-entry dates in the result.
  void Finish();

  /// Date text of the current hit: "YYYY-MM-DD", "- Bad log entry -" or empty.
  std::string_view DateText();

private:
  struct URLInfo {
    QXStringId decoded;
    bool excluded = false;
    /// The path-graph node of "http://" + site + URL for the site `pageSite` (a pool id).
    QXPathWaypoint *page = nullptr;
    QXStringId pageSite;
  };
  struct ReferrerInfo {
    QXStringId decoded;
    bool excluded = false;
    bool fromSearchEngine = false;
    bool hasSearchText = false;
    QXStringId searchText;
    QXPathWaypoint *node = nullptr; // path-graph node, made on first use
  };
  struct VisitorInfo {
    bool crawler = false;
    QXStringId name; // the address, or its host name when addresses are resolved
    QXStringId key;  // crawler label (kind 20) or visitor key (kind 13)
  };

  Outcome ApplyPeriod(std::string_view timeStamp);
  URLInfo &LookupURL(std::string_view raw);
  ReferrerInfo &LookupReferrer(std::string_view raw);
  void AddPathLink(std::string_view referrer, URLInfo &url, std::string_view site);
  const VisitorInfo &LookupVisitor(std::string_view address);
  QXStringId Pooled(std::string_view text);
  /// The pooled id of a text that often repeats from one hit to the next.
  struct LastText {
    std::string text;
    QXStringId id;
    bool valid = false;
  };
  QXStringId PooledRepeated(LastText &last, std::string_view text);
  /// The pooled id of a fixed label (a string literal), by its address.
  QXStringId LiteralId(std::string_view literal);
  /// The inner dictionary of a fixed section of kind 10 (created on its first count).
  QXCountDict &Section(int which);
  void CountSpecial(int section, std::string_view key);
  void CountSpecial(int section, QXStringId key);
  void CountReferrer(const Hit &hit);
  void CountVisitor(const Hit &hit);
  void MapSpecialPatterns(std::string_view text, int32_t kind);

  QXWebAnalyser &myAnalyser;
  QXAnalysisResult &myResult;
  QXStringPool &myPool;
  Switches mySwitches;

  // Per-run caches keyed by the raw field bytes (ids in their own pools).
  QXStringPool myURLKeys;
  std::vector<URLInfo> myURLs;
  QXStringPool myReferrerKeys;
  std::vector<ReferrerInfo> myReferrers;
  std::unique_ptr<QXStringPool> myVisitorKeys;
  std::vector<VisitorInfo> myVisitors;

  // Fixed section names of kind 10 and their inner dictionaries, once counted.
  std::vector<QXCountDict *> mySections;
  std::vector<QXStringId> mySectionIds;

  // The current hit's date and its text.
  std::optional<QXDate> myDate;
  bool myHasTimeStamp = false;
  bool myDateTextReady = false;
  char myDateText[24] = {};
  size_t myDateTextLength = 0;

  std::optional<QXDate> myFirst, myLast;

  LastText myLastAgent, myLastStatus, myLastProtocol, myLastSite;
  std::string myLastReferrer;
  uint32_t myLastReferrerIndex = UINT32_MAX;
  struct LiteralSlot {
    const char *data = nullptr;
    size_t size = 0;
    QXStringId id;
  };
  LiteralSlot myLiterals[64];

  std::string myScratch; // decoding, joined keys
  std::string myScratch2;
  bool myHavePatterns = false;
};
