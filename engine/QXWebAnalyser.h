#pragma once

#include "app/shared/QXValue.h"
#include "engine/QXDate.h"
#include "engine/QXLogReader.h"
#include "engine/QXTextListMatcher.h"
#include "engine/QXTimeStampParser.h"
#include "model/QXPatternAllowance.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QXAnalysisProgress;
class QXAnalysisResult;
class QXDNSResolver;
class QXMasterWindow;
class QXMatchPattern;
class QXCountDict;
class QXPathAnalyzer;
class QXHitCounter;
class QXResultPresenter;
using QXCountDictRef = std::shared_ptr<QXCountDict>;
using QXPathAnalyzerRef = std::shared_ptr<QXPathAnalyzer>;
class QXMessageSink;
class QXDecompressSetProgress;

/// The project object of the engine and the task of one analysis run. Plain synchronous C++:
/// windows are reached only through the progress, master-window and message interfaces.
/// Settings are changed only while no run is in progress; `CancelJob` may be called from any
/// thread.
class QXWebAnalyser {
public:
  /// Log format codes.
  enum : int32_t {
    kFormatUnknown = -1,
    kFormatCombined = 0,
    kFormatNCSA = 1,
    kFormatCommon = 2,
    kFormatIIS = 3,
    kFormatW3C = 4,
    kFormatWebSTAR = 5,
  };
  /// Line-ending codes of `SetLogLineEnding`, the rows of the project window's line-ending choice.
  enum LineEnding : int32_t { kLineEndCR = 0, kLineEndCRLF = 1, kLineEndLF = 2 };
  /// Stream kinds of `myCurrentInStreamType`.
  enum : int32_t { kStreamNone = -1, kStreamPlain = 1, kStreamGzip = 2 };
  /// Fields of the combined splitter and of the W3C field map.
  static constexpr int kCombinedFieldCount = 27;
  static constexpr int kW3CFieldCount = 26;
  /// Column of a W3C field that the directive does not name.
  static constexpr int32_t kW3CUnnamedColumn = 24;
  /// Data lines the format guess looks at.
  static constexpr int kGuessLines = 100;
  /// A line longer than this is cut there and flagged (`myCurrentLineWasCut`).
  static constexpr size_t kMaxLineLength = size_t(1) << 20;

  static constexpr std::string_view kASCII_Space = " ";
  static constexpr std::string_view kASCII_Dash = "-";
  static constexpr std::string_view kASCII_Empty = "";
  static constexpr std::string_view kASCII_W3C_FieldsPrefix = "#Fields:";
  static constexpr std::string_view kASCII_WebSTAR_FieldsPrefix = "!!LOG_FORMAT";
  static constexpr std::string_view kASCII_Hash = "#";
  static constexpr std::string_view kASCII_LeftSquareBracket = "[";
  static constexpr std::string_view kASCII_DoubleQuote = "\"";

  /// Creates the object with empty lists; `Constructor` does the construction work.
  QXWebAnalyser();
  ~QXWebAnalyser();
  QXWebAnalyser(const QXWebAnalyser &) = delete;
  QXWebAnalyser &operator=(const QXWebAnalyser &) = delete;
  /// A new analyser after `Constructor`.
  static std::shared_ptr<QXWebAnalyser> Create();

  // --- construction and run control ---
  void Constructor();
  void InitClass();
  /// A new, filled time-zone table and the cancel flag cleared.
  void ResetCounters();
  void SetFeebackObject(std::shared_ptr<void> object) { myFeddbackInterface = std::move(object); }
  void SetProgressWindow(std::shared_ptr<QXMasterWindow> master, std::shared_ptr<QXAnalysisProgress> progress);
  void CancelJob() { myJobCanceled.store(true, std::memory_order_relaxed); }
  bool IsJobCanceled() const { return myJobCanceled.load(std::memory_order_relaxed); }
  /// Where message boxes go; without one they are written to the Qt warning log.
  void SetMessageSink(std::shared_ptr<QXMessageSink> sink) { myMessageSink = std::move(sink); }
  void ShowMessage(const QString &text);
  /// Sets `myCurrentLogLineEndString` from `myLogLineEnding` (0 CR, 1 CR LF, 2 LF; any other
  /// code LF).
  void ApplyLogLineEnding();

