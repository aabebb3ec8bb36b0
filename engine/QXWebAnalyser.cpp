#include "engine/QXWebAnalyser.h"

#include "app/shared/QXDictionary.h"
#include "app/shared/QXFileRef.h"
#include "app/shared/QXTools.h"
#include "engine/QXAnalysisProgress.h"
#include "engine/QXLogLineSplitter.h"
#include "engine/QXMasterWindow.h"
#include "engine/QXReportProperty.h"
#include "engine/QXW3CDirectiveReader.h"
#include "model/QXDNSResolver.h"
#include "model/QXIPAddress.h"
#include "model/QXMessageSink.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QtDebug>

#include <algorithm>

namespace {

QString OpenFailurePrefix(const QString &name) {
  return QStringLiteral("Sorry, Plovar failed to open the logfile named '") + name;
}

bool StartsWith(std::string_view line, std::string_view prefix) {
  return line.size() >= prefix.size() && line.compare(0, prefix.size(), prefix) == 0;
}

// Month/day/year at that time of day; none unless the text names a real calendar day, so an
// impossible date leaves its side of the period open instead of rolling over.
std::optional<QXDate> DateForUSDateString(const QString &text, int hour, int minute, int second) {
  const std::optional<QDate> date = QXTools::GetDateForUSDateString(text);
  if (!date)
    return std::nullopt;
  return QXDate::Compose(date->year(), date->month(), date->day(), hour, minute, second);
}

bool RemoveFirstEqual(QStringList &list, const QString &text) {
  const qsizetype i = list.indexOf(text);
  if (i < 0)
    return false;
  list.removeAt(i);
  return true;
}

void ChangeFirstEqual(QStringList &list, const QString &oldText, const QString &newText) {
  const qsizetype i = list.indexOf(oldText);
  if (i >= 0)
    list[i] = newText;
}

// Files are told apart by their canonical paths (links resolved, letter case kept); a file that
// is gone keeps the path it was added with.
QString CanonicalPath(const QXFileRef &file) {
  const QString canonical = QFileInfo(file.Path()).canonicalFilePath();
  return canonical.isEmpty() ? file.Path() : canonical;
}

QString CanonicalFolder(const QXFileRef &file) {
  const QString folder = QFileInfo(file.Path()).absolutePath();
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  return canonical.isEmpty() ? folder : canonical;
}

QString NormalisedServer(QString text) {
  if (text.startsWith(QLatin1String("http://")))
    text.remove(0, 7);
  const qsizetype slash = text.indexOf(QLatin1Char('/'));
  if (slash >= 0)
    text.truncate(slash);
  return text;
}

bool IsASCIIAlpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsASCIIDigit(char c) {
  return c >= '0' && c <= '9';
}

/// The length of the scheme a field starts with, its ":" included ("http:", "android-app:");
/// 0 when it starts with none.
size_t SchemeLength(std::string_view field) {
  if (field.empty() || !IsASCIIAlpha(field[0]))
    return 0;
  for (size_t i = 1; i < field.size(); ++i) {
    const char c = field[i];
    if (c == ':')
      return i + 1;
    if (!IsASCIIAlpha(c) && !IsASCIIDigit(c) && c != '+' && c != '-' && c != '.')
      return 0;
  }
  return 0;
}

/// A referrer as the 10-field layout writes it: "-", empty, or a URL with a scheme
/// ("http:", "android-app:"). A user agent ("Mozilla/5.0 (...)", "curl/8.0") is none.
bool IsReferrerField(std::string_view field) {
  return field.empty() || field == QXWebAnalyser::kASCII_Dash || SchemeLength(field) > 0;
}

/// An address with a scheme ("http://r.example/", "android-app://x"), which a site field never
/// holds. A site with a port ("www.a.com:8080", "localhost:8080") and an IPv6 address ("fe80::1",
/// "FD00::5") look like a scheme up to their first ":": digits alone after it (up to the end or
/// a "/") make a port, and an IP address is a site.
bool IsAddressWithScheme(std::string_view field) {
  const size_t scheme = SchemeLength(field);
  if (scheme == 0)
    return false;
  const std::string_view rest = field.substr(scheme);
  const size_t digits = size_t(std::find_if_not(rest.begin(), rest.end(), IsASCIIDigit) - rest.begin());
  const bool port = digits > 0 && (digits == rest.size() || rest[digits] == '/');
  return !port && !QXIPAddress::IsScopedIPv6(field);
}

} // namespace

