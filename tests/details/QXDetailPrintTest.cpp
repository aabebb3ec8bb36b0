/*
 * Checks that printing the details view writes a PDF whose text matches the list: every row
 * exactly once, split into pages by height, the info field's text as a title on every page,
 * grouped folders only as far as they are expanded, and a page setup asked for only while none is
 * kept in the services. The fixture installs FakeAppServices and a PrintToPdf dialog helper that
 * writes to a temporary file, and pdftotext reads the file back. Tests that reset the helper use
 * Qt's real dialogs, driven by PrintDialogUser. TearDown undoes SetUp in reverse order and then
 * deletes any window still alive.
 */
#include "details/QXDetaiLView.h"

#include "DetailsTestSupport.h"
#include "app/shared/QXAppServices.h"
#include "details/QXDetailListModel.h"
#include "model/QXAnalysisResult.h"
#include "model/QXCountDict.h"
#include "platform/CommandRegistry.h"
#include "platform/PageSetupString.h"
#include "tests/support/FakeAppServices.h"
#include "tests/support/PdfText.h"
#include "tests/support/PrintDialogUser.h"
#include "tests/support/PrintToPdf.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

class DetailPrintTest : public ::testing::Test {
protected:
  void SetUp() override {
    services.preferences = nullptr; // the kept page setup only
    // Every check reads the PDF text back, so without pdftotext the test is skipped before
    // anything is installed.
    if (!PdfText::Available())
      GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QXAppServices::Install(&services);
    dialogs.emplace(pdf);
  }
  void TearDown() override {
    // The dialog helper is dropped while the services it works with are still installed; deleting
    // a null QPointer target does nothing.
    dialogs.reset();
    QXAppServices::Install(nullptr);
    delete window.data();
  }

  void Open(QXCountDictRef dict) {
    // Each call replaces the earlier window, so a test can print several tables in turn.
    delete window.data();
    window = new QXDetaiLView;
    window->SetAnalyzerAndParent(QXAnalysisResult::Create(), nullptr);
    window->myResutsDict = std::move(dict);
    window->UpdateView();
    // This text is the title that PrintedEntries expects as the first line of every page.
    window->InfoField->setText(QStringLiteral("Requested Pages [URLs]"));
  }
  static QXCountDictRef Pages(int rows) {
    // Keys "/page-0" up to "/page-(rows-1)" with counts 1 to rows; for example, Pages(3) gives
    // /page-0 = 1, /page-1 = 2 and /page-2 = 3.
    QXCountDictRef dict = QXCountDict::Create();
    for (int i = 0; i < rows; ++i)
      dict->Add("/page-" + std::to_string(i), double(i + 1));
    return dict;
  }
  // The entries printed on each page, in order.
  std::vector<QStringList> PrintedEntries() {
    window->DoStartPrinting();
    std::vector<QStringList> pages = PdfText::PageLines(pdf);
    for (QStringList &page : pages) {
      EXPECT_FALSE(page.isEmpty());
      if (!page.isEmpty()) {
        EXPECT_EQ(page.takeFirst(), QStringLiteral("Requested Pages [URLs]")); // the title on every page
      }
      // Only the first word of a line is kept, so "/page-4 5" becomes "/page-4".
      for (QString &line : page)
        line = line.section(QLatin1Char(' '), 0, 0);
    }
    return pages;
  }

  FakeAppServices services;
  TempDir dir;
  QString pdf = dir.file(QStringLiteral("details.pdf"));
  std::optional<PrintToPdf> dialogs;
  QPointer<QXDetaiLView> window;
};

} // namespace

TEST_F(DetailPrintTest, EveryRowPrintsOnceAndAPageEndsWithItsFirstRowBelowTheMargin) {
  Open(Pages(120));
  const std::vector<QStringList> longTable = PrintedEntries();
  ASSERT_GE(longTable.size(), 3u);
  QStringList all;
  for (const QStringList &page : longTable)
    all += page;
  ASSERT_EQ(all.size(), 120);
  for (int i = 0; i < 120; ++i)
    EXPECT_EQ(all[i], QStringLiteral("/page-%1").arg(i));
  // The row count of a full page is measured, not assumed; the cases below then test the page
  // boundaries. For example, with 50 rows a page, 101 rows must give 3 pages, the last holding
  // only /page-100.
  const int perPage = int(longTable[0].size());

  const struct {
    int rows;
    size_t pages;
  } cases[] = {{1, 1}, {perPage, 1}, {perPage + 1, 2}, {2 * perPage + 1, 3}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.rows);
    // Without this, a PDF left by an earlier print could be read as this print's output.
    QFile::remove(pdf);
    Open(Pages(c.rows));
    const std::vector<QStringList> pages = PrintedEntries();
    EXPECT_EQ(pages.size(), c.pages);
    EXPECT_EQ(pages.back().last(), QStringLiteral("/page-%1").arg(c.rows - 1));
  }
}

