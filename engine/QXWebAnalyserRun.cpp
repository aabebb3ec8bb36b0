// The analysis run: DoRun, the file loop and the per-file line loop.
#include "engine/QXWebAnalyser.h"

#include "app/shared/QXFileRef.h"
#include "engine/QXAnalysisProgress.h"
#include "engine/QXHitCounter.h"
#include "engine/QXMasterWindow.h"
#include "engine/QXReportProperty.h"
#include "engine/QXResultPresenter.h"
#include "model/QXAnalysisResult.h"
#include "model/QXDNSResolver.h"
#include "model/QXMatchPattern.h"

#include <chrono>

namespace {

/// The platform's tick counter: 1/60 second.
double Ticks() {
  using namespace std::chrono;
  return double(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count()) * 60.0 / 1e6;
}

QString FormatSuffix(int32_t format) {
  switch (format) {
  case QXWebAnalyser::kFormatWebSTAR:
    return QStringLiteral(" [WebStar ExLF]");
  case QXWebAnalyser::kFormatW3C:
    return QStringLiteral(" [W3C]");
  case QXWebAnalyser::kFormatCombined:
    return QStringLiteral(" [Combined]");
  case QXWebAnalyser::kFormatNCSA:
    return QStringLiteral(" [NCSA]");
  case QXWebAnalyser::kFormatCommon:
    return QStringLiteral(" [Common]");
  case QXWebAnalyser::kFormatUnknown:
    return QStringLiteral(" [Unkown]");
  default:
    return QString();
  }
}

/// Replaces each non-overlapping pair of blanks by one blank, from left to right.
std::string_view CollapseDoubleBlanks(std::string_view in, std::string &out) {
  if (in.find("  ") == std::string_view::npos)
    return in;
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    out.push_back(in[i]);
    if (in[i] == ' ' && i + 1 < in.size() && in[i + 1] == ' ')
      ++i;
  }
  return out;
}

// W3C field ids.
enum W3CField {
  kDate = 0,
  kTime = 1,
  kSiteName = 2,
  kMethod = 4,
  kUriStem = 5,
  kUriQuery = 6,
  kUserName = 8,
  kClientIP = 9,
  kVersion = 10,
  kUserAgent = 11,
  kReferer = 13,
  kStatus = 14,
  kSubStatus = 15,
  kWin32Status = 16,
  kScBytes = 17,
  kCsBytes = 18,
  kTimeTaken = 19,
  kCsHost = 20,
};

} // namespace

QXAnalysisResult *QXWebAnalyser::CountingResult() const {
  return myRunningResult ? myRunningResult.get() : myAnalysisResult.get();
}

void QXWebAnalyser::DoRun() {
  // The run counts into a result of its own, handed over when it ends, so a results window of
  // an earlier run never reads a result that is being written.
  myRunningResult = QXAnalysisResult::Create();
  // What the run's windows show of the project's settings travels with its result.
  myRunningResult->myRunSettings = {GetReportProperty(QXReportProperty::kTitle),
                                       GetReportProperty(QXReportProperty::kDescription), GetFontIndex(),
                                       GetLogarithmicScaleValue()};
  ResetCounters();
  if (myMasterWindow)
    myMasterWindow->Hide();
  if (myProgressWindow)
    myProgressWindow->Show();
  RunAnalysis();
  if (myProgressWindow)
    myProgressWindow->Close();
  if (myMasterWindow)
    myMasterWindow->Show();
  // The run's thread is done with the name cache database.
  if (myDNSResolver)
    myDNSResolver->CloseConnectionForThisThread();
  auto assign = [this, finished = std::move(myRunningResult)]() mutable { myAnalysisResult = std::move(finished); };
  myRunningResult.reset();
  if (!myResultPresenter) {
    assign();
    return;
  }
  myResultPresenter->HandOver(assign);
  myResultPresenter->ShowResults(*this);
}

