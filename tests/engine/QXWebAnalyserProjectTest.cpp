/*
 * Tests saving and opening project files: property lists holding report settings under id keys,
 * each filter list as a dict of positions mapped to Base64 texts, and special patterns as nested
 * XML documents in Base64. Round trips and a golden file fix the format. A Snapshot taken before a
 * refused load proves that the settings dictionary, its entries and every list stay as they were,
 * with a single message sent to the sink. ExpandingDocument and its callers build documents whose
 * entities would grow enormous if expanded, and a child process with little address space proves
 * they are refused quickly. Other tests bound text length and file size, check declared encodings,
 * and cover how list keys are read.
 */
#include "EngineTestSupport.h"

#include "app/shared/QXDictionary.h"
#include "app/shared/QXFileRef.h"
#include "app/shared/QXXmlNode.h"
#include "app/shared/XMLDictionary.h"
#include "model/QXMatchPattern.h"
#include "tests/support/AddressSpace.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"
#include "tests/support/XmlDocuments.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// Booleans and texts compared value by value in a round trip; id 3000 is compared on its own,
// through GetReportProperty.
constexpr int32_t kBooleanIds[] = {1, 2, 3, 4, 5, 6, 7, 8, 2000, 2001, 2003};
constexpr int32_t kTextIds[] = {1000, 1001, 4000, 4001, 4002};

// The defaulted == lets one EXPECT compare all seven values of a pattern.
struct PatternValues {
  QString name, section, pattern, result;
  bool requests, referrers, browsers;
  friend bool operator==(const PatternValues &, const PatternValues &) = default;
};

PatternValues valuesOf(const QXMatchPattern &p) {
  PatternValues v;
  p.GetValues(v.name, v.section, v.pattern, v.result, v.requests, v.referrers, v.browsers);
  return v;
}

void addPattern(QXWebAnalyser &a, const QString &name, const QString &section, const QString &pattern,
                const QString &result, bool requests, bool referrers, bool browsers) {
  auto p = QXMatchPattern::Create();
  p->SetValues(name, section, pattern, result, requests, referrers, browsers);
  // Pushes onto the live list directly, bypassing AddSpecialPattern.
  a.GetSpecialPatternList().push_back(p);
}

std::vector<QString> logPaths(QXWebAnalyser &a) {
  std::vector<QString> paths;
  // A null reference becomes an empty path, so comparing lists never dereferences null.
  for (const auto &f : a.GetLogFileList())
    paths.push_back(f ? f->Path() : QString());
  return paths;
}

// A project with every setting away from its default, and texts that need care in XML and
// Base64 (markup characters, non-ASCII, a text longer than one 76-character line).
void fillProject(QXWebAnalyser &a) {
  for (int32_t id : kBooleanIds)
    a.SetReportProperty(id, !a.GetReportPropertyBoolean(id));
  a.SetReportProperty(1000, QStringLiteral("Report <title> & \"quotes\""));
  a.SetReportProperty(1001, QStringLiteral("Zweite Zeile: äöü €\nline two"));
  a.SetReportProperty(4000, QStringLiteral("-1"));
  a.SetReportProperty(4001, QStringLiteral("01/02/2004"));
  a.SetReportProperty(4002, QStringLiteral("12/31/2004"));
  a.SetReportProperty(3000, QStringLiteral("Top 50"));
  // The third entry is 100 characters, so its Base64 runs past one 76-character line.
  a.SetNewExURLPatterns({QStringLiteral(".gif"), QStringLiteral("/cgi-bin/<x>&y"), QString(100, QLatin1Char('z'))});
  a.SetNewExReferrers({QStringLiteral("http://www.example.org/"), QStringLiteral("ümlaut.de")});
  a.AddIncludeServer(QStringLiteral("www.example.org"));
  a.AddIncludeServer(QStringLiteral("shop.example.org"));
  a.GetLogFileList().push_back(QXFileRef::Create(QStringLiteral("/var/log/plovar test/access.log")));
  a.GetLogFileList().push_back(QXFileRef::Create(QStringLiteral("/var/log/plovar/zugriff-ä.log.gz")));
  addPattern(a, QStringLiteral("Google"), QStringLiteral("Crawlers"), QStringLiteral("googlebot"),
             QStringLiteral("Google bot #date#"), false, false, true);
  addPattern(a, QStringLiteral("Images"), QStringLiteral("Pages"), QStringLiteral("^/img/(.*)$"),
             QStringLiteral("image \\1"), true, false, false);
  addPattern(a, QStringLiteral("Ref <&>"), QStringLiteral("Referrers"), QStringLiteral("example"), QStringLiteral("ex"),
             false, true, false);
}

// Every setting of the two projects, value by value.
void expectSameProject(QXWebAnalyser &expected, QXWebAnalyser &actual) {
  for (int32_t id : kBooleanIds) {
    SCOPED_TRACE(id);
    EXPECT_EQ(actual.GetReportPropertyBoolean(id), expected.GetReportPropertyBoolean(id));
  }
  for (int32_t id : kTextIds) {
    SCOPED_TRACE(id);
    EXPECT_EQ(actual.GetReportProperty(id), expected.GetReportProperty(id));
  }
  EXPECT_EQ(actual.GetReportProperty(3000), expected.GetReportProperty(3000));
  EXPECT_EQ(actual.GetExURLPattern(), expected.GetExURLPattern());
  EXPECT_EQ(actual.GetExReferers(), expected.GetExReferers());
  EXPECT_EQ(actual.GetIncludeServers(), expected.GetIncludeServers());
  EXPECT_EQ(logPaths(actual), logPaths(expected));
  ASSERT_EQ(actual.GetSpecialPatternList().size(), expected.GetSpecialPatternList().size());
  for (size_t i = 0; i < actual.GetSpecialPatternList().size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(valuesOf(*actual.GetSpecialPatternList()[i]) == valuesOf(*expected.GetSpecialPatternList()[i]));
  }
}

// The settings and lists as they stand, to see that a failed load changed nothing.
struct Snapshot {
  // Holds the dictionary pointer itself, to show that a refused load did not replace the
  // dictionary, and a copy of its entries, to show that it did not edit it. Patterns are compared
  // by count only.
  explicit Snapshot(QXWebAnalyser &a)
      : settings(a.myReportSettings), entries(a.myReportSettings->begin(), a.myReportSettings->end()),
        exURL(a.GetExURLPattern()), exReferrer(a.GetExReferers()), servers(a.GetIncludeServers()), logs(logPaths(a)),
        patterns(a.GetSpecialPatternList().size()) {}
  void expectUnchanged(QXWebAnalyser &a) const {
    EXPECT_EQ(a.myReportSettings, settings) << "the settings dictionary was replaced";
    // Entries are compared as a sequence, so a change of order counts as a change too.
    EXPECT_TRUE(std::vector<QXDictionary::Entry>(a.myReportSettings->begin(), a.myReportSettings->end()) == entries);
    EXPECT_EQ(a.GetExURLPattern(), exURL);
    EXPECT_EQ(a.GetExReferers(), exReferrer);
    EXPECT_EQ(a.GetIncludeServers(), servers);
    EXPECT_EQ(logPaths(a), logs);
    EXPECT_EQ(a.GetSpecialPatternList().size(), patterns);
  }
  QXDictionaryRef settings;
  std::vector<QXDictionary::Entry> entries;
  QStringList exURL, exReferrer, servers;
  std::vector<QString> logs;
  size_t patterns;
};

QByteArray plist(const QByteArray &body) {
  // Wraps a body of keys and values in the XML declaration, the property-list DOCTYPE and a plist
  // root holding one dict.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\"><dict>" +
         body + "</dict></plist>\n";
}

