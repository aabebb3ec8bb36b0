#include "app/QXPreferences.h"
#include "app/QXAppPreferences.h"
#include "app/shared/QXMessageBox.h"
#include "app/shared/QXProblemReport.h"
#include "app/shared/QXXmlNode.h"

#include "tests/support/AddressSpace.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"
#include "tests/support/XmlDocuments.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

class QXPreferencesTest : public ::testing::Test {
protected:
  void SetUp() override {
    QXMessageBox::SetHandler([this](const QXMessageBox::Request &request) {
      messages << request.text;
      EXPECT_EQ(request.title, QStringLiteral("PlovarMac"));
      EXPECT_EQ(request.icon, QXMessageBox::Request::Icon::Warning);
      return 0;
    });
  }
  void TearDown() override {
    QXMessageBox::SetHandler({});
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
  }
  QString PlistPath() const { return dir.file(QXPreferences::FileName()); }

  TempDir dir;
  QStringList messages;
};

TEST_F(QXPreferencesTest, FirstStartCreatesAnEmptyPropertyList) {
  QXPreferences prefs(dir.path());
  EXPECT_EQ(prefs.FilePath(), PlistPath());
  const QByteArray text = TestFiles::Read(PlistPath());
  EXPECT_TRUE(text.contains("<plist version=\"1.0\">")) << text.constData();
  EXPECT_TRUE(text.contains("<dict>")) << text.constData();
  EXPECT_FALSE(text.contains("<key>")) << text.constData();
  EXPECT_EQ(prefs.myProperties->Count(), 0);
}

TEST_F(QXPreferencesTest, FileNameIsTheBundleIdentifierPlist) {
  EXPECT_EQ(QXPreferences::FileName(), QStringLiteral("org.plovarmac.PlovarMac.plist"));
}

TEST_F(QXPreferencesTest, MissingKeyReadsAsTheNotFoundMarker) {
  QXPreferences prefs(dir.path());
  const QXValue v = prefs.GetProperty(QStringLiteral("neverWritten"));
  ASSERT_TRUE(v.IsText());
  EXPECT_EQ(v.ToText(), QStringLiteral("- not found - "));
  EXPECT_EQ(v.ToText().size(), 14);
  EXPECT_FALSE(prefs.HasProperty(QStringLiteral("neverWritten")));
}

TEST_F(QXPreferencesTest, ValuesSurviveARestartWithTheirKinds) {
  {
    QXPreferences prefs(dir.path());
    prefs.SetProperty(QStringLiteral("printerSetupString"), QStringLiteral("size=A4"));
    prefs.SetProperty(QStringLiteral("useGrowl"), false);
    prefs.SetProperty(QStringLiteral("PlovarMac_FTPType"), 2);
  }
  QXPreferences again(dir.path());
  EXPECT_EQ(again.GetProperty(QStringLiteral("printerSetupString")), QXValue("size=A4"));
  EXPECT_EQ(again.GetProperty(QStringLiteral("useGrowl")), QXValue(false));
  EXPECT_EQ(again.GetProperty(QStringLiteral("PlovarMac_FTPType")), QXValue(2));
  const QByteArray text = TestFiles::Read(PlistPath());
  EXPECT_TRUE(text.contains("<string>size=A4</string>"));
  EXPECT_TRUE(text.contains("<false/>"));
  EXPECT_TRUE(text.contains("<integer>2</integer>"));
}

TEST_F(QXPreferencesTest, TwoObjectsOnOneFileSeeEachOthersWrites) {
  QXPreferences app(dir.path());
  QXAppPreferences global(dir.path());

  app.SetProperty(QStringLiteral("printerSetupString"), QStringLiteral("first"));
  global.SetProperty(QStringLiteral("useGrowl"), true);
  // The global object's write merged the file first, so the app's key is still there.
  QXPreferences reader(dir.path());
  EXPECT_EQ(reader.GetProperty(QStringLiteral("printerSetupString")), QXValue("first"));
  EXPECT_EQ(reader.GetProperty(QStringLiteral("useGrowl")), QXValue(true));

  global.SetProperty(QStringLiteral("printerSetupString"), QStringLiteral("second"));
  // From memory alone the app object still has the value it last loaded...
  EXPECT_EQ(app.GetProperty(QStringLiteral("printerSetupString")), QXValue("first"));
  // ...and sees the new one after HasProperty reloads.
  EXPECT_TRUE(app.HasProperty(QStringLiteral("printerSetupString")));
  EXPECT_EQ(app.GetProperty(QStringLiteral("printerSetupString")), QXValue("second"));
  EXPECT_EQ(app.GetProperty(QStringLiteral("useGrowl")), QXValue(true));
}

