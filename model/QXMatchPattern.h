#pragma once

#include "model/QXFlatArray.h"
#include "model/QXStringPool.h"

#include <QRegularExpression>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QXMessageSink;
class QXMatchPattern;
class QXPatternAllowance;
using QXMatchPatternRef = std::shared_ptr<QXMatchPattern>;

/// A special pattern: a regular expression (matched ignoring letter case) whose first match
/// in a text is replaced by the result, with back-references "\1".."\9" and the "#date#"
/// placeholder; three switches say to which texts of a hit it applies. Each text kind
/// remembers what every distinct input rewrote to, so the expression runs once per input.
class QXMatchPattern {
public:
  /// Text kinds offered to `MatchPattern`.
  enum TextKind : int32_t { kRequest = 1, kReferrer = 2, kBrowser = 3 };

  QXMatchPattern();
  ~QXMatchPattern();
  QXMatchPattern(const QXMatchPattern &) = delete;
  QXMatchPattern &operator=(const QXMatchPattern &) = delete;
  static QXMatchPatternRef Create() { return std::make_shared<QXMatchPattern>(); }

  void GetValues(QString &name, QString &section, QString &pattern, QString &result, bool &applyToRequests,
                 bool &applyToReferrers, bool &applyToBrowsers) const;
  /// Sets the seven values; nothing else (caches and the illegal mark stay).
  void SetValues(const QString &name, const QString &section, const QString &pattern, const QString &result,
                 bool applyToRequests, bool applyToReferrers, bool applyToBrowsers);

  /// Steps the regular-expression engine may take on one text (PCRE2's match limit), so one
  /// match costs well under a millisecond however the expression backtracks. A limit written in
  /// the pattern itself can only lower it.
  static constexpr int kMatchLimit = 10000;
  /// Bytes a rewrite may be longer than the text it was made from, so a result repeating "\1"
  /// cannot grow without bound. What all results of a run add up to is bounded by the run's
  /// `QXPatternAllowance`.
  static constexpr size_t kMaxResultGrowth = 4096;

  /// True when the pattern applies to the kind, is not disabled and rewrites the text; `text`
  /// then holds the rewrite with every "#date#" replaced by `date`. Otherwise `text` is
  /// unchanged. An expression that does not compile disables the pattern and is reported once
  /// through `sink` (when given). A text on which matching exceeds `kMatchLimit`, or whose
  /// rewrite would be more than `kMaxResultGrowth` bytes longer than the text (before "#date#" is
  /// filled in; a rewrite of exactly that length is kept), counts as not matching, that text
  /// alone; the first such text of either kind after `ForgetReports` is reported. With an
  /// `allowance`, an input and its rewrite are remembered only when it takes the bytes the
  /// memory grows by; what the call answers does not depend on it.
  bool MatchPattern(std::string &text, int32_t kind, std::string_view date, QXMessageSink *sink = nullptr,
                    QXPatternAllowance *allowance = nullptr);
  /// Makes the next text over the match limit or the result bound reported again (once per run).
  void ForgetReports() {
    myOverLimitReported = false;
    myTooLongReported = false;
  }
  /// Forgets every remembered input and rewrite, giving their bytes back to `allowance` when
  /// given. A run starts with empty memories, so what a pattern keeps is charged to the run that
  /// keeps it.
  void ForgetResults(QXPatternAllowance *allowance = nullptr);
  const QString &GetSection() const { return mySection; }
  /// The `xmldict` document of the seven values.
  QString GetAsXMLString() const;
  /// Loads the seven values from an `xmldict` document; false (nothing changed) when it does
  /// not parse. A missing key reads as an empty text or false.
  bool InitWithXMLString(const QString &document);

  bool IsIllegalPattern() const { return myIsIllegalPattern; }
  /// Number of remembered inputs of a kind (for tests and diagnostics).
  size_t CacheSize(int32_t kind) const;
  /// Bytes the memories of all kinds hold beyond empty ones: what an allowance is charged.
  uint64_t MemoryBytes() const;

  QString myName;
  QString myPattern;
  QString myResult;
  QString mySection;
  bool myApplyToReferrers = false;
  bool myApplyToRequests = false;
  bool myApplyToBrowsers = false;

private:
  /// Inputs of one kind and what they rewrote to (before "#date#" is filled in); equal rewrites
  /// are kept once.
  struct Cache {
    QXStringPool inputs;
    QXFlatArray<int32_t> outcome; // by input id: id in results, kNoMatch, kOverLimit or kTooLong
    QXStringPool results;
    size_t HeldBytes() const { return inputs.MemoryBytes() + outcome.HeldBytes() + results.MemoryBytes(); }
  };
  enum class Rewrite { Matched, Unchanged, Failed, OverLimit, TooLong };
  static constexpr int32_t kNoMatch = -1;
  static constexpr int32_t kOverLimit = -2;
  static constexpr int32_t kTooLong = -3;

  Cache *CacheFor(int32_t kind);
  /// A piece of the result: Latin-1 bytes, or the text of a group (`group` >= 0).
  struct ResultPiece {
    std::string literal;
    int group = -1;
  };
  /// Compiles the expression and splits the result into pieces.
  void Compile();
  Rewrite RewriteFirstMatch(std::string_view text, std::string &out);
  void Disable(QXMessageSink *sink);
  /// Shows "The pattern '<pattern>" followed by `what` unless `reported` is already set.
  void ReportOnce(bool &reported, const QString &what, QXMessageSink *sink);
  void ReportOverLimit(QXMessageSink *sink);
  void ReportTooLong(QXMessageSink *sink);
  /// Remembers the outcome of `text` (and `rewrite`, for a match) when the allowance takes what
  /// the cache grows by.
  void Remember(Cache *cache, std::string_view text, int32_t outcome, QXPatternAllowance *allowance,
                std::string_view rewrite = {});
  static void FillDate(std::string_view rewrite, std::string_view date, std::string &out);

  std::unique_ptr<Cache> myCacheBrowser;
  std::unique_ptr<Cache> myCacheRequest;
  std::unique_ptr<Cache> myCacheReferrer;
  QRegularExpression rg;
  QString myCompiledPattern;
  QString myCompiledResult;
  std::vector<ResultPiece> myResultPieces;
  std::string myScratch;
  bool myCompiled = false;
  bool myIsIllegalPattern = false;
  bool myOverLimitReported = false;
  bool myTooLongReported = false;
};