QByteArray b64(const char *text) {
  return QByteArray(text).toBase64();
}

// Ways for a small document to make the XML reader expand one 4,000-byte entity into
// gigabytes: referred to over and over in the content, in an attribute default (expanded while
// the declarations are read), or declared over and over through a parameter entity.
enum class Expansion { Content, AttributeDefault, ParameterEntities };

// Where the document type declaration stands: the reader expands what it declares in each place.
enum class Placement { BeforeTheRoot, InsideTheRoot, AfterTheRoot };

// A document of about `size` bytes: root `root` holding `before`, the references, `after`.
QByteArray ExpandingDocument(Expansion how, Placement where, const QByteArray &root, const QByteArray &before,
                             const QByteArray &after, qsizetype size) {
  // With size = kExpandingBytes = 519,288, count is 173,096. In the content case that gives
  // 173,096 references of 4,000 characters each, or 692,384,000 characters once expanded, from a
  // document of about half a megabyte.
  const QByteArray value(4000, 'a');
  const QByteArray entity = "<!ENTITY e \"" + value + "\">";
  const qsizetype count = size / 3;
  QByteArray subset, references;
  switch (how) {
  case Expansion::Content:
    subset = entity;
    references = QByteArray("&e;").repeated(count);
    break;
  case Expansion::AttributeDefault:
    subset = entity + "<!ATTLIST string x CDATA \"" + QByteArray("&e;").repeated(count) + "\">";
    break;
  case Expansion::ParameterEntities:
    // The parameter entity p declares e once for each %p; reference, so the declarations
    // themselves are repeated count times, and one &e; in the content uses the result.
    subset = "<!ENTITY % p \"<!ENTITY e '" + value + "'>\">" + QByteArray("%p;").repeated(count);
    references = "&e;";
    break;
  }
  const QByteArray type = "<!DOCTYPE " + root + " [" + subset + "]>\n";
  // The DOCTYPE text appears only in the chosen place; the other two places get empty text.
  auto at = [&](Placement place) { return where == place ? type : QByteArray(); };
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + at(Placement::BeforeTheRoot) + "<" + root + ">" +
         at(Placement::InsideTheRoot) + before + references + after + "</" + root + ">\n" + at(Placement::AfterTheRoot);
}

const struct {
  const char *name;
  Expansion how;
} kExpansions[] = {
    {"entity in the content", Expansion::Content},
    {"entity in an attribute default", Expansion::AttributeDefault},
    {"entity declared through a parameter entity", Expansion::ParameterEntities},
};

const struct {
  const char *name;
  Placement where;
} kPlacements[] = {
    {"before the root", Placement::BeforeTheRoot},
    {"inside the root", Placement::InsideTheRoot},
    {"after the root", Placement::AfterTheRoot},
};

// Some 500 KB of references: gigabytes once expanded.
constexpr qsizetype kExpandingBytes = 512 * 1024 - 5000;

QByteArray ExpandingProject(Expansion how, Placement where = Placement::BeforeTheRoot) {
  // The references land inside the string value of key 1001, so a reader that expanded them would
  // store them there.
  return ExpandingDocument(how, where, "plist", "<dict><key>1001</key><string>", "</string></dict>", kExpandingBytes);
}

// A well-formed project whose special patterns are the documents given (in Base64).
QByteArray ProjectWithPatterns(const std::vector<QByteArray> &patterns) {
  QByteArray entries;
  for (size_t i = 0; i < patterns.size(); ++i)
    entries += "<key>" + QByteArray::number(qulonglong(i)) + "</key><string>" + patterns[i].toBase64() + "</string>";
  return plist("<key>1000</key><string>Loaded</string><key>mySpecialPatterns</key><dict>" + entries + "</dict>");
}

// A well-formed project whose second special pattern is such a document.
QByteArray ProjectWithExpandingPattern(Expansion how, Placement where) {
  const QByteArray pattern =
      ExpandingDocument(how, where, "xmldict", "<key>myName</key><string>", "</string>", kExpandingBytes / 4 * 3);
  return ProjectWithPatterns({"<xmldict><key>myName</key><string>Kept</string></xmldict>", pattern});
}

} // namespace

TEST(ProjectFileTest, RoundTripKeepsEverySetting) {
  TempDir dir;
  AnalyserFixture original;
  fillProject(*original.analyser);
  auto file = QXFileRef::Create(dir.file(QStringLiteral("project.prp")));
  ASSERT_TRUE(original.analyser->SaveToFile(file));

  AnalyserFixture loaded;
  // An empty sink shows the load raised no message at all, not just that it returned true.
  ASSERT_TRUE(loaded.analyser->LoadFromFile(file));
  EXPECT_TRUE(loaded.sink->messages.isEmpty()) << loaded.sink->messages.join(QLatin1Char('|')).toStdString();
  expectSameProject(*original.analyser, *loaded.analyser);

  // Saving the loaded project again writes the same file: each id once, nothing stale.
  auto again = QXFileRef::Create(dir.file(QStringLiteral("again.prp")));
  ASSERT_TRUE(loaded.analyser->SaveToFile(again));
  // Byte equality of the second save shows that loading kept no stale copy of any id and lost
  // nothing.
  EXPECT_EQ(TestFiles::Read(again->Path()).toStdString(), TestFiles::Read(file->Path()).toStdString());
}

TEST(ProjectFileTest, LoadedIdsBecomeIntegerIdsSoALaterSaveWritesEachOnce) {
  TempDir dir;
  AnalyserFixture fx;
  const QString path =
      dir.write(QStringLiteral("ids.prp"), plist("<key>3</key><false/><key>1000</key><string>Old</string>"
                                                 "<key>custom</key><string>kept</string>"));
  // The file stores its ids as text keys.
  ASSERT_TRUE(fx.analyser->LoadFromFile(QXFileRef::Create(path)));
  // After loading, the id is held under the integer key 3 and not under the text "3".
  EXPECT_TRUE(fx.analyser->myReportSettings->HasKey(QXValue(3)));
  EXPECT_FALSE(fx.analyser->myReportSettings->HasKey(QXValue(QStringLiteral("3"))));
  EXPECT_FALSE(fx.analyser->GetReportPropertyBoolean(3));
  // Id 1 is on by default but absent from the file, so reading it as off shows that the file's
  // dictionary replaced the defaults instead of merging into them.
  EXPECT_FALSE(fx.analyser->GetReportPropertyBoolean(1)) << "an id the file lacks reads as off";
  fx.analyser->SetReportProperty(1000, QStringLiteral("New"));
  // Empty lists, so that list positions do not look like ids in the text.
  fx.analyser->SetNewExURLPatterns({});

  auto out = QXFileRef::Create(dir.file(QStringLiteral("out.prp")));
  ASSERT_TRUE(fx.analyser->SaveToFile(out));
  const QByteArray text = TestFiles::Read(out->Path());
  // Exactly one key 1000 and one key 3 show there is no second, text-keyed copy, and the "custom"
  // key the analyser does not know is kept and written back.
  EXPECT_EQ(text.count("<key>1000</key>"), 1) << text.toStdString();
  EXPECT_EQ(text.count("<key>3</key>"), 1);
  EXPECT_TRUE(text.contains("<string>New</string>"));
  EXPECT_FALSE(text.contains("<string>Old</string>"));
  EXPECT_TRUE(text.contains("<key>custom</key>")) << "an unknown entry is written again";
}

