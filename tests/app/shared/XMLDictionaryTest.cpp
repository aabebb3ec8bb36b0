/*
 * Tests XMLDictionary's conversion between QXDictionary/QXArray values and two XML dialects:
 * plist, with entries in a dict inside the root, and xmldict, with entries directly under the
 * root. Golden texts fix the writer's exact layout: tab indentation, one element per line, Base64
 * in lines of 45 and doubles with up to fifteen fractional digits. Reader tests fix how keys pair
 * with values, how a loaded document merges into a dictionary that already holds entries, and
 * which documents are refused for declarations, encodings or size bounds; a refused document
 * leaves the target as it was. ReportSpy captures problem reports so tests can check which
 * failures report and which stay quiet.
 */
#include "app/shared/XMLDictionary.h"

#include "app/shared/QXArray.h"
#include "app/shared/QXDictionary.h"
#include "app/shared/QXFileRef.h"
#include "app/shared/QXProblemReport.h"

#include "tests/support/TempDir.h"
#include "tests/support/XmlDocuments.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QStringList>

#include <unistd.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

const char *const kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
// The document type line of the plist dialect, placed by PlistDoc right after the declaration.
const char *const kPlistType = "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
                               "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";
// The document type line of the xmldict dialect, used by XmldictDoc.
const char *const kXmldictType = "<!DOCTYPE xmldict PUBLIC \"-//Tildesoft//DTD XMLDICT 1.1//EN\" "
                                 "\"http://www.tildesoft.com/DTDs/XMLDictionary-1.1.dtd\">\n";

// Reads the literal as UTF-8, so escaped non-ASCII bytes in the tables become characters.
QString Text(const char *utf8) {
  return QString::fromUtf8(utf8);
}

// Wraps entries, already indented one tab, in the full plist text. With no entries it gives six
// lines: the declaration, the type, the plist and dict start tags, and the two end tags.
QString PlistDoc(const char *entries) {
  return Text(kDeclaration) + Text(kPlistType) + Text("<plist version=\"1.0\">\n<dict>\n") + Text(entries) +
         Text("</dict>\n</plist>\n");
}

// The xmldict version of PlistDoc; with no entries it gives four lines, since there is no dict
// wrapper.
QString XmldictDoc(const char *entries) {
  return Text(kDeclaration) + Text(kXmldictType) + Text("<xmldict version=\"1.1\">\n") + Text(entries) +
         Text("</xmldict>\n");
}

// Records every problem report while alive.
struct ReportSpy {
  struct Report {
    QString reason, explanation, location;
  };
  std::vector<Report> reports;
  // The handler captures this, so it has to be removed in the destructor before the vector it
  // appends to goes away.
  ReportSpy() {
    QXProblemReport::SetHandler([this](const QString &r, const QString &e, const QString &l) {
      reports.push_back({r, e, l});
    });
  }
  ~ReportSpy() { QXProblemReport::SetHandler(nullptr); }
};

// One value of each common kind, inserted in the same order as kWorkedEntries, so the golden text
// also checks that keys are written in insertion order.
QXDictionaryRef WorkedExample() {
  auto inner = QXDictionary::Create();
  inner->SetValue("on", true);
  auto list = QXArray::Create();
  list->Append(1);
  list->Append("b");
  auto d = QXDictionary::Create();
  d->SetValue("count", 42);
  d->SetValue("title", "Sales");
  d->SetValue("ratio", 2.5);
  d->SetValue("inner", inner);
  d->SetValue("list", list);
  d->SetValue("enabled", false);
  return d;
}

const char *const kWorkedEntries = "\t<key>count</key>\n"
                                   "\t<integer>42</integer>\n"
                                   "\t<key>title</key>\n"
                                   "\t<string>Sales</string>\n"
                                   "\t<key>ratio</key>\n"
                                   "\t<real>2.5</real>\n"
                                   "\t<key>inner</key>\n"
                                   "\t<dict>\n"
                                   "\t\t<key>on</key>\n"
                                   "\t\t<true/>\n"
                                   "\t</dict>\n"
                                   "\t<key>list</key>\n"
                                   "\t<array>\n"
                                   "\t\t<integer>1</integer>\n"
                                   "\t\t<string>b</string>\n"
                                   "\t</array>\n"
                                   "\t<key>enabled</key>\n"
                                   "\t<false/>\n";

// Returns the dictionary whether or not the load succeeded; ok reports the result only when a
// pointer is given.
QXDictionaryRef Load(const QString &text, bool *ok = nullptr) {
  auto d = QXDictionary::Create();
  const bool loaded = XMLDictionary::LoadXML(d, text);
  if (ok)
    *ok = loaded;
  return d;
}

} // namespace

// Writer: golden texts

TEST(XMLDictionaryWriter, WorkedExampleInBothDialects) {
  // The entries are the same in both dialects; only the header and the root differ.
  EXPECT_EQ(XMLDictionary::ExportXMLString(WorkedExample(), true), PlistDoc(kWorkedEntries));
  EXPECT_EQ(XMLDictionary::ExportXMLString(WorkedExample(), false), XmldictDoc(kWorkedEntries));
}

TEST(XMLDictionaryWriter, EmptyDictionaries) {
  const QString plist = XMLDictionary::ExportXMLString(QXDictionary::Create(), true);
  EXPECT_EQ(plist, PlistDoc(""));
  // Six newlines, one per line of the empty plist frame.
  EXPECT_EQ(plist.count(QLatin1Char('\n')), 6);
  const QString xmldict = XMLDictionary::ExportXMLString(QXDictionary::Create(), false);
  EXPECT_EQ(xmldict, XmldictDoc(""));
  EXPECT_EQ(xmldict.count(QLatin1Char('\n')), 4);
}

