/*
 * A match pattern rewrites browser, referrer or request texts through the first case-insensitive
 * regex match and remembers each input's outcome in a per-kind cache charged to a
 * `QXPatternAllowance`. `MatchPattern` is the entry: it checks the illegal flag and the kind's
 * switch, answers from the cache, or else calls `RewriteFirstMatch`, which compiles lazily, and
 * records the outcome with `Remember`. "#date#" in a rewrite is filled in only after remembering,
 * so one cached rewrite serves every date. Problems reach the sink once per pattern and kind of
 * problem.
 */
#include "model/QXMatchPattern.h"
#include "model/QXLatin1.h"

#include "model/QXMessageSink.h"
#include "model/QXPatternAllowance.h"

#include "app/shared/QXDictionary.h"
#include "app/shared/XMLDictionary.h"

#include <QRegularExpressionMatch>
#include <QStringList>

#include <algorithm>
#include <cassert>

namespace {
constexpr std::string_view kDatePlaceholder = "#date#";

/// The pattern with a match limit of `limit`, or of the pattern's own when that is lower. PCRE2
/// honours the last "(*LIMIT_MATCH=n)" among the start-of-pattern items ("(*NAME)",
/// "(*NAME=digits)") up to its own default of ten million, so ours goes after the pattern's own
/// items. A backtracking verb ("(*ACCEPT)") ends the items.
QString WithMatchLimit(const QString &pattern, int limit) {
  static const QStringList kVerbs = {QStringLiteral("ACCEPT"), QStringLiteral("FAIL"),  QStringLiteral("F"),
                                     QStringLiteral("COMMIT"), QStringLiteral("PRUNE"), QStringLiteral("SKIP"),
                                     QStringLiteral("THEN")};
  const QLatin1StringView kLimitName("LIMIT_MATCH");
  auto isNameChar = [](QChar c) {
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           c == QLatin1Char('_');
  };
  auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
  qsizetype at = 0;
  // Walks the start-of-pattern items one by one; `at` ends just after the last one accepted, where
  // our limit is inserted.
  while (pattern.mid(at, 2) == QLatin1StringView("(*")) {
    qsizetype end = at + 2;
    while (end < pattern.size() && isNameChar(pattern.at(end)))
      ++end;
    const QString name = pattern.mid(at + 2, end - at - 2);
    if (name.isEmpty())
      break;
    qint64 value = -1;
    if (end < pattern.size() && pattern.at(end) == QLatin1Char('=')) {
      value = 0;
      // Values are capped at 2^40 so a long digit run cannot overflow.
      for (++end; end < pattern.size() && isDigit(pattern.at(end)); ++end)
        value = std::min<qint64>(value * 10 + pattern.at(end).digitValue(), qint64(1) << 40);
    }
    // An unclosed item, or a backtracking verb without a value, ends the items; our limit goes
    // before it.
    if (end >= pattern.size() || pattern.at(end) != QLatin1Char(')') || (value < 0 && kVerbs.contains(name)))
      break;
    // For "(*LIMIT_MATCH=500)abc" and a limit of 100000 the limit becomes 500, `at` becomes 18 and
    // the result is "(*LIMIT_MATCH=500)(*LIMIT_MATCH=500)abc".
    if (name == kLimitName && value >= 0)
      limit = int(std::min<qint64>(limit, value));
    at = end + 1;
  }
  return pattern.left(at) + QStringLiteral("(*LIMIT_MATCH=%1)").arg(limit) + pattern.mid(at);
}
} // namespace

QXMatchPattern::QXMatchPattern()
    : myCacheBrowser(std::make_unique<Cache>()), myCacheRequest(std::make_unique<Cache>()),
      myCacheReferrer(std::make_unique<Cache>()) {}

QXMatchPattern::~QXMatchPattern() = default;

void QXMatchPattern::GetValues(QString &name, QString &section, QString &pattern, QString &result,
                               bool &applyToRequests, bool &applyToReferrers, bool &applyToBrowsers) const {
  name = myName;
  section = mySection;
  pattern = myPattern;
  result = myResult;
  applyToRequests = myApplyToRequests;
  applyToReferrers = myApplyToReferrers;
  applyToBrowsers = myApplyToBrowsers;
}