// Counts print with digit grouping ("1,234,567") while the list column shows "1234567"; "/closed"
// is printed with its sum but without its collapsed child.
TEST_F(DetailPrintTest, HitsPrintGroupedFoldersAsShownAndOnlyExpandedChildren) {
  QXCountDictRef dict = QXCountDict::Create(QXCountDict::KeyKind::Text, QXCountDict::Levels::Two);
  dict->Inner("/closed").Add(std::string_view("/hidden-child"), 3);
  dict->Inner("/open").Add(std::string_view("/shown-child"), 1234567);
  Open(dict);
  auto *list = window->findChild<QTreeView *>(QStringLiteral("MainListBox"));
  // Row 1 is "/open", the second of the two folders in the printed order.
  list->expand(list->model()->index(1, 0));
  window->DoStartPrinting();
  const std::vector<QStringList> pages = PdfText::PageLines(pdf);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0], (QStringList{QStringLiteral("Requested Pages [URLs]"), QStringLiteral("/closed SUM = 3"),
                                   QStringLiteral("/open SUM = 1234567"), QStringLiteral("/shown-child 1,234,567")}));
  // The list on screen is as it was.
  EXPECT_TRUE(list->isExpanded(list->model()->index(1, 0)));
  EXPECT_EQ(list->model()->index(0, 1, list->model()->index(1, 0)).data().toString(), QStringLiteral("1234567"));

  QFile::remove(pdf);
  // An empty dictionary still prints one page, which ends with "No Data Available".
  Open(QXCountDict::Create());
  window->DoStartPrinting();
  ASSERT_EQ(PdfText::PageLines(pdf).size(), 1u);
  EXPECT_EQ(PdfText::PageLines(pdf)[0].last(), QStringLiteral("No Data Available"));
}