QXWebAnalyser::QXWebAnalyser() = default;
QXWebAnalyser::~QXWebAnalyser() = default;

std::shared_ptr<QXWebAnalyser> QXWebAnalyser::Create() {
  auto analyser = std::make_shared<QXWebAnalyser>();
  analyser->Constructor();
  return analyser;
}

void QXWebAnalyser::Constructor() {
  InitClass();
  // One resolver per analyser: a fresh installation gets its name cache database now.
  myDNSResolver = std::make_shared<QXDNSResolver>();
}

void QXWebAnalyser::InitClass() {
  ResetCounters();
  myLocServMaximumCalls = 0;
  myLocServerFilter.clear();
  myRestrictToStartDate.reset();
  myRestrictToEndDate.reset();
  mySpecialPatterns.clear();
  myReportSettings = QXDictionary::Create();
  myDNSCacheList = QXDictionary::Create(5000);
  AddDefaultExURLPattern();
  for (const QXReportProperty::Row &row : QXReportProperty::Table()) {
    switch (row.initial) {
    case QXReportProperty::Default::None:
      break;
    case QXReportProperty::Default::False:
      SetReportProperty(row.id, false);
      break;
    case QXReportProperty::Default::True:
      SetReportProperty(row.id, true);
      break;
    case QXReportProperty::Default::EmptyText:
      SetReportProperty(row.id, QString());
      break;
    }
  }
}

void QXWebAnalyser::ResetCounters() {
  myTimeZonesDict = QXDictionary::Create(4093);
  FilleTimeZonesDict();
  myJobCanceled.store(false, std::memory_order_relaxed);
}

void QXWebAnalyser::SetProgressWindow(std::shared_ptr<QXMasterWindow> master,
                                      std::shared_ptr<QXAnalysisProgress> progress) {
  myProgressWindow = std::move(progress);
  myMasterWindow = std::move(master);
}

void QXWebAnalyser::ShowMessage(const QString &text) {
  if (myMessageSink)
    myMessageSink->ShowMessage(text);
  else
    qWarning().noquote() << text;
}

void QXWebAnalyser::ApplyLogLineEnding() {
  switch (myLogLineEnding) {
  case kLineEndCR:
    myCurrentLogLineEndString = "\r";
    break;
  case kLineEndCRLF:
    myCurrentLogLineEndString = "\r\n";
    break;
  default: // LF, and any code outside the three
    myCurrentLogLineEndString = "\n";
    break;
  }
}

// ---------------------------------------------------------------------------------------------
// Report properties

void QXWebAnalyser::SetReportProperty(int32_t id, bool value) {
  myReportSettings->SetValue(QXValue(int(id)), value);
}

void QXWebAnalyser::SetReportProperty(int32_t id, const QString &value) {
  myReportSettings->SetValue(QXValue(int(id)), value);
}

QString QXWebAnalyser::GetReportProperty(int32_t id) const {
  if (!myReportSettings)
    return QString();
  const QXValue intKey{int(id)};
  if (myReportSettings->HasKey(intKey))
    return myReportSettings->Value(intKey).ToText();
  const QXValue textKey{QString::number(id)};
  if (myReportSettings->HasKey(textKey))
    return myReportSettings->Value(textKey).ToText();
  return QString();
}

bool QXWebAnalyser::GetReportPropertyBoolean(int32_t id) const {
  if (!myReportSettings)
    return false;
  const QXValue intKey{int(id)};
  if (myReportSettings->HasKey(intKey))
    return myReportSettings->Value(intKey).ToBoolean();
  const QXValue textKey{QString::number(id)};
  if (myReportSettings->HasKey(textKey))
    return myReportSettings->Value(textKey).ToBoolean();
  return false;
}

bool QXWebAnalyser::GetReportSwitch(int32_t id) const {
  return myReportSettings && myReportSettings->Value(QXValue(int(id))).ToBoolean();
}

void QXWebAnalyser::SetRestrictStartDate(const QString &text) {
  SetReportProperty(QXReportProperty::kPeriodStart, text);
  myRestrictToStartDate = DateForUSDateString(text, 0, 0, 0);
}