  // --- report properties ---
  void SetReportProperty(int32_t id, bool value);
  void SetReportProperty(int32_t id, const QString &value);
  /// By the integer id, else by its decimal text; empty when neither exists.
  QString GetReportProperty(int32_t id) const;
  /// By the integer id, else by its decimal text; false when neither exists.
  bool GetReportPropertyBoolean(int32_t id) const;
  /// The value under the integer id only, as a boolean (false when missing): the run's switches.
  bool GetReportSwitch(int32_t id) const;
  /// Stores the period text; its bound is the text's day when it names a real calendar day
  /// ("month/day/year"), otherwise that side of the period is open.
  void SetRestrictStartDate(const QString &text);
  void SetRestrictEndDate(const QString &text);
  /// Both bounds are set and the end lies before the start: a run would count nothing.
  bool IsPeriodReversed() const;
  void SetFontIndex(int32_t index) { myFontIndex = index; }
  int32_t GetFontIndex() const { return myFontIndex; }
  void SetLogarithmicScaleValue(bool value) { myUserLogarithmicScale = value; }
  bool GetLogarithmicScaleValue() const { return myUserLogarithmicScale; }
  void SetLogLineEnding(int32_t code) { myLogLineEnding = code; }
  int32_t GetLogLineEnding() const { return myLogLineEnding; }

  // --- log file list ---
  void AddLogfile(const QXFileRefRef &file);
  void AddLogfileSet(const std::vector<QXFileRefRef> &files);
  void SkipDupLogfiles();
  /// False (and no change) when the position is outside the list.
  bool DeleteLogfileUsingIndex(int32_t index);
  std::vector<QXFileRefRef> &GetLogFileList() { return myLogFiles; }

  // --- reading ---
  /// Opens a log file; returns its size (20 times the length of a ".gz" file), 0 when nothing
  /// was opened. Only regular files are opened.
  double OpenLogFile(const QXFileRefRef &file);
  /// Makes the next data line current, passing over empty and "#" lines and handing each
  /// "#Fields:" directive to `DoEvalW3CLogSpecifier`. Afterwards either `myAtEOF` is true, or
  /// `myBufferedLinesIndex` is 0 and `CurrentLine` is the line. A read or inflate error ends the
  /// file with one message naming it.
  void GetNextLogLine();
  void GetNextLogLineRaw();
  void GetNextLogLineGZIP();
  void CloseLogFile();
  bool IsLogfileEOF() const;
  /// The current line (valid until the next read), empty when there is none.
  std::string_view CurrentLine() const { return myBufferedLinesIndex >= 0 ? myCurrentLine : std::string_view(); }

  // --- formats ---
  /// The format most of the first `kGuessLines` data lines give; unknown for a file without one.
  int32_t DoGuessLogFormat(const QXFileRefRef &file);
  /// Cuts the current line into exactly 27 fields (views into the read buffer).
  void GetLinePartsForCombinedFormat(std::vector<std::string_view> &parts) const;
  /// Cuts the current line at single spaces into at least 26 fields.
  void GetLinePartsForW3C(std::vector<std::string_view> &parts) const;
  void GetLinePartsForWebSTAR(std::vector<std::string_view> &parts) const;
  void DoEvalW3CLogSpecifier(std::string_view line);
  void DoEvalWebSTARLogSpecifier(std::string_view line);
  void SetLogFormat(const QString &name);
  /// The W3C field `id` of a split line: empty when the current directive does not name it.
  std::string_view W3CField(const std::vector<std::string_view> &parts, int id) const;

  // --- time stamps ---
  /// The date of a W3C ("2004-05-12 13:45:10") or common-log ("12/May/2004:13:45:10 +0200")
  /// time stamp; none for an unusable text or a year before 1980.
  std::optional<QXDate> GetDateForTimeStamp(std::string_view timeStamp) { return myTimeStampParser.Parse(timeStamp); }