TEST(ProjectFileTest, SavedFileMatchesTheGoldenFile) {
  TempDir dir;
  AnalyserFixture fx;
  fillProject(*fx.analyser);
  auto file = QXFileRef::Create(dir.file(QStringLiteral("golden")));
  ASSERT_TRUE(fx.analyser->SaveToFile(file));
  // Saving to a name with no extension appends ".prp" and updates the path in the reference
  // itself.
  EXPECT_EQ(file->Path(), dir.file(QStringLiteral("golden.prp"))) << "\".prp\" is appended";
  const QByteArray written = TestFiles::Read(file->Path());
  // The expected bytes come from the test data folder; the empty check keeps a missing data file
  // from passing as an empty save.
  const QByteArray golden = TestFiles::Read(TestFiles::Data("project-golden.prp"));
  ASSERT_FALSE(golden.isEmpty());
  EXPECT_EQ(written, golden);

  // The golden file loads to the same project.
  AnalyserFixture loaded;
  ASSERT_TRUE(loaded.analyser->LoadFromFile(QXFileRef::Create(TestFiles::Data("project-golden.prp"))));
  expectSameProject(*fx.analyser, *loaded.analyser);
}

TEST(ProjectFileTest, FormatOfTheLists) {
  TempDir dir;
  AnalyserFixture fx;
  fx.analyser->SetNewExURLPatterns({QString(100, QLatin1Char('a'))});
  auto file = QXFileRef::Create(dir.file(QStringLiteral("lists.prp")));
  ASSERT_TRUE(fx.analyser->SaveToFile(file));
  const QByteArray text = TestFiles::Read(file->Path());
  EXPECT_TRUE(text.contains("<plist version=\"1.0\">"));
  EXPECT_TRUE(text.contains("<key>mySpecialPatterns</key>")) << "an empty list is an empty dict";
  // 100 bytes of 'a' give 136 Base64 characters, written as 76, a line break, then the remaining
  // 60.
  const QByteArray encoded = QByteArray(100, 'a').toBase64();
  // 76 characters, a line break, the rest.
  EXPECT_TRUE(text.contains("<key>0</key>"));
  EXPECT_TRUE(text.contains(encoded.left(76) + "\n" + encoded.mid(76))) << text.toStdString();

  auto named = QXFileRef::Create(dir.file(QStringLiteral("kept.prp")));
  ASSERT_TRUE(fx.analyser->SaveToFile(named));
  // A name that already ends in ".prp" is kept as given.
  EXPECT_EQ(named->Path(), dir.file(QStringLiteral("kept.prp")));
}

TEST(ProjectFileTest, ListKeysAreOrderedCompactedAndCheckedOnLoad) {
  TempDir dir;
  AnalyserFixture fx;
  // Positions out of order, with gaps, a huge one, and keys or values that are not usable.
  const QByteArray body = "<key>exURLPatterns</key><dict>"
                          "<key>10</key><string>" +
                          b64("ten") +
                          "</string>"
                          "<key>2</key><string>" +
                          b64("two") +
                          "</string>"
                          "<key>99999999999999999999999</key><string>" +
                          b64("huge") +
                          "</string>"
                          "<key>-1</key><string>" +
                          b64("negative") +
                          "</string>"
                          "<key>abc</key><string>" +
                          b64("letters") +
                          "</string>"
                          "<key>1e3</key><string>" +
                          b64("exponent") +
                          "</string>"
                          "<key></key><string>" +
                          b64("empty key") +
                          "</string>"
                          "<key>0</key><string>" +
                          b64("zero") +
                          "</string>"
                          "<key>3</key><string></string>"
                          "<key>4</key><string>!!not base64!!</string>"
                          "<key>5</key><true/>"
                          "<key>9</key><string>" +
                          b64("ni") + "\n" +
                          "</string>"
                          "</dict>"
                          "<key>exReferrerPatterns</key><string>not a dict</string>"
                          "<key>mySpecialPatterns</key><dict><key>0</key><string></string></dict>";
  // The referrer list before loading, to show that the non-dict value under exReferrerPatterns
  // leaves it alone.
  const QStringList referrersBefore = fx.analyser->GetExReferers();
  // Keys 0, 2, 3, 9 and 10 and the 23-digit key are kept and sorted by number, then renumbered
  // from 0. Key 3's empty string is kept as an empty entry. Key 4's text that is not Base64 and
  // key 5's boolean are dropped, as are the keys -1, "abc", "1e3" and the empty key. The line
  // break after key 9's Base64 is ignored.
  ASSERT_TRUE(fx.analyser->LoadFromFile(QXFileRef::Create(dir.write(QStringLiteral("keys.prp"), plist(body)))));
  // An empty entry of a filter list is kept where the user left it.
  EXPECT_EQ(fx.analyser->GetExURLPattern(),
            (QStringList{QStringLiteral("zero"), QStringLiteral("two"), QString(), QStringLiteral("ni"),
                         QStringLiteral("ten"), QStringLiteral("huge")}));
  EXPECT_EQ(fx.analyser->GetExReferers(), referrersBefore) << "a list key that is no dict is passed over";
  EXPECT_TRUE(fx.analyser->GetSpecialPatternList().empty()) << "an empty pattern text adds no pattern";
}

// An empty filter entry matches nothing and restricts nothing, and a project file keeps it, so
// a project counts the same before a save and after it is opened again.
TEST(ProjectFileTest, EmptyFilterEntriesSurviveAndRestrictNothing) {
  TempDir dir;
  AnalyserFixture original;
  QXWebAnalyser &a = *original.analyser;
  // Assigning through the reference GetIncludeServers returns sets the list without going through
  // AddIncludeServer.
  a.GetIncludeServers() = {QString(), QString()};
  a.SetNewExReferrers({QString(), QStringLiteral("spam")});
  a.SetNewExURLPatterns({QString()});
  auto file = QXFileRef::Create(dir.file(QStringLiteral("empty-entries.prp")));
  ASSERT_TRUE(a.SaveToFile(file));
  AnalyserFixture loaded;
  ASSERT_TRUE(loaded.analyser->LoadFromFile(file));
  EXPECT_EQ(loaded.analyser->GetIncludeServers(), a.GetIncludeServers());
  EXPECT_EQ(loaded.analyser->GetExReferers(), a.GetExReferers());
  EXPECT_EQ(loaded.analyser->GetExURLPattern(), a.GetExURLPattern());

  // The same checks run on the analyser that saved and on the one that loaded, so both filter the
  // same way.
  for (QXWebAnalyser *analyser : {&a, loaded.analyser.get()}) {
    EXPECT_TRUE(analyser->IsServerIncluded("www.example.org")) << "only empty entries: every server";
    EXPECT_TRUE(analyser->IsServerIncluded(""));
    EXPECT_FALSE(analyser->IsURLExcludedByURLPattern("/index.html"));
    EXPECT_FALSE(analyser->IsURLExcludedByReferrer("http://www.example.org/"));
    EXPECT_TRUE(analyser->IsURLExcludedByReferrer("http://spam.example.org/"));
  }
  // Beside a real entry an empty one adds nothing.
  a.GetIncludeServers() = {QString(), QStringLiteral("www.example.org")};
  EXPECT_TRUE(a.IsServerIncluded("www.example.org"));
  EXPECT_FALSE(a.IsServerIncluded("shop.example.org"));
  EXPECT_FALSE(a.IsServerIncluded(""));
}