TEST(XMLDictionaryWriter, GoldenEntries) {
  struct Row {
    const char *name;
    std::function<void(QXDictionary &)> fill;
    bool plist;
    const char *entries;
  };
  TempDir dir;
  // A real file, so a file reference made from it has a path to save.
  const QString filePath = dir.write(QStringLiteral("ref.txt"), "x");
  // The expected payload of a file element: the encoded path in Base64.
  const QByteArray filePathBase64 = QFile::encodeName(filePath).toBase64();
  // Bytes i*7 cut to char: varied and repeatable, so the Base64 text is fixed for each length.
  auto bytes = [](int n) {
    auto data = std::make_shared<QByteArray>();
    for (int i = 0; i < n; ++i)
      data->append(char(i * 7));
    return data;
  };
  const std::vector<Row> rows = {
      {"integer keys become key texts",
       [](QXDictionary &d) {
         // Integer keys are written as key texts.
         d.SetValue(1, "a");
         d.SetValue(2, "b");
         d.SetValue(3, "c");
       },
       true,
       "\t<key>1</key>\n\t<string>a</string>\n\t<key>2</key>\n\t<string>b</string>\n\t<key>3</key>\n"
       "\t<string>c</string>\n"},
      {"plist writes colour, file, nothing as false",
       [&](QXDictionary &d) {
         // The plist dialect has no element for a colour, a file or nothing, so each is written as
         // false.
         d.SetValue("c", QXColor{0xFF0000});
         d.SetValue("f", QXFileRef::Create(filePath));
         d.SetValue("n", QXValue());
       },
       true, "\t<key>c</key>\n\t<false/>\n\t<key>f</key>\n\t<false/>\n\t<key>n</key>\n\t<false/>\n"},
      {"xmldict writes colour and nothing",
       [](QXDictionary &d) {
         d.SetValue("c", QXColor{0xFF0000});
         // Colours are written as hex without zero padding: 0xFF0000 gives #FF0000, but 0x0000FF
         // gives #FF.
         d.SetValue("blue", QXColor{0x0000FF});
         d.SetValue("n", QXValue());
       },
       false,
       "\t<key>c</key>\n\t<color>#FF0000</color>\n\t<key>blue</key>\n\t<color>#FF</color>\n\t<key>n</key>\n"
       "\t<null/>\n"},
      {"doubles",
       [](QXDictionary &d) {
         // 1/3 and 2/3 are cut to fifteen fractional digits, 7.0 keeps its ".0", and 1e20 is
         // written in full with ".0".
         d.SetValue("a", 0.1);
         d.SetValue("b", 1.0 / 3.0);
         d.SetValue("c", 7.0);
         d.SetValue("d", -2.5);
         d.SetValue("e", 512.75);
         d.SetValue("f", 2.0 / 3.0);
         d.SetValue("g", 1e20);
       },
       true,
       "\t<key>a</key>\n\t<real>0.1</real>\n\t<key>b</key>\n\t<real>0.333333333333333</real>\n"
       "\t<key>c</key>\n\t<real>7.0</real>\n\t<key>d</key>\n\t<real>-2.5</real>\n\t<key>e</key>\n"
       "\t<real>512.75</real>\n\t<key>f</key>\n\t<real>0.666666666666667</real>\n\t<key>g</key>\n"
       "\t<real>100000000000000000000.0</real>\n"},
      {"escaped and UTF-8 text",
       [](QXDictionary &d) { d.SetValue("a<b", QString::fromUtf8("x & y < z > w \"q\" caf\xC3\xA9\nnext")); }, true,
       "\t<key>a&lt;b</key>\n\t<string>x &amp; y &lt; z &gt; w \"q\" caf\xC3\xA9\nnext</string>\n"},
      {"33 bytes: one Base64 line of 44", [&](QXDictionary &d) { d.SetValue("raw", bytes(33)); }, true, nullptr},
      {"empty containers and data",
       [](QXDictionary &d) {
         d.SetValue("d", QXDictionary::Create());
         d.SetValue("a", QXArray::Create());
         // Empty data still gets separate start and end lines, like the empty dict and array.
         d.SetValue("z", std::make_shared<QByteArray>());
       },
       false,
       "\t<key>d</key>\n\t<dict>\n\t</dict>\n\t<key>a</key>\n\t<array>\n\t</array>\n\t<key>z</key>\n"
       "\t<data>\n\t</data>\n"},
      {"a date in UTC",
       [](QXDictionary &d) { d.SetValue("when", QDateTime(QDate(2026, 12, 12), QTime(18, 0), Qt::UTC)); }, true,
       "\t<key>when</key>\n\t<date>2026-12-12T18:00:00Z</date>\n"},
      {"carriage return as a reference", [](QXDictionary &d) { d.SetValue("cr", "a\r\nb"); }, false,
       "\t<key>cr</key>\n\t<string>a&#13;\nb</string>\n"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    // A row without entries, the 33-byte one, is checked by the Base64 loop below.
    if (!row.entries)
      continue;
    auto d = QXDictionary::Create();
    row.fill(*d);
    EXPECT_EQ(XMLDictionary::ExportXMLString(d, row.plist),
              row.plist ? PlistDoc(row.entries) : XmldictDoc(row.entries));
  }

  // Base64 lines: 33 bytes -> one line of 44; 34 -> 45 + 3; 60 -> 45 + 35 (five lines with key)
  for (int n : {33, 34, 60}) {
    SCOPED_TRACE(n);
    auto d = QXDictionary::Create();
    auto data = bytes(n);
    d->SetValue("raw", data);
    const QString b64 = QString::fromLatin1(data->toBase64());
    QString expected = QStringLiteral("\t<key>raw</key>\n\t<data>\n");
    // Each chunk of up to 45 characters sits on its own line, at the data tag's indentation.
    for (qsizetype at = 0; at < b64.size(); at += 45)
      expected += QLatin1Char('\t') + b64.mid(at, 45) + QLatin1Char('\n');
    expected += QStringLiteral("\t</data>\n");
    EXPECT_EQ(XMLDictionary::ExportXMLString(d, true), PlistDoc(expected.toUtf8().constData()));
    const QStringList lines = expected.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // lines[2] is the first Base64 line, after the key and the data start tag; minus one for its
    // tab, it holds 45 characters or all of a shorter text.
    EXPECT_EQ(lines[2].size() - 1, std::min<qsizetype>(b64.size(), 45));
    // Key, data start, Base64 lines and data end: for 33 bytes that is 1 + 1 + 1 + 1 = 4.
    EXPECT_EQ(lines.size(), n == 33 ? 4 : 5);
  }

  // A file reference in xmldict: its saved data (the UTF-8 path) in Base64, at the tag's indentation.
  auto d = QXDictionary::Create();
  auto inner = QXDictionary::Create();
  inner->SetValue("f", QXFileRef::Create(filePath));
  d->SetValue("in", inner);
  // Inside the nested dict, every line gets a second tab, the file's Base64 lines included.
  QString expected = QStringLiteral("\t<key>in</key>\n\t<dict>\n\t\t<key>f</key>\n\t\t<file>\n");
  for (qsizetype at = 0; at < filePathBase64.size(); at += 45)
    expected += QStringLiteral("\t\t") + QString::fromLatin1(filePathBase64.mid(at, 45)) + QLatin1Char('\n');
  expected += QStringLiteral("\t\t</file>\n\t</dict>\n");
  EXPECT_EQ(XMLDictionary::ExportXMLString(d, false), XmldictDoc(expected.toUtf8().constData()));
}

// The shared dict is written in full only where it first appears; its second reference and the
// dictionary's reference to itself come out as empty dicts, so a cycle cannot make the writer
// loop.
TEST(XMLDictionaryWriter, SharedAndSelfContainingDictionariesAreWrittenOnce) {
  auto shared = QXDictionary::Create();
  shared->SetValue("x", 1);
  auto d = QXDictionary::Create();
  d->SetValue("first", shared);
  d->SetValue("second", shared);
  d->SetValue("self", d);
  EXPECT_EQ(XMLDictionary::ExportXMLString(d, true),
            PlistDoc("\t<key>first</key>\n\t<dict>\n\t\t<key>x</key>\n\t\t<integer>1</integer>\n\t</dict>\n"
                     "\t<key>second</key>\n\t<dict>\n\t</dict>\n\t<key>self</key>\n\t<dict>\n\t</dict>\n"));
  d->Clear(); // break the cycle
}

// A value whose key is nothing is written with no key element. Array items have no keys, so a null
// and a colour there come out as bare elements.
TEST(XMLDictionaryWriter, CollectionItemsOnlyAndNothingKeys) {
  auto list = QXArray::Create();
  list->Append(QXValue());
  list->Append(QXColor{0x10});
  auto d = QXDictionary::Create();
  d->SetValue(QXValue(), "keyless");
  d->SetValue("l", list);
  EXPECT_EQ(XMLDictionary::ExportXMLString(d, false),
            XmldictDoc("\t<string>keyless</string>\n\t<key>l</key>\n\t<array>\n\t\t<null/>\n\t\t<color>#10</color>\n"
                       "\t</array>\n"));
}

TEST(XMLDictionaryWriter, StorageAccess) {
  auto list = QXArray::Create();
  list->Append("one");
  list->Append("two");
  auto d = QXDictionary::Create();
  d->SetValue("k", 5);
  // Only a dictionary or an array has storage; any other value counts 0.
  EXPECT_EQ(XMLDictionary::StorageCount(QXValue(d)), 1);
  EXPECT_EQ(XMLDictionary::StorageCount(QXValue(list)), 2);
  EXPECT_EQ(XMLDictionary::StorageCount(QXValue(3)), 0);
  EXPECT_EQ(XMLDictionary::StorageKey(QXValue(d), 0), QXValue("k"));
  EXPECT_TRUE(XMLDictionary::StorageKey(QXValue(list), 0).IsNothing());
  EXPECT_EQ(XMLDictionary::StorageValue(QXValue(d), 0), QXValue(5));
  // StorageValue counts from zero, so index 1 is "two", while QXArray::Item counts from one. An
  // index past the end, or a value that is no container, gives nothing.
  EXPECT_EQ(XMLDictionary::StorageValue(QXValue(list), 1), QXValue("two"));
  EXPECT_TRUE(XMLDictionary::StorageValue(QXValue(list), 2).IsNothing());
  EXPECT_TRUE(XMLDictionary::StorageValue(QXValue("x"), 0).IsNothing());
}

TEST(XMLDictionaryWriter, ControlCharactersAreLeftOutSoTheFileReadsBack) {
  auto d = QXDictionary::Create();
  // The literal is split because a C++ hex escape takes every hex digit that follows: "\x01b"
  // would be a single escape, not U+0001 followed by 'b'.
  d->SetValue("t", QString::fromUtf8("a\x01"
                                     "b\x1F"
                                     "c"));
  const QString text = XMLDictionary::ExportXMLString(d, true);
  // U+0001 and U+001F are dropped on writing, which lets the reader accept the text again.
  EXPECT_TRUE(text.contains(QStringLiteral("<string>abc</string>")));
  auto back = QXDictionary::Create();
  ASSERT_TRUE(XMLDictionary::LoadXML(back, text));
  EXPECT_EQ(back->Value("t"), QXValue("abc"));
}

TEST(XMLDictionaryWriter, NestingBeyondTheReadersBoundFailsWithAReport) {
  auto build = [](int levels) {
    auto top = QXDictionary::Create();
    auto current = top;
    for (int i = 0; i < levels; ++i) {
      auto next = QXDictionary::Create();
      current->SetValue("n", next);
      current = next;
    }
    current->SetValue("leaf", 1);
    return top;
  };
  ReportSpy spy;
  // plist + dict + (levels dict elements) + the leaf integer: 2 + levels + 1 elements deep.
  const int deepest = QXXmlNode::kMaxDepth - 3;
  const QString ok = XMLDictionary::ExportXMLString(build(deepest), true);
  ASSERT_FALSE(ok.isEmpty());
  EXPECT_TRUE(spy.reports.empty());
  auto back = QXDictionary::Create();
  EXPECT_TRUE(XMLDictionary::LoadXML(back, ok));

  // One level more, and export gives nullptr with exactly one problem report, rather than a text
  // the reader would refuse.
  EXPECT_EQ(XMLDictionary::ExportXML(build(deepest + 1), true), nullptr);
  ASSERT_EQ(spy.reports.size(), 1u);
  EXPECT_EQ(spy.reports[0].explanation, QStringLiteral("Location XD/EXX"));
  EXPECT_EQ(spy.reports[0].location, QStringLiteral("XD/EXX"));

  TempDir dir;
  const QString path = dir.write(QStringLiteral("p.plist"), "old");
  // A failed save leaves the existing file exactly as it was.
  EXPECT_FALSE(XMLDictionary::SaveXML(build(deepest + 1), QXFileRef(path), true));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("old"));
}

