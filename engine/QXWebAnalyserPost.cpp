// Post-processing of a run's result and the result accessors.
#include "engine/QXWebAnalyser.h"

#include "model/QXAnalysisResult.h"
#include "model/QXCountDict.h"
#include "model/QXLatin1.h"

#include <cstdio>

namespace {

using KeyKind = QXCountDict::KeyKind;
using Levels = QXCountDict::Levels;

/// A new text dictionary with the labels of an integer dictionary, counts unchanged, in the
/// old dictionary's order. Keys that get one label add up.
template <typename Label> QXCountDictRef Relabel(const QXCountDictRef &old, Label label) {
  // The new dictionary draws on the old one's pool; text is a single buffer that the label
  // callback overwrites for each key.
  auto fresh = QXCountDict::Create(KeyKind::Text, Levels::One, old->Pool());
  std::string text;
  for (int i = 0; i < old->Count(); ++i) {
    label(old->IntKey(i), text);
    fresh->Add(text, old->Value(i));
  }
  return fresh;
}

/// The dictionary of a kind in a result; null without a result.
QXCountDictRef DictOf(const std::shared_ptr<QXAnalysisResult> &result, int32_t kind) {
  return result ? result->GetDict(kind) : nullptr;
}

// A negative return from snprintf, an encoding error, leaves out empty instead of turning into a
// huge length.
void Format(std::string &out, const char *format, int a, int b) {
  char buffer[48];
  const int n = std::snprintf(buffer, sizeof buffer, format, a, b);
  out.assign(buffer, n > 0 ? size_t(n) : 0);
}

} // namespace

void QXWebAnalyser::PostProcessResults() {
  // Works on the result being counted, not on myAnalysisResult; the time-series dictionaries must
  // still have integer keys here, since Relabel reads them with IntKey.
  QXAnalysisResult *result = CountingResult();
  if (!result)
    return;

  // Result codes: the status label of each outer key. Keys that share a label (200 and 200.0)
  // merge their inner dictionaries, so no count is lost.
  {
    const QXCountDictRef &old = result->myHTTPResults;
    // The old dictionary stays intact while it is read; the fresh one replaces it only after the
    // loop.
    auto fresh = old->CreateEmptyLike();
    std::string label;
    for (int i = 0; i < old->Count(); ++i) {
      label = QXLatin1::FromQString(DescribeHTTPResult(old->KeyText(i)));
      const QXCountDictRef &inner = old->InnerAt(i);
      if (QXCountDictRef existing = fresh->InnerFor(label)) {
        if (inner)
          existing->MergeFrom(*inner);
      } else {
        // An outer key without an inner dictionary still gets an empty one, so every label has an
        // inner dictionary that later keys can merge into.
        fresh->SetInner(label, inner ? inner : old->CreateEmptyLike());
      }
    }
    result->myHTTPResults = fresh;
  }

  // Major browsers: the identification up to its first "(".
  {
    // Built from scratch out of myBrowsers, sharing the result's string pool.
    auto major = QXCountDict::Create(KeyKind::Text, Levels::One, result->allStrings);
    result->myMajorBrowsers = major;
    const QXCountDict &browsers = *result->myBrowsers;
    for (int i = 0; i < browsers.Count(); ++i) {
      const std::string_view id = browsers.KeyBytes(i);
      // With no "(", find gives npos and substr keeps the whole id; otherwise the text before it
      // stays, trailing blank included, e.g. "Mozilla/5.0 (X11)" gives "Mozilla/5.0 ".
      major->Add(id.substr(0, id.find('(')), browsers.Value(i));
    }
  }

  // Key 0 labels as "-" and keys 1 to 7 as Sunday to Saturday; any other key becomes its decimal
  // text, e.g. 9 gives "9".
  static const char *const kWeekdays[8] = {"-",         "Sunday",   "Monday", "Tuesday",
                                           "Wednesday", "Thursday", "Friday", "Saturday"};
  result->myTSDayOfWeek = Relabel(result->myTSDayOfWeek, [](int32_t key, std::string &out) {
    out = key >= 0 && key <= 7 ? kWeekdays[key] : std::to_string(key);
  });
  // Each hour key labels its whole hour, e.g. 7 gives "07:00 - 07:59".
  result->myTSHour =
      Relabel(result->myTSHour, [](int32_t hour, std::string &out) { Format(out, "%02d:00 - %02d:59", hour, hour); });
  // QXAnalysisResult splits the key into year and week, padded to four and two digits, e.g. week 5
  // prints as "05"; month keys below are printed the same way.
  result->myTSWeekOfYear = Relabel(result->myTSWeekOfYear, [](int32_t key, std::string &out) {
    Format(out, "%04d - %02d", QXAnalysisResult::YearOfWeekKey(key), QXAnalysisResult::WeekOfWeekKey(key));
  });
  result->myTSMonth = Relabel(result->myTSMonth, [](int32_t key, std::string &out) {
    Format(out, "%04d - %02d", QXAnalysisResult::YearOfMonthKey(key), QXAnalysisResult::MonthOfMonthKey(key));
  });
}