TEST(ProjectFileTest, FilesThatCannotBeReadLeaveEverythingAsItWas) {
  TempDir dir;
  QByteArray golden = TestFiles::Read(TestFiles::Data("project-golden.prp"));
  ASSERT_FALSE(golden.isEmpty());
  // 5,000 nested dicts under one key.
  QByteArray deep = "<key>x</key>";
  for (int i = 0; i < 5000; ++i)
    deep += "<dict><key>x</key>";
  for (int i = 0; i < 5000; ++i)
    deep += "</dict>";
  // A well-formed project one byte longer than a project file may be (a comment fills it).
  QByteArray oversized = plist("<key>1001</key><string>T</string><!--  -->");
  // Pads the comment with just enough 'x' bytes that the file is exactly one byte over
  // kMaxProjectFileBytes; the assert below checks the arithmetic.
  oversized.insert(oversized.indexOf(" -->"),
                   QByteArray(QXWebAnalyser::kMaxProjectFileBytes + 1 - oversized.size(), 'x'));
  ASSERT_EQ(oversized.size(), QXWebAnalyser::kMaxProjectFileBytes + 1);
  // An entity declared inside the root that would add a URL exclusion.
  const QByteArray exclusion = "<key>exURLPatterns</key><dict><key>0</key><string>&x;</string></dict>";
  // Puts a declaration right after the plist start tag, that is, inside the root element.
  auto declaring = [](const QByteArray &body, const QByteArray &declaration) {
    return plist(body).replace("<plist version=\"1.0\">", "<plist version=\"1.0\">" + declaration);
  };
  struct Row {
    const char *name;
    QByteArray bytes;
  } rows[] = {
      {"malformed", plist("<key>1</key><true/><key>2</key>").replace("</dict>", "</dcit>")},
      {"truncated", golden.left(golden.size() / 2)},
      {"deep nesting", plist(deep)},
      {"property list without a dict", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>"},
      {"newer version", QByteArray(plist("<key>1</key><true/>")).replace("version=\"1.0\">", "version=\"2.0\">")},
      {"empty", QByteArray()},
      {"binary", QByteArray("\x00\x01\x02\xff\xfe", 5)},
      {"beyond the size cap", oversized},
      // Refused before the reader expands anything (these took minutes and gigabytes).
      {"entity in the content", ExpandingProject(Expansion::Content)},
      {"entity in an attribute default", ExpandingProject(Expansion::AttributeDefault)},
      {"entity declared through a parameter entity", ExpandingProject(Expansion::ParameterEntities)},
      // Declarations inside or after the root element.
      {"type with a subset inside the root", declaring(exclusion, "<!DOCTYPE plist [<!ENTITY x \"LmdpZg==\">]>")},
      {"type without a subset inside the root",
       declaring("<key>1000</key><string>T</string>", "<!DOCTYPE plist SYSTEM \"plist.dtd\">")},
      {"type with a subset after the root",
       plist("<key>1000</key><string>T</string>") + "<!DOCTYPE plist [<!ATTLIST string x CDATA \"y\">]>"},
      {"entity declaration in the content", declaring(exclusion, "<!ENTITY x \"LmdpZg==\">")},
      {"element declaration in the content", declaring(exclusion, "<!ELEMENT string (#PCDATA)>")},
      {"attribute-list declaration in the content",
       declaring("<key>1000</key><string>T</string>", "<!ATTLIST string x CDATA \"LmdpZg==\">")},
      // Markup behind a lone surrogate, which one reading could take for "?" ending an instruction.
      {"type behind a lone surrogate in UTF-16",
       xmldocs::Encoded(xmldocs::HiddenMarkupDocument(xmldocs::Hidden::TypeInsideTheRoot, /*plist=*/true),
                        xmldocs::SurrogateEncoding::Utf16)},
      {"type behind a lone surrogate in CESU-8",
       xmldocs::Encoded(xmldocs::HiddenMarkupDocument(xmldocs::Hidden::TypeBeforeTheRoot, /*plist=*/true),
                        xmldocs::SurrogateEncoding::Cesu8)},
      {"crowded tag behind a lone surrogate in UTF-7",
       xmldocs::Encoded(xmldocs::HiddenMarkupDocument(xmldocs::Hidden::CrowdedTag, /*plist=*/true),
                        xmldocs::SurrogateEncoding::Utf7)},
  };
  // Each row starts from a filled project, takes a Snapshot, and expects the load to return false,
  // change nothing and send exactly one "Could not load project" message.
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    AnalyserFixture fx;
    fillProject(*fx.analyser);
    const Snapshot before(*fx.analyser);
    const QString path = dir.write(QString::fromLatin1(row.name) + QStringLiteral(".prp"), row.bytes);
    EXPECT_FALSE(fx.analyser->LoadFromFile(QXFileRef::Create(path)));
    before.expectUnchanged(*fx.analyser);
    EXPECT_EQ(fx.sink->messages, QStringList(QStringLiteral("Could not load project")));
  }

  // At the cap the file is read.
  {
    AnalyserFixture fx;
    // Removing one padding byte brings the same file to exactly the cap, and it loads.
    oversized.remove(oversized.indexOf(" -->") - 1, 1);
    const QString path = dir.write(QStringLiteral("at-the-cap.prp"), oversized);
    ASSERT_TRUE(fx.analyser->LoadFromFile(QXFileRef::Create(path)));
    EXPECT_TRUE(fx.sink->messages.isEmpty());
    EXPECT_EQ(fx.analyser->GetReportProperty(1001), QStringLiteral("T"));
  }

  // A missing file and a folder are refused alike.
  for (const QString &path : {dir.file(QStringLiteral("missing.prp")), dir.path()}) {
    AnalyserFixture fx;
    const Snapshot before(*fx.analyser);
    EXPECT_FALSE(fx.analyser->LoadFromFile(QXFileRef::Create(path)));
    before.expectUnchanged(*fx.analyser);
    EXPECT_TRUE(fx.analyser->GetReportPropertyBoolean(3)) << "the defaults stay";
  }
}

// Run in a child process: 1 GiB of address space beyond what it holds now (not under
// AddressSanitizer, which reserves terabytes up front). Each project file is refused; each
// project whose pattern document expands loads with that pattern applying to nothing. The
// exit code is the number of faults, each told on stderr.
static int LoadExpandingFilesInLittleMemory(const std::vector<QString> &projects,
                                            const std::vector<QString> &patternProjects) {
  // Capping the child's address space makes a reader that expanded the entities run out of memory,
  // instead of finishing slowly while the test waits.
  LimitAddressSpace(rlim_t(1) << 30);
  QElapsedTimer clock;
  clock.start();
  int faults = 0;
  for (const QString &path : projects) {
    AnalyserFixture fx;
    // A load that succeeds, or one that sends anything other than the single refusal message,
    // counts as a failure.
    if (fx.analyser->LoadFromFile(QXFileRef::Create(path)) ||
        fx.sink->messages != QStringList(QStringLiteral("Could not load project"))) {
      std::fprintf(stderr, "not refused: %s\n", qPrintable(path));
      ++faults;
    }
  }
  for (const QString &path : patternProjects) {
    AnalyserFixture fx;
    const bool loaded = fx.analyser->LoadFromFile(QXFileRef::Create(path));
    const auto &patterns = fx.analyser->GetSpecialPatternList();
    // A pattern project must load with key 1000 read, two patterns, the first named "Kept" and the
    // second left with an empty name.
    if (!loaded || !fx.sink->messages.isEmpty() || fx.analyser->GetReportProperty(1000) != QStringLiteral("Loaded") ||
        patterns.size() != 2 || patterns[0]->myName != QStringLiteral("Kept") || !patterns[1]->myName.isEmpty()) {
      std::fprintf(stderr, "pattern document not refused alone: %s\n", qPrintable(path));
      ++faults;
    }
  }
  // Reading the files whole takes milliseconds; expanding them took minutes.
  if (clock.elapsed() > 10000) {
    std::fprintf(stderr, "took %lld ms\n", static_cast<long long>(clock.elapsed()));
    ++faults;
  }
  return faults;
}