TEST(XMLDictionaryWriter, SaveXMLWritesTheTextAndReplacesTheFile) {
  TempDir dir;
  // The old contents are longer than the new text, so any old bytes left after the new end would
  // show up.
  const QString path = dir.write(QStringLiteral("prefs.plist"), "old contents that are longer than the new ones..."
                                                                "..................................................."
                                                                "..................................................."
                                                                "..................................................."
                                                                "...................................................");
  ASSERT_TRUE(XMLDictionary::SaveXML(WorkedExample(), QXFileRef(path), true));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), PlistDoc(kWorkedEntries).toUtf8());
  // Only the target file is left in the folder after saving.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("prefs.plist")});
}

TEST(XMLDictionaryWriter, SaveXMLWhereNoFileCanBeMadeFailsQuietly) {
  TempDir dir;
  const QString notAFolder = dir.write(QStringLiteral("plain.txt"), "plain");
  ReportSpy spy;
  // A path through a regular file and a path that is itself a folder both fail, and neither sends
  // a report.
  EXPECT_FALSE(XMLDictionary::SaveXML(WorkedExample(), QXFileRef(notAFolder + QStringLiteral("/prefs.plist")), true));
  EXPECT_FALSE(XMLDictionary::SaveXML(WorkedExample(), QXFileRef(dir.path()), true)) << "a folder is no file";
  EXPECT_TRUE(spy.reports.empty());
  EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}

TEST(XMLDictionaryWriter, SaveXMLInAnUnwritableFolderFailsQuietly) {
  TempDir dir;
  const QString folder = dir.path() + QStringLiteral("/locked");
  QDir().mkpath(folder);
  const QString path = dir.write(QStringLiteral("locked/prefs.plist"), "old");
  // Read and search only: files in the folder can be read but not replaced or created.
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
  // Skips only when the folder still reads as writable and the process runs as root, since root is
  // not held back by these permissions.
  if (QFileInfo(folder).isWritable() && ::geteuid() == 0)
    GTEST_SKIP() << "running as root: permissions are not enforced";
  ReportSpy spy;
  EXPECT_FALSE(XMLDictionary::SaveXML(WorkedExample(), QXFileRef(path), true));
  EXPECT_FALSE(XMLDictionary::SaveXML(WorkedExample(), QXFileRef(folder + QStringLiteral("/new.plist")), true));
  EXPECT_TRUE(spy.reports.empty());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("old"));
  // Gives back write permission so the folder can be emptied once the test ends.
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Round trip

TEST(XMLDictionaryRoundTrip, EveryValueKind) {
  TempDir dir;
  const QString filePath = dir.write(QStringLiteral("ref.txt"), "x");
  auto data = std::make_shared<QByteArray>(QByteArray::fromHex("00ff10203040"));
  auto inner = QXDictionary::Create();
  inner->SetValue("x", 1);
  auto list = QXArray::Create();
  list->Append("a");
  list->Append(2);
  // Milliseconds must survive the round trip.
  const QDateTime date(QDate(2026, 12, 12), QTime(18, 0, 0, 250), Qt::UTC);
  // A time without a time zone must come back unchanged.
  const QDateTime local(QDate(2005, 12, 31), QTime(23, 59, 58));
  struct Row {
    const char *name;
    QXValue value;
    // The plist dialect reads nothing and colours back as false, since it writes them that way.
    QXValue plistBack;   // what the property-list dialect reads back
    QXValue xmldictBack; // what xmldict reads back
  };
  const std::vector<Row> rows = {
      {"nothing", QXValue(), false, QXValue()},
      {"integer", -2147483647 - 1, -2147483647 - 1, -2147483647 - 1},
      {"double", 512.75, 512.75, 512.75},
      {"negative double", -0.5, -0.5, -0.5},
      {"date with ms", date, date, date},
      {"local date", local, local, local},
      {"text", QString::fromUtf8("  caf\xC3\xA9 <&>\n\ttab  "), QString::fromUtf8("  caf\xC3\xA9 <&>\n\ttab  "),
       QString::fromUtf8("  caf\xC3\xA9 <&>\n\ttab  ")},
      {"empty text", QString(), QString(), QString()},
      {"carriage returns", QStringLiteral("a\r\nb\rc"), QStringLiteral("a\r\nb\rc"), QStringLiteral("a\r\nb\rc")},
      {"true", true, true, true},
      {"false", false, false, false},
      {"colour", QXColor{0x00A0FF}, false, QXColor{0x00A0FF}},
      {"black", QXColor{0}, false, QXColor{0}},
  };
  // Every value goes through both dialects, and each is read back with one LoadXML.
  for (bool plist : {true, false}) {
    auto d = QXDictionary::Create();
    for (const Row &row : rows)
      d->SetValue(row.name, row.value);
    // An integer key: it comes back as the text "7", and the integer key is no longer present.
    d->SetValue(7, "seven");
    d->SetValue("data", data);
    d->SetValue("inner", inner);
    d->SetValue("list", list);
    d->SetValue("file", QXFileRef::Create(filePath));
    auto back = QXDictionary::Create();
    ASSERT_TRUE(XMLDictionary::LoadXML(back, XMLDictionary::ExportXMLString(d, plist)));
    // Equal counts show that no entry is dropped or doubled.
    ASSERT_EQ(back->Count(), d->Count());
    for (const Row &row : rows) {
      SCOPED_TRACE(std::string(row.name) + (plist ? " plist" : " xmldict"));
      EXPECT_EQ(back->Value(row.name), plist ? row.plistBack : row.xmldictBack);
    }
    EXPECT_EQ(back->Value("7"), QXValue("seven")) << "keys come back as texts";
    EXPECT_FALSE(back->HasKey(7));
    ASSERT_TRUE(back->Value("data").IsData());
    EXPECT_EQ(*back->Value("data").Data(), *data);
    ASSERT_TRUE(back->Value("inner").IsDictionary());
    EXPECT_EQ(back->Value("inner").Dictionary()->Value("x"), QXValue(1));
    ASSERT_TRUE(back->Value("list").IsArray());
    // QXArray::Item counts from one, so item 1 is the first appended value.
    EXPECT_EQ(back->Value("list").Array()->Item(1), QXValue("a"));
    EXPECT_EQ(back->Value("list").Array()->Item(2), QXValue(2));
    // Only xmldict keeps a file reference; it comes back holding the absolute path.
    if (plist) {
      EXPECT_EQ(back->Value("file"), QXValue(false));
    } else {
      ASSERT_TRUE(back->Value("file").IsFileRef());
      EXPECT_EQ(back->Value("file").FileRef()->Path(), QFileInfo(filePath).absoluteFilePath());
    }
    // Key order survives.
    for (int i = 0; i < d->Count(); ++i)
      EXPECT_EQ(back->Key(i).ToText(), d->Key(i).ToText());
  }
}