void QXMatchPattern::SetValues(const QString &name, const QString &section, const QString &pattern,
                               const QString &result, bool applyToRequests, bool applyToReferrers,
                               bool applyToBrowsers) {
  myName = name;
  mySection = section;
  myPattern = pattern;
  myResult = result;
  myApplyToRequests = applyToRequests;
  myApplyToReferrers = applyToReferrers;
  myApplyToBrowsers = applyToBrowsers;
}

QXMatchPattern::Cache *QXMatchPattern::CacheFor(int32_t kind) {
  switch (kind) {
  case kBrowser:
    return myCacheBrowser.get();
  case kReferrer:
    return myCacheReferrer.get();
  case kRequest:
    return myCacheRequest.get();
  }
  return nullptr;
}

size_t QXMatchPattern::CacheSize(int32_t kind) const {
  switch (kind) {
  case kBrowser:
    return myCacheBrowser->inputs.Count();
  case kReferrer:
    return myCacheReferrer->inputs.Count();
  case kRequest:
    return myCacheRequest->inputs.Count();
  }
  return 0;
}

uint64_t QXMatchPattern::MemoryBytes() const {
  // The bytes of an empty cache are subtracted, so a pattern that remembered nothing reports 0 and
  // `ForgetResults` returns early.
  static const size_t kEmptyBytes = Cache().HeldBytes();
  uint64_t bytes = 0;
  for (const Cache *cache : {myCacheBrowser.get(), myCacheRequest.get(), myCacheReferrer.get()})
    bytes += cache->HeldBytes() - kEmptyBytes;
  return bytes;
}

void QXMatchPattern::FillDate(std::string_view rewrite, std::string_view date, std::string &out) {
  out.clear();
  size_t from = 0;
  // Every occurrence is replaced: "a#date#b#date#" with the date "x" gives "axbx".
  for (size_t at; (at = rewrite.find(kDatePlaceholder, from)) != std::string_view::npos;
       from = at + kDatePlaceholder.size()) {
    out.append(rewrite.substr(from, at - from));
    out.append(date);
  }
  out.append(rewrite.substr(from));
}

void QXMatchPattern::Disable(QXMessageSink *sink) {
  if (myIsIllegalPattern)
    return;
  // Setting the flag first makes the message show once; later calls return at once and
  // `MatchPattern` refuses every text.
  myIsIllegalPattern = true;
  if (sink)
    sink->ShowMessage(QStringLiteral("The pattern '") + myPattern + QStringLiteral("' is illegal and will be ignored"));
}

void QXMatchPattern::ReportOnce(bool &reported, const QString &what, QXMessageSink *sink) {
  if (reported)
    return;
  reported = true;
  if (sink)
    sink->ShowMessage(QStringLiteral("The pattern '") + myPattern + what);
}

void QXMatchPattern::ReportOverLimit(QXMessageSink *sink) {
  ReportOnce(myOverLimitReported, QStringLiteral("' takes too long on some texts; they are counted as not matching"),
             sink);
}

void QXMatchPattern::ReportTooLong(QXMessageSink *sink) {
  ReportOnce(myTooLongReported, QStringLiteral("' makes some texts too long; they are counted as not matching"), sink);
}

void QXMatchPattern::ForgetResults(QXPatternAllowance *allowance) {
  const uint64_t bytes = MemoryBytes();
  if (bytes == 0)
    return;
  // The allowance gets back exactly what `MemoryBytes` counted, and fresh caches then start from
  // empty.
  if (allowance)
    allowance->Give(QXPatternAllowance::Part::Memory, bytes);
  myCacheBrowser = std::make_unique<Cache>();
  myCacheRequest = std::make_unique<Cache>();
  myCacheReferrer = std::make_unique<Cache>();
}