TEST(ProjectFileDeathTest, ExpandingEntitiesAreRefusedQuicklyAndInLittleMemory) {
  // The threadsafe style re-runs the test binary for the death test's child instead of forking the
  // current process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TempDir dir;
  std::vector<QString> projects, patternProjects;
  // Three expansion forms times three placements give nine refused projects and nine pattern
  // projects.
  for (const auto &row : kExpansions) {
    for (const auto &place : kPlacements) {
      const QString name = QString::fromLatin1(row.name) + QLatin1Char(' ') + QString::fromLatin1(place.name);
      projects.push_back(dir.write(name + QStringLiteral(".prp"), ExpandingProject(row.how, place.where)));
      const QByteArray withPattern = ProjectWithExpandingPattern(row.how, place.where);
      // Each pattern project must fit under the size cap, so its pattern is refused for what it
      // declares and not for the file's size.
      ASSERT_LE(withPattern.size(), QXWebAnalyser::kMaxProjectFileBytes);
      patternProjects.push_back(dir.write(name + QStringLiteral(" in a pattern.prp"), withPattern));
    }
  }
  // Exit code 0 means no failures; each one is named on the child's stderr.
  EXPECT_EXIT(std::exit(LoadExpandingFilesInLittleMemory(projects, patternProjects)), testing::ExitedWithCode(0), "");
}