  // --- exclusion and inclusion lists (entries are texts; log bytes are matched as Latin-1) ---
  void AddExRULPattern(const QString &pattern);
  void SetNewExURLPatterns(const QStringList &patterns);
  QStringList &GetExURLPattern() { return myExURLpattern; }
  void DeleteExURLPattern(const QString &pattern);
  void ChangeExURLPattern(const QString &oldPattern, const QString &newPattern);
  void AddDefaultExURLPattern();
  /// True when an entry of the URL list occurs in the text (byte for byte; empty entries never).
  bool IsURLExcludedByURLPattern(std::string_view url);
  void AddExReferer(const QString &pattern);
  void SetNewExReferrers(const QStringList &patterns);
  QStringList &GetExReferers() { return myExReferers; }
  void DeleteExRefererUsingName(const QString &pattern);
  void ChangeExReferrerPattern(const QString &oldPattern, const QString &newPattern);
  bool IsURLExcludedByReferrer(std::string_view referrer);
  void AddIncludeServer(const QString &server);
  QStringList &GetIncludeServers() { return myIncludeServers; }
  void DeleteIncludeServer(const QString &server);
  void ChangeInludedServer(const QString &oldServer, const QString &newServer);
  /// True when the list is empty or an entry equals the site (empty entries never do).
  bool IsServerIncluded(std::string_view site);

  // --- status descriptions ---
  /// "code : description", or "code : No explanation".
  QString DescribeHTTPResult(const QString &code);

  // --- special patterns ---
  void AddSpecialPattern(const QString &name, const QString &section, const QString &pattern, const QString &result,
                         bool applyToRequests, bool applyToReferrers, bool applyToBrowsers);
  std::vector<std::shared_ptr<QXMatchPattern>> &GetSpecialPatternList() { return mySpecialPatterns; }
  void DeleteSpecialPattern(const QString &name, const QString &section, const QString &pattern, const QString &result);
  void ClearSpecialPatterns() { mySpecialPatterns.clear(); }

  // --- time-zone table ---
  void FilleTimeZonesDict();
  void AddOneTimeZone(const QString &abbreviation, const QString &name, const QString &region, int32_t offset);
  QXDictionaryRef GetTimeDict() const { return myTimeZonesDict; }

  // --- project file and expansion of compressed logs (QXWebAnalyserProject.cpp,
  //     QXWebAnalyserDecompress.cpp) ---
  /// Writes the settings and the five lists as a property list; ".prp" is appended to the
  /// name (and `file` replaced) when missing. The file is replaced only by bytes that
  /// `LoadFromFile` would read; else, as when it cannot be written, the message box and false.
  [[nodiscard]] bool SaveToFile(QXFileRefRef &file);
  /// The longest project file read, and written: 20,000 log files of 500-character paths with
  /// the 65 predefined patterns fit. Reading takes time and memory in proportion to the file.
  static constexpr qint64 kMaxProjectFileBytes = 16 * 1024 * 1024;
  /// The longest text Save writes (a setting, a list entry, a log file's path, a pattern's
  /// text): what a line field of the project window holds at most, so that the window lays out
  /// no longer text. A project holding a longer one is not saved, and says which.
  static constexpr qsizetype kMaxProjectTextLength = 32767;
  /// Reads a project file into new settings and lists, which replace the current ones only
  /// when the whole file was read; otherwise the message box, false, and nothing changed. A
  /// file longer than `kMaxProjectFileBytes` is not read. Texts longer than
  /// `kMaxProjectTextLength`, which earlier builds wrote, are read whole.
  [[nodiscard]] bool LoadFromFile(const QXFileRefRef &file);
  /// A text of the project longer than `kMaxProjectTextLength`: how a user knows it ("the report
  /// description", "URL exclusion 3") and its length.
  struct LongText {
    QString what;
    qsizetype length;
  };
  /// Cuts every text longer than `kMaxProjectTextLength` to that length, never inside a
  /// character, and tells which it cut, in the order of the window's tabs.
  std::vector<LongText> CutLongTexts();
  /// What the project window tells after Open about the texts `CutLongTexts` cut: which, how
  /// long, and that the file keeps them whole until Save.
  static QString CutLongTextsMessage(const std::vector<LongText> &cut);
  /// Position (integer key from 0) to the Base64 of the text's UTF-8, in 76-character lines.
  static QXDictionaryRef MapArrayToDict(const QStringList &list);
  /// The decoded texts in ascending order of their positions; keys that are no non-negative
  /// decimal number and values that are no Base64 text are left out, empty texts unless
  /// `keepEmpty`.
  static QStringList MapDictToArray(const QXDictionaryRef &dict, bool keepEmpty = false);
  static QXDictionaryRef MapFolderItemArrayToDict(const std::vector<QXFileRefRef> &files);
  /// As `MapDictToArray`; each entry a reference to its absolute path, existing or not.
  static std::vector<QXFileRefRef> MapDictToFolderItemArray(const QXDictionaryRef &dict);
  /// Expands every compressed file of the list beside itself, appends the plain files and
  /// removes empty entries and later repetitions of a path. `window` (may be null) is shown
  /// during the expansion and closed before the duplicate pass.
  void DecompressFileSet(std::vector<QXFileRefRef> &files, QXDecompressSetProgress *window);

