/*
 * Prints a results window to PDF and reads the file back to check the printed report. The checks
 * cover the cover page, the optional description page, the table of contents, one page per chart,
 * the page-setup flow and its kept layout, paper sizes, cancelling, resolution, filtering, tiny
 * pages and the cover logo. ResultPrintingTest skips when the PDF text tool is missing.
 * RealPrintDialogsTest reads page sizes from the file itself and works through the toolkit's own
 * dialogs. PrintToPdf and PrintDialogUser answer the dialogs and count how often page setup and
 * print were asked. The fixture's services hold the kept page-setup text and how often it was
 * stored.
 */
#include "tests/results/ResultWindowFixture.h"

#include "platform/CommandRegistry.h"
#include "platform/PageSetupString.h"
#include "tests/support/PdfText.h"
#include "tests/support/PrintDialogUser.h"
#include "tests/support/PrintToPdf.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPageSize>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

namespace {

class ResultPrintingTest : public ResultWindowTest {
protected:
  void SetUp() override {
    ResultWindowTest::SetUp();
    // The skip comes after the base SetUp has run, so the base fixture is still set up and torn
    // down as usual.
    if (!PdfText::Available())
      GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  }
  // dir is declared before pdf because members initialise in declaration order and pdf is built
  // from dir.
  TempDir dir;
  QString pdf = dir.file(QStringLiteral("report.pdf"));
};

// Reads the printed pages' sizes from the file itself: no tool needed.
class RealPrintDialogsTest : public ResultWindowTest {
protected:
  TempDir dir;
  QString pdf = dir.file(QStringLiteral("report.pdf"));
};

// The chart pages' titles in print order, one chart per page after the contents page; fifteen
// charts in all.
const char *const kChartTitles[] = {
    "Browsers : All Browsers",
    "Browsers : Major Browsers only",
    "Requested Pages : All Pages",
    "Web-Server Result Codes",
    "Referrers : All Referrers",
    "Referrers : External Links",
    "Visitors : Hits per resolved Visitor",
    "Visitors : Hits per Visitor",
    "Sites [Web-Servers]",
    "Search Engine Queries : Full Queries",
    "Search Engine Queries : Single Words",
    "Timely Distribution : Per Weekday",
    "Timely Distribution : Per Month",
    "Timely Distribution : Per Hour",
    "Timely Distribution : Per Weeks",
};

} // namespace