void QXMatchPattern::Remember(Cache *cache, std::string_view text, int32_t outcome, QXPatternAllowance *allowance,
                              std::string_view rewrite) {
  // `CacheFor` gives null for any other kind, and then nothing is remembered or charged.
  if (!cache)
    return;
  // The charge is what the cache's storage and tables grow by, so the allowance holds exactly
  // what the memories take.
  uint64_t growth =
      cache->inputs.GrowthOfAdding(text.size()) + cache->outcome.GrowthOfResize(cache->outcome.size() + 1);
  // Once the allowance is spent, the rewrite is not even looked up.
  if (allowance && !allowance->CanTake(QXPatternAllowance::Part::Memory, growth))
    return;
  // The charge is taken in two steps: `CanTake` checks the input's cost before the results lookup,
  // then `Take` charges it plus the rewrite's storage when that rewrite is new; inputs with the
  // same rewrite share one pooled copy.
  const bool matched = outcome >= 0;
  const std::optional<QXStringId> known = matched ? cache->results.Find(rewrite) : std::nullopt;
  if (matched && !known)
    growth += cache->results.GrowthOfAdding(rewrite.size());
  if (allowance && !allowance->Take(QXPatternAllowance::Part::Memory, growth))
    return;
  // The assertion checks that the charge equals what the cache really grew by.
  [[maybe_unused]] const size_t before = cache->HeldBytes();
  if (matched)
    outcome = int32_t(known ? known->value : cache->results.Intern(rewrite).value);
  cache->inputs.Intern(text);
  cache->outcome.push_back(outcome);
  assert(cache->HeldBytes() == before + growth);
}

void QXMatchPattern::Compile() {
  // The match limit lives inside the pattern text, so it travels with every match.
  rg.setPattern(WithMatchLimit(myPattern, kMatchLimit));
  rg.setPatternOptions(QRegularExpression::CaseInsensitiveOption);
  // Keeping the compiled texts lets `RewriteFirstMatch` notice a later `SetValues` and compile
  // again.
  myCompiledPattern = myPattern;
  myCompiledResult = myResult;
  myCompiled = true;
  // The result as Latin-1 pieces: literal runs, and "\0".."\9" for a group's text.
  myResultPieces.clear();
  QString literal;
  auto flush = [&] {
    if (!literal.isEmpty())
      myResultPieces.push_back({QXLatin1::FromQString(literal), -1});
    literal.clear();
  };
  for (qsizetype i = 0; i < myResult.size(); ++i) {
    const QChar c = myResult.at(i);
    // Only an ASCII digit after a backslash names a group: "x\1y" gives the pieces "x", group 1
    // and "y"; a backslash before anything else stays literal.
    if (c == QLatin1Char('\\') && i + 1 < myResult.size() && myResult.at(i + 1).isDigit() &&
        myResult.at(i + 1).unicode() < 128) {
      flush();
      myResultPieces.push_back({std::string(), myResult.at(++i).unicode() - '0'});
    } else {
      literal += c;
    }
  }
  flush();
}

QXMatchPattern::Rewrite QXMatchPattern::RewriteFirstMatch(std::string_view text, std::string &out) {
  // Compiling happens here, at first use or after the pattern or result changed.
  if (!myCompiled || myCompiledPattern != myPattern || myCompiledResult != myResult)
    Compile();
  // An invalid regex makes `MatchPattern` disable the pattern without remembering the text.
  if (!rg.isValid())
    return Rewrite::Failed;
  // Log bytes decode one character a byte, so the match's offsets are byte offsets of `text`.
  const QRegularExpressionMatch match = rg.match(QXLatin1::ToQString(text));
  // An invalid match means the engine gave up on this text (match limit, stack), not "no match".
  if (!match.isValid())
    return Rewrite::OverLimit;
  if (!match.hasMatch())
    return Rewrite::Unchanged;

  // A result that repeats a long group could grow without bound: building stops before the
  // rewrite would pass the text's own length plus kMaxResultGrowth.
  const size_t start = size_t(match.capturedStart(0));
  const std::string_view tail = text.substr(size_t(match.capturedEnd(0)));
  // The limit counts the bytes before the tail: for a 100-byte text with a match ending at 20, the
  // tail is 80 bytes and the limit is 20 + kMaxResultGrowth, so the whole rewrite reaches at most
  // 100 + kMaxResultGrowth.
  const size_t limit = text.size() + kMaxResultGrowth - tail.size();
  // The texts of the groups a result can name ("\0".."\9"); a group that took no part is empty.
  std::string_view group[10];
  // Groups above 9 are not read; a piece naming a group the regex lacks ("\5" with two groups)
  // inserts nothing.
  for (int g = 0, last = std::min(rg.captureCount(), 9); g <= last; ++g) {
    const qsizetype from = match.capturedStart(g);
    if (from >= 0)
      group[g] = text.substr(size_t(from), size_t(match.capturedLength(g)));
  }
  out.assign(text.substr(0, start));
  for (const ResultPiece &piece : myResultPieces) {
    const std::string_view bytes = piece.group >= 0 ? group[piece.group] : std::string_view(piece.literal);
    if (out.size() + bytes.size() > limit)
      return Rewrite::TooLong;
    out.append(bytes);
  }
  out.append(tail);
  // A rewrite equal to its input counts as unchanged, so it is remembered as a non-match and the
  // date is not filled in.
  return out == text ? Rewrite::Unchanged : Rewrite::Matched;
}