  // ---------------------------------------------------------------------------------------
  // Fields. The counting side reads and writes them directly.
  std::vector<QXFileRefRef> myLogFiles;
  std::shared_ptr<void> myFeddbackInterface;
  QXDictionaryRef myDNSCacheList;
  QStringList myExReferers;
  bool myResolveLocation = false;
  QXDictionaryRef myTimeZonesDict;
  int32_t myLocServMaximumCalls = 0;
  QString myLocServerFilter;
  QXFileRefRef myCurrentLogFile;
  /// The open input (plain or gzip); null while no file is open.
  std::unique_ptr<QXLogReader> myCurrentInStreamObject;
  QXDictionaryRef myReportSettings;
  int32_t myLogFormat = kFormatUnknown;
  std::atomic<bool> myJobCanceled{false};
  std::optional<QXDate> myRestrictToStartDate;
  std::optional<QXDate> myRestrictToEndDate;
  std::vector<std::shared_ptr<QXMatchPattern>> mySpecialPatterns;
  std::shared_ptr<QXAnalysisProgress> myProgressWindow;
  /// The bar pictures by file name; set by the application (the engine holds no pictures itself).
  QXDictionaryRef myImages;
  std::shared_ptr<QXMasterWindow> myMasterWindow;
  std::shared_ptr<QXDNSResolver> myDNSResolver;
  QXDictionaryRef myPreparedHTTPMessages;
  QStringList myExURLpattern;
  int32_t myCurrentInStreamType = kStreamNone;
  bool myAtEOF = true;
  QStringList myIncludeServers;
  int32_t myFontIndex = 0;
  bool myUserLogarithmicScale = false;
  int32_t myLogLineEnding = 0;
  std::shared_ptr<QXAnalysisResult> myAnalysisResult;
  std::vector<int32_t> myW3CFieldMap;
  /// Bit i set when the current directive names W3C field i.
  uint32_t myW3CNamedFields = 0;
  /// Columns the current directive names.
  int32_t myW3CColumns = 0;
  std::string myCurrentLogLineEndString;
  /// 0 when there is a current line, -1 when there is none. The read buffer itself (the
  /// buffered lines and the carried partial line) lives in `myCurrentInStreamObject`.
  int32_t myBufferedLinesIndex = -1;
  double myReadBytesOfCurrentFile = 0;
  double lastTicks = 0;
  /// True when the current line was longer than `kMaxLineLength` and was cut there.
  bool myCurrentLineWasCut = false;
  /// Lines cut at `kMaxLineLength` in the current run.
  int64_t myCutLines = 0;
  std::shared_ptr<QXMessageSink> myMessageSink;