// A document type declaration before the root without an internal subset opens, whatever its
// quoted identifiers hold; markup in comments, CDATA sections and escaped text declares nothing.
TEST(ProjectFileTest, MarkupThatDeclaresNothingOpens) {
  TempDir dir;
  // Markup inside escaped text, a comment and a CDATA section is read as plain text, so the two
  // values come back exactly as written.
  const QByteArray body = "<key>1000</key><string>&lt;!ENTITY x \"y\"&gt;</string><!-- <!DOCTYPE plist [ -->"
                          "<key>1001</key><string><![CDATA[<!DOCTYPE x [<!ENTITY e \"x\">]>]]></string>";
  const struct {
    const char *name;
    QByteArray bytes;
  } rows[] = {
      {"'[' in the system identifier",
       QByteArray(plist(body)).replace("PropertyList-1.0.dtd", "Property[List]-1.0.dtd")},
      {"'[' and a quote in a system identifier",
       QByteArray(plist(body))
           .replace("\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"", "'http://www.apple.com/DTDs/\"[PList]'")},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    AnalyserFixture fx;
    // A '[' or a quote inside a quoted system identifier must not be taken for the start of an
    // internal subset.
    ASSERT_TRUE(fx.analyser->LoadFromFile(QXFileRef::Create(dir.write(QStringLiteral("p.prp"), row.bytes))));
    EXPECT_TRUE(fx.sink->messages.isEmpty());
    EXPECT_EQ(fx.analyser->GetReportProperty(1000), QStringLiteral("<!ENTITY x \"y\">"));
    EXPECT_EQ(fx.analyser->GetReportProperty(1001), QStringLiteral("<![CDATA[<!DOCTYPE x [<!ENTITY e \"x\">]>]]>"));
  }
}

// A pattern document that declares anything, or whose start tag has too many attributes, gives a
// pattern that applies to nothing; the project and its other patterns load.
TEST(ProjectFileTest, PatternDocumentsThatDeclareAnythingApplyToNothing) {
  TempDir dir;
  // A prolog with an external DOCTYPE and no subset, which a pattern document may carry.
  const QByteArray prolog = "<?xml version=\"1.0\"?>\n<!DOCTYPE xmldict PUBLIC \"-//Tildesoft//DTD XMLDICT 1.1//EN\" "
                            "\"http://www.tildesoft.com/DTDs/XMLDictionary-1.1.dtd\">\n";
  const QByteArray entries = "<key>myName</key><string>Second</string><key>myPattern</key><string>&p;</string>";
  const QByteArray plain = QByteArray(entries).replace("&p;", "^/x");
  const QByteArray entity = "<!ENTITY p \"^/\">";
  const struct {
    const char *name;
    QByteArray document;
    bool applies;
  } rows[] = {
      {"plain", prolog + "<xmldict version=\"1.1\">" + plain + "</xmldict>", true},
      {"'[' in the system identifier",
       QByteArray(prolog).replace("XMLDictionary-1.1", "[XMLDictionary]") + "<xmldict>" + plain + "</xmldict>", true},
      {"type with a subset inside the root",
       prolog + "<xmldict version=\"1.1\"><!DOCTYPE xmldict [" + entity + "]>" + entries + "</xmldict>", false},
      {"type without a subset inside the root",
       prolog + "<xmldict version=\"1.1\"><!DOCTYPE xmldict SYSTEM \"x.dtd\">" + plain + "</xmldict>", false},
      {"type after the root", prolog + "<xmldict>" + plain + "</xmldict><!DOCTYPE xmldict [" + entity + "]>", false},
      {"entity declaration in the content", prolog + "<xmldict>" + entity + entries + "</xmldict>", false},
      {"too many attributes", xmldocs::StartTag("xmldict", QXXmlNode::kMaxAttributes + 1) + plain + "</xmldict>",
       false},
  };
  // The project and its first pattern always load. The second pattern keeps its name and
  // expression only when its document declares nothing and has at most kMaxAttributes attributes
  // on a tag; otherwise both read empty.
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    const QString path =
        dir.write(QStringLiteral("p.prp"),
                  ProjectWithPatterns({"<xmldict><key>myName</key><string>Kept</string></xmldict>", row.document}));
    AnalyserFixture fx;
    ASSERT_TRUE(fx.analyser->LoadFromFile(QXFileRef::Create(path)));
    EXPECT_TRUE(fx.sink->messages.isEmpty());
    EXPECT_EQ(fx.analyser->GetReportProperty(1000), QStringLiteral("Loaded"));
    const auto &patterns = fx.analyser->GetSpecialPatternList();
    ASSERT_EQ(patterns.size(), 2u);
    EXPECT_EQ(patterns[0]->myName, QStringLiteral("Kept"));
    EXPECT_EQ(patterns[1]->myName, row.applies ? QStringLiteral("Second") : QString());
    EXPECT_EQ(patterns[1]->myPattern, row.applies ? QStringLiteral("^/x") : QString());
  }
}

// A start tag with tens of thousands of attributes is refused (it used to be opened after seconds
// of searching for repeats), and attributes up to the bound on every element of a file at the
// cap are read. How long either takes is measured in bench_xml_read.
TEST(ProjectFileTest, ManyAttributesAreReadOrRefused) {
  TempDir dir;
  // 51,000 attributes on the root start tag, still under the size cap.
  QByteArray crowded =
      xmldocs::StartTag("plist version=\"1.0\"", 51000) + "<dict><key>1000</key><string>T</string></dict></plist>";
  ASSERT_LT(crowded.size(), QXWebAnalyser::kMaxProjectFileBytes);
  QByteArray spread = "<plist version=\"1.0\"><dict>";
  // Adds entries, each with a start tag of exactly kMaxAttributes attributes, until within 1,000
  // bytes of the cap. Keys from 5000 up never collide with key 1000.
  for (int i = 0; spread.size() < QXWebAnalyser::kMaxProjectFileBytes - 1000; ++i)
    spread += "<key>" + QByteArray::number(i + 5000) + "</key>" +
              xmldocs::StartTag("string", QXXmlNode::kMaxAttributes) + "v</string>";
  spread += "<key>1000</key><string>T</string></dict></plist>";
  ASSERT_LE(spread.size(), QXWebAnalyser::kMaxProjectFileBytes);

  {
    AnalyserFixture fx;
    fillProject(*fx.analyser);
    const Snapshot before(*fx.analyser);
    // Too many attributes refuse the whole project, leave it as it was, and send a single message.
    EXPECT_FALSE(fx.analyser->LoadFromFile(QXFileRef::Create(dir.write(QStringLiteral("crowded.prp"), crowded))));
    before.expectUnchanged(*fx.analyser);
    EXPECT_EQ(fx.sink->messages, QStringList(QStringLiteral("Could not load project")));
  }
  {
    AnalyserFixture fx;
    ASSERT_TRUE(fx.analyser->LoadFromFile(QXFileRef::Create(dir.write(QStringLiteral("spread.prp"), spread))));
    EXPECT_EQ(fx.analyser->GetReportProperty(1000), QStringLiteral("T"));
  }
}

TEST(ProjectFileTest, PredefinedEntitiesAndCharacterReferencesStillRead) {
  TempDir dir;
  const QByteArray pattern = "<?xml version=\"1.0\"?>\n<!DOCTYPE xmldict PUBLIC \"-//Tildesoft//DTD XMLDICT 1.1//EN\" "
                             "\"http://www.tildesoft.com/DTDs/XMLDictionary-1.1.dtd\">\n<xmldict version=\"1.1\">"
                             "<key>myName</key><string>A &amp; B &lt;&#x43;&gt;</string>"
                             "<key>myPattern</key><string>^/a&amp;b=(.*)$</string></xmldict>";
  const QString path =
      dir.write(QStringLiteral("entities.prp"),
                plist("<key>1000</key><string>Sales &amp; &lt;Returns&gt; &quot;&apos; caf&#233; &#x20AC;</string>"
                      "<key>mySpecialPatterns</key><dict><key>0</key><string>" +
                      pattern.toBase64() + "</string></dict>"));
  AnalyserFixture fx;
  ASSERT_TRUE(fx.analyser->LoadFromFile(QXFileRef::Create(path)));
  EXPECT_TRUE(fx.sink->messages.isEmpty());
  EXPECT_EQ(fx.analyser->GetReportProperty(1000), QString::fromUtf8("Sales & <Returns> \"' caf\xC3\xA9 \xE2\x82\xAC"));
  ASSERT_EQ(fx.analyser->GetSpecialPatternList().size(), 1u);
  // &#x43; inside the pattern document decodes to "C".
  EXPECT_EQ(fx.analyser->GetSpecialPatternList()[0]->myName, QStringLiteral("A & B <C>"));
  EXPECT_EQ(fx.analyser->GetSpecialPatternList()[0]->myPattern, QStringLiteral("^/a&b=(.*)$"));
}

// Every character of a list's text comes back, a leading U+FEFF too.
TEST(ProjectFileTest, FilterTextsKeepEveryCharacter) {
  TempDir dir;
  const QChar mark(0xFEFF);
  // U+FEFF at the start, the end, alone, twice and beside other text; none of these may be
  // stripped as a byte-order mark.
  const QStringList texts{mark + QStringLiteral("/ads"), QStringLiteral("a") + mark, QString(mark),
                          mark + QString(mark) + QStringLiteral("x"), QString::fromUtf8("\xC3\xA9t\xC3\xA9")};
  AnalyserFixture fx;
  fx.analyser->SetNewExURLPatterns(texts);
  fx.analyser->SetNewExReferrers(texts);
  auto file = QXFileRef::Create(dir.file(QStringLiteral("p.prp")));
  ASSERT_TRUE(fx.analyser->SaveToFile(file));
  AnalyserFixture loaded;
  ASSERT_TRUE(loaded.analyser->LoadFromFile(file));
  EXPECT_EQ(loaded.analyser->GetExURLPattern(), texts);
  EXPECT_EQ(loaded.analyser->GetExReferers(), texts);
}

TEST(ProjectFileTest, ListsAbsentFromTheFileKeepTheirContents) {
  TempDir dir;
  AnalyserFixture fx;
  const int defaults = int(fx.analyser->GetExURLPattern().size());
  ASSERT_EQ(defaults, 21);
  // A file without exURLPatterns leaves the 21 default entries in place.
  ASSERT_TRUE(fx.analyser->LoadFromFile(
      QXFileRef::Create(dir.write(QStringLiteral("a.prp"), plist("<key>1000</key><string>T</string>")))));
  EXPECT_EQ(fx.analyser->GetExURLPattern().size(), 21);
  EXPECT_EQ(fx.analyser->GetReportProperty(1000), QStringLiteral("T"));
  // An empty dict under the key empties the list.
  ASSERT_TRUE(fx.analyser->LoadFromFile(
      QXFileRef::Create(dir.write(QStringLiteral("b.prp"), plist("<key>exURLPatterns</key><dict/>")))));
  EXPECT_TRUE(fx.analyser->GetExURLPattern().isEmpty());
}

TEST(ProjectFileTest, SpecialPatternsLoadInTheOrderOfTheirKeys) {
  TempDir dir;
  AnalyserFixture source;
  // Twelve patterns produce keys 10 and 11. Sorting by number keeps p0 to p11 in order, where
  // sorting as text would put p10 and p11 after p1.
  for (int i = 0; i < 12; ++i)
    addPattern(*source.analyser, QStringLiteral("p%1").arg(i), QStringLiteral("S"), QStringLiteral("x"),
               QStringLiteral("y"), true, false, false);
  auto file = QXFileRef::Create(dir.file(QStringLiteral("patterns.prp")));
  ASSERT_TRUE(source.analyser->SaveToFile(file));
  AnalyserFixture fx;
  ASSERT_TRUE(fx.analyser->LoadFromFile(file));
  ASSERT_EQ(fx.analyser->GetSpecialPatternList().size(), 12u);
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(fx.analyser->GetSpecialPatternList()[size_t(i)]->myName, QStringLiteral("p%1").arg(i));
}

TEST(ProjectFileTest, SaveFailureIsReportedAndTheOldFileStays) {
  TempDir dir;
  AnalyserFixture fx;
  auto bad = QXFileRef::Create(dir.file(QStringLiteral("no/such/folder/p.prp")));
  // A save into a missing folder fails and sends one message.
  EXPECT_FALSE(fx.analyser->SaveToFile(bad));
  EXPECT_EQ(fx.sink->messages, QStringList(QStringLiteral("Could not save to file.")));

  // A save over an existing file replaces it whole; no temporary file is left behind.
  auto file = QXFileRef::Create(dir.file(QStringLiteral("p.prp")));
  ASSERT_TRUE(fx.analyser->SaveToFile(file));
  fx.analyser->SetReportProperty(1000, QStringLiteral("second"));
  ASSERT_TRUE(fx.analyser->SaveToFile(file));
  EXPECT_TRUE(TestFiles::Read(file->Path()).contains("<string>second</string>"));
  // The only file in the folder is p.prp, so a replacing save leaves nothing else behind.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList(QStringLiteral("p.prp")));

  QXFileRefRef none;
  // A null reference makes both save and load return false.
  EXPECT_FALSE(fx.analyser->SaveToFile(none));
  EXPECT_FALSE(fx.analyser->LoadFromFile(none));
}

// Save writes only what Open reads: a project larger than a project file may be is told, and
// the file on disk stays as it was, with no temporary file beside it.
TEST(ProjectFileTest, ASaveBeyondTheSizeCapIsToldAndTheOldFileStays) {
  TempDir dir;
  AnalyserFixture fx;
  fillProject(*fx.analyser);
  auto file = QXFileRef::Create(dir.file(QStringLiteral("p.prp")));
  ASSERT_TRUE(fx.analyser->SaveToFile(file));
  const QByteArray saved = TestFiles::Read(file->Path());

  // URL exclusions of the longest text a project holds, beyond the cap in all.
  // Base64 in lines of 76 characters, with its key and tags.
  const qsizetype entryBytes = QXWebAnalyser::kMaxProjectTextLength * 4 / 3 * 77 / 76 + 50;
  // Two entries more than the cap holds at that size, so the file must exceed the cap.
  fx.analyser->SetNewExURLPatterns(QStringList(int(QXWebAnalyser::kMaxProjectFileBytes / entryBytes) + 2,
                                               QString(QXWebAnalyser::kMaxProjectTextLength, QLatin1Char('u'))));
  fx.sink->messages.clear();
  EXPECT_FALSE(fx.analyser->SaveToFile(file));
  EXPECT_EQ(fx.sink->messages,
            QStringList(QStringLiteral("Could not save to file. A project file may hold at most 16 MB, "
                                       "and this project needs more; nothing was written.")));
  // The earlier file is byte for byte as saved, and no second file exists beside it.
  EXPECT_EQ(TestFiles::Read(file->Path()), saved);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList(QStringLiteral("p.prp")));

  // Fewer entries fit, and open again whole.
  QStringList fewer = fx.analyser->GetExURLPattern();
  // Drops entries until they fit 100,000 bytes under the cap. The file is then more than half the
  // cap, which shows that large files save and load whole.
  while (fewer.size() * entryBytes > QXWebAnalyser::kMaxProjectFileBytes - 100000)
    fewer.removeLast();
  fx.analyser->SetNewExURLPatterns(fewer);
  fx.sink->messages.clear();
  ASSERT_TRUE(fx.analyser->SaveToFile(file));
  EXPECT_GT(QFileInfo(file->Path()).size(), QXWebAnalyser::kMaxProjectFileBytes / 2);
  AnalyserFixture loaded;
  ASSERT_TRUE(loaded.analyser->LoadFromFile(file));
  EXPECT_EQ(loaded.analyser->GetExURLPattern(), fewer);
  EXPECT_TRUE(fx.sink->messages.isEmpty());
  EXPECT_TRUE(loaded.sink->messages.isEmpty());
}

