/*
 * Counts each parsed log line into the run's QXAnalysisResult. CountHit first applies the analysis
 * period and the URL and server exclusions. It then updates totals, the path graph, time
 * statistics, special sections, requests, browsers, result codes, referrers, sites and visitors.
 * Facts about each distinct raw text live in flat arrays indexed by pool id, holding index + 1 so
 * that 0 means unknown. Small recent-text caches and "last value" slots sit in front of those
 * arrays, and they cache dictionary indexes so that a repeated text is counted with AddAt alone.
 * SetSwitches is expected before counting, and Finish merges the first and last dates into the
 * result.
 */
#include "engine/QXHitCounter.h"

#include "app/shared/QXTools.h"

#include "engine/QXHitText.h"
#include "engine/QXSearchEngineTable.h"
#include "engine/QXVisitorClassifier.h"
#include "engine/QXWebAnalyser.h"
#include "model/QXAnalysisResult.h"
#include "model/QXCountDict.h"
#include "model/QXMatchPattern.h"
#include "model/QXPathAnalyzer.h"
#include "model/QXPathWaypoint.h"

#include <cstdio>

namespace {

// The order must match kSectionNames, which is indexed by these values; kSectionCount sizes
// mySections and mySectionIds.
enum Section { kSentData, kAuthenticatedUsers, kHTTPCommand, kHTTPProtocol, kIISProcessingTime, kSectionCount };
constexpr std::string_view kSectionNames[kSectionCount] = {"Sent Data", "Authenticated Users", "HTTP Command",
                                                           "HTTP Protocol", "IIS Processing time"};
constexpr std::string_view kBadLogEntry = "- Bad log entry -";
constexpr std::string_view kWin32Status = "Win32 Status";

bool IsPresent(std::string_view s) {
  return QXHitText::IsPresent(s);
}

} // namespace

QXHitCounter::QXHitCounter(QXWebAnalyser &analyser, QXAnalysisResult &result)
    : myAnalyser(analyser), myResult(result), myPool(*result.allStrings), mySections(kSectionCount, nullptr),
      mySectionIds(kSectionCount) {
  // The section names are interned once here, so Section() needs only a lookup of the inner
  // dictionary.
  for (int i = 0; i < kSectionCount; ++i)
    mySectionIds[size_t(i)] = myPool.Intern(kSectionNames[i]);
  // Read once, so patterns added to the analyser after construction are not seen by this counter.
  myHavePatterns = !myAnalyser.mySpecialPatterns.empty();
}

QXHitCounter::~QXHitCounter() = default;

void QXHitCounter::SetSwitches(const Switches &switches) {
  // VisitorInfo.name and key depend on whether addresses are resolved, so the remembered visitors
  // become stale when that switch flips.
  if (switches.resolve != mySwitches.resolve) {
    myVisitorOfText.clear();
    myVisitors.clear();
  }
  mySwitches = switches;
}

QXStringId QXHitCounter::Pooled(std::string_view text) {
  return myPool.Intern(text);
}

uint32_t &QXHitCounter::FactOf(QXFlatArray<uint32_t> &table, QXStringId id) {
  // Grows the table to at least the pool's current size, so the ids interned so far need no
  // further resize. A fresh entry is 0, meaning no fact yet.
  if (id.value >= table.size())
    table.resize(std::max<size_t>(id.value + 1, myPool.Count()), 0);
  return table[id.value];
}

QXStringId QXHitCounter::PooledRepeated(LastText &last, std::string_view text) {
  // On a new text the index is reset, because it belonged to the previous id.
  if (!last.valid || text != last.text) {
    last.text.assign(text);
    last.id = Pooled(text);
    last.valid = true;
    last.index = kNoIndex;
  }
  return last.id;
}

