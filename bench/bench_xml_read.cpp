// Reading project and preference files through the application's own paths: ordinary files,
// a root element with tens of thousands of attributes, as many attributes as a start tag may have
// on every value, a document type declaration inside the root element whose entities would
// expand into gigabytes, and the same markup hidden behind a lone surrogate in an instruction.
#include "app/QXPreferences.h"
#include "app/shared/QXFileRef.h"
#include "app/shared/QXXmlNode.h"
#include "bench/QtBenchmarkMain.h"
#include "engine/QXWebAnalyser.h"
#include "model/QXMessageSink.h"
#include "tests/support/XmlDocuments.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

enum Content {
  kOrdinary,
  kAttributes,
  kAttributesAtTheCap,
  kDeclarationsInsideTheRoot,
  kAttributesOnEveryValue,
  // Behind "<?p X>", X a lone surrogate: a document type before the root (UTF-16), one inside
  // the root (UTF-7), each declaring an entity of 4,000 characters referred to all through the
  // file; a start tag of attributes filling the file (UTF-7).
  kHiddenTypeBeforeTheRoot,
  kHiddenTypeInsideTheRoot,
  kHiddenAttributes,
  // 20,000 log files of 255-character paths.
  kLogFiles,
};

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
  case kHiddenTypeBeforeTheRoot:
  case kHiddenTypeInsideTheRoot:
  case kHiddenAttributes: {
    using xmldocs::Hidden;
    const Hidden what = content == kHiddenTypeBeforeTheRoot   ? Hidden::TypeBeforeTheRoot
                        : content == kHiddenTypeInsideTheRoot ? Hidden::TypeInsideTheRoot
                                                              : Hidden::CrowdedTag;
    const auto encoding =
        content == kHiddenTypeBeforeTheRoot ? xmldocs::SurrogateEncoding::Utf16 : xmldocs::SurrogateEncoding::Utf7;
    const int unit = encoding == xmldocs::SurrogateEncoding::Utf16 ? 2 : 1;
    QString document = xmldocs::HiddenMarkupDocument(what, /*plist=*/true, /*attributes=*/0);
    // One entity of 4,000 characters (ten of 400).
    document.replace(QStringLiteral("<!ENTITY e \"expanded\">"),
                     QStringLiteral("<!ENTITY d \"%1\"><!ENTITY e \"%2\">")
                         .arg(QString(400, QLatin1Char('d')), QStringLiteral("&d;").repeated(10)));
    // The entity referred to, or attributes added, until the file has its size.
    const QString more = what == Hidden::CrowdedTag ? QStringLiteral(" a%1=\"\"") : QStringLiteral("&e;");
    const qsizetype at =
        what == Hidden::CrowdedTag ? document.indexOf(QStringLiteral("<string")) + 7 : document.indexOf(more);
    QString filler;
    for (int i = 0; (document.size() + filler.size()) * unit < size - 100; ++i)
      filler += what == Hidden::CrowdedTag ? more.arg(i) : more;
    document.insert(at, filler);
    return xmldocs::Encoded(document, encoding);
  }
  case kLogFiles: {
    const QByteArray folder = "/Volumes/Web Server Logs/" + QByteArray(200, 'f') + "/access_log.";
    text += ">\n<dict>\n\t<key>logFiles</key>\n\t<dict>\n";
    for (int i = 0; i < 20000; ++i) {
      const QByteArray encoded = (folder + QByteArray::number(100000 + i) + ".gz").toBase64();
      text += "\t\t<key>" + QByteArray::number(i) + "</key>\n\t\t<string>";
      for (qsizetype at = 0; at < encoded.size(); at += 76)
        text += (at > 0 ? "\n" : "") + encoded.mid(at, 76);
      text += "</string>\n";
    }
    return text + "\t</dict>\n</dict>\n</plist>\n";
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

// A project of the content and size (in KiB) given.
void BM_LoadProject(benchmark::State &state) {
  const Content content = Content(state.range(0));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("project.prp"));
  const QByteArray bytes = PropertyList(content, state.range(1) * 1024 - 24000);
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
    ->Args({kOrdinary, 512})
    ->Args({kOrdinary, 16 * 1024})
    ->Args({kLogFiles, 0})
    ->Args({kAttributes, 512})
    ->Args({kDeclarationsInsideTheRoot, 512})
    ->Args({kAttributesOnEveryValue, 512})
    ->Args({kAttributesOnEveryValue, 16 * 1024})
    ->Args({kHiddenTypeBeforeTheRoot, 512})
    ->Args({kHiddenTypeInsideTheRoot, 512})
    ->Args({kHiddenAttributes, 512})
    ->Unit(benchmark::kMillisecond);

// The preference store's start-up: it reads the file, and one it refuses is set aside.
void BM_StartWithPreferences(benchmark::State &state) {
  const Content content = Content(state.range(0));
  const qsizetype size = content == kAttributes                  ? 1024 * 1024
                         : content == kDeclarationsInsideTheRoot ? 484 * 1000
                                                                 : 4 * 1024 * 1024 - 1000;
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
    ->Arg(kHiddenTypeBeforeTheRoot)
    ->Arg(kHiddenTypeInsideTheRoot)
    ->Arg(kHiddenAttributes)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  return RunBenchmarksInQtApplication<QCoreApplication>(argc, argv);
}
