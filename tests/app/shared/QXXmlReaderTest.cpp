#include "app/shared/QXXmlReader.h"

#include "app/shared/QXDictionary.h"
#include "app/shared/QXXmlNode.h"
#include "app/shared/XMLDictionary.h"

#include <gtest/gtest.h>

#include <unicode/ucnv.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// Every converter name and alias ICU lists, each once.
std::vector<std::string> IcuEncodingNames() {
  std::set<std::string> names;
  for (int32_t i = 0; i < ucnv_countAvailable(); ++i) {
    const char *converter = ucnv_getAvailableName(i);
    names.insert(converter);
    UErrorCode status = U_ZERO_ERROR;
    const uint16_t aliases = ucnv_countAliases(converter, &status);
    for (uint16_t j = 0; U_SUCCESS(status) && j < aliases; ++j) {
      const char *alias = ucnv_getAlias(converter, j, &status);
      if (U_SUCCESS(status) && alias)
        names.insert(alias);
    }
  }
  return {names.begin(), names.end()};
}

// The characters ICU makes of `bytes` in the encoding `name`; nothing when a byte sequence is
// not valid there or the bytes end inside a character.
std::optional<QString> IcuDecoded(const char *name, const QByteArray &bytes) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter *converter = ucnv_open(name, &status);
  if (U_FAILURE(status))
    return std::nullopt;
  ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  std::u16string out(size_t(bytes.size()) * 2 + 16, u'\0');
  const int32_t length =
      ucnv_toUChars(converter, out.data(), int32_t(out.size()), bytes.constData(), int32_t(bytes.size()), &status);
  ucnv_close(converter);
  if (U_FAILURE(status))
    return std::nullopt;
  return QString::fromUtf16(out.data(), length);
}

bool IsHZ(const char *name) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter *converter = ucnv_open(name, &status);
  const bool hz = U_SUCCESS(status) && ucnv_getType(converter) == UCNV_HZ;
  ucnv_close(converter);
  return hz;
}

// A name an XML declaration may hold: a letter, then letters, digits, ".", "_" and "-".
bool IsXmlEncodingName(const std::string &name) {
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (name.empty() || !letter(name[0]))
    return false;
  for (char c : name)
    if (!letter(c) && !(c >= '0' && c <= '9') && c != '.' && c != '_' && c != '-')
      return false;
  return true;
}

QByteArray Declared(const std::string &name, const QByteArray &title) {
  return QByteArray("<?xml version=\"1.0\" encoding=\"") + name.c_str() +
         "\"?>\n<plist version=\"1.0\"><dict><key>1000</key><string>" + title + "</string></dict></plist>\n";
}

} // namespace

// A plain ASCII document under every name ICU knows is read or refused, never a crash: it opens
// under every name whose encoding reads it as itself, as it did before the reader refused bytes
// an encoding cannot hold, and is refused under every other name.
TEST(QXXmlReader, EveryEncodingNameIcuKnowsIsReadOrRefused) {
  const std::vector<std::string> names = IcuEncodingNames();
  ASSERT_GT(names.size(), 1000u);
  int opened = 0;
  for (const std::string &name : names) {
    SCOPED_TRACE(name);
    const QByteArray bytes = Declared(name, "Monthly report");
    const std::optional<QString> icu = IcuDecoded(name.c_str(), bytes);
    const bool itself = IsXmlEncodingName(name) && icu == QString::fromLatin1(bytes);

    const std::optional<QString> text = QXXmlReader::Decode(bytes);
    auto dictionary = QXDictionary::Create();
    const bool loaded = XMLDictionary::LoadXML(dictionary, bytes);
    EXPECT_EQ(loaded, itself);
    if (itself) {
      ++opened;
      EXPECT_EQ(text, QString::fromLatin1(bytes));
      EXPECT_EQ(dictionary->Value("1000"), QXValue(QStringLiteral("Monthly report")));
    }
    // HZ drops a character cut off at the end without an error, under whichever name it goes.
    if (itself && IsHZ(name.c_str())) {
      EXPECT_FALSE(QXXmlReader::Decode(bytes + "~{0"));
      EXPECT_FALSE(QXXmlReader::Decode(bytes + "~"));
      EXPECT_TRUE(QXXmlReader::Decode(bytes + "~{0!~}"));
    }
  }
  // The ASCII-compatible encodings, TIS-620, windows-874, cp949, cp950 and EUC-TW among them.
  EXPECT_GE(opened, 205);
}

// The encodings that Qt reads with decoders of ICU's that have no name of their own.
TEST(QXXmlReader, ADocumentUnderAnEncodingWithoutAStandardNameOpens) {
  const char *const names[] = {"TIS-620", "windows-874", "cp949", "cp950", "ISO-8859-11", "EUC-TW", "ibm-1252", "GSM0338"};
  for (const char *name : names) {
    SCOPED_TRACE(name);
    auto dictionary = QXDictionary::Create();
    ASSERT_TRUE(XMLDictionary::LoadXML(dictionary, Declared(name, "Monthly report")));
    EXPECT_EQ(dictionary->Value("1000"), QXValue(QStringLiteral("Monthly report")));
  }
  // Thai in TIS-620, a byte ISO-8859-11 leaves unassigned, a Big5 character cut off at the end.
  auto thai = QXDictionary::Create();
  ASSERT_TRUE(XMLDictionary::LoadXML(thai, Declared("TIS-620", "\xA1")));
  EXPECT_EQ(thai->Value("1000"), QXValue(QString(QChar(0x0E01))));
  EXPECT_FALSE(XMLDictionary::LoadXML(QXDictionary::Create(), Declared("ISO-8859-11", "\xDB")));
  EXPECT_FALSE(XMLDictionary::LoadXML(QXDictionary::Create(), Declared("cp950", "a") + "\xA4"));
}

// ISCII's converter holds each character back until it sees the next one: the last one of a
// document is read too, so a document that ends in its root's end tag opens.
TEST(QXXmlReader, TheLastCharacterOfADocumentIsRead) {
  for (const char *name : {"iscii-dev", "windows-57002", "x-iscii-ta"}) {
    SCOPED_TRACE(name);
    const QByteArray bytes = QByteArray("<?xml version=\"1.0\" encoding=\"") + name + "\"?><a/>";
    EXPECT_EQ(QXXmlReader::Decode(bytes), QString::fromLatin1(bytes));
    EXPECT_TRUE(QXXmlNode::Parse(bytes));
  }
}