void QXHitCounter::CountRepeated(LastText &last, std::string_view text, QXCountDict &dict) {
  PooledRepeated(last, text);
  // The dictionary lookup happens once per run of equal texts; later repeats go straight to AddAt.
  if (last.index == kNoIndex)
    last.index = dict.IndexOf(last.id);
  dict.AddAt(last.index);
}

QXCountDict &QXHitCounter::StatusInner(std::string_view status) {
  const QXStringId id = PooledRepeated(myLastStatus, status);
  // The status dictionary pointer is refetched only when the status id changes from the last hit.
  if (!myStatusInner || myStatusInnerId.value != id.value) {
    myStatusInner = &myResult.myHTTPResults->Inner(id);
    myStatusInnerId = id;
  }
  return *myStatusInner;
}

void QXHitCounter::CountKey(QXCountDict &dict, LastKey &last, int32_t key) {
  if (last.index == kNoIndex || last.key != key) {
    last.key = key;
    last.index = dict.IndexOf(key);
  }
  dict.AddAt(last.index);
}

QXHitCounter::LiteralSlot &QXHitCounter::LiteralFor(std::string_view literal) {
  // A 64-slot direct-mapped cache keyed by the literal's address. Slots are matched by pointer and
  // size, so equal text at another address gets its own slot but the same pool id. A collision
  // replaces the slot and drops its section and index.
  LiteralSlot &slot = myLiterals[(reinterpret_cast<uintptr_t>(literal.data()) >> 2) & 63];
  if (slot.data != literal.data() || slot.size != literal.size()) {
    slot = LiteralSlot();
    slot.data = literal.data();
    slot.size = literal.size();
    slot.id = Pooled(literal);
  }
  return slot;
}

void QXHitCounter::CountLiteral(int section, std::string_view literal) {
  LiteralSlot &slot = LiteralFor(literal);
  QXCountDict &dict = Section(section);
  // The cached index belongs to one section, so counting the same label in another section looks
  // it up again.
  if (slot.section != section) {
    slot.section = section;
    slot.index = dict.IndexOf(slot.id);
  }
  dict.AddAt(slot.index);
}

QXCountDict &QXHitCounter::Section(int which) {
  QXCountDict *&inner = mySections[size_t(which)];
  if (!inner)
    inner = &myResult.mySpecialResultDict->Inner(mySectionIds[size_t(which)]);
  return *inner;
}

void QXHitCounter::CountSpecial(int section, std::string_view key) {
  Section(section).Add(Pooled(key));
}

void QXHitCounter::CountSpecial(int section, QXStringId key) {
  Section(section).Add(key);
}

// Lookup runs in three levels: the recent cache by text and hash, then the fact table by pool id,
// then a full decode. The text is interned before the fact table is read, because that table is
// keyed by id.
QXHitCounter::URLInfo &QXHitCounter::LookupURL(std::string_view raw) {
  const uint64_t hash = QXStringPool::Hash(raw);
  if (const std::optional<uint32_t> recent = myRecentURLs.Find(raw, hash))
    return myURLs[*recent];
  const QXStringId id = myPool.Intern(raw, hash);
  if (const uint32_t known = FactOf(myURLOfText, id)) {
    myRecentURLs.Remember(raw, hash, known - 1);
    return myURLs[known - 1];
  }
  URLInfo info;
  myScratch.clear();
  QXTools::EncodedURL2URL(raw, myScratch);
  info.decoded = Pooled(myScratch);
  // Exclusion is tested on the decoded URL, so escaped and plain spellings are treated alike.
  info.excluded = myAnalyser.IsURLExcludedByURLPattern(myScratch);
  myURLs.push_back(info);
  // Stores the new entry's index + 1 (the size after push_back), keeping 0 free for "unknown".
  FactOf(myURLOfText, id) = uint32_t(myURLs.size());
  myRecentURLs.Remember(raw, hash, uint32_t(myURLs.size() - 1));
  return myURLs.back();
}