// Only the first print asks for a page setup and stores it; the second reuses the stored A4 setup.
TEST_F(DetailPrintTest, PageSetupIsAskedOnlyWhileNoneIsKept) {
  Open(Pages(3));
  window->DoStartPrinting();
  EXPECT_EQ(dialogs->pageSetups, 1);
  EXPECT_EQ(dialogs->prints, 1);
  EXPECT_EQ(services.setupStores, 1);
  EXPECT_EQ(PageSetupString::toLayout(services.printerSetup)->pageSize().id(), QPageSize::A4);
  window->DoStartPrinting();
  EXPECT_EQ(dialogs->pageSetups, 1);
  EXPECT_EQ(dialogs->prints, 2);

  // Cancelled dialogs print and keep nothing.
  services.printerSetup.clear();
  QFile::remove(pdf);
  dialogs->acceptPageSetup = false;
  window->DoStartPrinting();
  // A cancelled page setup ends the job before the print dialog, so prints stays at 2.
  EXPECT_EQ(dialogs->prints, 2);
  EXPECT_EQ(services.setupStores, 1);
  dialogs->acceptPageSetup = true;
  dialogs->acceptPrint = false;
  window->DoStartPrinting();
  // The print dialog is still counted when it is cancelled, but no file is written.
  EXPECT_EQ(dialogs->prints, 3);
  EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(DetailPrintTest, ACustomPaperChosenInPageSetupIsThePaperPrintedOn) {
  Open(Pages(3));
  dialogs->layout = QPageLayout(QPageSize(QSizeF(300, 400), QPageSize::Point, QString(), QPageSize::ExactMatch),
                                QPageLayout::Portrait, QMarginsF(20, 20, 20, 20), QPageLayout::Point);
  // The custom 300 x 400 point paper reaches the PDF even though this dialog cannot select it.
  dialogs->realPrintDialog = true; // which offers the named sizes only
  window->DoStartPrinting();
  // The real dialog answers asynchronously, so the result is read only after it has answered.
  ASSERT_TRUE(WaitUntil([this] { return dialogs->answered; }));
  EXPECT_EQ(PdfText::PageSize(pdf), QStringLiteral("300 x 400 pts"));
  EXPECT_EQ(PdfText::PageLines(pdf).size(), 1u);
}

TEST_F(DetailPrintTest, TheFirstJobPrintsOnThePageChosenInTheRealPageSetupAndKeepsIt) {
  dialogs.reset(); // Qt's own dialogs, answered through their controls
  QAction printItem;
  printItem.setObjectName(QStringLiteral("FilePrint"));
  CommandRegistry::instance().addAction(&printItem);
  PrintDialogUser user(pdf);
  Open(Pages(3));
  window->show();
  for (int job = 1; job <= 2; ++job) {
    SCOPED_TRACE(job == 1 ? "first job" : "second job");
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QFile::remove(pdf);
    ASSERT_TRUE(CommandRegistry::instance().trigger(QStringLiteral("FilePrint")));
    // A recorded fault also ends the wait, so the next line reports it instead of the wait timing
    // out.
    ASSERT_TRUE(WaitUntil([&] { return user.prints == job || !user.faults.isEmpty(); }));
    EXPECT_EQ(user.faults, QStringList());
    EXPECT_EQ(user.pageSetups, 1);
    const std::vector<QSizeF> printed = PdfText::MediaBoxes(pdf);
    ASSERT_EQ(printed.size(), 1u);
    // A5 landscape: 210 x 148 mm.
    EXPECT_NEAR(printed[0].width(), 595.3, 1);
    EXPECT_NEAR(printed[0].height(), 419.5, 1);
    const auto kept = PageSetupString::toLayout(services.printerSetup);
    ASSERT_TRUE(kept) << services.printerSetup.toStdString();
    EXPECT_EQ(kept->pageSize().id(), QPageSize::A5);
    EXPECT_EQ(kept->orientation(), QPageLayout::Landscape);
  }
  // The second job reused the kept setup, so the setup was stored only once.
  EXPECT_EQ(services.setupStores, 1);
}

TEST_F(DetailPrintTest, AWindowClosedWhileTheRealPageSetupIsOpenPrintsAndKeepsNothing) {
  dialogs.reset();
  PrintDialogUser user(pdf);
  Open(Pages(3));
  window->show();
  // The dialog is modal: only the program can end the window meanwhile.
  user.whilePageSetupIsOpen = [this] { delete window.data(); };
  window->DoStartPrinting();
  EXPECT_EQ(user.pageSetups, 1);
  EXPECT_TRUE(window.isNull());
  // Gives any queued work time to run before the checks that nothing was printed or stored.
  QTest::qWait(100);
  EXPECT_EQ(user.prints, 0);
  EXPECT_EQ(user.faults, QStringList());
  EXPECT_EQ(services.setupStores, 0);
  EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(DetailPrintTest, AWindowClosedWhileThePrintDialogIsOpenPrintsNothing) {
  Open(Pages(3));
  // The test expects close, followed by delivery of the deferred deletes, to destroy the window
  // while the print dialog is still open.
  dialogs->whilePrintDialogIsOpen = [this] {
    window->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  window->DoStartPrinting();
  EXPECT_TRUE(window.isNull());
  EXPECT_FALSE(QFile::exists(pdf));
}

TEST(DetailPrintPages, APageShorterThanItsHeaderStillPrintsARowPerPage) {
  QXCountDictRef dict = QXCountDict::Create();
  for (const char *key : {"a", "b", "c"})
    dict->Add(std::string_view(key), 1);
  QPointer<QXDetaiLView> window = new QXDetaiLView;
  window->myResutsDict = dict;
  window->UpdateView();
  QImage page(400, 80, QImage::Format_RGB32);
  QPainter g(&page);
  int newPages = 0;
  // The header alone is taller than the 80-pixel page, yet each of the three rows gets a page: the
  // result is expected to be 3, with two new-page calls after the first page.
  EXPECT_EQ(window->PrintAll(g, page.size(), [&] { return ++newPages; }), 3);
  EXPECT_EQ(newPages, 2);
  delete window.data();
}
