/*
 * Tests QXTools::FillSystemData, which turns a QXSystemFacts into a report of section headings and
 * "name : value" lines, each ending in a line end. Facts builds one fixed set of facts so the
 * exact text can be compared, and Lines splits a report into its lines. The tests check the full
 * line list, the lines that change when facts are absent or false, and the grouping of memory
 * figures. They also check that a report on the running program hides the home folder and longer
 * command-line arguments.
 */
#include "app/shared/QXToolsSystemProfile.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QStringList>

namespace {

QXSystemFacts Facts() {
  QXSystemFacts f;
  f.majorVersion = 2;
  f.minorVersion = 1;
  f.bugVersion = 3;
  f.nonReleaseVersion = 0;
  f.stageCode = 3;
  f.commandLine = QStringLiteral("PlovarMac");
  f.executableDisplayName = QStringLiteral("PlovarMac");
  f.executableName = QStringLiteral("PlovarMac");
  // A path under the home folder appears in the report with the home part shown as ~.
  f.executablePath = QDir::homePath() + QStringLiteral("/build/app/PlovarMac");
  f.longVersion = QStringLiteral("PlovarMac 2.1.3");
  f.shortVersion = QStringLiteral("2.1.3");
  f.packageInfo = QStringLiteral("APPLplvM");
  f.regionCode = 0;
  f.hasMenuBar = true;
  // Runtime holds the object count and the memory used; when it is reset, the runtime section
  // shrinks to one line.
  f.runtime = QXSystemFacts::Runtime{12, 1234567};
  f.operatingSystem = QStringLiteral("Debian GNU/Linux 12");
  f.runtimeMode1 = QStringLiteral("linux 6.1");
  f.runtimeMode2 = QStringLiteral("Qt 6.4.2");
  f.cpu = QStringLiteral("x86_64");
  f.keyboardScript = 0;
  f.nicCount = 2;
  f.serialCount = 0;
  f.pppStatus = 0;
  return f;
}

// A report must end in a line end, so the split gives one empty last piece, which is removed.
QStringList Lines(const QString &text) {
  QStringList lines = text.split(QLatin1Char('\n'));
  EXPECT_TRUE(lines.last().isEmpty()) << "every line ends in a line end";
  lines.removeLast();
  return lines;
}

} // namespace

TEST(QXToolsSystemProfile, LinesInOrderWithInjectedFacts) {
  const QStringList expected = {
      QString(),
      QStringLiteral("- Application specific"),
      QString(),
      QStringLiteral("PlovaMac, Version 2.1 [ BV : 3, NV : 0, SC : 3 ]"),
      QStringLiteral("Cmd : PlovarMac"),
      QStringLiteral("Executable Display Name : PlovarMac"),
      QStringLiteral("Executable Name : PlovarMac"),
      QStringLiteral("Executable Path : ~/build/app/PlovarMac"),
      QStringLiteral("LongVersion : PlovarMac 2.1.3"),
      QStringLiteral("Short Version : 2.1.3"),
      QStringLiteral("PackageInfo : APPLplvM"),
      QStringLiteral("Region Code : 0"),
      QStringLiteral("App Locale : EN"),
      QStringLiteral("Menu Bar : Defined"),
      QString(),
      QStringLiteral("- Application Runtime"),
      QString(),
      QStringLiteral("Object Count: 12"),
      QStringLiteral("Memory Used: 1,234,567"),
      QString(),
      QStringLiteral("- Operating System"),
      QString(),
      QStringLiteral("OS : Debian GNU/Linux 12"),
      QStringLiteral("Runtime Mode : linux 6.1"),
      QStringLiteral("Runtime Mode : Qt 6.4.2"),
      QStringLiteral("Has GUI : Yes"),
      QStringLiteral("CPU : x86_64"),
      QStringLiteral("Keyboard Script : 0"),
      QString(),
      QStringLiteral("- Network related"),
      QString(),
      QStringLiteral("NIC Count : 2"),
      QStringLiteral("Serial Count : 0"),
      QStringLiteral("PPP Status : 0"),
      QString(),
      QStringLiteral("- Quitcktime"),
      QString(),
      QStringLiteral("QT Access : Failed"),
      QString(),
      QStringLiteral("- OS X specific"),
      QString(),
      QStringLiteral("Has Address Book : No"),
  };
  // Six sections, each a blank line, a heading and a blank line, hold 11, 2, 6, 3, 1 and 1 lines:
  // 18 + 24 = 42.
  ASSERT_EQ(expected.size(), 42);
  EXPECT_EQ(Lines(QXTools::FillSystemData(Facts())), expected);
}

TEST(QXToolsSystemProfile, AlternativeLines) {
  QXSystemFacts f = Facts();
  f.runtime.reset();
  f.hasMenuBar = false;
  f.quickTimeReachable = true;
  f.addressBookReachable = true;
  const QStringList lines = Lines(QXTools::FillSystemData(f));
  // Without runtime facts the section holds one "Not defined" line instead of two, so the list is
  // 41 long and every later index moves down by one: QT Access is at 36 and the last line at 40.
  ASSERT_EQ(lines.size(), 41);
  EXPECT_EQ(lines[13], QStringLiteral("Menu Bar : Undefined"));
  EXPECT_EQ(lines[17], QStringLiteral("Runtime  : Not defined"));
  EXPECT_EQ(lines[18], QString());
  EXPECT_EQ(lines[19], QStringLiteral("- Operating System"));
  EXPECT_EQ(lines[36], QStringLiteral("QT Access : OK"));
  EXPECT_EQ(lines[40], QStringLiteral("Has Address Book : Yes"));
}

TEST(QXToolsSystemProfile, MemoryInGroupsOfThreeDigits) {
  struct Row {
    int64_t bytes;
    const char *line;
  } rows[] = {{0, "Memory Used: 0"},
              {999, "Memory Used: 999"},
              {1000, "Memory Used: 1,000"},
              {123456789012345, "Memory Used: 123,456,789,012,345"}};
  for (const Row &row : rows) {
    SCOPED_TRACE(row.line);
    QXSystemFacts f = Facts();
    f.runtime->memoryUsed = row.bytes;
    // Index 18 is the Memory Used line, with commas every three digits.
    EXPECT_EQ(Lines(QXTools::FillSystemData(f))[18], QLatin1String(row.line));
  }
}

// With no argument FillSystemData reads the running program, so the count is 42 or 41 depending on
// whether runtime facts exist; neither the home folder followed by a slash nor any argument longer
// than three characters may appear.
TEST(QXToolsSystemProfile, CurrentFactsKeepTheHomeFolderAndArgumentsOut) {
  const QString text = QXTools::FillSystemData();
  const QStringList lines = Lines(text);
  EXPECT_TRUE(lines.size() == 42 || lines.size() == 41);
  EXPECT_EQ(lines[3].left(18), QStringLiteral("PlovaMac, Version "));
  EXPECT_FALSE(text.contains(QDir::homePath() + QLatin1Char('/')));
  for (const QString &argument : QCoreApplication::arguments().mid(1)) {
    if (argument.size() > 3) {
      EXPECT_FALSE(text.contains(argument)) << qPrintable(argument);
    }
  }
}