QXHitCounter::ReferrerInfo &QXHitCounter::LookupReferrer(std::string_view raw) {
  // The hits of one page view (its images, styles, scripts) share their referrer.
  if (myLastReferrerIndex != UINT32_MAX && raw == myLastReferrer)
    return myReferrers[myLastReferrerIndex];
  // Updated before the lookups; each branch below sets myLastReferrerIndex to match this text.
  myLastReferrer.assign(raw);
  const uint64_t hash = QXStringPool::Hash(raw);
  if (const std::optional<uint32_t> recent = myRecentReferrers.Find(raw, hash)) {
    myLastReferrerIndex = *recent;
    return myReferrers[*recent];
  }
  const QXStringId id = myPool.Intern(raw, hash);
  if (const uint32_t known = FactOf(myReferrerOfText, id)) {
    myLastReferrerIndex = known - 1;
    myRecentReferrers.Remember(raw, hash, known - 1);
    return myReferrers[known - 1];
  }
  ReferrerInfo info;
  // Unlike URLs, referrer exclusion and search-engine detection look at the raw text, not the
  // decoded one.
  info.excluded = myAnalyser.IsURLExcludedByReferrer(raw);
  myScratch.clear();
  QXTools::EncodedURL2URL(raw, myScratch);
  info.decoded = Pooled(myScratch);
  info.fromSearchEngine = QXSearchEngineTable::IsSearchEngine(raw);
  if (info.fromSearchEngine) {
    QXSearchEngineTable::FindSearchText(raw, myScratch2);
    // A search-engine referrer without query text leaves hasSearchText false, so it adds nothing
    // to the search strings.
    if (!myScratch2.empty()) {
      myScratch.clear();
      QXTools::EncodedURL2URL(myScratch2, myScratch);
      info.hasSearchText = true;
      info.searchText = Pooled(myScratch);
    }
  }
  myReferrers.push_back(info);
  myLastReferrerIndex = uint32_t(myReferrers.size() - 1);
  FactOf(myReferrerOfText, id) = uint32_t(myReferrers.size());
  myRecentReferrers.Remember(raw, hash, myLastReferrerIndex);
  return myReferrers.back();
}

QXHitCounter::VisitorInfo &QXHitCounter::LookupVisitor(std::string_view address) {
  // There is no recent-text cache here; the fact table by pool id is the only shortcut before
  // classification.
  const QXStringId id = Pooled(address);
  if (const uint32_t known = FactOf(myVisitorOfText, id))
    return myVisitors[known - 1];
  // The name lookup runs once per distinct address and run; the analyser remembers names
  // across runs.
  std::string name = mySwitches.resolve ? myAnalyser.GetNameForIP(address) : std::string(address);
  const QXVisitorClassifier::Verdict v = QXVisitorClassifier::Classify(name);
  VisitorInfo info;
  info.crawler = v.what == QXVisitorClassifier::Class::Crawler;
  info.name = Pooled(name);
  // Plain visitors are counted by their own name; crawlers and other classes are counted under the
  // classifier's label.
  info.key = v.what == QXVisitorClassifier::Class::Plain ? info.name : Pooled(v.label);
  myVisitors.push_back(info);
  FactOf(myVisitorOfText, id) = uint32_t(myVisitors.size());
  return myVisitors.back();
}

QXHitCounter::Outcome QXHitCounter::ApplyPeriod(std::string_view timeStamp) {
  myHasTimeStamp = !timeStamp.empty();
  // Sets myDate for later use by CountHit and DateText, not just for the checks below.
  myDate = myHasTimeStamp ? myAnalyser.GetDateForTimeStamp(timeStamp) : std::nullopt;
  // A hit without a readable date cannot be shown to lie in the period.
  if (!myDate)
    return Outcome::Dropped;
  if (myAnalyser.myRestrictToStartDate && *myDate < *myAnalyser.myRestrictToStartDate)
    return Outcome::Dropped;
  // A hit after the end tells the caller to stop reading this file, while one before the start is
  // only dropped.
  if (myAnalyser.myRestrictToEndDate && *myAnalyser.myRestrictToEndDate < *myDate)
    return Outcome::EndFile;
  return Outcome::Counted;
}

