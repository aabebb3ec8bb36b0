#include "model/QXAnalysisResult.h"

#include "model/QXLatin1.h"
#include "model/QXTextSearch.h"

#include <QByteArray>

#include <string>
#include <vector>

namespace {
constexpr size_t kPoolBins = 4093;

using KeyKind = QXCountDict::KeyKind;
using Levels = QXCountDict::Levels;

std::vector<std::string> SplitFragments(const QString &filter) {
  std::vector<std::string> fragments;
  for (const QString &part : filter.split(QLatin1Char(',')))
    fragments.push_back(QXLatin1::FromQString(part));
  return fragments;
}

bool ContainsAny(std::string_view key, const std::vector<std::string> &fragments) {
  for (const std::string &f : fragments)
    if (QXTextSearch::Contains(key, f))
      return true;
  return false;
}

/// The host of a referrer: without a leading "http://", then without a leading "https://",
/// up to the first "/" (the whole rest when there is none).
std::string_view ReferrerHost(std::string_view key) {
  if (key.starts_with("http://"))
    key.remove_prefix(7);
  if (key.starts_with("https://"))
    key.remove_prefix(8);
  return key.substr(0, key.find('/'));
}

/// The host's last `labels` labels ("." separated); the whole host when it has no more.
std::string_view LastLabels(std::string_view host, int labels) {
  size_t end = host.size();
  for (int i = 0; i < labels; ++i) {
    const size_t dot = host.rfind('.', end == 0 ? std::string_view::npos : end - 1);
    if (dot == std::string_view::npos || end == 0)
      return host;
    end = dot;
  }
  return host.substr(end + 1);
}

QXCountDictRef GroupReferrers(const QXCountDict &referrers, int labels) {
  auto groups = QXCountDict::Create(KeyKind::Text, Levels::One);
  std::string buffer;
  for (int i = 0; i < referrers.Count(); ++i) {
    std::string_view host = ReferrerHost(referrers.KeyAsBytes(i, buffer));
    if (labels > 0)
      host = LastLabels(host, labels);
    if (host.empty())
      continue;
    groups->Add(host, referrers.Value(i));
  }
  return groups;
}
} // namespace

QXAnalysisResult::QXAnalysisResult() : allStrings(QXStringPool::Create(kPoolBins)) {
  const auto text = [this] { return QXCountDict::Create(KeyKind::Text, Levels::One, allStrings); };
  const auto twoLevel = [this] { return QXCountDict::Create(KeyKind::Text, Levels::Two, allStrings); };
  const auto integer = [] { return QXCountDict::Create(KeyKind::Integer, Levels::One); };
  myBrowsers = text();
  myHTTPResults = twoLevel();
  myTSDayOfWeek = integer();
  myTSHour = integer();
  myTSMonth = integer();
  myTSWeekOfYear = integer();
  myVisitors = text();
  mySpecialResultDict = twoLevel();
  myLocations = twoLevel();
  myMajorBrowsers = text();
  mySearchStrings = text();
  myRequestedURLs = text();
  myRefrerers = text();
  mySites = text();
  MyIP2LocationDict = text();
  // The graph interns its URLs in the same pool: a referrer or page text is held once.
  myPathAnalyzer = std::make_shared<QXPathAnalyzer>(allStrings);
  myCrawlerVisitors = text();
}

QXCountDict *QXAnalysisResult::DictFor(int32_t kind) const {
  switch (kind) {
  case kBrowsers:
    return myBrowsers.get();
  case kHTTPResults:
    return myHTTPResults.get();
  case kLocations:
    return myLocations.get();
  case kReferrers:
    return myRefrerers.get();
  case kRequestedURLs:
    return myRequestedURLs.get();
  case kSearchStrings:
    return mySearchStrings.get();
  case kSites:
    return mySites.get();
  case kDayOfWeek:
    return myTSDayOfWeek.get();
  case kHour:
    return myTSHour.get();
  case kSpecial:
    return mySpecialResultDict.get();
  case kWeekOfYear:
    return myTSWeekOfYear.get();
  case kMonth:
    return myTSMonth.get();
  case kVisitors:
    return myVisitors.get();
  case kIP2Location:
    return MyIP2LocationDict.get();
  case kCrawlerVisitors:
    return myCrawlerVisitors.get();
  }
  return nullptr;
}

QXCountDictRef QXAnalysisResult::GetDict(int32_t kind) const {
  switch (kind) {
  case kBrowsers:
    return myBrowsers;
  case kHTTPResults:
    return myHTTPResults;
  case kLocations:
    return myLocations;
  case kReferrers:
    return myRefrerers;
  case kRequestedURLs:
    return myRequestedURLs;
  case kSearchStrings:
    return mySearchStrings;
  case kSites:
    return mySites;
  case kDayOfWeek:
    return myTSDayOfWeek;
  case kHour:
    return myTSHour;
  case kSpecial:
    return mySpecialResultDict;
  case kWeekOfYear:
    return myTSWeekOfYear;
  case kMonth:
    return myTSMonth;
  case kVisitors:
    return myVisitors;
  case kIP2Location:
    return MyIP2LocationDict;
  case kCrawlerVisitors:
    return myCrawlerVisitors;
  }
  return nullptr;
}