void QXWebAnalyser::SetRestrictEndDate(const QString &text) {
  SetReportProperty(QXReportProperty::kPeriodEnd, text);
  myRestrictToEndDate = DateForUSDateString(text, 23, 59, 59);
}

bool QXWebAnalyser::IsPeriodReversed() const {
  return myRestrictToStartDate && myRestrictToEndDate && *myRestrictToEndDate < *myRestrictToStartDate;
}

// ---------------------------------------------------------------------------------------------
// Log file list

void QXWebAnalyser::AddLogfile(const QXFileRefRef &file) {
  if (!file || file->Name() == QLatin1String(".DS_Store"))
    return;
  if (!QFileInfo(file->Path()).isReadable())
    return;
  myLogFiles.push_back(file);
}

void QXWebAnalyser::AddLogfileSet(const std::vector<QXFileRefRef> &files) {
  for (size_t i = 0; i < files.size(); ++i) {
    const QXFileRefRef &file = files[i];
    if (file && file->Name() != QLatin1String(".DS_Store"))
      AddLogfile(file);
  }
}

void QXWebAnalyser::SkipDupLogfiles() {
  const QXValue key(int(QXReportProperty::kResultCount));
  if (!myReportSettings || !myReportSettings->HasKey(key))
    return;
  // The project window stores its result-count tag ("10" ... "2000") here; a non-zero number
  // reads as true.
  const bool dropPlainTwins = myReportSettings->Value(key).ToBoolean();

  if (dropPlainTwins) {
    // Going from the last entry down, a plain file is removed when a ".gz" entry of the same
    // folder is named like it plus ".gz". Removals only take twins away, so entries already
    // passed never gain one and a single pass gives what restarting from the top would.
    QHash<QString, int> gzTwins; // canonical folder + name without ".gz" -> number of such entries
    auto twinKey = [](const QXFileRefRef &f) -> QString {
      const QString name = f->Name();
      if (name.size() >= 3 && name.right(3).compare(QLatin1String(".gz"), Qt::CaseInsensitive) == 0)
        return CanonicalFolder(*f) + QLatin1Char('/') + name.left(name.size() - 3);
      return QString();
    };
    for (const auto &f : myLogFiles)
      if (f && !twinKey(f).isEmpty())
        ++gzTwins[twinKey(f)];
    for (size_t i = myLogFiles.size(); i-- > 0;) {
      const QXFileRefRef &f = myLogFiles[i];
      if (!f || gzTwins.value(CanonicalFolder(*f) + QLatin1Char('/') + f->Name()) == 0)
        continue;
      const QString own = twinKey(f);
      if (!own.isEmpty())
        --gzTwins[own];
      myLogFiles.erase(myLogFiles.begin() + std::ptrdiff_t(i));
    }
  }

  // Of entries naming the same file only the last one stays; survivors keep their order.
  QSet<QString> seen;
  std::vector<QXFileRefRef> kept;
  kept.reserve(myLogFiles.size());
  for (size_t i = myLogFiles.size(); i-- > 0;) {
    const QXFileRefRef &f = myLogFiles[i];
    if (f) {
      const QString path = CanonicalPath(*f);
      if (seen.contains(path))
        continue;
      seen.insert(path);
    }
    kept.push_back(f);
  }
  std::reverse(kept.begin(), kept.end());
  myLogFiles = std::move(kept);
}