std::string_view QXHitCounter::DateText() {
  // Formatted at most once per hit; CountHit clears the flag on each new hit.
  if (!myDateTextReady) {
    myDateTextReady = true;
    if (myDate) {
      const int n = std::snprintf(myDateText, sizeof myDateText, "%04d-%02d-%02d", myDate->Year(), myDate->Month(),
                                  myDate->Day());
      // snprintf returns the length it would have written, so it is capped at the buffer size
      // minus the terminator (23). A date such as 2024-03-05 gives 10.
      myDateTextLength = n > 0 ? std::min(size_t(n), sizeof myDateText - 1) : 0;
    } else if (myHasTimeStamp) {
      // A time stamp that could not be read yields the bad-entry marker, which fits the 24-byte
      // buffer.
      myDateTextLength = kBadLogEntry.copy(myDateText, sizeof myDateText);
    } else {
      myDateTextLength = 0;
    }
  }
  return {myDateText, myDateTextLength};
}

void QXHitCounter::MapSpecialPatterns(std::string_view text, int32_t kind) {
  // DateText is built only when some pattern exists to receive it.
  if (myHavePatterns)
    myAnalyser.DoMapSpecialPatterns(text, kind, DateText());
}

QXHitCounter::Outcome QXHitCounter::CountHit(const Hit &hit) {
  // Per-hit date state is reset first, so a date from the previous hit cannot reach this one.
  myDate.reset();
  myHasTimeStamp = false;
  myDateTextReady = false;

  // The analysis period applies before anything is counted, skipped totals included, whatever
  // reports are on; without a period the time stamp is read only for hits that pass the
  // exclusions, and only for the time report.
  const bool timed = mySwitches.time && !hit.timeStamp.empty();
  const bool period = myAnalyser.myRestrictToStartDate || myAnalyser.myRestrictToEndDate;
  if (period) {
    const Outcome out = ApplyPeriod(hit.timeStamp);
    if (out != Outcome::Counted)
      return out;
    if (!timed) {
      // The date served the period only: no time statistics, and patterns get no date text.
      myDate.reset();
      myHasTimeStamp = false;
    }
  }

  // Request line and exclusions.
  const QXHitText::RequestWords words = QXHitText::SplitRequest(hit.request);
  // The URL is looked up even for hits that end up skipped, because its exclusion is one of the
  // cached facts.
  URLInfo &url = LookupURL(words.url);
  const std::string_view urlText = myPool.View(url.decoded);
  const double bytes = QXHitText::ByteCount(hit.bytes);
  if (url.excluded || !myAnalyser.IsServerIncluded(hit.site)) {
    myResult.myTotalSkippedAccess += 1;
    myResult.myTotalSkippedBytes += bytes;
    return Outcome::Skipped;
  }
  // Without a period, the time stamp is parsed only here, after the exclusions, saving the parse
  // for skipped hits.
  if (timed && !period) {
    myHasTimeStamp = true;
    myDate = myAnalyser.GetDateForTimeStamp(hit.timeStamp);
  }

  // Totals and sent data.
  myResult.myTotalAccess += 1;
  myResult.myTotalBytes += bytes;
  // A missing or zero byte field adds no sent-data label.
  if (IsPresent(hit.bytes) && bytes != 0)
    CountLiteral(kSentData, QXHitText::SentDataLabel(bytes));

  // Path graph: a link from the referrer's node to the page's node.
  if (hit.referrer.size() > 2)
    AddPathLink(hit.referrer, url, hit.site);

  // Time statistics and log-entry dates.
  if (mySwitches.time && myDate) {
    const QXDate &d = *myDate;
    if (!myLast || *myLast < d)
      myLast = d;
    if (!myFirst || d < *myFirst)
      myFirst = d;
    // A new day resets the cached indexes of month, week and weekday. The hour's LastKey compares
    // the key itself, so it needs no reset.
    if (d.DayNumber() != myLastDayNumber) {
      myLastDayNumber = d.DayNumber();
      myLastMonth.index = myLastWeek.index = myLastDayOfWeek.index = kNoIndex;
    }
    // The keys of the day are worked out again only on a new day.
    if (myLastMonth.index == kNoIndex) {
      myLastMonth.key = QXAnalysisResult::MonthKey(d.Year(), d.Month());
      myLastWeek.key = QXAnalysisResult::WeekKey(d.Year(), d.WeekOfYear());
      myLastDayOfWeek.key = int32_t(d.DayOfWeek());
    }
    CountKey(*myResult.myTSMonth, myLastMonth, myLastMonth.key);
    CountKey(*myResult.myTSWeekOfYear, myLastWeek, myLastWeek.key);
    CountKey(*myResult.myTSHour, myLastHour, int32_t(d.Hour()));
    CountKey(*myResult.myTSDayOfWeek, myLastDayOfWeek, myLastDayOfWeek.key);
  }

  // Authenticated users.
  if (IsPresent(hit.user))
    CountSpecial(kAuthenticatedUsers, hit.user);

  // Requests.
  if (mySwitches.requests) {
    if (IsPresent(urlText)) {
      if (url.requestIndex == kNoIndex)
        url.requestIndex = myResult.myRequestedURLs->IndexOf(url.decoded);
      myResult.myRequestedURLs->AddAt(url.requestIndex);
      const std::string_view command = QXHitText::CommandLabel(words.method);
      // CommandLabel returns its input for an unknown method, and the pointer test spots that.
      // Such a view points into the log line, not a literal, so it must bypass the literal cache.
      if (command.data() == words.method.data())
        CountSpecial(kHTTPCommand, command); // a method without a label counts as itself
      else
        CountLiteral(kHTTPCommand, command);
      MapSpecialPatterns(urlText, QXMatchPattern::kRequest);
    }
    if (IsPresent(words.protocol))
      CountRepeated(myLastProtocol, words.protocol, Section(kHTTPProtocol));
  }

  // Browsers.
  if (mySwitches.browsers && IsPresent(hit.agent)) {
    CountRepeated(myLastAgent, hit.agent, *myResult.myBrowsers);
    MapSpecialPatterns(hit.agent, QXMatchPattern::kBrowser);
  }

  // Result codes.
  if (mySwitches.resultCodes) {
    if (IsPresent(hit.status)) {
      QXStringId page = url.decoded;
      // With a site, the status counts site + URL as one pooled key, so equal paths on different
      // sites stay apart.
      if (!hit.site.empty()) {
        myScratch.assign(hit.site);
        myScratch.append(urlText);
        page = Pooled(myScratch);
      }
      StatusInner(hit.status).Add(page);
    }
    if (IsPresent(hit.win32Status))
      myResult.myHTTPResults->Inner(Pooled(kWin32Status)).Add(Pooled(hit.win32Status));
    if (IsPresent(hit.processingTime))
      CountLiteral(kIISProcessingTime, QXHitText::ProcessingTimeLabel(QXHitText::LeadingNumber(hit.processingTime)));
  }

  CountReferrer(hit);
  CountVisitor(hit);
  return Outcome::Counted;
}