TEST_F(ResultPrintingTest, TheWholeReportPrintsCoverContentsAndOnePagePerChart) {
  // Prints the full result twice, without and with a description, because the description page
  // shifts every later page by one.
  for (const bool withDescription : {false, true}) {
    SCOPED_TRACE(withDescription ? "with a description" : "without a description");
    PrintToPdf dialogs(pdf);
    ResultWindow *w = Open(ResultFixture::Full(), QStringLiteral("Shop report"),
                           withDescription ? QStringLiteral("All servers of the shop.") : QString());
    w->DoStartPrinting();
    const QStringList pages = PdfText::Pages(pdf);
    // first is the 1-based page number of the first chart. The order is cover, optional
    // description page, contents, then charts, so pages[first - 2] is the contents and pages[first
    // - 1] is the first chart.
    const int first = withDescription ? 4 : 3;
    // Fifteen chart pages make first + 14 pages in all: 17 without a description and 18 with one.
    ASSERT_EQ(pages.size(), first + 14);

    const QStringList cover = PdfText::Lines(pages[0]);
    EXPECT_TRUE(cover.contains(QStringLiteral("Shop report"))) << pages[0].toStdString();
    EXPECT_TRUE(cover.contains(QStringLiteral("Generated using PlovarMac for OS X")));
    // The cover's timestamp is matched by pattern because its value depends on when the test runs.
    const QRegularExpression asOf(QStringLiteral("^Report as of \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
    EXPECT_TRUE(cover.indexOf(asOf) >= 0) << pages[0].toStdString();
    if (withDescription) {
      EXPECT_EQ(PdfText::Lines(pages[1]),
                (QStringList{QStringLiteral("Report Description"), QStringLiteral("All servers of the shop.")}));
    }

    const QStringList contents = PdfText::Lines(pages[first - 2]);
    QStringList expected{QStringLiteral("Table of Contents")};
    const std::pair<const char *, int> sections[] = {
        {"User Agent / Browser", 0},
        {"Requested Pages", 2},
        {"Server Error and Result Codes", 3},
        {"Referring Sites", 4},
        {"Visitor Report", 6},
        {"Served Websites Report", 8},
        {"Search Engine Analysis", 9},
        {"Requests per Day of Week", 11},
        {"Requests per Month of Year", 12},
        {"Requests per Hour of Day", 13},
        {"Requests per Week of Year", 14},
    };
    // Each section lists the page of its first chart. Without a description, Requested Pages has
    // offset 2 and lists page 3 + 2 = 5, which is pages[4], the third chart.
    for (const auto &[title, offset] : sections)
      expected << QString::fromLatin1(title) + QLatin1Char(' ') + QString::number(first + offset);
    EXPECT_EQ(contents, expected);

    for (int i = 0; i < 15; ++i) {
      SCOPED_TRACE(kChartTitles[i]);
      // Chart i is at 0-based index first - 1 + i, and its title must be that page's first text
      // line.
      const QStringList lines = PdfText::Lines(pages[first - 1 + i]);
      ASSERT_FALSE(lines.isEmpty());
      EXPECT_EQ(lines.first(), QString::fromLatin1(kChartTitles[i]));
    }
  }
}

TEST_F(ResultPrintingTest, PageSetupIsAskedOnceAndItsLayoutKept) {
  PrintToPdf dialogs(pdf);
  ResultWindow *w = Open();
  w->DoStartPrinting();
  // The first job asks page setup and the print dialog once each and stores the setup once. The
  // dialog's default answer keeps an A4 page.
  EXPECT_EQ(dialogs.pageSetups, 1);
  EXPECT_EQ(dialogs.prints, 1);
  EXPECT_EQ(services.setupStores, 1);
  EXPECT_EQ(PageSetupString::toLayout(services.printerSetup)->pageSize().id(), QPageSize::A4);
  // Later jobs print with the kept layout and ask only the print dialog.
  dialogs.layout = QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF());
  w->DoStartPrinting();
  EXPECT_EQ(dialogs.pageSetups, 1);
  EXPECT_EQ(dialogs.prints, 2);

  // An unreadable kept text counts as none.
  services.printerSetup = QStringLiteral("no layout at all");
  // Kept text that does not parse as a layout makes the next job ask page setup again and store
  // the new answer.
  w->DoStartPrinting();
  EXPECT_EQ(dialogs.pageSetups, 2);
  EXPECT_EQ(services.setupStores, 2);
}

TEST_F(ResultPrintingTest, ThePaperChosenInPageSetupIsThePaperPrintedOn) {
  // The real print dialog, which knows the named sizes only.
  struct Row {
    const char *name;
    QPageLayout layout;
    const char *printed;
  } rows[] = {
      {"custom", QPageLayout(QPageSize(QSizeF(300, 400), QPageSize::Point, QString(), QPageSize::ExactMatch),
                             QPageLayout::Portrait, QMarginsF(20, 20, 20, 20), QPageLayout::Point),
       "300 x 400 pts"},
      {"custom landscape",
       QPageLayout(QPageSize(QSizeF(100, 150), QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                   QPageLayout::Landscape, QMarginsF(5, 6, 7, 8), QPageLayout::Millimeter),
       "425 x 283 pts"},
      {"A5", QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF(), QPageLayout::Point),
       "420 x 595 pts (A5)"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    for (const bool kept : {false, true}) {
      SCOPED_TRACE(kept ? "kept from an earlier job" : "chosen now");
      // Only the first pass clears the kept setup. The second pass relies on the text the first
      // one stored, which is why the order is false then true.
      if (!kept)
        services.printerSetup.clear();
      QFile::remove(pdf);
      PrintToPdf dialogs(pdf);
      dialogs.layout = row.layout;
      dialogs.realPrintDialog = true;
      ResultWindow *w = Open();
      w->DoStartPrinting();
      // The real dialog answers asynchronously, so the test waits for that answer before reading
      // the file.
      ASSERT_TRUE(WaitUntil([&] { return dialogs.answered; }));
      EXPECT_EQ(dialogs.pageSetups, kept ? 0 : 1);
      EXPECT_EQ(PdfText::PageSize(pdf), QString::fromLatin1(row.printed));
      // The 17 pages are the cover, the contents and fifteen charts.
      EXPECT_EQ(PdfText::Pages(pdf).size(), 17);
    }
  }
}

// Runs two print jobs for each paper through a FilePrint action triggered by the command registry,
// with PrintDialogUser filling in the toolkit's dialogs.
TEST_F(RealPrintDialogsTest, TheFirstJobPrintsOnThePageChosenInPageSetupAndKeepsIt) {
  // The print command as the user gives it, answered in Qt's own dialogs.
  QAction printItem;
  printItem.setObjectName(QStringLiteral("FilePrint"));
  // The registry must know an action of this name for the trigger call below to succeed.
  CommandRegistry::instance().addAction(&printItem);
  struct Row {
    const char *name;
    const char *paper;
    double width, height; // millimetres typed for a custom paper
    bool landscape;
    double margin; // millimetres typed into every margin field; 0 leaves them
    QPageLayout chosen;
  } rows[] = {
      {"A5 landscape", "A5", 0, 0, true, 15,
       QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(15, 15, 15, 15),
                   QPageLayout::Millimeter)},
      {"custom portrait", "Custom", 100, 150, false, 0,
       QPageLayout(QPageSize(QSizeF(100, 150), QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                   QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter)},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    services.printerSetup.clear();
    PrintDialogUser user(pdf);
    user.paper = QString::fromLatin1(row.paper);
    user.customWidth = row.width;
    user.customHeight = row.height;
    user.landscape = row.landscape;
    user.margin = row.margin;
    ResultWindow *w = Open();
    // The full page in points, margins included, is what each printed media box must measure; A5
    // landscape comes to about 595 × 420.
    const QSizeF page = row.chosen.fullRectPoints().size();
    for (int job = 1; job <= 2; ++job) {
      SCOPED_TRACE(job == 1 ? "first job" : "second job");
      w->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(w));
      QFile::remove(pdf);
      ASSERT_TRUE(CommandRegistry::instance().trigger(QStringLiteral("FilePrint")));
      // The wait also ends on a recorded fault, so a dialog problem fails at once instead of after
      // the timeout.
      ASSERT_TRUE(WaitUntil([&] { return user.prints == job || !user.faults.isEmpty(); }));
      EXPECT_EQ(user.faults, QStringList());
      // Page setup is asked on the first job only; the second prints with what it kept.
      EXPECT_EQ(user.pageSetups, 1);
      // Media boxes are read from the file itself, one per page, and each must be within one point
      // of the chosen paper.
      const std::vector<QSizeF> printed = PdfText::MediaBoxes(pdf);
      ASSERT_EQ(printed.size(), 17u);
      for (const QSizeF &size : printed) {
        EXPECT_NEAR(size.width(), page.width(), 1);
        EXPECT_NEAR(size.height(), page.height(), 1);
      }
      const auto kept = PageSetupString::toLayout(services.printerSetup);
      ASSERT_TRUE(kept) << services.printerSetup.toStdString();
      EXPECT_TRUE(kept->pageSize().isEquivalentTo(row.chosen.pageSize())) << services.printerSetup.toStdString();
      EXPECT_EQ(kept->orientation(), row.chosen.orientation());
      // Margins are compared only when the row typed some; when none are typed, the dialog's own
      // margins stay.
      if (row.margin > 0) {
        EXPECT_EQ(kept->units(), QPageLayout::Millimeter);
        EXPECT_EQ(kept->margins(), row.chosen.margins());
      }
    }
    EXPECT_EQ(services.setupStores, 1);
    // services lives for the whole test, so its store count is reset before the next row.
    services.setupStores = 0;
  }
}

TEST_F(ResultPrintingTest, CancelledDialogsPrintNothingAndKeepNothing) {
  PrintToPdf dialogs(pdf);
  ResultWindow *w = Open();
  Select(w, QStringLiteral("Pages/All pages"));
  // Remembered so the test can show that printing leaves the screen's dictionary untouched.
  const QXCountDictRef shown = w->myCurrentPartialResultDict;
  dialogs.acceptPageSetup = false;
  w->DoStartPrinting();
  // Declining page setup ends the job before the print dialog, and nothing is stored.
  EXPECT_EQ(dialogs.prints, 0);
  EXPECT_EQ(services.setupStores, 0);
  dialogs.acceptPageSetup = true;
  dialogs.acceptPrint = false;
  w->DoStartPrinting();
  // The print dialog was shown once and declined, so no PDF is written.
  EXPECT_EQ(dialogs.prints, 1);
  // The accepted page setup stays kept.
  EXPECT_EQ(services.setupStores, 1);
  EXPECT_FALSE(QFile::exists(pdf));
  // The window still shows the report that was selected before the cancelled jobs.
  EXPECT_EQ(w->myCurrentChartID, 402);
  EXPECT_EQ(w->myCurrentPartialResultDict, shown);
}

// Prints twice, at 300 and at 1200 dpi, and compares each word's text and top-left point on the
// contents page.
TEST_F(ResultPrintingTest, APagePrintsTheSameAtAnyPrinterResolution) {
  struct Word {
    QString text;
    double x, y;
  };
  std::vector<std::vector<Word>> runs;
  for (const int dpi : {300, 1200}) {
    PrintToPdf dialogs(pdf);
    dialogs.resolution = dpi;
    ResultWindow *w = Open();
    w->DoStartPrinting();
    // The word boxes, in points, of the contents page.
    const QStringList pages = PdfText::Pages(pdf, {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("2"),
                                                   QStringLiteral("-l"), QStringLiteral("2")});
    // Captures xMin, yMin and the word text from the tool's bounding-box output. The pattern needs
    // xMin to come before yMin in each tag.
    const QRegularExpression word(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>([^<]*)</word>"));
    std::vector<Word> words;
    for (auto it = word.globalMatch(pages.join(QString())); it.hasNext();) {
      const auto m = it.next();
      words.push_back(Word{m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    runs.push_back(std::move(words));
    QFile::remove(pdf);
  }
  ASSERT_EQ(runs[0].size(), runs[1].size());
  // More than 30 words shows that the contents page was really read and was not nearly empty.
  ASSERT_GT(runs[0].size(), 30u);
  EXPECT_EQ(runs[0][0].text, QStringLiteral("Table"));
  // The contents page of an A4 page with half-inch margins: the heading ends at the right margin.
  EXPECT_NEAR(runs[0][2].x, 431, 40);
  for (size_t i = 0; i < runs[0].size(); ++i) {
    SCOPED_TRACE(runs[0][i].text.toStdString());
    EXPECT_EQ(runs[0][i].text, runs[1][i].text);
    // Glyph hinting may move a word by a fraction of a point.
    EXPECT_NEAR(runs[0][i].x, runs[1][i].x, 1.5);
    EXPECT_NEAR(runs[0][i].y, runs[1][i].y, 1.5);
  }
}

// Scrolls the screen's chart to its end and sets a filter before printing. This shows that only
// the filter reaches the print.
TEST_F(ResultPrintingTest, PrintedChartsStartAtTheirFirstEntryUnderTheScreensFilter) {
  PrintToPdf dialogs(pdf);
  ResultWindow *w = OpenOnManyPages();
  auto *bar = w->findChild<QScrollBar *>(QStringLiteral("MainHScrollBar"));
  ASSERT_GT(bar->maximum(), 0);
  bar->setValue(bar->maximum());
  w->findChild<QLineEdit *>(QStringLiteral("MainFilterField"))->setText(QStringLiteral("/p"));
  w->DoStartPrinting();
  const QStringList pages = PdfText::Pages(pdf);
  ASSERT_EQ(pages.size(), 17);
  // Without a description page, the pages chart is the third chart page, at index 3 - 1 + 2 = 4.
  const QString urls = pages[3 - 1 + 2];
  ASSERT_TRUE(urls.contains(QStringLiteral("Requested Pages : All Pages")));
  EXPECT_TRUE(urls.contains(QStringLiteral("[000]"))) << urls.toStdString();
  EXPECT_TRUE(urls.contains(QRegularExpression(QStringLiteral("/p4(\\s|$)")))) << urls.toStdString();
  EXPECT_FALSE(urls.contains(QStringLiteral("/index.html")));
  // The time pages are never filtered.
  EXPECT_TRUE(pages[3 - 1 + 11].contains(QStringLiteral("Sunday")));
  // The screen keeps its scroll position and its report.
  EXPECT_EQ(bar->value(), bar->maximum());
  EXPECT_EQ(w->myCurrentChartID, 402);
}

// A 300 × 90 point page with no margins has room for titles only.
TEST_F(ResultPrintingTest, APageTooShortForAChartKeepsItsTitleAndRule) {
  PrintToPdf dialogs(pdf);
  dialogs.layout = QPageLayout(QPageSize(QSizeF(300, 90), QPageSize::Point, QString(), QPageSize::ExactMatch),
                               QPageLayout::Portrait, QMarginsF(), QPageLayout::Point);
  ResultWindow *w = Open();
  w->DoStartPrinting();
  const QStringList pages = PdfText::Pages(pdf);
  ASSERT_EQ(pages.size(), 17);
  // The first and last chart pages hold nothing but their titles, and every chart still gets its
  // own page.
  EXPECT_EQ(PdfText::Lines(pages[2]), QStringList(QStringLiteral("Browsers : All Browsers")));
  EXPECT_EQ(PdfText::Lines(pages[16]), QStringList(QStringLiteral("Timely Distribution : Per Weeks")));
}

TEST_F(ResultPrintingTest, TheCoverCarriesTheApplicationsLogo) {
  PrintToPdf dialogs(pdf);
  services.logo = QPixmap(64, 48);
  services.logo.fill(Qt::blue);
  ResultWindow *w = Open();
  w->DoStartPrinting();
  QProcess tool;
  tool.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
  // Waits up to 20 seconds for the image tool before reading its listing.
  ASSERT_TRUE(tool.waitForFinished(20000));
  const QStringList lines =
      QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // A heading of two lines, then one line per image: one image, on page 1, 64 x 48.
  ASSERT_EQ(lines.size(), 3) << lines.join(QLatin1Char('\n')).toStdString();
  // These are the first five fields of the image line: page 1, image number 0, type image, width
  // 64 and height 48.
  EXPECT_EQ(lines[2].simplified().section(QLatin1Char(' '), 0, 4), QStringLiteral("1 0 image 64 48"));
}