bool QXAnalysisResult::IsTwoLevelKind(int32_t kind) {
  return kind == kHTTPResults || kind == kLocations || kind == kSpecial;
}

bool QXAnalysisResult::IsIntegerKind(int32_t kind) {
  return kind == kDayOfWeek || kind == kHour || kind == kWeekOfYear || kind == kMonth;
}

void QXAnalysisResult::IncrementDictEntry(int32_t kind, std::string_view key) {
  const QXStringId id = allStrings->Intern(key);
  QXCountDict *dict = DictFor(kind);
  // A dictionary that the post-processing replaced may have another key kind or levels.
  if (!dict || dict->IsTwoLevel() || dict->GetKeyKind() != KeyKind::Text)
    return;
  if (dict->Pool() == allStrings)
    dict->Add(id, 1.0);
  else
    dict->Add(key, 1.0);
}

void QXAnalysisResult::IncrementDictEntry(int32_t kind, int32_t key) {
  QXCountDict *dict = DictFor(kind);
  if (!dict || dict->IsTwoLevel() || dict->GetKeyKind() != KeyKind::Integer)
    return;
  dict->Add(key, 1.0);
}

void QXAnalysisResult::IncrementDDictEntry(int32_t kind, std::string_view key1, std::string_view key2) {
  const QXStringId id1 = allStrings->Intern(key1);
  const QXStringId id2 = allStrings->Intern(key2);
  QXCountDict *dict = DictFor(kind);
  if (!dict || !dict->IsTwoLevel())
    return;
  if (dict->Pool() == allStrings) {
    dict->Inner(id1).Add(id2, 1.0);
  } else {
    dict->Inner(key1).Add(key2, 1.0);
  }
}

bool QXAnalysisResult::IsFQDN(std::string_view text) {
  if (text.empty())
    return false;
  const char c = text.back();
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

QXCountDictRef QXAnalysisResult::FilterResolvedEntries(const QXCountDict &dict) {
  auto out = dict.CreateEmptyLike();
  std::string buffer;
  for (int i = 0; i < dict.Count(); ++i)
    if (IsFQDN(dict.KeyAsBytes(i, buffer)))
      out->AppendEntryFrom(dict, i);
  return out;
}

QXCountDictRef QXAnalysisResult::FilterDictEntries(const QXCountDict &dict, const QString &filter) {
  const std::vector<std::string> fragments = SplitFragments(filter);
  auto out = dict.CreateEmptyLike();
  std::string buffer;
  for (int i = 0; i < dict.Count(); ++i)
    if (ContainsAny(dict.KeyAsBytes(i, buffer), fragments))
      out->AppendEntryFrom(dict, i);
  return out;
}

bool QXAnalysisResult::HasDictEntry(const QXCountDict &dict, const QString &filter) {
  const std::vector<std::string> fragments = SplitFragments(filter);
  std::string buffer;
  for (int i = 0; i < dict.Count(); ++i)
    if (ContainsAny(dict.KeyAsBytes(i, buffer), fragments))
      return true;
  return false;
}

QXCountDictRef QXAnalysisResult::RemoveOwnSites(const QXCountDict &referrers) const {
  // A site refers to its own pages over http and over https.
  std::vector<std::string> own;
  own.reserve(2 * size_t(mySites->Count()));
  std::string buffer;
  for (int s = 0; s < mySites->Count(); ++s) {
    const std::string_view site = mySites->KeyAsBytes(s, buffer);
    for (const std::string_view scheme : {std::string_view("http://"), std::string_view("https://")})
      own.push_back(std::string(scheme).append(site));
  }
  auto out = referrers.CreateEmptyLike();
  for (int i = 0; i < referrers.Count(); ++i) {
    const std::string_view key = referrers.KeyAsBytes(i, buffer);
    bool mine = false;
    for (const std::string &prefix : own) {
      if (key.starts_with(prefix)) {
        mine = true;
        break;
      }
    }
    if (!mine)
      out->AppendEntryFrom(referrers, i);
  }
  return out;
}

QXCountDictRef QXAnalysisResult::GetReferrerHosts(const QXCountDict &referrers) {
  return GroupReferrers(referrers, 0);
}

QXCountDictRef QXAnalysisResult::GetReferrerDomains(const QXCountDict &referrers) {
  return GroupReferrers(referrers, 2);
}

QXCountDictRef QXAnalysisResult::GetReferrerTLDomains(const QXCountDict &referrers) {
  return GroupReferrers(referrers, 1);
}

QXCountDictRef QXAnalysisResult::GetReferrerHosts() const {
  return GetReferrerHosts(*RemoveOwnSites(*myRefrerers));
}

QXCountDictRef QXAnalysisResult::GetReferrerDomains() const {
  return GetReferrerDomains(*RemoveOwnSites(*myRefrerers));
}

QXCountDictRef QXAnalysisResult::GetReferrerTLDomains() const {
  return GetReferrerTLDomains(*RemoveOwnSites(*myRefrerers));
}