  // =========================================================================================
  // Counting side: the run, the per-file loop, the per-hit steps, post-processing and the
  // result accessors (QXWebAnalyserRun.cpp, QXWebAnalyserCounting.cpp, QXWebAnalyserPost.cpp).
  // =========================================================================================
  /// One whole run: a new result, the files, post-processing; the finished result is handed
  /// to `myAnalysisResult` at the end and then to the result presenter, when one is set.
  void DoRun();
  /// The file loop of a run, then post-processing (not for a project without log files).
  void RunAnalysis();
  /// Reads and counts one log file into the result being counted.
  void AnalyseOneFile(const QXFileRefRef &file);
  /// Applies every special pattern to one text (kind 1 requested URL, 2 referrer, 3 user agent)
  /// and counts each match under its pattern's section in kind 10. A match that would add an
  /// entry past the run's pattern allowance has the patterns' memories forgotten first, and they
  /// remember nothing more in the run; when it still does not fit it counts as not matching, and
  /// the first such match is told.
  void DoMapSpecialPatterns(std::string_view text, int32_t kind, std::string_view dateText);
  /// What the special patterns of the current or last run keep; its fixed part lasts across
  /// runs (a test may set a smaller one).
  QXPatternAllowance &PatternAllowance() { return myPatternAllowance; }
  /// The value of `key` in a referrer: up to the next "&", with "%22", "%20" and "+" made blanks.
  static std::string GetSearchString(std::string_view referrer, std::string_view key);
  /// The host name of an address (trimmed), or the address itself when it has none; every
  /// answer is remembered in `myDNSCacheList` for the analyser's life.
  std::string GetNameForIP(std::string_view address);
  /// Always the empty location; the two out-texts stay unchanged.
  std::string GetLocationForIP(std::string_view name, std::string &locationGroup, std::string &company);
  std::string GetLocationForIP_Old(std::string_view) { return {}; }
  void DoResolveLocations(bool on) { myResolveLocation = on; }
  void SetLocServMaximum(int32_t maximum) { myLocServMaximumCalls = maximum; }
  void SetLocServFilter(const QString &pattern) { myLocServerFilter = pattern; }
  /// Turns the raw keys of result codes, weekdays, hours, weeks and months into labels and
  /// builds the major browsers; once per result.
  void PostProcessResults();
  void GetTSDicts(QXCountDictRef &weekdays, QXCountDictRef &months, QXCountDictRef &hours, QXCountDictRef &weeks) const;
  /// Null dates when no hit set them.
  void GetFistAndLastLogEntryDate(QDateTime &first, QDateTime &last) const;
  /// Result accessors: the result's own objects; 0 or null before the first run.
  double GetTotalHits() const;
  double GetTotalBytes() const;
  double GetTotalSkippedHits() const;
  double GetTotalSkippedBytes() const;
  QXCountDictRef GetBrowserDict() const;
  QXCountDictRef GetResultsDict() const;
  QXCountDictRef GetLocationDict() const;
  QXCountDictRef GetRefererDict() const;
  QXCountDictRef GetRequestedURLsDict() const;
  QXCountDictRef GetSearchKeys() const;
  QXCountDictRef GetSiteDict() const;
  QXCountDictRef GetSpecialResultDict() const;
  QXCountDictRef GetVisitorsDict() const;
  QXCountDictRef GetVisitorsCrawlerDict() const;
  QXCountDictRef GetMajorBrowsers() const;
  QXPathAnalyzerRef GetPathAnalyzer() const;
  /// Who opens the results window of a finished run.
  void SetResultPresenter(std::shared_ptr<QXResultPresenter> presenter) { myResultPresenter = std::move(presenter); }

  std::shared_ptr<QXResultPresenter> myResultPresenter;
  /// The result a run is counting into; handed to `myAnalysisResult` when the run ends.
  std::shared_ptr<QXAnalysisResult> myRunningResult;
  /// Lines handed to the per-hit steps in the current run.
  int64_t myLinesAnalysed = 0;
  // ===================================== end counting side ==================================

private:
  void ReadNextLine(bool webStarNotice);
  void ReportReadError();
  /// Set while the format guess reads, which reports no read error of its own.
  bool myGuessing = false;
  /// Set once the format guess has met its first data line: no notices after it.
  bool myGuessQuiet = false;

  std::string_view myCurrentLine;
  /// A copy of the current line with escaped quotes and brackets protected, when it needs one.
  std::string myProtectedLine;
  QXTimeStampParser myTimeStampParser;
  QXTextListMatcher myExURLMatcher;
  QXTextListMatcher myExReferrerMatcher;
  QXTextListMatcher myIncludeServerMatcher;

  // Counting side.
  /// The result being counted: the running one during a run, else the current one.
  QXAnalysisResult *CountingResult() const;
  /// The Latin-1 bytes of each special pattern's section, taken once per run.
  void PrepareSpecialSections();
  QXMessageSink *PatternMessageSink() const { return myMessageSink.get(); }
  /// A run's patterns start with empty memories, a new allowance and nothing told.
  void StartPatternRun();
  /// Every pattern forgets what it remembers, giving the bytes back to the allowance.
  void ForgetPatternMemories();
  /// Counts the pattern result in `myPatternScratch` under `section` when forgetting the
  /// patterns' memories, for the rest of the run, makes room for it; tells the first result that
  /// does not fit.
  void CountPastTheAllowance(QXAnalysisResult &result, std::string_view section);
  /// The log bytes the current file has given so far count towards the allowance.
  void NotePatternBytesRead();
  QXPatternAllowance myPatternAllowance;
  bool myPatternAllowanceTold = false;
  QXHitCounter *myHitCounter = nullptr;
  std::vector<std::string> mySpecialSections;
  std::string myPatternScratch;
  bool myLocationNoticeCleared = false;
};