bool QXMatchPattern::MatchPattern(std::string &text, int32_t kind, std::string_view date, QXMessageSink *sink,
                                  QXPatternAllowance *allowance) {
  if (myIsIllegalPattern)
    return false;
  if ((kind == kBrowser && !myApplyToBrowsers) || (kind == kReferrer && !myApplyToReferrers) ||
      (kind == kRequest && !myApplyToRequests))
    return false;

  Cache *cache = CacheFor(kind);
  if (cache) {
    // The cache is keyed by the exact text before the date is filled in.
    if (const std::optional<QXStringId> id = cache->inputs.Find(text)) {
      const int32_t outcome = cache->outcome[id->value];
      // A remembered failure reports through `ReportOnce`, so it shows only if not yet reported.
      if (outcome == kOverLimit)
        ReportOverLimit(sink);
      else if (outcome == kTooLong)
        ReportTooLong(sink);
      if (outcome < 0)
        return false;
      // Into a reused buffer, so a remembered match allocates nothing once warmed up.
      FillDate(cache->results.View(QXStringId{uint32_t(outcome)}), date, myScratch);
      text.assign(myScratch);
      return true;
    }
  }

  std::string rewritten;
  switch (RewriteFirstMatch(text, rewritten)) {
  case Rewrite::Failed:
    Disable(sink);
    return false;
  case Rewrite::OverLimit:
    Remember(cache, text, kOverLimit, allowance);
    ReportOverLimit(sink);
    return false;
  case Rewrite::TooLong:
    Remember(cache, text, kTooLong, allowance);
    ReportTooLong(sink);
    return false;
  case Rewrite::Unchanged:
    Remember(cache, text, kNoMatch, allowance);
    return false;
  case Rewrite::Matched:
    break;
  }
  // The rewrite is remembered with "#date#" still in it.
  Remember(cache, text, 0, allowance, rewritten);
  FillDate(rewritten, date, myScratch);
  text.assign(myScratch);
  return true;
}

QString QXMatchPattern::GetAsXMLString() const {
  // The keys are the member names, which `InitWithXMLString` reads back.
  const QXDictionaryRef values = QXDictionary::Create();
  values->SetValue("myName", myName);
  values->SetValue("myPattern", myPattern);
  values->SetValue("myResult", myResult);
  values->SetValue("mySection", mySection);
  values->SetValue("myApplyToReferrers", myApplyToReferrers);
  values->SetValue("myApplyToRequests", myApplyToRequests);
  values->SetValue("myApplyToBrowsers", myApplyToBrowsers);
  return XMLDictionary::ExportXMLString(values, /*plist=*/false);
}

bool QXMatchPattern::InitWithXMLString(const QString &document) {
  const QXDictionaryRef values = QXDictionary::Create();
  // When loading fails, every field keeps its value.
  if (!XMLDictionary::LoadXML(values, document))
    return false;
  // A missing key reads as an empty text or false.
  myName = values->Value("myName").ToText();
  myPattern = values->Value("myPattern").ToText();
  myResult = values->Value("myResult").ToText();
  mySection = values->Value("mySection").ToText();
  myApplyToReferrers = values->Value("myApplyToReferrers").ToBoolean();
  myApplyToRequests = values->Value("myApplyToRequests").ToBoolean();
  myApplyToBrowsers = values->Value("myApplyToBrowsers").ToBoolean();
  return true;
}
