/*
 * Holds the counting dictionaries of one analysis run and the derived views the reports ask for.
 * The constructor creates one dictionary per QXDictKind entry; the text-keyed ones, the
 * major-browser dictionary and the path analyzer all intern their strings in the shared pool
 * allStrings. The increment methods find the dictionary by kind id and quietly skip ids with no
 * dictionary, or whose dictionary has another key kind or number of levels. The static and const
 * helpers build new dictionaries from existing ones: keeping resolved names or entries matching
 * comma-separated fragments, dropping referrers that point to the project's own sites, and
 * grouping referrers by host, domain or top-level domain.
 */
#include "model/QXAnalysisResult.h"

#include "model/QXLatin1.h"
#include "model/QXPatternAllowance.h"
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
    // A label count of 0 keeps the full host.
    if (labels > 0)
      host = LastLabels(host, labels);
    // An empty host, as from an empty referrer key, is not counted.
    if (host.empty())
      continue;
    // The counts of all referrers that share a host or domain are summed into one entry.
    groups->Add(host, referrers.Value(i));
  }
  return groups;
}
} // namespace

QXAnalysisResult::QXAnalysisResult() : allStrings(QXStringPool::Create(kPoolBins)) {
  for (size_t i = 0; i < myDicts.size(); ++i) {
    const QXDictKind &kind = QXDictKind::All()[i];
    // Integer-keyed dictionaries get no pool; text-keyed ones share allStrings.
    myDicts[i] = QXCountDict::Create(kind.keys, kind.levels, kind.keys == KeyKind::Text ? allStrings : nullptr);
  }
  myMajorBrowsers = QXCountDict::Create(KeyKind::Text, Levels::One, allStrings);
  // The graph interns its URLs in the same pool: a referrer or page text is held once.
  myPathAnalyzer = std::make_shared<QXPathAnalyzer>(allStrings);
}

QXCountDict *QXAnalysisResult::DictFor(int32_t kind) const {
  const int index = QXDictKind::IndexOf(kind);
  return index < 0 ? nullptr : myDicts[size_t(index)].get();
}

QXCountDictRef QXAnalysisResult::GetDict(int32_t kind) const {
  const int index = QXDictKind::IndexOf(kind);
  return index < 0 ? nullptr : myDicts[size_t(index)];
}

void QXAnalysisResult::IncrementDictEntry(int32_t kind, std::string_view key) {
  // The key is interned before the dictionary check, so it enters the pool even when the increment
  // is then skipped.
  const QXStringId id = allStrings->Intern(key);
  QXCountDict *dict = DictFor(kind);
  // A dictionary that the post-processing replaced may have another key kind or levels.
  if (!dict || dict->IsTwoLevel() || dict->GetKeyKind() != KeyKind::Text)
    return;
  // A dictionary still on the shared pool takes the id; one with another pool or none takes the
  // text.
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

bool QXAnalysisResult::IncrementDDictEntryWithin(int32_t kind, std::string_view key1, std::string_view key2,
                                                 QXPatternAllowance &allowance) {
  QXCountDict *dict = DictFor(kind);
  // Single-level dictionaries, or ones using another pool, are counted without any allowance check
  // and always return true.
  if (!dict || !dict->IsTwoLevel() || dict->Pool() != allStrings) {
    IncrementDDictEntry(kind, key1, key2);
    return true;
  }
  // The allowance is charged an estimate of a new entry's memory: kEntry for the inner entry, plus
  // kEntry for a new outer entry, plus key length and kEntry for each key not yet in the pool.
  constexpr uint64_t kEntry = QXPatternAllowance::kEntryBytes;
  uint64_t bytes = kEntry;
  const std::optional<int> outer = dict->Find(key1);
  if (!outer)
    bytes += (allStrings->Find(key1) ? 0 : key1.size() + kEntry) + kEntry;
  const std::optional<QXStringId> id2 = allStrings->Find(key2);
  // An inner entry that already exists is counted without charging the allowance.
  if (outer && id2) {
    if (const QXCountDictRef &inner = dict->InnerAt(*outer)) {
      if (const std::optional<int> at = inner->Find(*id2)) {
        inner->AddAt(*at);
        return true;
      }
    }
  }
  if (!id2)
    bytes += key2.size() + kEntry;
  // When the allowance refuses, nothing is interned or counted and false is returned.
  if (!allowance.Take(QXPatternAllowance::Part::Results, bytes))
    return false;
  dict->Inner(allStrings->Intern(key1)).Add(id2 ? *id2 : allStrings->Intern(key2));
  return true;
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

// Keeps, in index order, the entries whose key contains at least one of the comma-separated
// fragments of filter.
QXCountDictRef QXAnalysisResult::FilterDictEntries(const QXCountDict &dict, const QString &filter) {
  const std::vector<std::string> fragments = SplitFragments(filter);
  auto out = dict.CreateEmptyLike();
  std::string buffer;
  for (int i = 0; i < dict.Count(); ++i)
    if (ContainsAny(dict.KeyAsBytes(i, buffer), fragments))
      out->AppendEntryFrom(dict, i);
  return out;
}

// Uses the same test as FilterDictEntries but stops at the first match without building a
// dictionary.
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
  // mySites must be set; the result has the same kind as referrers and keeps the remaining entries
  // in index order.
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

// The instance versions first drop self-referrals from myRefrerers, then group what remains.
QXCountDictRef QXAnalysisResult::GetReferrerHosts() const {
  return GetReferrerHosts(*RemoveOwnSites(*myRefrerers));
}

QXCountDictRef QXAnalysisResult::GetReferrerDomains() const {
  return GetReferrerDomains(*RemoveOwnSites(*myRefrerers));
}

QXCountDictRef QXAnalysisResult::GetReferrerTLDomains() const {
  return GetReferrerTLDomains(*RemoveOwnSites(*myRefrerers));
}
