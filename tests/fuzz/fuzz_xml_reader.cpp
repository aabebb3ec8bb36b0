// Reads arbitrary bytes as an XML dictionary document. Whatever is read must write back as a
// document that reads again, and a second round trip must not change the text.
#include "app/shared/QXDictionary.h"
#include "app/shared/QXProblemReport.h"
#include "app/shared/XMLDictionary.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>

static void Check(bool condition, const char *what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_xml_reader: %s\n", what);
    std::abort();
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const bool quiet = [] {
    QXProblemReport::SetHandler(
        [](const QString &, const QString &, const QString &) { Check(false, "unexpected problem report"); });
    return true;
  }();
  (void)quiet;

  const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
  auto fromText = QXDictionary::Create();
  (void)XMLDictionary::LoadXML(fromText, QString::fromUtf8(bytes));

  auto first = QXDictionary::Create();
  if (!XMLDictionary::LoadXML(first, bytes))
    return 0;
  // The xmldict dialect nests one level less than plist, so it can hold whatever was read.
  const QString written = XMLDictionary::ExportXMLString(first, false);
  Check(!written.isEmpty(), "export failed");
  auto second = QXDictionary::Create();
  Check(XMLDictionary::LoadXML(second, written), "written document does not read back");
  const QString rewritten = XMLDictionary::ExportXMLString(second, false);
  auto third = QXDictionary::Create();
  Check(XMLDictionary::LoadXML(third, rewritten), "rewritten document does not read back");
  Check(XMLDictionary::ExportXMLString(third, false) == rewritten, "round trip is not stable");
  (void)XMLDictionary::ExportXMLString(first, true);
  return 0;
}
