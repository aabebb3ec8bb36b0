#include "model/QXMatchPattern.h"
#include "model/QXLatin1.h"

#include "model/QXMessageSink.h"

#include "app/shared/QXDictionary.h"
#include "app/shared/XMLDictionary.h"

#include <QRegularExpressionMatch>

namespace {
constexpr std::string_view kDatePlaceholder = "#date#";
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

void QXMatchPattern::FillDate(std::string_view rewrite, std::string_view date, std::string &out) {
  out.clear();
  size_t from = 0;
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
  myIsIllegalPattern = true;
  if (sink)
    sink->ShowMessage(QStringLiteral("The pattern '") + myPattern + QStringLiteral("' is illegal and will be ignored"));
}

void QXMatchPattern::ReportOverLimit(QXMessageSink *sink) {
  if (myOverLimitReported)
    return;
  myOverLimitReported = true;
  if (sink)
    sink->ShowMessage(QStringLiteral("The pattern '") + myPattern +
                      QStringLiteral("' takes too long on some texts; they are counted as not matching"));
}

QXMatchPattern::Rewrite QXMatchPattern::RewriteFirstMatch(std::string_view text, std::string &out) {
  if (!myCompiled || myCompiledPattern != myPattern) {
    // A start-of-pattern item sets the match limit; one in the pattern itself can only lower it
    // (PCRE2 keeps the lowest).
    rg.setPattern(QStringLiteral("(*LIMIT_MATCH=%1)").arg(kMatchLimit) + myPattern);
    rg.setPatternOptions(QRegularExpression::CaseInsensitiveOption);
    myCompiledPattern = myPattern;
    myCompiled = true;
  }
  if (!rg.isValid())
    return Rewrite::Failed;
  const QString subject = QXLatin1::ToQString(text);
  const QRegularExpressionMatch match = rg.match(subject);
  // An invalid match means the engine gave up on this text (match limit, stack), not "no match".
  if (!match.isValid())
    return Rewrite::OverLimit;
  if (!match.hasMatch())
    return Rewrite::Unchanged;

  QString replaced = subject.left(match.capturedStart(0));
  const QString &result = myResult;
  for (qsizetype i = 0; i < result.size(); ++i) {
    const QChar c = result.at(i);
    if (c == QLatin1Char('\\') && i + 1 < result.size() && result.at(i + 1).isDigit() &&
        result.at(i + 1).unicode() < 128) {
      const int group = result.at(i + 1).unicode() - '0';
      if (group <= rg.captureCount())
        replaced += match.captured(group);
      ++i;
      continue;
    }
    replaced += c;
  }
  replaced += subject.mid(match.capturedEnd(0));
  out = QXLatin1::FromQString(replaced);
  return out == text ? Rewrite::Unchanged : Rewrite::Matched;
}

bool QXMatchPattern::MatchPattern(std::string &text, int32_t kind, std::string_view date, QXMessageSink *sink) {
  if (myIsIllegalPattern)
    return false;
  if ((kind == kBrowser && !myApplyToBrowsers) || (kind == kReferrer && !myApplyToReferrers) ||
      (kind == kRequest && !myApplyToRequests))
    return false;

  Cache *cache = CacheFor(kind);
  if (cache) {
    if (const std::optional<QXStringId> id = cache->inputs.Find(text)) {
      const int32_t outcome = cache->outcome[id->value];
      if (outcome == kOverLimit)
        ReportOverLimit(sink);
      if (outcome < 0)
        return false;
      // Into a reused buffer, so a remembered match allocates nothing once warmed up.
      FillDate(cache->results[size_t(outcome)], date, myScratch);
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
    if (cache) {
      cache->inputs.Intern(text);
      cache->outcome.push_back(kOverLimit);
    }
    ReportOverLimit(sink);
    return false;
  case Rewrite::Unchanged:
    if (cache) {
      cache->inputs.Intern(text);
      cache->outcome.push_back(kNoMatch);
    }
    return false;
  case Rewrite::Matched:
    break;
  }
  if (cache) {
    cache->inputs.Intern(text);
    cache->outcome.push_back(int32_t(cache->results.size()));
    cache->results.push_back(rewritten);
  }
  FillDate(rewritten, date, myScratch);
  text.assign(myScratch);
  return true;
}

QString QXMatchPattern::GetAsXMLString() const {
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