void QXWebAnalyser::RunAnalysis() {
  ApplyLogLineEnding();
  if (myLogFiles.empty()) {
    ShowMessage(QStringLiteral("Please add at least one logfile to be analyzed."));
    return;
  }
  if (!CountingResult())
    myRunningResult = QXAnalysisResult::Create();
  myLinesAnalysed = 0;
  PrepareSpecialSections();
  StartPatternRun();
  QXHitCounter counter(*this, *CountingResult());
  myHitCounter = &counter;
  struct Forget {
    QXHitCounter *&counter;
    ~Forget() { counter = nullptr; }
  } forget{myHitCounter};
  if (myProgressWindow)
    myProgressWindow->SetFileMax(double(myLogFiles.size()));
  for (size_t i = 0; i < myLogFiles.size(); ++i) {
    AnalyseOneFile(myLogFiles[i]);
    if (myProgressWindow)
      myProgressWindow->AdvanceFile();
  }
  counter.Finish();
  PostProcessResults();
}

namespace {
/// Closes the analyser's log file on every way out of the per-file loop.
struct CloseOnExit {
  QXWebAnalyser &analyser;
  ~CloseOnExit() { analyser.CloseLogFile(); }
};

/// The report switches of the per-hit steps, by their integer ids.
QXHitCounter::Switches ReadReportSwitches(const QXWebAnalyser &a) {
  QXHitCounter::Switches s;
  s.browsers = a.GetReportSwitch(QXReportProperty::kBrowsersReport);
  s.referrers = a.GetReportSwitch(QXReportProperty::kReferrersReport);
  s.requests = a.GetReportSwitch(QXReportProperty::kRequestsReport);
  s.resolve = a.GetReportSwitch(QXReportProperty::kResolveAddresses);
  s.resultCodes = a.GetReportSwitch(QXReportProperty::kResultCodesReport);
  s.searchEngines = a.GetReportSwitch(QXReportProperty::kSearchEnginesReport);
  s.sites = a.GetReportSwitch(QXReportProperty::kSitesReport);
  s.time = a.GetReportSwitch(QXReportProperty::kTimeReport);
  s.visitors = a.GetReportSwitch(QXReportProperty::kVisitorsReport);
  return s;
}
} // namespace

