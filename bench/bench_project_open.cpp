// Opening a project file at the size cap in a project window and showing its General tab: the
// largest texts the window has to lay out.
#include "app/shared/QXFileRef.h"
#include "bench/QtBenchmarkMain.h"
#include "engine/QXWebAnalyser.h"
#include "project/wProjectWindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

enum Content { kOneWordDescription, kOneParagraphDescription, kDescriptionLines, kLogFiles };

// A project file of just under the cap, filled with one kind of content.
QString ProjectFile(const QTemporaryDir &dir, Content content) {
  const qsizetype size = QXWebAnalyser::kMaxProjectFileBytes - 400;
  QByteArray body;
  if (content == kLogFiles) {
    body = "<key>logFiles</key><dict>\n";
    for (int i = 0; body.size() < size - 200; ++i)
      body += "\t\t<key>" + QByteArray::number(i) + "</key>\n\t\t<string>" +
              ("/var/log/httpd/access_log." + QByteArray::number(i) + ".gz").toBase64() + "</string>\n";
    body += "</dict>\n";
  } else {
    const QByteArray unit = content == kOneWordDescription        ? QByteArray("x")
                            : content == kOneParagraphDescription ? QByteArray("word ")
                                                                  : QByteArray("some words of a description line\n");
    QByteArray description;
    while (description.size() < size)
      description += unit;
    body = "<key>1001</key><string>" + description + "</string>\n";
  }
  const QString path = dir.filePath(QStringLiteral("project-%1.prp").arg(int(content)));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + body +
                 "</dict>\n</plist>\n") < 0)
    return QString();
  return path;
}

void BM_OpenProjectAtTheCap(benchmark::State &state) {
  QTemporaryDir dir;
  const QString path = ProjectFile(dir, Content(state.range(0)));
  if (path.isEmpty()) {
    state.SkipWithError("cannot write the project file");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto *window = new wProjectWindow();
    QApplication::processEvents();
    state.ResumeTiming();
    benchmark::DoNotOptimize(window->DoFileOpen(QXFileRef::Create(path)));
    window->findChild<QTabWidget *>(QStringLiteral("MainTabPanel"))->setCurrentIndex(wProjectWindow::kGeneralTab);
    window->repaint();
    state.PauseTiming();
    delete window;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenProjectAtTheCap)
    ->Arg(kOneWordDescription)
    ->Arg(kOneParagraphDescription)
    ->Arg(kDescriptionLines)
    ->Arg(kLogFiles)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  return RunBenchmarksInQtApplication<QApplication>(argc, argv);
}