bool QXWebAnalyser::DeleteLogfileUsingIndex(int32_t index) {
  if (index < 0 || size_t(index) >= myLogFiles.size())
    return false;
  myLogFiles.erase(myLogFiles.begin() + index);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Reading

double QXWebAnalyser::OpenLogFile(const QXFileRefRef &file) {
  myCurrentInStreamType = kStreamNone;
  myCurrentInStreamObject.reset();
  myAtEOF = true;
  myBufferedLinesIndex = -1;
  myCurrentLine = {};
  if (!file)
    return 0;
  const QString name = file->Name();
  const QFileInfo info(file->Path());
  if (!info.isReadable()) {
    ShowMessage(OpenFailurePrefix(name) + QStringLiteral("'\n\nThe file is not readable. You might wish to make it "
                                                         "readable or login using another account."));
    return 0;
  }
  if (info.isDir()) {
    ShowMessage(OpenFailurePrefix(name) + QStringLiteral("'\n\nThe file seems to be an OS X package. Packages are "
                                                         "directories and can't be analyzed."));
    return 0;
  }
  myCurrentLogFile = file;
  myReadBytesOfCurrentFile = 0;

  double size = 0;
  const bool gzip = name.size() >= 3 && name.right(3).compare(QLatin1String(".gz"), Qt::CaseInsensitive) == 0;
  QXLogReader::Opened opened =
      QXLogReader::Open(file->Path(), gzip ? QXLogReader::Kind::Gzip : QXLogReader::Kind::Plain, kMaxLineLength);
  if (opened.reader) {
    myCurrentInStreamObject = std::move(opened.reader);
    myCurrentInStreamObject->SetLineEnd(myCurrentLogLineEndString);
    myCurrentInStreamType = gzip ? kStreamGzip : kStreamPlain;
    size = gzip ? double(opened.fileSize * 20) : double(opened.fileSize);
  } else if (gzip) {
    ShowMessage(OpenFailurePrefix(name) + QStringLiteral("[ ' N]"));
  }
  if (!myCurrentInStreamObject)
    ShowMessage(OpenFailurePrefix(name) + QStringLiteral("[' N]"));
  myAtEOF = false;
  return size;
}

void QXWebAnalyser::GetNextLogLine() {
  if (!myCurrentInStreamObject) {
    myAtEOF = true;
    myBufferedLinesIndex = -1;
    myCurrentLine = {};
    return;
  }
  if (myCurrentInStreamType == kStreamGzip)
    GetNextLogLineGZIP();
  else if (myCurrentInStreamType == kStreamPlain)
    GetNextLogLineRaw();
}

void QXWebAnalyser::GetNextLogLineRaw() {
  ReadNextLine(/*webStarNotice=*/false);
}

void QXWebAnalyser::GetNextLogLineGZIP() {
  ReadNextLine(/*webStarNotice=*/true);
}

void QXWebAnalyser::ReadNextLine(bool webStarNotice) {
  QXLogReader &reader = *myCurrentInStreamObject;
  QXLogReader::Line line;
  for (;;) {
    if (!reader.NextLine(line)) {
      myReadBytesOfCurrentFile = double(reader.BytesRead());
      myBufferedLinesIndex = -1;
      myCurrentLine = {};
      myAtEOF = true;
      if (reader.HasFailed() && !myGuessing)
        ReportReadError();
      return;
    }
    const std::string_view text = line.text;
    if (StartsWith(text, kASCII_W3C_FieldsPrefix))
      DoEvalW3CLogSpecifier(text);
    else if (webStarNotice && !myGuessQuiet && StartsWith(text, kASCII_WebSTAR_FieldsPrefix))
      ShowMessage(QStringLiteral("The selected format isn't supported right now."));
    // Empty and "#" lines are never hits, whoever reads them.
    if (text.empty() || text[0] == '#')
      continue;
    myReadBytesOfCurrentFile = double(reader.BytesRead());
    myCurrentLineWasCut = line.wasCut;
    if (line.wasCut)
      ++myCutLines;
    myCurrentLine = QXLogLineSplitter::ProtectEscapes(text, myProtectedLine);
    myBufferedLinesIndex = 0;
    myAtEOF = false;
    return;
  }
}

void QXWebAnalyser::ReportReadError() {
  const QString name = myCurrentLogFile ? myCurrentLogFile->Name() : QString();
  ShowMessage(QStringLiteral("Sorry, Plovar failed to read the logfile named '") + name +
              QStringLiteral("'\n\nThe file is damaged or incomplete (") + myCurrentInStreamObject->ErrorText() +
              QStringLiteral("). The counts of this file may include lines from the damaged part."));
}

void QXWebAnalyser::CloseLogFile() {
  myCurrentInStreamObject.reset();
  myCurrentLogFile.reset();
  myCurrentLine = {};
  myBufferedLinesIndex = -1;
  myAtEOF = true;
}

bool QXWebAnalyser::IsLogfileEOF() const {
  if (!myCurrentInStreamObject)
    return true;
  if (myCurrentInStreamType == kStreamGzip || myCurrentInStreamType == kStreamPlain)
    return myCurrentInStreamObject->StreamEnded();
  return true;
}

// ---------------------------------------------------------------------------------------------
// Formats

int32_t QXWebAnalyser::DoGuessLogFormat(const QXFileRefRef &file) {
  if (myLogFiles.empty())
    return kFormatUnknown;
  const double size = OpenLogFile(file);
  if (size == 0) {
    CloseLogFile();
    return kFormatUnknown;
  }
  myW3CFieldMap.clear();
  myW3CNamedFields = 0;
  myW3CColumns = 0;
  // The first data lines vote. A line votes W3C only when a "#Fields" directive has been read
  // and the line has that directive's number of fields; otherwise by its NCSA-family fields,
  // where a quoted empty field ("") is a field that is there: 7 fields NCSA, 9 common (referrer
  // and agent), any other number combined. The 10-field combined layout holds a site at index 7
  // (a server name or "-") and a referrer at index 8 (a URL with a scheme, "-" or empty); a line
  // of 10 or more fields whose index-8 field is no referrer (it holds a user agent), or whose
  // index-7 field is an address with a scheme (a referrer, so index 8 holds an agent, "-" or
  // empty as it may be; an IP address, "fe80::1" too, is a site), is the 9-field layout with
  // every trailing field ignored (nginx's main layout with forwarded-for, gzip ratio or timings;
  // Traefik). Most votes win, so one odd line does not decide the file; a tie goes to the answer
  // met first.
  struct Tally {
    int32_t format;
    int votes = 0;
  };
  std::vector<Tally> tallies;
  std::vector<std::string_view> parts;
  myGuessing = true;
  for (int lines = 0; lines < kGuessLines;) {
    GetNextLogLine();
    if (myAtEOF)
      break;
    if (myBufferedLinesIndex < 0)
      continue;
    myGuessQuiet = true; // notices are for the lines up to the first data line only
    ++lines;
    int32_t format = kFormatW3C;
    if (myW3CFieldMap.empty() || QXW3CDirectiveReader::CountColumns(myCurrentLine) != myW3CColumns) {
      const int fields = QXLogLineSplitter::SplitCombined(myCurrentLine, parts);
      if (fields == 7)
        format = kFormatNCSA;
      else if (fields == 9 || (fields >= 10 && (!IsReferrerField(parts[8]) || IsAddressWithScheme(parts[7]))))
        format = kFormatCommon;
      else
        format = kFormatCombined;
    }
    auto it = std::find_if(tallies.begin(), tallies.end(), [format](const Tally &t) { return t.format == format; });
    if (it == tallies.end())
      it = tallies.insert(tallies.end(), Tally{format});
    ++it->votes;
  }
  myGuessing = false;
  myGuessQuiet = false;
  CloseLogFile();
  if (tallies.empty())
    return kFormatUnknown;
  // max_element keeps the first of equal ones: the answer met first.
  return std::max_element(tallies.begin(), tallies.end(),
                          [](const Tally &a, const Tally &b) { return a.votes < b.votes; })
      ->format;
}

void QXWebAnalyser::GetLinePartsForCombinedFormat(std::vector<std::string_view> &parts) const {
  if (myBufferedLinesIndex < 0) {
    parts.assign(kCombinedFieldCount, std::string_view());
    return;
  }
  QXLogLineSplitter::SplitCombined(myCurrentLine, parts);
}

void QXWebAnalyser::GetLinePartsForW3C(std::vector<std::string_view> &parts) const {
  if (myBufferedLinesIndex < 0) {
    parts.assign(kW3CFieldCount, std::string_view());
    return;
  }
  QXLogLineSplitter::SplitW3C(myCurrentLine, parts);
}

void QXWebAnalyser::GetLinePartsForWebSTAR(std::vector<std::string_view> &parts) const {
  GetLinePartsForW3C(parts);
}

void QXWebAnalyser::DoEvalW3CLogSpecifier(std::string_view line) {
  QXW3CDirectiveReader::Read(line, QXW3CDirectiveReader::W3CNames(), myW3CFieldMap, myW3CNamedFields, myW3CColumns);
}

void QXWebAnalyser::DoEvalWebSTARLogSpecifier(std::string_view line) {
  QXW3CDirectiveReader::Read(line, QXW3CDirectiveReader::WebSTARNames(), myW3CFieldMap, myW3CNamedFields, myW3CColumns);
}

std::string_view QXWebAnalyser::W3CField(const std::vector<std::string_view> &parts, int id) const {
  if (id < 0 || id >= kW3CFieldCount || size_t(id) >= myW3CFieldMap.size() || !(myW3CNamedFields >> id & 1u))
    return {};
  const int32_t column = myW3CFieldMap[size_t(id)];
  return column >= 0 && size_t(column) < parts.size() ? parts[size_t(column)] : std::string_view();
}

void QXWebAnalyser::SetLogFormat(const QString &name) {
  static const std::pair<const char *, int32_t> kNames[] = {{"Combined Format", kFormatCombined},
                                                            {"NCSA Format", kFormatNCSA},
                                                            {"Common Format", kFormatCommon},
                                                            {"IIS Format", kFormatIIS},
                                                            {"W3C Format", kFormatW3C}};
  for (const auto &[text, code] : kNames) {
    if (name == QLatin1String(text)) {
      myLogFormat = code;
      return;
    }
  }
  ShowMessage(QStringLiteral("The selected logfile format isn't known to Plovar!\n\nPlease send a error/bug report "
                             "to kolvane!"));
}

// ---------------------------------------------------------------------------------------------
// Exclusion and inclusion lists

void QXWebAnalyser::AddExRULPattern(const QString &pattern) {
  myExURLpattern.append(pattern);
}

void QXWebAnalyser::SetNewExURLPatterns(const QStringList &patterns) {
  myExURLpattern.clear();
  for (const QString &p : patterns)
    myExURLpattern.append(p);
}

void QXWebAnalyser::DeleteExURLPattern(const QString &pattern) {
  RemoveFirstEqual(myExURLpattern, pattern);
}

void QXWebAnalyser::ChangeExURLPattern(const QString &oldPattern, const QString &newPattern) {
  ChangeFirstEqual(myExURLpattern, oldPattern, newPattern);
}

void QXWebAnalyser::AddDefaultExURLPattern() {
  static const char *const kDefaults[] = {".gif", ".jpg", ".jpeg", ".png", ".pdf", ".sit", ".zip",
                                          ".dmg", ".doc", ".xls",  ".mp3", ".wav", ".avi", ".ico",
                                          ".txt", ".cab", ".jar",  ".js",  ".xml", ".css", ".swf"};
  for (const char *pattern : kDefaults)
    myExURLpattern.append(QString::fromLatin1(pattern));
}

bool QXWebAnalyser::IsURLExcludedByURLPattern(std::string_view url) {
  myExURLMatcher.Sync(myExURLpattern);
  return myExURLMatcher.ContainsAny(url);
}

void QXWebAnalyser::AddExReferer(const QString &pattern) {
  myExReferers.append(pattern);
}

void QXWebAnalyser::SetNewExReferrers(const QStringList &patterns) {
  myExReferers.clear();
  for (const QString &p : patterns)
    myExReferers.append(p);
}

void QXWebAnalyser::DeleteExRefererUsingName(const QString &pattern) {
  RemoveFirstEqual(myExReferers, pattern);
}

void QXWebAnalyser::ChangeExReferrerPattern(const QString &oldPattern, const QString &newPattern) {
  ChangeFirstEqual(myExReferers, oldPattern, newPattern);
}

bool QXWebAnalyser::IsURLExcludedByReferrer(std::string_view referrer) {
  myExReferrerMatcher.Sync(myExReferers);
  return myExReferrerMatcher.ContainsAny(referrer);
}

void QXWebAnalyser::AddIncludeServer(const QString &server) {
  myIncludeServers.append(server);
}

void QXWebAnalyser::DeleteIncludeServer(const QString &server) {
  RemoveFirstEqual(myIncludeServers, server);
}

void QXWebAnalyser::ChangeInludedServer(const QString &oldServer, const QString &newServer) {
  ChangeFirstEqual(myIncludeServers, NormalisedServer(oldServer), NormalisedServer(newServer));
}

bool QXWebAnalyser::IsServerIncluded(std::string_view site) {
  myIncludeServerMatcher.Sync(myIncludeServers);
  return myIncludeServerMatcher.RestrictsNothing() || myIncludeServerMatcher.EqualsAny(site);
}