// No text Save writes is longer than a field of the project window holds, so the window never
// lays out a longer one: Save refuses such a text and says which. A file an earlier build wrote
// with one still opens whole, and the window's cut of it names the text and saves.
TEST(ProjectFileTest, TextsLongerThanTheWindowHoldsOpenWholeButAreNotSaved) {
  TempDir dir;
  const qsizetype bound = QXWebAnalyser::kMaxProjectTextLength;
  // The row's text as the analyser holds it.
  const auto text = [](QXWebAnalyser &a, const char *row) -> QString {
    const std::string name(row);
    if (name == "description")
      return a.GetReportProperty(1001);
    if (name == "an unknown setting")
      return a.myReportSettings->Value(QXValue(QStringLiteral("extra"))).ToText();
    if (name == "URL exclusion")
      return a.GetExURLPattern().value(0);
    if (name == "referrer exclusion")
      return a.GetExReferers().value(0);
    if (name == "included server")
      return a.GetIncludeServers().value(0);
    if (name == "log file path")
      return a.GetLogFileList().empty() ? QString() : a.GetLogFileList()[0]->Path();
    QString patternName, section, expression, result;
    bool requests = false, referrers = false, browsers = false;
    a.GetSpecialPatternList().at(0)->GetValues(patternName, section, expression, result, requests, referrers, browsers);
    return result;
  };
  const struct {
    const char *name;
    const char *what; // as the messages name it
    std::function<void(QXWebAnalyser &, qsizetype)> set;
  } rows[] = {
      {"description", "the report description",
       [](QXWebAnalyser &a, qsizetype n) { a.SetReportProperty(1001, QString(n, QLatin1Char('d'))); }},
      {"an unknown setting", "the setting \"extra\"",
       [](QXWebAnalyser &a, qsizetype n) {
         a.myReportSettings->SetValue(QXValue(QStringLiteral("extra")), QXValue(QString(n, QLatin1Char('e'))));
       }},
      {"URL exclusion", "URL exclusion 1",
       [](QXWebAnalyser &a, qsizetype n) { a.SetNewExURLPatterns({QString(n, QLatin1Char('u'))}); }},
      {"referrer exclusion", "referrer exclusion 1",
       [](QXWebAnalyser &a, qsizetype n) { a.SetNewExReferrers({QString(n, QLatin1Char('r'))}); }},
      {"included server", "included server 1",
       [](QXWebAnalyser &a, qsizetype n) { a.AddIncludeServer(QString(n, QLatin1Char('s'))); }},
      {"log file path", "log file 1",
       [](QXWebAnalyser &a, qsizetype n) {
         // A slash plus n - 1 letters makes a path exactly n characters long.
         a.GetLogFileList().push_back(QXFileRef::Create(QLatin1Char('/') + QString(n - 1, QLatin1Char('p'))));
       }},
      {"pattern result", "the result of special pattern 1",
       [](QXWebAnalyser &a, qsizetype n) {
         a.AddSpecialPattern(QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("x"),
                             QString(n, QLatin1Char('x')), true, false, false);
       }},
  };
  // For each kind of text: at the bound the project saves, opens and needs no cut. One character
  // more makes Save refuse with a message that names the text, and the old file stays as it was.
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    // At the bound the project saves and opens again.
    AnalyserFixture fits;
    row.set(*fits.analyser, bound);
    auto good = QXFileRef::Create(dir.file(QStringLiteral("good.prp")));
    ASSERT_TRUE(fits.analyser->SaveToFile(good));
    AnalyserFixture opened;
    EXPECT_TRUE(opened.analyser->LoadFromFile(good));
    EXPECT_TRUE(opened.sink->messages.isEmpty());
    EXPECT_TRUE(opened.analyser->CutLongTexts().empty());

    // One more character: Save says which text is too long and leaves the old file as it was.
    AnalyserFixture tooLong;
    row.set(*tooLong.analyser, bound + 1);
    auto same = QXFileRef::Create(good->Path());
    const QByteArray before = TestFiles::Read(good->Path());
    EXPECT_FALSE(tooLong.analyser->SaveToFile(same));
    EXPECT_EQ(tooLong.sink->messages,
              QStringList(QStringLiteral("Could not save to file. A text of a project may hold at most 32,767 "
                                         "characters, and this project holds a longer one: %1 (32,768 characters). "
                                         "Nothing was written.")
                              .arg(QLatin1String(row.what))));
    EXPECT_EQ(TestFiles::Read(good->Path()), before);

    // The same file as an earlier build wrote it opens with the whole text.
    auto settings = tooLong.analyser->myReportSettings;
    // Writes the settings dictionary straight through XMLDictionary::SaveXML, which skips the
    // length check, producing a file that holds the over-long text.
    ASSERT_TRUE(XMLDictionary::SaveXML(settings, *good, /*plist=*/true));
    const QByteArray earlierFile = TestFiles::Read(good->Path());
    AnalyserFixture earlier;
    ASSERT_TRUE(earlier.analyser->LoadFromFile(good));
    EXPECT_TRUE(earlier.sink->messages.isEmpty());
    EXPECT_EQ(text(*earlier.analyser, row.name).size(), bound + 1);

    // Cut as the window shows it, the text is named, and the project saves and opens again.
    const std::vector<QXWebAnalyser::LongText> cut = earlier.analyser->CutLongTexts();
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].what, QLatin1String(row.what));
    EXPECT_EQ(cut[0].length, bound + 1);
    EXPECT_EQ(text(*earlier.analyser, row.name).size(), bound);
    EXPECT_EQ(TestFiles::Read(good->Path()), earlierFile) << "opening and cutting leave the file as it was";
    ASSERT_TRUE(earlier.analyser->SaveToFile(same));
    AnalyserFixture reopened;
    ASSERT_TRUE(reopened.analyser->LoadFromFile(good));
    EXPECT_EQ(text(*reopened.analyser, row.name), text(*earlier.analyser, row.name));
  }
}