TEST(XMLDictionaryRoundTrip, DoublesKeepAtMostFifteenFractionalDigits) {
  const struct {
    double value, back;
  } rows[] = {{0.1 + 0.2, 0.3}, {1.0 / 3.0, 0.333333333333333}, {-1e-20, -0.0}, {123456789.125, 123456789.125}};
  for (const auto &row : rows) {
    SCOPED_TRACE(row.value);
    auto d = QXDictionary::Create();
    d->SetValue("r", row.value);
    auto back = QXDictionary::Create();
    ASSERT_TRUE(XMLDictionary::LoadXML(back, XMLDictionary::ExportXMLString(d, true)));
    EXPECT_EQ(back->Value("r").ToDouble(), row.back);
  }
}

// Saves to a file, reads it back, and writes it again: the text must match the golden text.
TEST(XMLDictionaryRoundTrip, SaveAndLoadAFile) {
  TempDir dir;
  const QString path = dir.file(QStringLiteral("project.plist"));
  ASSERT_TRUE(XMLDictionary::SaveXML(WorkedExample(), QXFileRef(path), true));
  auto back = QXDictionary::Create();
  ASSERT_TRUE(XMLDictionary::LoadXML(back, QXFileRef(path)));
  EXPECT_EQ(back->Value("count"), QXValue(42));
  EXPECT_EQ(XMLDictionary::ExportXMLString(back, true), PlistDoc(kWorkedEntries));
}

// Reader

TEST(XMLDictionaryReader, MergesIntoWhatTheDictionaryHolds) {
  // Loading merges into these entries instead of replacing the dictionary.
  auto prefs = QXDictionary::Create();
  auto window = QXDictionary::Create();
  window->SetValue("left", 10);
  window->SetValue("top", 20);
  auto list = QXArray::Create();
  list->Append("old");
  prefs->SetValue("keep", "kept");
  prefs->SetValue("replace", 1);
  prefs->SetValue("window", window);
  prefs->SetValue("list", list);
  ASSERT_TRUE(XMLDictionary::LoadXML(
      prefs, PlistDoc("\t<key>replace</key>\n\t<integer>2</integer>\n"
                      "\t<key>window</key>\n\t<dict>\n\t\t<key>top</key>\n\t\t<integer>30</integer>\n"
                      "\t\t<key>width</key>\n\t\t<integer>40</integer>\n\t</dict>\n"
                      "\t<key>list</key>\n\t<array>\n\t\t<string>new</string>\n\t</array>\n")));
  EXPECT_EQ(prefs->Value("keep"), QXValue("kept"));
  EXPECT_EQ(prefs->Value("replace"), QXValue(2));
  // A dict under a key that already holds a dictionary is merged into that same object: left is
  // kept, top is replaced and width is added.
  EXPECT_EQ(prefs->Value("window").Dictionary(), window) << "the stored dictionary is merged, not replaced";
  EXPECT_EQ(window->Value("left"), QXValue(10));
  EXPECT_EQ(window->Value("top"), QXValue(30));
  EXPECT_EQ(window->Value("width"), QXValue(40));
  ASSERT_TRUE(prefs->Value("list").IsArray());
  // An array under an existing key is replaced by a new one, and the old list is left with its one
  // item.
  EXPECT_NE(prefs->Value("list").Array(), list) << "collections are replaced";
  EXPECT_EQ(prefs->Value("list").Array()->Count(), 1);
  EXPECT_EQ(list->Count(), 1);
}