void QXWebAnalyser::GetTSDicts(QXCountDictRef &weekdays, QXCountDictRef &months, QXCountDictRef &hours,
                               QXCountDictRef &weeks) const {
  // Without a result, the four references are left as the caller passed them.
  if (!myAnalysisResult)
    return;
  weekdays = myAnalysisResult->myTSDayOfWeek;
  months = myAnalysisResult->myTSMonth;
  hours = myAnalysisResult->myTSHour;
  weeks = myAnalysisResult->myTSWeekOfYear;
}

void QXWebAnalyser::GetFistAndLastLogEntryDate(QDateTime &first, QDateTime &last) const {
  // Same rule: with no result, both dates stay untouched.
  if (!myAnalysisResult)
    return;
  first = myAnalysisResult->myFirstLogEntryDate;
  last = myAnalysisResult->myLastLogEntryDate;
}

// Reads a field of myAnalysisResult, or gives the fallback when there is no result yet; it is
// undefined again after the accessors.
#define PLOVAR_RESULT_FIELD(field, fallback) (myAnalysisResult ? myAnalysisResult->field : fallback)
double QXWebAnalyser::GetTotalHits() const {
  return PLOVAR_RESULT_FIELD(myTotalAccess, 0.0);
}
double QXWebAnalyser::GetTotalBytes() const {
  return PLOVAR_RESULT_FIELD(myTotalBytes, 0.0);
}
double QXWebAnalyser::GetTotalSkippedHits() const {
  return PLOVAR_RESULT_FIELD(myTotalSkippedAccess, 0.0);
}
double QXWebAnalyser::GetTotalSkippedBytes() const {
  return PLOVAR_RESULT_FIELD(myTotalSkippedBytes, 0.0);
}
// Each dictionary accessor goes through DictOf, so it gives null before a result exists.
QXCountDictRef QXWebAnalyser::GetBrowserDict() const {
  return DictOf(myAnalysisResult, QXAnalysisResult::kBrowsers);
}
QXCountDictRef QXWebAnalyser::GetResultsDict() const {
  return DictOf(myAnalysisResult, QXAnalysisResult::kHTTPResults);
}
QXCountDictRef QXWebAnalyser::GetLocationDict() const {
  return DictOf(myAnalysisResult, QXAnalysisResult::kLocations);
}
QXCountDictRef QXWebAnalyser::GetRefererDict() const {
  return DictOf(myAnalysisResult, QXAnalysisResult::kReferrers);
}
QXCountDictRef QXWebAnalyser::GetRequestedURLsDict() const {
  return DictOf(myAnalysisResult, QXAnalysisResult::kRequestedURLs);
}
QXCountDictRef QXWebAnalyser::GetSearchKeys() const {
  return DictOf(myAnalysisResult, QXAnalysisResult::kSearchStrings);
}
QXCountDictRef QXWebAnalyser::GetSiteDict() const {
  return DictOf(myAnalysisResult, QXAnalysisResult::kSites);
}
QXCountDictRef QXWebAnalyser::GetSpecialResultDict() const {
  return DictOf(myAnalysisResult, QXAnalysisResult::kSpecial);
}
QXCountDictRef QXWebAnalyser::GetVisitorsDict() const {
  return DictOf(myAnalysisResult, QXAnalysisResult::kVisitors);
}
QXCountDictRef QXWebAnalyser::GetVisitorsCrawlerDict() const {
  return DictOf(myAnalysisResult, QXAnalysisResult::kCrawlerVisitors);
}
// These two read fields directly instead of asking GetDict for a kind.
QXCountDictRef QXWebAnalyser::GetMajorBrowsers() const {
  return PLOVAR_RESULT_FIELD(myMajorBrowsers, nullptr);
}
QXPathAnalyzerRef QXWebAnalyser::GetPathAnalyzer() const {
  return PLOVAR_RESULT_FIELD(myPathAnalyzer, nullptr);
}
#undef PLOVAR_RESULT_FIELD
