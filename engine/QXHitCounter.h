#pragma once

#include "engine/QXDate.h"
#include "engine/QXRecentTexts.h"
#include "model/QXFlatArray.h"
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
/// The raw field texts are interned in the result's own pool (a raw text is mostly equal to its
/// decoded key, so it is held once) and the remembered facts are found by pool id; they include
/// the dictionary indexes and path-graph nodes of the text, so a known text is counted without
/// further look-ups.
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
  static constexpr int32_t kNoIndex = -1;
  static constexpr uint32_t kNoNode = UINT32_MAX;
  struct URLInfo {
    QXStringId decoded;
    bool excluded = false;
    int32_t requestIndex = kNoIndex; // of the decoded URL in the requested URLs, once counted
    /// The path-graph node of "http://" + site + URL for the site `pageSite` (a pool id).
    uint32_t page = kNoNode;
    QXStringId pageSite;
  };
  struct ReferrerInfo {
    QXStringId decoded;
    bool excluded = false;
    bool fromSearchEngine = false;
    bool hasSearchText = false;
    QXStringId searchText;
    int32_t referrerIndex = kNoIndex; // of the decoded referrer in the referrers, once counted
    int32_t searchIndex = kNoIndex;   // of the search text in the search strings, once counted
    uint32_t node = kNoNode;          // path-graph node, made on first use
  };
  struct VisitorInfo {
    bool crawler = false;
    QXStringId name;             // the address, or its host name when addresses are resolved
    QXStringId key;              // crawler label (kind 20) or visitor key (kind 13)
    int32_t keyIndex = kNoIndex; // of the key in its dictionary, once counted
  };

  Outcome ApplyPeriod(std::string_view timeStamp);
  URLInfo &LookupURL(std::string_view raw);
  ReferrerInfo &LookupReferrer(std::string_view raw);
  void AddPathLink(std::string_view referrer, URLInfo &url, std::string_view site);
  VisitorInfo &LookupVisitor(std::string_view address);
  QXStringId Pooled(std::string_view text);
  /// The entry of a pool id in a table of remembered facts: the fact's index + 1, 0 for none.
  uint32_t &FactOf(QXFlatArray<uint32_t> &table, QXStringId id);
  /// The pooled id of a text that often repeats from one hit to the next, and its index in the
  /// one dictionary it is counted in.
  struct LastText {
    std::string text;
    QXStringId id;
    bool valid = false;
    int32_t index = kNoIndex;
  };
  QXStringId PooledRepeated(LastText &last, std::string_view text);
  /// Counts a text that often repeats from one hit to the next in `dict`.
  void CountRepeated(LastText &last, std::string_view text, QXCountDict &dict);
  /// The inner dictionary of a status in the result codes.
  QXCountDict &StatusInner(std::string_view status);
  /// An integer key that mostly repeats, and its index in its dictionary.
  struct LastKey {
    int32_t key = 0;
    int32_t index = kNoIndex;
  };
  void CountKey(QXCountDict &dict, LastKey &last, int32_t key);
  /// Counts a fixed label in a section of kind 10.
  void CountLiteral(int section, std::string_view literal);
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

  // Per-run facts of the raw field texts, found through the texts' pool ids.
  QXFlatArray<uint32_t> myURLOfText;
  QXFlatArray<URLInfo> myURLs;
  QXRecentTexts<64, 8192> myRecentURLs;       // raw URL -> index in myURLs, for the texts met lately
  QXRecentTexts<128, 4096> myRecentReferrers; // raw referrer -> index in myReferrers
  QXFlatArray<uint32_t> myReferrerOfText;
  QXFlatArray<ReferrerInfo> myReferrers;
  QXFlatArray<uint32_t> myVisitorOfText;
  QXFlatArray<VisitorInfo> myVisitors;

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
    int section = -1;         // the section the label was counted in last,
    int32_t index = kNoIndex; // and its index there
  };
  /// The slot of a fixed label (a string literal), by its address, with its pooled id.
  LiteralSlot &LiteralFor(std::string_view literal);
  LiteralSlot myLiterals[64];
  QXCountDict *myStatusInner = nullptr;
  QXStringId myStatusInnerId;
  // The time statistics' keys of the last hit: a day's hits share all but the hour.
  int64_t myLastDayNumber = INT64_MIN;
  LastKey myLastMonth, myLastWeek, myLastHour, myLastDayOfWeek;

  std::string myScratch; // decoding, joined keys
  std::string myScratch2;
  bool myHavePatterns = false;
};