TEST(XMLDictionaryReader, PairingRules) {
  struct Row {
    const char *name;
    const char *entries;  // inside <xmldict>
    const char *expected; // the result written back as xmldict entries
  };
  // In the number row, "-.5" reads as -0.5, "12abc" as 12, "abc" as 0 and "3.9" as 3; 99999999999
  // is held at 2147483647, and "ff" reads as the colour #FF.
  const Row rows[] = {
      {"two dicts under one key merge",
       "<key>d</key><dict><key>a</key><integer>1</integer></dict>"
       "<key>d</key><dict><key>b</key><integer>2</integer></dict>",
       "\t<key>d</key>\n\t<dict>\n\t\t<key>a</key>\n\t\t<integer>1</integer>\n\t\t<key>b</key>\n\t\t<integer>2</"
       "integer>\n"
       "\t</dict>\n"},
      {"two arrays under one key: the second stays",
       "<key>a</key><array><integer>1</integer></array><key>a</key><array><integer>2</integer></array>",
       "\t<key>a</key>\n\t<array>\n\t\t<integer>2</integer>\n\t</array>\n"},
      {"key followed by key drops both and the next value",
       "<key>a</key><key>b</key><integer>1</integer><key>c</key><integer>3</integer>",
       "\t<key>c</key>\n\t<integer>3</integer>\n"},
      {"value without key in a dict is dropped", "<integer>1</integer><key>c</key><integer>3</integer>",
       "\t<key>c</key>\n\t<integer>3</integer>\n"},
      {"value without key in an array is appended; keys in an array are ignored",
       "<key>a</key><array><integer>1</integer><key>x</key><integer>2</integer></array>",
       "\t<key>a</key>\n\t<array>\n\t\t<integer>1</integer>\n\t\t<integer>2</integer>\n\t</array>\n"},
      {"unknown element drops its pending key", "<key>a</key><foo>1</foo><key>b</key><integer>2</integer>",
       "\t<key>b</key>\n\t<integer>2</integer>\n"},
      {"unknown element without a key pending is passed over", "<foo/><key>b</key><integer>2</integer>",
       "\t<key>b</key>\n\t<integer>2</integer>\n"},
      {"comments and text between elements are passed over", "<!-- c --><key>a</key>\n  <!-- c --><integer>1</integer>",
       "\t<key>a</key>\n\t<integer>1</integer>\n"},
      {"empty key element is the empty key", "<key/><integer>1</integer>", "\t<key></key>\n\t<integer>1</integer>\n"},
      {"nothing, numbers and colour",
       "<key>n</key><null/><key>i</key><integer>-7</integer><key>r</key><real>-.5</real><key>r2</key><real>-0.5</real>"
       "<key>c</key><color>#FF0000</color><key>x</key><integer>12abc</integer><key>y</key><integer>abc</integer>"
       "<key>f</key><integer>3.9</integer><key>big</key><integer>99999999999</integer><key>cl</key><color>ff</color>",
       "\t<key>n</key>\n\t<null/>\n\t<key>i</key>\n\t<integer>-7</integer>\n\t<key>r</key>\n\t<real>-0.5</real>\n"
       "\t<key>r2</key>\n\t<real>-0.5</real>\n\t<key>c</key>\n\t<color>#FF0000</color>\n\t<key>x</key>\n"
       "\t<integer>12</integer>\n\t<key>y</key>\n\t<integer>0</integer>\n\t<key>f</key>\n\t<integer>3</integer>\n"
       "\t<key>big</key>\n\t<integer>2147483647</integer>\n\t<key>cl</key>\n\t<color>#FF</color>\n"},
      {"string contents keep blanks, line ends and entities", "<key>s</key><string>  a &amp; &#65;&lt;\n </string>",
       "\t<key>s</key>\n\t<string>  a &amp; A&lt;\n </string>\n"},
      {"data ignores line ends and tabs", "<key>d</key><data>\n\tAAEC\n\tAw==\n\t</data>",
       "\t<key>d</key>\n\t<data>\n\tAAECAw==\n\t</data>\n"},
      {"a file that does not resolve is nothing", "<key>f</key><file>L25vL3N1Y2gvZmlsZQ==</file>",
       "\t<key>f</key>\n\t<null/>\n"},
      {"a date that is not a date is nothing", "<key>d</key><date>yesterday</date>", "\t<key>d</key>\n\t<null/>\n"},
      {"child elements and CDATA give their XML text", "<key>s</key><string>a<b x=\"1\">c</b><![CDATA[<d>]]></string>",
       "\t<key>s</key>\n\t<string>a&lt;b x=\"1\"&gt;c&lt;/b&gt;&lt;![CDATA[&lt;d&gt;]]&gt;</string>\n"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    bool ok = false;
    // The entries go straight under an xmldict root, with no declaration, and the result is
    // written back to compare.
    auto d = Load(Text("<xmldict version=\"1.1\">") + Text(row.entries) + Text("</xmldict>"), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(XMLDictionary::ExportXMLString(d, false), XmldictDoc(row.expected));
  }
}

TEST(XMLDictionaryReader, AcceptsOrRefusesDocuments) {
  struct Row {
    const char *name;
    const char *text;
    bool accepted;
  };
  // Versions: plist 1.0 and 0.9 are accepted and 1.1 refused; xmldict 1.1 and 1.10 are accepted
  // and 1.2 refused, so 1.10 reads as the number 1.1. A missing or non-numeric version is
  // accepted, and a root of another name is read as xmldict.
  const Row rows[] = {
      {"plist", "<plist version=\"1.0\"><dict><key>a</key><true/></dict></plist>", true},
      {"plist whose first element is an array", "<plist version=\"1.0\"><array/><dict/></plist>", false},
      {"plist holding only whitespace", "<plist version=\"1.0\">\n\t \n</plist>", false},
      {"plist with a comment before dict", "<plist version=\"1.0\"><!-- x --> <dict/></plist>", true},
      {"plist with later elements ignored", "<plist version=\"1.0\"><dict/><array/></plist>", true},
      {"plist version 1.1", "<plist version=\"1.1\"><dict/></plist>", false},
      {"plist version 0.9", "<plist version=\"0.9\"><dict/></plist>", true},
      {"xmldict version 1.2", "<xmldict version=\"1.2\"/>", false},
      {"xmldict version 1.10", "<xmldict version=\"1.10\"/>", true},
      {"xmldict version 1.1", "<xmldict version=\"1.1\"/>", true},
      {"no version attribute", "<xmldict><key>a</key><true/></xmldict>", true},
      {"version that is no number", "<plist version=\"x\"><dict/></plist>", true},
      {"root named foo is xmldict", "<foo version=\"1.0\"><key>a</key><true/></foo>", true},
      {"not well-formed", "<plist version=\"1.0\"><dict></plist>", false},
      {"empty text", "", false},
      {"text without root", "<?xml version=\"1.0\"?>", false},
      {"undeclared entity", "<xmldict><key>a</key><string>&nope;</string></xmldict>", false},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    auto d = QXDictionary::Create();
    // A prior entry, so a refused load can be seen to leave the dictionary unchanged.
    d->SetValue("before", 1);
    const bool ok = XMLDictionary::LoadXML(d, Text(row.text));
    EXPECT_EQ(ok, row.accepted);
    if (!ok) {
      EXPECT_EQ(d->Count(), 1) << "a refused document leaves the dictionary unchanged";
    }
    // The same text given as bytes must get the same verdict.
    EXPECT_EQ(XMLDictionary::LoadXML(QXDictionary::Create(), QByteArray(row.text)), row.accepted);
  }
  // The unknown root's entries really are read, as xmldict entries.
  EXPECT_TRUE(Load(Text("<foo version=\"1.0\"><key>a</key><true/></foo>"))->Value("a").ToBoolean());
}

TEST(XMLDictionaryReader, NumbersOutOfRange) {
  // A 1 followed by 400 zeros, past the range of a double; tiny has 400 zeros after the point,
  // below it.
  const QString huge = QStringLiteral("1") + QString(400, QLatin1Char('0'));
  const QString tiny = QStringLiteral("0.") + QString(400, QLatin1Char('0')) + QStringLiteral("1");
  auto d = Load(QStringLiteral("<xmldict><key>h</key><real>-") + huge + QStringLiteral("</real><key>t</key><real>") +
                tiny + QStringLiteral("</real><key>i</key><integer>") + huge + QStringLiteral("</integer></xmldict>"));
  ASSERT_TRUE(d->Value("h").IsDouble());
  // A real too large reads as negative infinity rather than failing, one too small reads as 0.0,
  // and an integer too large is held at 2147483647.
  EXPECT_TRUE(std::isinf(d->Value("h").ToDouble()) && d->Value("h").ToDouble() < 0);
  EXPECT_EQ(d->Value("t"), QXValue(0.0));
  EXPECT_EQ(d->Value("i"), QXValue(2147483647));
}

TEST(XMLDictionaryReader, NestingBound) {
  // The xmldict root plus depth - 1 nested arrays, so the deepest element is depth levels down.
  auto nested = [](int depth) {
    QByteArray text = "<xmldict><key>k</key>";
    for (int i = 1; i < depth; ++i)
      text += "<array>";
    for (int i = 1; i < depth; ++i)
      text += "</array>";
    return text + "</xmldict>";
  };
  // Exactly kMaxDepth levels are accepted, one more is refused, and so is a nesting of 100000.
  EXPECT_TRUE(XMLDictionary::LoadXML(QXDictionary::Create(), nested(QXXmlNode::kMaxDepth)));
  EXPECT_FALSE(XMLDictionary::LoadXML(QXDictionary::Create(), nested(QXXmlNode::kMaxDepth + 1)));
  EXPECT_FALSE(XMLDictionary::LoadXML(QXDictionary::Create(), nested(100000)));
}

TEST(XMLDictionaryReader, NeverFetchesExternalEntitiesOrExpandsWithoutBound) {
  TempDir dir;
  const QString secret = dir.write(QStringLiteral("secret.txt"), "SECRET");
  // An external entity naming a real file: the load is refused and the file's text never reaches
  // the value.
  const QByteArray external = "<?xml version=\"1.0\"?>\n<!DOCTYPE xmldict [<!ENTITY e SYSTEM \"file://" +
                              QFile::encodeName(secret) + "\">]>\n<xmldict><key>a</key><string>&e;</string></xmldict>";
  auto d = QXDictionary::Create();
  EXPECT_FALSE(XMLDictionary::LoadXML(d, external));
  EXPECT_FALSE(d->Value("a").ToText().contains(QStringLiteral("SECRET")));

  QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE xmldict [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">";
  char prev = 'a';
  // Entities b to k each hold eight references to the one before, and a is 32 characters, so &k;
  // would expand to 32 x 8^10 = 34,359,738,368 characters.
  for (char c = 'b'; c <= 'k'; ++c, ++prev)
    laughs += QByteArray("<!ENTITY ") + c + " \"" + QByteArray("&") + prev + ";" + "&" + prev + ";&" + prev + ";&" +
              prev + ";&" + prev + ";&" + prev + ";&" + prev + ";&" + prev + ";\">";
  laughs += "]>\n<xmldict><key>a</key><string>&k;</string></xmldict>";
  auto e = QXDictionary::Create();
  EXPECT_FALSE(XMLDictionary::LoadXML(e, laughs));
  EXPECT_FALSE(e->Value("a").IsText());

  // Even a harmless entity of the document's own is refused: no document declares one.
  auto f = QXDictionary::Create();
  // Refused even for a tiny internal entity, and the dictionary stays empty.
  EXPECT_FALSE(XMLDictionary::LoadXML(
      f, QByteArray("<!DOCTYPE xmldict [<!ENTITY n \"name\">]><xmldict><key>a</key><string>&n;</string></xmldict>")));
  EXPECT_EQ(f->Count(), 0);
}

TEST(XMLDictionaryReader, DocumentTypeDeclarationsWithoutInternalSubsetOnly) {
  const QByteArray declaration(kDeclaration);
  const QByteArray type(kXmldictType);
  const QByteArray root =
      "<xmldict><key>a</key><string>x &amp; &lt;y&gt; &quot;&apos;&#233;&#x20AC;</string></xmldict>";
  // Every predefined entity and both kinds of character reference are expanded.
  const QString expected = QString::fromUtf8("x & <y> \"'\xC3\xA9\xE2\x82\xAC");
  auto utf16 = [](const QByteArray &utf8) {
    // UTF-16 little-endian with a byte-order mark.
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return QByteArray(encoder(QString::fromUtf8(utf8)));
  };
  struct Row {
    const char *name;
    QByteArray bytes;
    bool accepted;
    // Only rows whose bytes hold the same characters when read as a UTF-8 text are also checked
    // through the QString overload.
    bool asText; // the same characters also read as a text
  };
  // Accepted: a type with no internal subset, or none at all, with brackets, quotes or '>' inside
  // comments, instructions and quoted identifiers. Refused: any internal subset, even an empty
  // one, plus bad encodings, unfinished markup and a second type.
  const Row rows[] = {
      {"the type our writer gives", declaration + type + root, true, true},
      {"no type", root, true, true},
      {"brackets in comments and instructions",
       declaration + "<!-- [ <!DOCTYPE x [ --><?pi [?>\n" + type + "<!-- ] -->" + root, true, true},
      {"a '>' in a quoted identifier", "<!DOCTYPE xmldict SYSTEM \"a>b.dtd\">" + root, true, true},
      {"a '[' in a quoted identifier", "<!DOCTYPE xmldict SYSTEM \"a[b].dtd\">" + root, true, true},
      {"'[' after the other quote in a system identifier", "<!DOCTYPE xmldict PUBLIC \"-//x//EN\" 'y\"[z.dtd'>" + root,
       true, true},
      {"'[' after the other quote in a system identifier, quoted the other way",
       "<!DOCTYPE xmldict SYSTEM \"y'[z.dtd\">" + root, true, true},
      {"byte-order mark", "\xEF\xBB\xBF" + declaration + type + root, true, false},
      {"UTF-16", utf16(type + root), true, false},
      {"empty internal subset", "<!DOCTYPE xmldict []>" + root, false, true},
      {"attribute default", "<!DOCTYPE xmldict [<!ATTLIST string x CDATA \"y\">]>" + root, false, true},
      {"parameter entity", "<!DOCTYPE xmldict [<!ENTITY % p \"\">%p;]>" + root, false, true},
      {"subset after an identifier", "<!DOCTYPE xmldict SYSTEM \"x.dtd\" [<!ENTITY n \"n\">]>" + root, false, true},
      {"subset after a quoted '>'", "<!DOCTYPE xmldict SYSTEM \"a>\" [<!ENTITY n \"n\">]>" + root, false, true},
      {"subset in UTF-16", utf16("<!DOCTYPE xmldict [<!ENTITY n \"n\">]>" + root), false, false},
      // In UTF-7 "+AC0ALQA+-" is "-->": the comment ends before the type, which only a look at
      // the bytes takes for part of the comment.
      {"subset hidden from the bytes",
       "<?xml version=\"1.0\" encoding=\"UTF-7\"?><!-- +AC0ALQA+- <!DOCTYPE xmldict [<!ENTITY n \"n\">]><!-- -->" +
           root,
       false, false},
      {"bytes the declared encoding cannot hold", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + root + "<!-- \xFF -->",
       false, false},
      {"unknown encoding", "<?xml version=\"1.0\" encoding=\"no-such-encoding\"?>" + root, false, false},
      {"unfinished comment", "<!-- " + root, false, true},
      {"unfinished type", "<!DOCTYPE xmldict \"" + root, false, true},
      {"two types", type + type + root, false, true},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    auto d = QXDictionary::Create();
    EXPECT_EQ(XMLDictionary::LoadXML(d, row.bytes), row.accepted);
    if (row.accepted) {
      EXPECT_EQ(d->Value("a"), QXValue(expected));
    }
    if (row.asText) {
      EXPECT_EQ(XMLDictionary::LoadXML(QXDictionary::Create(), QString::fromUtf8(row.bytes)), row.accepted);
    }
  }
}

// Inside the root element and after it nothing may be declared: the reader would expand what a
// document type declaration there declares. Markup in comments, CDATA sections, instructions,
// text and attribute values is no declaration.
TEST(XMLDictionaryReader, DeclarationsInsideOrAfterTheRootRefuseTheDocument) {
  struct Row {
    const char *name;
    const char *text;
    const char *value; // of "a" when the document is accepted
  };
  // A row with a null value must be refused; otherwise the value is what "a" must read.
  const Row rows[] = {
      {"type with a subset inside the root",
       "<xmldict><!DOCTYPE xmldict [<!ENTITY e \"x\">]><key>a</key><string>&e;</string></xmldict>", nullptr},
      {"type without a subset inside the root",
       "<xmldict><!DOCTYPE xmldict SYSTEM \"x.dtd\"><key>a</key><string>v</string></xmldict>", nullptr},
      {"type inside a value", "<xmldict><key>a</key><string>v<!DOCTYPE xmldict></string></xmldict>", nullptr},
      {"type with a subset after the root",
       "<xmldict><key>a</key><string>v</string></xmldict>\n<!DOCTYPE xmldict [<!ATTLIST string x CDATA \"y\">]>",
       nullptr},
      {"type without a subset after the root", "<xmldict><key>a</key><string>v</string></xmldict><!DOCTYPE xmldict>",
       nullptr},
      {"type in lower case inside the root", "<xmldict><!doctype xmldict><key>a</key><string>v</string></xmldict>",
       nullptr},
      {"entity declaration before the root", "<!ENTITY e \"x\"><xmldict><key>a</key><string>v</string></xmldict>",
       nullptr},
      {"entity declaration in the content", "<xmldict><!ENTITY e \"x\"><key>a</key><string>v</string></xmldict>",
       nullptr},
      {"element declaration in the content",
       "<xmldict><key>a</key><!ELEMENT string (#PCDATA)><string>v</string></xmldict>", nullptr},
      {"attribute-list declaration in the content",
       "<xmldict><key>a</key><string>v</string><!ATTLIST string x CDATA \"y\"></xmldict>", nullptr},
      {"notation declaration in the content",
       "<xmldict><!NOTATION n SYSTEM \"n\"><key>a</key><string>v</string></xmldict>", nullptr},
      {"entity declaration after the root", "<xmldict><key>a</key><string>v</string></xmldict><!ENTITY e \"x\">",
       nullptr},
      // Quotes in text are no quoting: the type after them is seen.
      {"type after quotes in text",
       "<xmldict><key>a</key><string>it's</string><!DOCTYPE x [<!ENTITY e \"x\">]><key>b</key><string>'</string>"
       "</xmldict>",
       nullptr},
      {"declarations written as text", "<xmldict><key>a</key><string>&lt;!ENTITY e \"x\"&gt; [</string></xmldict>",
       "<!ENTITY e \"x\"> ["},
      {"quotes in text", "<xmldict><key>a</key><string>it's \"v\"</string></xmldict>", "it's \"v\""},
      {"declarations in a CDATA section",
       "<xmldict><key>a</key><string><![CDATA[<!DOCTYPE x [<!ENTITY e \"x\">]>]]></string></xmldict>",
       "<![CDATA[<!DOCTYPE x [<!ENTITY e \"x\">]>]]>"},
      {"declarations in comments and instructions",
       "<xmldict><!-- <!DOCTYPE x [<!ENTITY e \"x\"> --><?pi <!ENTITY e \"x\">?><key>a</key><string>v</string>"
       "</xmldict>\n<!-- <!DOCTYPE x [ --><?pi <!ENTITY e \"x\">?>",
       "v"},
      {"markup characters in attribute values",
       "<xmldict version=\"1.1\" note=\"a>b=c[d]&lt;!DOCTYPE x [\" other='\"&gt;'><key>a</key><string>v</string>"
       "</xmldict>",
       "v"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    const bool accepted = row.value != nullptr;
    auto d = QXDictionary::Create();
    d->SetValue("before", 1);
    // A declaration inside or after the root refuses the document and leaves the earlier entry
    // alone.
    EXPECT_EQ(XMLDictionary::LoadXML(d, QByteArray(row.text)), accepted);
    if (accepted) {
      EXPECT_EQ(d->Value("a"), QXValue(Text(row.value)));
    } else {
      EXPECT_EQ(d->Count(), 1) << "a refused document leaves the dictionary unchanged";
    }
    // The text form must give the same verdict as the bytes.
    EXPECT_EQ(XMLDictionary::LoadXML(QXDictionary::Create(), Text(row.text)), accepted);
  }
}

// Up to QXXmlNode::kMaxAttributes attributes on a start tag are read, in order; one more
// refuses the document. The reader itself refuses a repeated attribute.
TEST(XMLDictionaryReader, AttributesOfAStartTag) {
  const int bound = QXXmlNode::kMaxAttributes;
  // Numbered attributes a0, a1 and so on, each holding its own index, as the checks below show.
  auto attributes = [](int count) { return xmldocs::Attributes(count, /*numbered=*/true); };
  const QByteArray entries = "<key>a</key><string>v</string>";
  struct Row {
    const char *name;
    QByteArray text;
    bool accepted;
  };
  const Row rows[] = {
      {"the bound on the root", "<xmldict" + attributes(bound) + ">" + entries + "</xmldict>", true},
      {"one more on the root", "<xmldict" + attributes(bound + 1) + ">" + entries + "</xmldict>", false},
      {"the bound on a value", "<xmldict><key>a</key><string" + attributes(bound) + ">v</string></xmldict>", true},
      {"one more on a value", "<xmldict><key>a</key><string" + attributes(bound + 1) + ">v</string></xmldict>", false},
      {"one more on an empty element",
       "<xmldict>" + entries + "<key>b</key><true" + attributes(bound + 1) + "/></xmldict>", false},
      {"'=' and '>' in quoted values count for nothing",
       "<xmldict" + attributes(bound - 2) + " q=\"=>=\" r='=\">'>" + entries + "</xmldict>", true},
      {"tens of thousands on the root", "<xmldict" + attributes(50000) + ">" + entries + "</xmldict>", false},
      {"a repeated attribute", "<xmldict note=\"1\" note=\"2\">" + entries + "</xmldict>", false},
      {"a repeated prefixed attribute", "<xmldict p:note=\"1\" p:note=\"2\">" + entries + "</xmldict>", false},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    auto d = QXDictionary::Create();
    EXPECT_EQ(XMLDictionary::LoadXML(d, row.text), row.accepted);
    // A refused document adds nothing, so "a" reads as nothing.
    EXPECT_EQ(d->Value("a"), row.accepted ? QXValue("v") : QXValue());
    EXPECT_EQ(XMLDictionary::LoadXML(QXDictionary::Create(), QString::fromUtf8(row.text)), row.accepted);
  }

  // Parses the bound case directly: the first and last attributes are kept, and ToString writes
  // the start tag back in the same order.
  const QXXmlNode::Ptr document = QXXmlNode::Parse(rows[0].text);
  ASSERT_TRUE(document);
  const QXXmlNode *root = document->FirstElement();
  EXPECT_EQ(root->Attribute(QStringLiteral("a0")), QStringLiteral("0"));
  EXPECT_EQ(root->Attribute(QStringLiteral("a%1").arg(bound - 1)), QString::number(bound - 1));
  EXPECT_TRUE(root->ToString().startsWith(QString::fromUtf8("<xmldict" + attributes(bound) + ">")));
}

// The reader parses the very characters it refuses on: a lone surrogate, from any encoding that
// lets one through, is itself refused, so it cannot end an instruction for one reading and not
// for another. Each encoding carries an ordinary document.
TEST(XMLDictionaryReader, LoneSurrogatesHideNoMarkup) {
  using xmldocs::Hidden;
  using xmldocs::SurrogateEncoding;
  // Four encodings that can carry a lone surrogate.
  const struct {
    const char *name;
    SurrogateEncoding encoding;
  } encodings[] = {{"UTF-16", SurrogateEncoding::Utf16},
                   {"UTF-32", SurrogateEncoding::Utf32},
                   {"UTF-7", SurrogateEncoding::Utf7},
                   {"CESU-8", SurrogateEncoding::Cesu8}};
  const struct {
    const char *name;
    Hidden what;
  } shapes[] = {{"type before the root", Hidden::TypeBeforeTheRoot},
                {"type inside the root", Hidden::TypeInsideTheRoot},
                {"crowded start tag", Hidden::CrowdedTag},
                {"nothing hidden", Hidden::Nothing}};
  for (const bool plist : {true, false}) {
    for (const auto &shape : shapes) {
      const QString document = xmldocs::HiddenMarkupDocument(shape.what, plist);
      // Only the document with nothing hidden may be accepted, in every encoding and in both
      // dialects.
      const bool accepted = shape.what == Hidden::Nothing;
      for (const auto &encoding : encodings) {
        SCOPED_TRACE(std::string(shape.name) + " in " + encoding.name + (plist ? ", plist" : ", xmldict"));
        auto d = QXDictionary::Create();
        d->SetValue("before", 1);
        EXPECT_EQ(XMLDictionary::LoadXML(d, xmldocs::Encoded(document, encoding.encoding)), accepted);
        EXPECT_EQ(d->Value("k"), accepted ? QXValue("v") : QXValue());
        // Two entries, the earlier one and k, after an accepted load; one after a refused one.
        EXPECT_EQ(d->Count(), accepted ? 2 : 1);
      }
      // The same document given as characters, with no encoding involved, gets the same verdict.
      SCOPED_TRACE(std::string(shape.name) + " as a text");
      EXPECT_EQ(XMLDictionary::LoadXML(QXDictionary::Create(), document), accepted);
    }
  }
  // A lone surrogate is refused wherever it stands; a pair is one character.
  const QString high(QChar(char16_t(0xD800))), low(QChar(char16_t(0xDC00)));
  // A lone high or low surrogate is refused in a value, in an attribute, and even in a comment
  // after the root.
  for (const QString &text :
       {QStringLiteral("<xmldict><key>a</key><string>%1</string></xmldict>").arg(high),
        QStringLiteral("<xmldict><key>a</key><string>%1</string></xmldict>").arg(low),
        QStringLiteral("<xmldict a=\"%1\"/>").arg(high), QStringLiteral("<xmldict/><!--%1-->").arg(low)})
    EXPECT_FALSE(XMLDictionary::LoadXML(QXDictionary::Create(), text)) << text.toStdString();
  auto pair = QXDictionary::Create();
  ASSERT_TRUE(XMLDictionary::LoadXML(
      pair, QStringLiteral("<xmldict><key>a</key><string>%1</string></xmldict>").arg(high + low)));
  // A high surrogate followed by a low one is one character and is kept as it is.
  EXPECT_EQ(pair->Value("a"), QXValue(high + low));
}

TEST(XMLDictionaryReader, FilesAndEncodings) {
  TempDir dir;
  // A missing file and an empty file are both refused.
  EXPECT_FALSE(XMLDictionary::LoadXML(QXDictionary::Create(), QXFileRef(dir.file(QStringLiteral("missing.plist")))));
  EXPECT_FALSE(XMLDictionary::LoadXML(QXDictionary::Create(), QXFileRef(dir.write(QStringLiteral("empty.plist"), ""))));
  // The declaration decides the encoding of a file.
  const QString latin1 =
      dir.write(QStringLiteral("latin1.xml"), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><xmldict><key>a</key>"
                                              "<string>caf\xE9</string></xmldict>");
  auto d = QXDictionary::Create();
  ASSERT_TRUE(XMLDictionary::LoadXML(d, QXFileRef(latin1)));
  // Decoded as ISO-8859-1, the byte in the file reads as the same character the UTF-8 expectation
  // holds.
  EXPECT_EQ(d->Value("a"), QXValue(QString::fromUtf8("caf\xC3\xA9")));
  // A text is read as the characters it holds, whatever its declaration says.
  auto t = QXDictionary::Create();
  ASSERT_TRUE(
      XMLDictionary::LoadXML(t, QString::fromUtf8("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                                                  "<xmldict><key>a</key><string>\xE2\x82\xAC</string></xmldict>")));
  // The declared ISO-8859-1 is ignored for a text, so the euro sign is kept as given.
  EXPECT_EQ(t->Value("a"), QXValue(QString::fromUtf8("\xE2\x82\xAC")));
}

// Bytes that the declared encoding cannot hold refuse the document, in every kind of decoder:
// nothing is replaced by U+FFFD, and a character cut off at the end is not dropped.
TEST(XMLDictionaryReader, BytesTheEncodingCannotHoldRefuseTheDocument) {
  const auto declared = [](const char *encoding, const QByteArray &title, const QByteArray &after = {}) {
    // after is appended past the root's end tag, so a cut character can sit at the very end of the
    // file.
    return QByteArray("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?><xmldict><key>t</key><string>" + title +
           "</string></xmldict>" + after;
  };
  const auto utf16 = [](const QByteArray &ascii) {
    // Little-endian UTF-16 with a mark: each ASCII byte followed by a zero byte; it only works for
    // ASCII input.
    QByteArray out("\xFF\xFE");
    for (char c : ascii)
      out += QByteArray(1, c) + QByteArray(1, '\0');
    return out;
  };
  const auto utf32 = [](const QByteArray &ascii) {
    // Little-endian UTF-32 with a mark: each ASCII byte followed by three zero bytes.
    QByteArray out("\xFF\xFE\0\0", 4);
    for (char c : ascii)
      out += QByteArray(1, c) + QByteArray(3, '\0');
    return out;
  };
  const QByteArray doc("<xmldict><key>t</key><string>a</string></xmldict>");
  // A document in UTF-32 whose title is the given units, with a byte-order mark or without.
  const auto utf32Title = [](std::initializer_list<quint32> title, bool bigEndian, bool mark = true) {
    return xmldocs::Utf32("<xmldict><key>t</key><string>", title, "</string></xmldict>", bigEndian, mark);
  };
  const struct Row {
    const char *name;
    QByteArray bytes;
    // A null title means the document must be refused.
    const char16_t *title; // null: refused
  } rows[] = {
      // Each kind of decoder reads a character it holds.
      {"US-ASCII", declared("US-ASCII", "Cafe report"), u"Cafe report"},
      {"ISO-8859-8", declared("ISO-8859-8", "\xE0"), u"\u05D0"},
      {"Big5", declared("Big5", "\xA4\x40"), u"\u4E00"},
      {"Shift_JIS", declared("Shift_JIS", "\x88\x9F"), u"\u4E9C"},
      {"ISO-2022-JP", declared("ISO-2022-JP", "\x1B$B0!\x1B(B"), u"\u4E9C"},
      {"HZ", declared("HZ-GB-2312", "~{0!~}"), u"\u554A"},
      {"UTF-7", declared("UTF-7", "+AOk-"), u"\u00E9"},
      {"CESU-8", declared("CESU-8", "\xC3\xA9"), u"\u00E9"},
      {"UTF-8, U+FFFD written as such", declared("UTF-8", "\xEF\xBF\xBD"), u"\uFFFD"},
      {"UTF-16", utf16(doc), u"a"},
      {"UTF-32", utf32(doc), u"a"},
      {"UTF-32LE, a character past U+FFFF", utf32Title({'X', 0x1F600, 'Y'}, false), u"X\U0001F600Y"},
      {"UTF-32BE, a character past U+FFFF", utf32Title({'X', 0x1F600, 'Y'}, true), u"X\U0001F600Y"},
      {"UTF-32BE without a mark", utf32Title({'X', 0x10FFFF}, true, false), u"X\U0010FFFF"},
      // Bytes the encoding cannot hold.
      {"US-ASCII, a byte above 127", declared("US-ASCII", "Caf\xE9 report"), nullptr},
      {"ISO-8859-8, an unassigned byte", declared("ISO-8859-8", "\xA1"), nullptr},
      {"Big5, a lead byte without its trail", declared("Big5", "\xA4 "), nullptr},
      {"Shift_JIS, a lead byte without its trail", declared("Shift_JIS", "\x81 "), nullptr},
      {"ISO-2022-JP, an invalid pair", declared("ISO-2022-JP", "\x1B$B\x7F\x7F\x1B(B"), nullptr},
      {"HZ, an invalid pair", declared("HZ-GB-2312", "~{\x7F\x7F~}"), nullptr},
      {"UTF-7, an invalid shift", declared("UTF-7", "+!"), nullptr},
      {"CESU-8, an invalid byte", declared("CESU-8", "\xFF"), nullptr},
      {"UTF-8, an invalid byte", declared("UTF-8", "\xFF"), nullptr},
      // UTF-32 units that are no character: a surrogate pair written as two units, a lone
      // surrogate, units past U+10FFFF.
      {"UTF-32LE, a surrogate pair as two units", utf32Title({'X', 0xD83D, 0xDE00, 'Y'}, false), nullptr},
      {"UTF-32BE, a surrogate pair as two units", utf32Title({'X', 0xD83D, 0xDE00, 'Y'}, true), nullptr},
      {"UTF-32LE without a mark, a lone surrogate", utf32Title({0xDC00}, false, false), nullptr},
      {"UTF-32LE, the unit 0x04010000", utf32Title({'X', 0x04010000}, false), nullptr},
      {"UTF-32BE, the unit 0x110000", utf32Title({0x110000}, true), nullptr},
      {"UTF-32LE, the unit 0xFFFFFFFF", utf32Title({0xFFFFFFFF}, false), nullptr},
      // A character cut off at the end of the file.
      {"UTF-8, cut at the end", doc + "\xF0", nullptr},
      {"Big5, cut at the end", declared("Big5", "a", "\xA4"), nullptr},
      {"Shift_JIS, cut at the end", declared("Shift_JIS", "a", "\x88"), nullptr},
      {"ISO-2022-JP, an escape cut at the end", declared("ISO-2022-JP", "a", "\x1B$"), nullptr},
      {"HZ, cut at the end", declared("HZ-GB-2312", "a", "~{0"), nullptr},
      {"HZ, a lone tilde at the end", declared("HZ-GB-2312", "a", "~"), nullptr},
      {"UTF-7, cut at the end", declared("UTF-7", "a", "+AG"), nullptr},
      {"CESU-8, cut at the end", declared("CESU-8", "a", "\xED\xA0"), nullptr},
      {"UTF-16 of odd length", utf16(doc) + QByteArray(1, '\0'), nullptr},
      {"UTF-32, cut at the end", utf32(doc) + QByteArray(2, '\0'), nullptr},
  };
  TempDir dir;
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    auto d = QXDictionary::Create();
    d->SetValue("before", 1);
    const bool accepted = row.title != nullptr;
    EXPECT_EQ(XMLDictionary::LoadXML(d, row.bytes), accepted);
    EXPECT_EQ(d->Value("t"), accepted ? QXValue(QString::fromUtf16(row.title)) : QXValue());
    // Refused or not, the earlier entry stays as it was.
    EXPECT_EQ(d->Value("before"), QXValue(1));
    // The same bytes written to a file and loaded by QXFileRef must get the same verdict.
    EXPECT_EQ(
        XMLDictionary::LoadXML(QXDictionary::Create(), QXFileRef(dir.write(QStringLiteral("doc.xml"), row.bytes))),
        accepted);
  }
}

TEST(XMLDictionaryReader, StoreValueAndStorageByKey) {
  auto d = QXDictionary::Create();
  auto list = QXArray::Create();
  // A keyed value goes into a dictionary.
  XMLDictionary::StoreValue("k", 1, QXValue(d));
  // Into a dictionary, a value whose key is nothing is dropped: the count stays 1.
  XMLDictionary::StoreValue(QXValue(), 2, QXValue(d));
  // Into an array, the key is ignored and the value is appended.
  XMLDictionary::StoreValue("ignored", 3, QXValue(list));
  XMLDictionary::StoreValue(QXValue(), 4, QXValue(list));
  // A target that is no container takes nothing.
  XMLDictionary::StoreValue("k", 5, QXValue("not a storage"));
  EXPECT_EQ(d->Count(), 1);
  EXPECT_EQ(XMLDictionary::StorageByKey(QXValue(d), "k"), QXValue(1));
  EXPECT_TRUE(XMLDictionary::StorageByKey(QXValue(d), "missing").IsNothing());
  // An array has no keys, so looking one up gives nothing.
  EXPECT_TRUE(XMLDictionary::StorageByKey(QXValue(list), "ignored").IsNothing());
  ASSERT_EQ(list->Count(), 2);
  // One-based: 3 and 4 are the first and second items.
  EXPECT_EQ(list->Item(1), QXValue(3));
  EXPECT_EQ(list->Item(2), QXValue(4));
}
