// Opening a project file in a project window and showing the tab of its content: the longest
// texts the window has to lay out, and the most rows.
#include "app/shared/QXFileRef.h"
#include "app/shared/QXMessageBox.h"
#include "bench/QtBenchmarkMain.h"
#include "engine/QXWebAnalyser.h"
#include "project/wProjectWindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>

#include <climits>
#include <functional>

namespace {

enum Content {
  // A description of the longest text a project holds.
  kOneWordDescription,
  kOneParagraphDescription,
  kDescriptionLines,
  // Short log file paths up to the size cap.
  kLogFiles,
  // 20,000 log files of 255-character paths.
  kLongLogFilePaths,
  // URL exclusions of the longest text, up to the size cap.
  kLongURLExclusions,
  // As earlier builds saved them, with texts longer than the window holds, up to the size cap:
  // one description of words, and URL exclusions of 40,000 characters.
  kEarlierDescription,
  kEarlierURLExclusions,
};

// The tab that shows each content.
int TabOf(Content content) {
  switch (content) {
  case kOneWordDescription:
  case kOneParagraphDescription:
  case kDescriptionLines:
  case kEarlierDescription:
    return wProjectWindow::kGeneralTab;
  case kLogFiles:
  case kLongLogFilePaths:
    return wProjectWindow::kLogfilesTab;
  case kLongURLExclusions:
  case kEarlierURLExclusions:
    return wProjectWindow::kURLsTab;
  }
  return wProjectWindow::kGeneralTab;
}

// Base64 in lines of 76 characters, as the program writes list entries.
QByteArray Base64Lines(const QByteArray &bytes) {
  const QByteArray encoded = bytes.toBase64();
  QByteArray lines;
  for (qsizetype at = 0; at < encoded.size(); at += 76)
    lines += (at > 0 ? "\n" : "") + encoded.mid(at, 76);
  return lines;
}

// A list of the project's settings under `key`, of at most `count` texts and about `size` bytes.
QByteArray List(const char *key, qsizetype size, int count, const std::function<QByteArray(int)> &text) {
  QByteArray body = QByteArray("<key>") + key + "</key><dict>\n";
  for (int i = 0; i < count && body.size() < size - 50000; ++i)
    body += "\t\t<key>" + QByteArray::number(i) + "</key>\n\t\t<string>" + Base64Lines(text(i)) + "</string>\n";
  return body + "</dict>\n";
}

// A project file filled with one kind of content.
QString ProjectFile(const QTemporaryDir &dir, Content content) {
  const qsizetype size = QXWebAnalyser::kMaxProjectFileBytes - 400;
  const int longest = int(QXWebAnalyser::kMaxProjectTextLength);
  QByteArray body;
  switch (content) {
  case kLogFiles:
    body = List("logFiles", size, INT_MAX,
                [](int i) { return "/var/log/httpd/access_log." + QByteArray::number(i) + ".gz"; });
    break;
  case kLongLogFilePaths:
    body = List("logFiles", size, 20000, [](int i) {
      return "/Volumes/Web Server Logs/" + QByteArray(200, 'f') + "/access_log." + QByteArray::number(100000 + i) +
             ".gz";
    });
    break;
  case kLongURLExclusions:
    body = List("exURLPatterns", size, INT_MAX,
                [longest](int i) { return QByteArray::number(i) + QByteArray(longest - 10, 'u'); });
    break;
  case kEarlierURLExclusions:
    body =
        List("exURLPatterns", size, INT_MAX, [](int i) { return QByteArray::number(i) + QByteArray(40000 - 10, 'u'); });
    break;
  case kEarlierDescription: {
    QByteArray description;
    while (description.size() < size - 1000)
      description += "word ";
    body = "<key>1001</key><string>" + description + "</string>\n";
    break;
  }
  case kOneWordDescription:
  case kOneParagraphDescription:
  case kDescriptionLines: {
    const QByteArray unit = content == kOneWordDescription        ? QByteArray("x")
                            : content == kOneParagraphDescription ? QByteArray("word ")
                                                                  : QByteArray("some words of a description line\n");
    QByteArray description;
    while (description.size() + unit.size() <= longest)
      description += unit;
    body = "<key>1001</key><string>" + description + "</string>\n";
    break;
  }
  }
  const QString path = dir.filePath(QStringLiteral("project-%1.prp").arg(int(content)));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + body +
                 "</dict>\n</plist>\n") < 0)
    return QString();
  return path;
}

void BM_OpenProject(benchmark::State &state) {
  // The message that tells texts shown cut is answered at once.
  QXMessageBox::SetHandler([](const QXMessageBox::Request &request) { return request.defaultButton; });
  QTemporaryDir dir;
  const Content content = Content(state.range(0));
  const QString path = ProjectFile(dir, content);
  if (path.isEmpty()) {
    state.SkipWithError("cannot write the project file");
    return;
  }
  bool opened = false;
  for (auto _ : state) {
    state.PauseTiming();
    auto *window = new wProjectWindow();
    QApplication::processEvents();
    state.ResumeTiming();
    opened = window->DoFileOpen(QXFileRef::Create(path));
    window->findChild<QTabWidget *>(QStringLiteral("MainTabPanel"))->setCurrentIndex(TabOf(content));
    window->show();
    window->repaint();
    state.PauseTiming();
    delete window;
    state.ResumeTiming();
  }
  state.counters["bytes"] = double(QFile(path).size());
  state.counters["opened"] = opened;
}
BENCHMARK(BM_OpenProject)
    ->Arg(kOneWordDescription)
    ->Arg(kOneParagraphDescription)
    ->Arg(kDescriptionLines)
    ->Arg(kLogFiles)
    ->Arg(kLongLogFilePaths)
    ->Arg(kLongURLExclusions)
    ->Arg(kEarlierDescription)
    ->Arg(kEarlierURLExclusions)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  return RunBenchmarksInQtApplication<QApplication>(argc, argv);
}
