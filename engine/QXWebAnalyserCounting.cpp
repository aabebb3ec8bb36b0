// Per-hit helpers of the analyser: special patterns, search strings, names and locations.
#include "engine/QXWebAnalyser.h"

#include "app/shared/QXDictionary.h"
#include "engine/QXAnalysisProgress.h"
#include "engine/QXSearchEngineTable.h"
#include "model/QXAnalysisResult.h"
#include "model/QXCountDict.h"
#include "model/QXDNSResolver.h"
#include "model/QXLatin1.h"
#include "model/QXMatchPattern.h"

void QXWebAnalyser::PrepareSpecialSections() {
  mySpecialSections.clear();
  mySpecialSections.reserve(mySpecialPatterns.size());
  for (const auto &pattern : mySpecialPatterns)
    mySpecialSections.push_back(pattern ? QXLatin1::FromQString(pattern->GetSection()) : std::string());
}

void QXWebAnalyser::StartPatternRun() {
  myPatternAllowance.StartRun();
  myPatternAllowanceTold = false;
  for (const auto &pattern : mySpecialPatterns) {
    if (pattern) {
      pattern->ForgetReports();
      pattern->ForgetResults();
    }
  }
}

void QXWebAnalyser::ForgetPatternMemories() {
  for (const auto &pattern : mySpecialPatterns)
    if (pattern)
      pattern->ForgetResults(&myPatternAllowance);
}

void QXWebAnalyser::NotePatternBytesRead() {
  if (myCurrentInStreamObject)
    myPatternAllowance.SetFileBytesRead(myCurrentInStreamObject->BytesScanned());
}

void QXWebAnalyser::DoMapSpecialPatterns(std::string_view text, int32_t kind, std::string_view dateText) {
  QXAnalysisResult *result = CountingResult();
  if (!result)
    return;
  if (mySpecialSections.size() != mySpecialPatterns.size())
    PrepareSpecialSections();
  NotePatternBytesRead();
  for (size_t i = 0; i < mySpecialPatterns.size(); ++i) {
    QXMatchPattern *pattern = mySpecialPatterns[i].get();
    if (!pattern)
      continue;
    // Every pattern starts from the text as it was handed in.
    myPatternScratch.assign(text);
    if (!pattern->MatchPattern(myPatternScratch, kind, dateText, PatternMessageSink(), &myPatternAllowance))
      continue;
    if (!result->IncrementDDictEntryWithin(QXAnalysisResult::kSpecial, mySpecialSections[i], myPatternScratch,
                                           myPatternAllowance))
      CountPastTheAllowance(*result, mySpecialSections[i]);
  }
}

void QXWebAnalyser::CountPastTheAllowance(QXAnalysisResult &result, std::string_view section) {
  // What the patterns remember only saves work: it gives way before a result is refused, for
  // the rest of the run, so that memories and results do not keep freeing and taking each
  // other's place (which leaves the heap full of holes).
  if (myPatternAllowance.Kept(QXPatternAllowance::Part::Memory) > 0) {
    myPatternAllowance.CloseMemories();
    ForgetPatternMemories();
    if (result.IncrementDDictEntryWithin(QXAnalysisResult::kSpecial, section, myPatternScratch, myPatternAllowance))
      return;
  }
  if (myPatternAllowanceTold)
    return;
  myPatternAllowanceTold = true;
  ShowMessage(QStringLiteral("The special patterns have found more results than this run can keep; further new "
                             "results are counted as not matching"));
}

std::string QXWebAnalyser::GetSearchString(std::string_view referrer, std::string_view key) {
  std::string out;
  QXSearchEngineTable::GetSearchString(referrer, key, out);
  return out;
}

std::string QXWebAnalyser::GetNameForIP(std::string_view address) {
  // The address without leading and trailing white space is the key.
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
  while (!address.empty() && isSpace(address.front()))
    address.remove_prefix(1);
  while (!address.empty() && isSpace(address.back()))
    address.remove_suffix(1);
  if (!myDNSCacheList)
    myDNSCacheList = QXDictionary::Create(5000);
  const QXValue key(QXLatin1::ToQString(address));
  const QXValue known = myDNSCacheList->Value(key);
  if (known.IsText())
    return QXLatin1::FromQString(known.ToText());
  if (!myDNSResolver)
    myDNSResolver = std::make_shared<QXDNSResolver>();
  // A cache insert the database refuses is shown like the run's other messages.
  myDNSResolver->SetMessageSink(myMessageSink.get());
  std::string name = myDNSResolver->GetNameForIP(address);
  if (name.empty())
    name.assign(address);
  myDNSCacheList->SetValue(key, QXValue(QXLatin1::ToQString(name)));
  return name;
}

std::string QXWebAnalyser::GetLocationForIP(std::string_view, std::string &, std::string &) {
  // Clearing the "resolving" notice once per file is enough: later calls would change nothing.
  if (!myJobCanceled.load(std::memory_order_relaxed) && myProgressWindow && !myLocationNoticeCleared) {
    myProgressWindow->SetVisualState(0);
    myLocationNoticeCleared = true;
  }
  return {};
}