TEST_F(QXPreferencesTest, GarbageFileIsKeptAsideAndReplaced) {
  const QByteArray garbage("this is not a property list <<<");
  dir.write(QXPreferences::FileName(), garbage);
  QXPreferences prefs(dir.path());
  EXPECT_EQ(prefs.myProperties->Count(), 0);
  EXPECT_EQ(TestFiles::Read(PlistPath() + QStringLiteral(".bad")), garbage);
  EXPECT_TRUE(TestFiles::Read(PlistPath()).contains("<plist version=\"1.0\">"));
  // The new file is a good one: a second object reads it without keeping anything aside.
  QFile::remove(PlistPath() + QStringLiteral(".bad"));
  prefs.SetProperty(QStringLiteral("k"), QStringLiteral("v"));
  QXPreferences again(dir.path());
  EXPECT_EQ(again.GetProperty(QStringLiteral("k")), QXValue("v"));
  EXPECT_FALSE(QFile::exists(PlistPath() + QStringLiteral(".bad")));
}

// A property list of exactly `size` bytes holding one long string.
static QByteArray PlistOfSize(qint64 size) {
  const QByteArray head(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>k</key><string>");
  const QByteArray tail("</string>\n</dict>\n</plist>\n");
  return head + QByteArray(size - head.size() - tail.size(), 'x') + tail;
}

TEST_F(QXPreferencesTest, FileAtTheCapIsRead) {
  dir.write(QXPreferences::FileName(), PlistOfSize(QXPreferences::kMaxFileBytes));
  QXPreferences prefs(dir.path());
  EXPECT_GT(prefs.GetProperty(QStringLiteral("k")).ToText().size(), QXPreferences::kMaxFileBytes - 200);
  EXPECT_FALSE(QFile::exists(PlistPath() + QStringLiteral(".bad")));
}

// A property list holding `inside` right after the root's start tag and one entry k.
static QByteArray PlistWith(const QByteArray &inside, const QByteArray &value = "v") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + inside +
         "\n<dict>\n<key>k</key><string>" + value + "</string>\n</dict>\n</plist>\n";
}

// A property list of about `size` bytes whose root has tens of thousands of attributes.
static QByteArray CrowdedPlist(qint64 size) {
  const QByteArray tail = "\n<dict>\n<key>k</key><string>v</string>\n</dict>\n</plist>\n";
  QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"";
  for (int i = 0; text.size() < size - tail.size() - 20; ++i)
    text += " a" + QByteArray::number(i) + "=\"\"";
  return text + ">" + tail;
}