void QXHitCounter::AddPathLink(std::string_view referrer, URLInfo &url, std::string_view site) {
  // What QXPathAnalyzer::HandleWayPoint does, with both nodes remembered per distinct referrer
  // and URL, so a hit costs two count updates instead of two key builds and look-ups.
  QXPathAnalyzer &graph = *myResult.myPathAnalyzer;
  // A hit whose log names no site ("-" or nothing) requests a page of the unnamed site.
  if (!IsPresent(site))
    site = {};
  const QXStringId siteId = PooledRepeated(myLastSite, site);
  if (url.page == kNoNode || url.pageSite.value != siteId.value) {
    myScratch.assign("http://");
    QXPathAnalyzer::AppendSiteHost(myScratch, site);
    myScratch.append(myPool.View(url.decoded));
    url.page = graph.FindWayPointForURL(Pooled(myScratch)).Id();
    url.pageSite = siteId;
  }
  const uint32_t to = url.page;
  // The referring page is named decoded, as the requested page is, so both sides of a link
  // meet at one node however the log escaped the URL.
  ReferrerInfo &ref = LookupReferrer(referrer);
  // The referrer's node is found once per distinct referrer and kept in its ReferrerInfo.
  if (ref.node == kNoNode)
    ref.node = graph.FindWayPointForURL(ref.decoded).Id();
  graph.AddLink(ref.node, to);
}

