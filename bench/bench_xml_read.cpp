// Reading project and preference files under their size caps through the application's own
// paths: ordinary files, a root element with tens of thousands of attributes, as many attributes
// as a start tag may have on every value, and a document type declaration inside the root
// element whose entities would expand into gigabytes.
#include "app/QXPreferences.h"
#include "app/shared/QXFileRef.h"
#include "app/shared/QXXmlNode.h"
#include "bench/QtBenchmarkMain.h"
#include "engine/QXWebAnalyser.h"
#include "model/QXMessageSink.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

enum Content { kOrdinary, kAttributes, kAttributesAtTheCap, kDeclarationsInsideTheRoot, kAttributesOnEveryValue };

const QByteArray kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD "
                         "PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

// A property list of about `size` bytes.
QByteArray PropertyList(Content content, qsizetype size) {
  QByteArray text = kHead + "<plist version=\"1.0\"";
  switch (content) {
  case kOrdinary:
    text += ">\n<dict>\n";
    for (int i = 0; text.size() < size - 100; ++i)
      text += "\t<key>" + QByteArray::number(i) + "</key>\n\t<string>" +
              ("/var/log/httpd/access_log." + QByteArray::number(i)).toBase64() + "</string>\n";
    return text + "</dict>\n</plist>\n";
  case kAttributes:
  case kAttributesAtTheCap:
    for (int i = 0; text.size() < size - 30; ++i)
      text += " a" + QByteArray::number(i) + "=\"\"";
    return text + ">\n<dict>\n</dict>\n</plist>\n";
  case kAttributesOnEveryValue: {
    QByteArray tag = "<string";
    for (int i = 0; i < QXXmlNode::kMaxAttributes; ++i)
      tag += " a" + QByteArray::number(i) + "=\"\"";
    text += ">\n<dict>\n";
    for (int i = 0; text.size() < size - 600; ++i)
      text += "\t<key>" + QByteArray::number(i) + "</key>" + tag + ">v</string>\n";
    return text + "</dict>\n</plist>\n";
  }
  case kDeclarationsInsideTheRoot: {
    // One entity of 4,000 characters (ten of 400), referred to over and over.
    text += "><!DOCTYPE plist [<!ENTITY d \"" + QByteArray(400, 'd') + "\"><!ENTITY e \"" +
            QByteArray("&d;").repeated(10) + "\">]>\n<dict>\n<key>1001</key><string>";
    const QByteArray tail = "</string>\n</dict>\n</plist>\n";
    return text + QByteArray("&e;").repeated((size - text.size() - tail.size()) / 3) + tail;
  }
  }
  return text;
}

bool Write(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class QuietSink : public QXMessageSink {
public:
  void ShowMessage(const QString &) override {}
};

void BM_LoadProject(benchmark::State &state) {
  const Content content = Content(state.range(0));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("project.prp"));
  const QByteArray bytes = PropertyList(
      content, content == kDeclarationsInsideTheRoot ? 484 * 1000 : QXWebAnalyser::kMaxProjectFileBytes - 24000);
  if (!Write(path, bytes)) {
    state.SkipWithError("cannot write the project file");
    return;
  }
  bool loaded = false;
  for (auto _ : state) {
    auto analyser = QXWebAnalyser::Create();
    analyser->SetMessageSink(std::make_shared<QuietSink>());
    loaded = analyser->LoadFromFile(QXFileRef::Create(path));
    benchmark::DoNotOptimize(loaded);
  }
  state.counters["bytes"] = double(bytes.size());
  state.counters["loaded"] = loaded;
}
BENCHMARK(BM_LoadProject)
    ->Arg(kOrdinary)
    ->Arg(kAttributes)
    ->Arg(kDeclarationsInsideTheRoot)
    ->Arg(kAttributesOnEveryValue)
    ->Unit(benchmark::kMillisecond);

// The preference store's start-up: it reads the file, and one it refuses is set aside.
void BM_StartWithPreferences(benchmark::State &state) {
  const Content content = Content(state.range(0));
  const qsizetype size = content == kAttributes                  ? 1024 * 1024
                         : content == kDeclarationsInsideTheRoot ? 484 * 1000
                                                                 : QXPreferences::kMaxFileBytes - 1000;
  QTemporaryDir dir;
  const QString path = dir.filePath(QXPreferences::FileName());
  const QString aside = path + QStringLiteral(".bad");
  const QByteArray bytes = PropertyList(content, size);
  bool setAside = false;
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(aside);
    if (!Write(path, bytes)) {
      state.SkipWithError("cannot write the preference file");
      return;
    }
    state.ResumeTiming();
    QXPreferences preferences(dir.path());
    benchmark::DoNotOptimize(preferences.myProperties->Count());
    setAside = QFile::exists(aside);
  }
  state.counters["bytes"] = double(bytes.size());
  state.counters["setAside"] = setAside;
}
BENCHMARK(BM_StartWithPreferences)
    ->Arg(kOrdinary)
    ->Arg(kAttributes)
    ->Arg(kAttributesAtTheCap)
    ->Arg(kDeclarationsInsideTheRoot)
    ->Arg(kAttributesOnEveryValue)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  return RunBenchmarksInQtApplication<QCoreApplication>(argc, argv);
}