TEST_F(QXPreferencesTest, RefusedDocumentsAreKeptAside) {
  struct Row {
    const char *name;
    QByteArray text;
  } rows[] = {
      {"plist whose first element is not dict",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<array>\n</array>\n</plist>\n"},
      {"truncated document", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"},
      {"empty file", ""},
      // One 4,000-byte entity referred to 100,000 times: refused before anything expands.
      {"entities that expand to gigabytes",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist [<!ENTITY e \"" + QByteArray(4000, 'e') +
           "\">]>\n<plist version=\"1.0\">\n<dict>\n<key>k</key><string>" + QByteArray("&e;").repeated(100000) +
           "</string>\n</dict>\n</plist>\n"},
      // A well-formed list one byte longer than the cap.
      {"longer than the cap", PlistOfSize(QXPreferences::kMaxFileBytes + 1)},
      // Declarations inside or after the root element.
      {"type with a subset inside the root", PlistWith("<!DOCTYPE plist [<!ENTITY e \"x\">]>", "&e;")},
      {"type without a subset inside the root", PlistWith("<!DOCTYPE plist SYSTEM \"plist.dtd\">")},
      {"type with a subset after the root", PlistWith("") + "<!DOCTYPE plist [<!ATTLIST string x CDATA \"y\">]>"},
      {"entity declaration in the content", PlistWith("<!ENTITY e \"x\">", "&e;")},
      {"element declaration in the content", PlistWith("<!ELEMENT string (#PCDATA)>")},
      {"attribute-list declaration in the content", PlistWith("<!ATTLIST string x CDATA \"y\">")},
      {"one attribute too many",
       PlistWith("").replace("<plist version=\"1.0\">", xmldocs::StartTag("plist", QXXmlNode::kMaxAttributes + 1))},
      // Markup behind a lone surrogate, which one reading could take for "?" ending an instruction.
      {"type behind a lone surrogate in UTF-32",
       xmldocs::Encoded(xmldocs::HiddenMarkupDocument(xmldocs::Hidden::TypeBeforeTheRoot, /*plist=*/true),
                        xmldocs::SurrogateEncoding::Utf32)},
      {"crowded tag behind a lone surrogate in UTF-7",
       xmldocs::Encoded(xmldocs::HiddenMarkupDocument(xmldocs::Hidden::CrowdedTag, /*plist=*/true),
                        xmldocs::SurrogateEncoding::Utf7)},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    QFile::remove(PlistPath() + QStringLiteral(".bad"));
    dir.write(QXPreferences::FileName(), row.text);
    QXPreferences prefs(dir.path());
    EXPECT_TRUE(QFile::exists(PlistPath() + QStringLiteral(".bad")));
    EXPECT_EQ(TestFiles::Read(PlistPath() + QStringLiteral(".bad")), row.text);
    EXPECT_TRUE(TestFiles::Read(PlistPath()).contains("<plist version=\"1.0\">"));
  }
}

TEST_F(QXPreferencesTest, MarkupThatDeclaresNothingIsRead) {
  const QByteArray value = "&lt;!ENTITY e \"x\"&gt;<![CDATA[<!DOCTYPE x [<!ENTITY e \"x\">]>]]>";
  dir.write(QXPreferences::FileName(), QByteArray(PlistWith("<!-- <!DOCTYPE plist [ -->", value))
                                           .replace("?>\n", "?>\n<!DOCTYPE plist SYSTEM \"'[plist].dtd\">\n"));
  QXPreferences prefs(dir.path());
  EXPECT_EQ(prefs.GetProperty(QStringLiteral("k")),
            QXValue("<!ENTITY e \"x\"><![CDATA[<!DOCTYPE x [<!ENTITY e \"x\">]>]]>"));
  EXPECT_FALSE(QFile::exists(PlistPath() + QStringLiteral(".bad")));
}

// A preference file in an encoding whose ICU decoder has no standard name starts the
// application with its values; one that ends inside a character is set aside, as in any encoding.
TEST_F(QXPreferencesTest, AFileInAnEncodingWithoutAStandardNameIsRead) {
  const auto declared = [](const char *encoding) {
    return QByteArray("<?xml version=\"1.0\" encoding=\"") + encoding +
           "\"?>\n<plist version=\"1.0\"><dict><key>k</key><string>v</string></dict></plist>\n";
  };
  for (const char *encoding : {"TIS-620", "windows-874", "cp949", "EUC-TW", "ibm-1252"}) {
    SCOPED_TRACE(encoding);
    dir.write(QXPreferences::FileName(), declared(encoding));
    QXPreferences prefs(dir.path());
    EXPECT_EQ(prefs.GetProperty(QStringLiteral("k")), QXValue("v"));
    EXPECT_FALSE(QFile::exists(PlistPath() + QStringLiteral(".bad")));
  }
  const QByteArray cut = declared("cp949") + "\xB0";
  dir.write(QXPreferences::FileName(), cut);
  QXPreferences prefs(dir.path());
  EXPECT_EQ(prefs.myProperties->Count(), 0);
  EXPECT_EQ(TestFiles::Read(PlistPath() + QStringLiteral(".bad")), cut);
}

// Attributes up to the bound on every element of a file at the cap are read; how long that takes
// is measured in bench_xml_read.
TEST_F(QXPreferencesTest, FileAtTheCapWithAttributesOnEveryElementIsRead) {
  QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
  int entries = 0;
  for (; text.size() < QXPreferences::kMaxFileBytes - 1000; ++entries)
    text += "<key>" + QByteArray::number(entries) + "</key>" + xmldocs::StartTag("string", QXXmlNode::kMaxAttributes) +
            "v</string>\n";
  text += "</dict>\n</plist>\n";
  dir.write(QXPreferences::FileName(), text);
  QXPreferences prefs(dir.path());
  EXPECT_EQ(prefs.myProperties->Count(), entries);
  EXPECT_EQ(prefs.GetProperty(QString::number(entries - 1)), QXValue("v"));
  EXPECT_FALSE(QFile::exists(PlistPath() + QStringLiteral(".bad")));
}

// Ways for a preference file to make the XML reader expand one entity of 4,000 characters (ten
// of 400) into gigabytes, its document type declaration just inside the root element: referred
// to over and over in the content, in an attribute default, or declared over and over through a
// parameter entity.
static std::vector<QByteArray> ExpandingPreferenceFiles(qint64 size) {
  const QByteArray entities =
      "<!ENTITY d \"" + QByteArray(400, 'd') + "\"><!ENTITY e \"" + QByteArray("&d;").repeated(10) + "\">";
  const qsizetype count = size / 3;
  return {
      PlistWith("<!DOCTYPE plist [" + entities + "]>", QByteArray("&e;").repeated(count)),
      PlistWith("<!DOCTYPE plist [" + entities + "<!ATTLIST string x CDATA \"" + QByteArray("&e;").repeated(count) +
                "\">]>"),
      PlistWith("<!DOCTYPE plist [<!ENTITY % p \"<!ENTITY e '" + QByteArray(4000, 'e') + "'>\">" +
                    QByteArray("%p;").repeated(count) + "]>",
                "&e;"),
  };
}

// Run in a child process: 1 GiB of address space beyond what it holds now. Each file is set
// aside and the store starts empty, with no report or message. The exit code is the number of
// faults, each told on stderr.
static int StartWithHostileFilesInLittleMemory(const std::vector<QByteArray> &files) {
  LimitAddressSpace(rlim_t(1) << 30);
  int faults = 0;
  QXProblemReport::SetHandler([&faults](const QString &reason, const QString &, const QString &location) {
    std::fprintf(stderr, "report %s: %s\n", qPrintable(location), qPrintable(reason));
    ++faults;
  });
  QXMessageBox::SetHandler([&faults](const QXMessageBox::Request &request) {
    std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
    ++faults;
    return 0;
  });
  QElapsedTimer clock;
  clock.start();
  for (size_t i = 0; i < files.size(); ++i) {
    TempDir dir;
    const QString path = dir.write(QXPreferences::FileName(), files[i]);
    QXPreferences prefs(dir.path());
    if (prefs.myProperties->Count() != 0 || TestFiles::Read(path + QStringLiteral(".bad")) != files[i]) {
      std::fprintf(stderr, "file %zu not set aside\n", i);
      ++faults;
    }
  }
  // Reading the files whole takes milliseconds; expanding them or comparing their attributes
  // pairwise took seconds to minutes.
  if (clock.elapsed() > 10000) {
    std::fprintf(stderr, "took %lld ms\n", static_cast<long long>(clock.elapsed()));
    ++faults;
  }
  return faults;
}

TEST(QXPreferencesDeathTest, HostileFilesAreSetAsideQuicklyAndInLittleMemory) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::vector<QByteArray> files = ExpandingPreferenceFiles(1024 * 1024);
  // Tens of thousands of attributes on the root, up to just under the cap.
  files.push_back(CrowdedPlist(1024 * 1024));
  files.push_back(CrowdedPlist(QXPreferences::kMaxFileBytes - 100));
  for (const QByteArray &file : files)
    ASSERT_LE(file.size(), QXPreferences::kMaxFileBytes);
  EXPECT_EXIT(std::exit(StartWithHostileFilesInLittleMemory(files)), testing::ExitedWithCode(0), "");
}

TEST_F(QXPreferencesTest, FileSpoiledWhileRunningIsKeptAsideOnTheNextWrite) {
  QXPreferences prefs(dir.path());
  prefs.SetProperty(QStringLiteral("a"), QStringLiteral("1"));
  dir.write(QXPreferences::FileName(), QByteArray("garbage"));
  prefs.SetProperty(QStringLiteral("b"), QStringLiteral("2"));
  EXPECT_EQ(TestFiles::Read(PlistPath() + QStringLiteral(".bad")), QByteArray("garbage"));
  QXPreferences again(dir.path());
  EXPECT_EQ(again.GetProperty(QStringLiteral("a")), QXValue("1"));
  EXPECT_EQ(again.GetProperty(QStringLiteral("b")), QXValue("2"));
}

// A save writes only a file the next start reads: one beyond the cap is told once, the file
// stays as it was, and the next start neither loses it nor sets it aside.
TEST_F(QXPreferencesTest, ASaveBeyondTheCapIsToldAndTheFileStays) {
  {
    QXPreferences prefs(dir.path());
    prefs.SetProperty(QStringLiteral("a"), QStringLiteral("1"));
    const QByteArray saved = TestFiles::Read(PlistPath());
    prefs.SetProperty(QStringLiteral("big"), QString(QXPreferences::kMaxFileBytes, QLatin1Char('x')));
    prefs.SetProperty(QStringLiteral("b"), QStringLiteral("2"));
    EXPECT_EQ(messages, QStringList(QStringLiteral("Sorry, 'Save Preferences' error")));
    EXPECT_EQ(TestFiles::Read(PlistPath()), saved);
  }
  messages.clear();
  QXPreferences again(dir.path());
  EXPECT_EQ(again.GetProperty(QStringLiteral("a")), QXValue("1"));
  EXPECT_FALSE(again.HasProperty(QStringLiteral("big")));
  EXPECT_FALSE(QFile::exists(PlistPath() + QStringLiteral(".bad")));
}

TEST_F(QXPreferencesTest, MissingFolderIsCreated) {
  const QString folder = dir.file(QStringLiteral("config/deeper"));
  QXPreferences prefs(folder);
  EXPECT_TRUE(QFile::exists(folder + QLatin1Char('/') + QXPreferences::FileName()));
}

TEST_F(QXPreferencesTest, FolderThatCannotBeMadeIsReportedAndMemoryStays) {
  const QString notAFolder = dir.write(QStringLiteral("plain-file"), QByteArray("x"));
  {
    QXPreferences prefs(notAFolder + QStringLiteral("/config"));
    prefs.SetProperty(QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(prefs.GetProperty(QStringLiteral("k")), QXValue("v"));
  }
  ASSERT_FALSE(messages.isEmpty());
  for (const QString &m : messages)
    EXPECT_EQ(m, QStringLiteral("Sorry, failed to create a preference file"));
  messages.clear();
}

TEST_F(QXPreferencesTest, ColoursAreRedGreenBlueTexts) {
  QXPreferences prefs(dir.path());
  EXPECT_EQ(prefs.GetColorProperty(QStringLiteral("absent")), (QXColor{0xFFFFFF}));
  prefs.SetColorProperty(QStringLiteral("c"), QXColor{0x0080FF});
  EXPECT_EQ(prefs.GetProperty(QStringLiteral("c")), QXValue("0-128-255"));
  EXPECT_EQ(prefs.GetColorProperty(QStringLiteral("c")), (QXColor{0x0080FF}));
  prefs.SetProperty(QStringLiteral("odd"), QStringLiteral("12-x-7"));
  EXPECT_EQ(prefs.GetColorProperty(QStringLiteral("odd")), (QXColor{0x0C0007}));
}

TEST_F(QXPreferencesTest, DefaultsDoNotOverwrite) {
  QXPreferences prefs(dir.path());
  prefs.SetDefaultProperty(QStringLiteral("k"), QStringLiteral("first"));
  prefs.SetDefaultProperty(QStringLiteral("k"), QStringLiteral("second"));
  EXPECT_EQ(prefs.GetProperty(QStringLiteral("k")), QXValue("first"));
}

} // namespace