void QXWebAnalyser::AnalyseOneFile(const QXFileRefRef &file) {
  const QXHitCounter::Switches switches = ReadReportSwitches(*this);
  myLocationNoticeCleared = false;
  if (!file || !file->Exists())
    return;

  // A direct call outside RunAnalysis counts into the current result.
  std::unique_ptr<QXHitCounter> ownCounter;
  QXHitCounter *counter = myHitCounter;
  if (!counter) {
    if (!CountingResult())
      myAnalysisResult = QXAnalysisResult::Create();
    PrepareSpecialSections();
    StartPatternRun();
    ownCounter = std::make_unique<QXHitCounter>(*this, *CountingResult());
    counter = ownCounter.get();
  }
  counter->SetSwitches(switches);

  myLogFormat = DoGuessLogFormat(file);
  const double size = OpenLogFile(file);
  CloseOnExit closer{*this};
  if (myProgressWindow) {
    if (myCurrentInStreamType == kStreamGzip)
      myProgressWindow->SetMaxEstimated(size);
    else
      myProgressWindow->SetMax(size);
    myProgressWindow->SetAnalyzer(this);
    myProgressWindow->SetFileNameField(file->Name() + FormatSuffix(myLogFormat));
    if (switches.resolve)
      myProgressWindow->SetVisualState(1);
  }
  if (!myCurrentInStreamObject) {
    ShowMessage(QStringLiteral("Sorry, Plovar failed to open the logfile named ") + file->Name());
    if (ownCounter)
      ownCounter->Finish();
    return;
  }
  lastTicks = Ticks();

  std::vector<std::string_view> parts;
  parts.reserve(kCombinedFieldCount + 4);
  std::string request, timeStamp, site, status;
  QXHitCounter::Hit hit;
  uint32_t pass = 0;
  // The clock is read every 64 lines: far more often than the half second between reports.
  // A line may wait for a name lookup, so with name resolution it is read at every line.
  const uint32_t clockMask = switches.resolve ? 0 : 63;
  bool unknownFormat = false;
  while (!myJobCanceled.load(std::memory_order_relaxed)) {
    GetNextLogLine();
    if ((++pass & clockMask) == 0 && myProgressWindow) {
      if (Ticks() - lastTicks > 30) {
        myProgressWindow->AdvanceTo(myReadBytesOfCurrentFile);
        lastTicks = Ticks();
      }
    }
    if (myAtEOF)
      break;
    if (myBufferedLinesIndex < 0)
      continue;

    ++myLinesAnalysed;
    hit = QXHitCounter::Hit();
    switch (myLogFormat) {
    case kFormatW3C: {
      GetLinePartsForW3C(parts);
      auto F = [&](int id) { return W3CField(parts, id); };
      timeStamp.assign(F(kDate)).append(" ").append(F(kTime));
      hit.timeStamp = timeStamp;
      const std::string_view host = F(kCsHost), siteName = F(kSiteName);
      if (siteName.empty())
        hit.site = host;
      else if (host.empty())
        hit.site = siteName;
      else
        hit.site = site.assign(host).append(" [").append(siteName).append("]");
      hit.visitor = F(kClientIP);
      const std::string_view query = F(kUriQuery);
      request.assign(F(kMethod)).append(" ").append(F(kUriStem));
      // The query joins the stem only when there is one: a missing, empty or "-" query adds no "?".
      if (!query.empty() && query != kASCII_Dash)
        request.append("?").append(query);
      request.append(" ").append(F(kVersion));
      hit.request = request;
      hit.agent = F(kUserAgent);
      hit.referrer = F(kReferer);
      const std::string_view sub = F(kSubStatus);
      if (!sub.empty() && sub != "-")
        hit.status = status.assign(F(kStatus)).append(".").append(sub);
      else
        hit.status = F(kStatus);
      // Bytes sent are "sc-bytes" when the directive names it, else "cs-bytes".
      hit.bytes = (myW3CNamedFields & (1u << kScBytes)) ? F(kScBytes) : F(kCsBytes);
      hit.user = F(kUserName);
      hit.win32Status = F(kWin32Status);
      hit.processingTime = F(kTimeTaken);
      break;
    }
    case kFormatCombined:
    case kFormatNCSA:
    case kFormatCommon:
      GetLinePartsForCombinedFormat(parts);
      hit.visitor = parts[0];
      hit.user = parts[2];
      hit.timeStamp = parts[3];
      hit.status = parts[5];
      hit.bytes = parts[6];
      if (myLogFormat == kFormatCombined) {
        hit.request = CollapseDoubleBlanks(parts[4], request);
        hit.site = parts[7];
        hit.referrer = parts[8];
        hit.agent = parts[9];
      } else {
        hit.request = parts[4];
        if (myLogFormat == kFormatCommon) {
          hit.referrer = parts[7];
          hit.agent = parts[8];
        }
      }
      break;
    case kFormatWebSTAR:
      GetLinePartsForWebSTAR(parts);
      break;
    default:
      unknownFormat = true;
      break;
    }
    if (unknownFormat)
      break;
    if (counter->CountHit(hit) == QXHitCounter::Outcome::EndFile)
      break;
  }

  NotePatternBytesRead();
  myPatternAllowance.EndFile();
  if (ownCounter)
    ownCounter->Finish();
  if (unknownFormat) {
    // The file is closed on this way out too; the visual state stays as it was set.
    ShowMessage(QStringLiteral("Unkown logformat"));
    return;
  }
  if (switches.resolve && myProgressWindow)
    myProgressWindow->SetVisualState(0);
}