void QXHitCounter::CountReferrer(const Hit &hit) {
  if (mySwitches.referrers && IsPresent(hit.referrer)) {
    ReferrerInfo &ref = LookupReferrer(hit.referrer);
    // An excluded referrer is counted neither as a referrer nor in the search strings. The sites
    // count below does not depend on it.
    if (!ref.excluded) {
      if (ref.referrerIndex == kNoIndex)
        ref.referrerIndex = myResult.myRefrerers->IndexOf(ref.decoded);
      myResult.myRefrerers->AddAt(ref.referrerIndex);
      if (myHavePatterns)
        MapSpecialPatterns(myPool.View(ref.decoded), QXMatchPattern::kReferrer);
      if (mySwitches.searchEngines && ref.hasSearchText) {
        // The search-string index is cached per referrer, so repeats of a search referrer reuse
        // it.
        if (ref.searchIndex == kNoIndex)
          ref.searchIndex = myResult.mySearchStrings->IndexOf(ref.searchText);
        myResult.mySearchStrings->AddAt(ref.searchIndex);
      }
    }
  }
  if (mySwitches.sites && IsPresent(hit.site))
    CountRepeated(myLastSite, hit.site, *myResult.mySites);
}

void QXHitCounter::CountVisitor(const Hit &hit) {
  if (!mySwitches.visitors || !QXHitText::IsPresent(hit.visitor))
    return;
  VisitorInfo &v = LookupVisitor(hit.visitor);
  // The crawler flag is fixed per VisitorInfo, so keyIndex always refers to the same dictionary.
  QXCountDict &dict = v.crawler ? *myResult.myCrawlerVisitors : *myResult.myVisitors;
  if (v.keyIndex == kNoIndex)
    v.keyIndex = dict.IndexOf(v.key);
  dict.AddAt(v.keyIndex);
  // Location lookup is not cached here and runs for every counted visitor hit.
  if (myAnalyser.myResolveLocation) {
    std::string group, company;
    const std::string location = myAnalyser.GetLocationForIP(myPool.View(v.name), group, company);
    myResult.myLocations->Inner(Pooled(group)).Add(Pooled(location));
    // An empty company or "_" is not counted under "Companies".
    if (!company.empty() && company != "_")
      myResult.myLocations->Inner(Pooled("Companies")).Add(Pooled(company));
  }
}

void QXHitCounter::Finish() {
  // Dates already in the result (from an earlier counter over the same result) are kept when
  // they lie further out.
  if (myFirst) {
    const QDateTime first = myFirst->ToDateTime();
    if (myResult.myFirstLogEntryDate.isNull() || first < myResult.myFirstLogEntryDate)
      myResult.myFirstLogEntryDate = first;
  }
  if (myLast) {
    const QDateTime last = myLast->ToDateTime();
    if (myResult.myLastLogEntryDate.isNull() || myResult.myLastLogEntryDate < last)
      myResult.myLastLogEntryDate = last;
  }
}