// A project the build before the text bound saved, with a pasted description of 40,000
// characters: everything in it opens, the description whole.
TEST(ProjectFileTest, AProjectAnEarlierBuildSavedWithALongDescriptionOpens) {
  const QString path = TestFiles::Data("earlier-build-long-description.prp");
  const QByteArray bytes = TestFiles::Read(path);
  AnalyserFixture fx;
  // Loads a file from the test data folder with a 40,000-character description. Every other
  // setting opens too, and the final check shows that opening left the file's bytes unchanged.
  ASSERT_TRUE(fx.analyser->LoadFromFile(QXFileRef::Create(path)));
  EXPECT_TRUE(fx.sink->messages.isEmpty());
  EXPECT_EQ(fx.analyser->GetReportProperty(1000), QStringLiteral("Shop report"));
  const QString description = fx.analyser->GetReportProperty(1001);
  EXPECT_EQ(description.size(), 40000);
  EXPECT_TRUE(description.startsWith(QStringLiteral("Visitors of the shop in the spring season")));
  EXPECT_EQ(fx.analyser->GetReportProperty(4001), QStringLiteral("3/1/2004"));
  EXPECT_EQ(fx.analyser->GetIncludeServers(), QStringList(QStringLiteral("www.shop.example")));
  EXPECT_EQ(fx.analyser->GetExReferers(), QStringList(QStringLiteral("www.shop.example")));
  EXPECT_EQ(logPaths(*fx.analyser), (std::vector<QString>{QStringLiteral("/var/log/apache2/access.log"),
                                                          QStringLiteral("/var/log/apache2/access.log.1")}));
  ASSERT_EQ(fx.analyser->GetSpecialPatternList().size(), 1u);
  EXPECT_EQ(fx.analyser->GetSpecialPatternList()[0]->myName, QStringLiteral("Catalogue"));
  EXPECT_EQ(TestFiles::Read(path), bytes);
}

// A project file whose bytes its declared encoding cannot hold, or that ends inside a character,
// is not opened: nothing is read as U+FFFD, and the project stays as it was.
TEST(ProjectFileTest, BytesTheDeclaredEncodingCannotHoldAreNotOpened) {
  const auto declared = [](const char *encoding, const QByteArray &title, const QByteArray &after = {}) {
    return QByteArray("<?xml version=\"1.0\" encoding=\"") + encoding +
           "\"?><plist version=\"1.0\"><dict><key>1000</key><string>" + title + "</string></dict></plist>" + after;
  };
  // UTF-16LE with the byte-order mark FF FE: each ASCII byte is followed by a zero byte, and there
  // is no XML declaration.
  QByteArray utf16("\xFF\xFE");
  for (char c : QByteArray("<plist version=\"1.0\"><dict><key>1000</key><string>T</string></dict></plist>"))
    utf16 += QByteArray(1, c) + QByteArray(1, '\0');
  // UTF-32LE with the title "X", the given units and "Y".
  const auto utf32 = [](std::initializer_list<quint32> title) {
    return xmldocs::Utf32("<plist version=\"1.0\"><dict><key>1000</key><string>X", title,
                          "Y</string></dict></plist>", /*bigEndian=*/false, /*mark=*/false);
  };
  const struct {
    const char *name;
    QByteArray bytes;
    bool opens;
  } rows[] = {
      {"US-ASCII", declared("US-ASCII", "Cafe report"), true},
      {"US-ASCII with a byte above 127", declared("US-ASCII", "Caf\xE9 report"), false},
      {"ISO-8859-8 with an unassigned byte", declared("ISO-8859-8", "\xA1"), false},
      {"Big5 with a character cut off at the end", declared("Big5", "T", "\xA4"), false},
      {"ISO-2022-JP with an invalid pair", declared("ISO-2022-JP", "\x1B$B\x7F\x7F\x1B(B"), false},
      {"UTF-8 with a character cut off at the end", declared("UTF-8", "T", "\xF0"), false},
      {"UTF-16", utf16, true},
      {"UTF-16 of odd length", utf16 + QByteArray(1, '\0'), false},
      {"UTF-32", utf32({0x1F600}), true},
      {"UTF-32 with a surrogate pair written as two units", utf32({0xD83D, 0xDE00}), false},
      {"UTF-32 with the unit 0x04010000", utf32({0x04010000}), false},
      // Encodings whose ICU decoder has no standard name.
      {"TIS-620", declared("TIS-620", "Cafe report"), true},
      {"windows-874", declared("windows-874", "Cafe report"), true},
      {"cp949", declared("cp949", "Cafe report"), true},
      {"cp950", declared("cp950", "Cafe report"), true},
      {"ISO-8859-11", declared("ISO-8859-11", "Cafe report"), true},
      {"EUC-TW", declared("EUC-TW", "Cafe report"), true},
      {"ibm-1252", declared("ibm-1252", "Cafe report"), true},
      {"GSM0338", declared("GSM0338", "Cafe report"), true},
      {"cp950 with a character cut off at the end", declared("cp950", "T", "\xA4"), false},
  };
  TempDir dir;
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    AnalyserFixture fx;
    fillProject(*fx.analyser);
    const Snapshot snapshot(*fx.analyser);
    // The rows that open must carry no U+FFFD; the others must leave the project as it was and
    // send one message.
    const bool opened = fx.analyser->LoadFromFile(QXFileRef::Create(dir.write(QStringLiteral("p.prp"), row.bytes)));
    EXPECT_EQ(opened, row.opens);
    if (row.opens) {
      EXPECT_TRUE(fx.sink->messages.isEmpty());
      EXPECT_FALSE(fx.analyser->GetReportProperty(1000).contains(QChar::ReplacementCharacter));
    } else {
      EXPECT_EQ(fx.sink->messages, QStringList(QStringLiteral("Could not load project")));
      snapshot.expectUnchanged(*fx.analyser);
    }
  }
}

TEST(ProjectFileTest, ALogFileDeletedSinceStaysInTheList) {
  TempDir dir;
  AnalyserFixture fx;
  const QString log = dir.write(QStringLiteral("gone.log"), "x\n");
  fx.analyser->GetLogFileList().push_back(QXFileRef::Create(log));
  auto file = QXFileRef::Create(dir.file(QStringLiteral("p.prp")));
  ASSERT_TRUE(fx.analyser->SaveToFile(file));
  // The log is deleted after saving; loading still lists its path, so opening a project does not
  // check that log files exist.
  QFile::remove(log);
  AnalyserFixture loaded;
  ASSERT_TRUE(loaded.analyser->LoadFromFile(file));
  EXPECT_EQ(logPaths(*loaded.analyser), std::vector<QString>{log});
}
