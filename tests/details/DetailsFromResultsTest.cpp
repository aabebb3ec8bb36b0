// The detail views inside a results window opened as a run opens it.
#include "tests/results/ResultWindowFixture.h"

#include "details/QXDetaiLView.h"
#include "details/QXWayPointCanvas.h"
#include "platform/CommandRegistry.h"
#include "tests/support/PrintToPdf.h"
#include "tests/support/TempDir.h"
#include "tests/support/TopLevelWindows.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTreeView>

#include <optional>

namespace {

// Each test gets a temporary directory and a PrintToPdf for the path details.pdf inside it, set to
// an A4 portrait page with no margins, so a print request from a details window ends up in that
// file.
class DetailsFromResultsTest : public ResultWindowTest {
protected:
  void SetUp() override {
    ResultWindowTest::SetUp();
    // The PrintToPdf is built only after the base fixture's SetUp. It takes `pdf`, which is
    // already set because `dir` and `pdf` are declared before `dialogs`.
    dialogs.emplace(pdf);
    dialogs->layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
  }
  void TearDown() override {
    // Teardown runs in reverse: the print setup goes first, then every remaining details window,
    // then the base fixture. The details windows have to be deleted here because they outlive the
    // results window that opened them.
    dialogs.reset();
    TopLevelWindows::DeleteAllOf<QXDetaiLView>();
    ResultWindowTest::TearDown();
  }

  // Finds the details window that was opened after `before` was taken, comparing against that
  // snapshot of top-level widgets. It returns null when no new one exists, so the snapshot must be
  // taken before the window opens.
  static QXDetaiLView *NewestDetails(const QList<QWidget *> &before) {
    for (QWidget *top : QApplication::topLevelWidgets())
      if (auto *details = qobject_cast<QXDetaiLView *>(top); details && !before.contains(top))
        return details;
    return nullptr;
  }

  TempDir dir;
  // This initialiser depends on `dir` being declared just above it.
  QString pdf = dir.file(QStringLiteral("details.pdf"));
  std::optional<PrintToPdf> dialogs;
};

} // namespace

TEST_F(DetailsFromResultsTest, DetailsOutliveTheirResultsWindowAndARerunAndStillPrint) {
  ResultWindow *w = Open();
  Select(w, QStringLiteral("Pages/All pages"));
  const QList<QWidget *> before = QApplication::topLevelWidgets();
  w->OpenDetailsView();
  // A QPointer becomes null if the window is deleted, so the checks after the results window
  // closes can tell whether the details window survived.
  QPointer<QXDetaiLView> details = NewestDetails(before);
  ASSERT_TRUE(details);
  EXPECT_EQ(details->windowTitle(), QStringLiteral("Details - Shop"));
  EXPECT_EQ(details->InfoField->text(), QStringLiteral("Requested Pages [URLs]"));
  auto *list = details->findChild<QTreeView *>(QStringLiteral("MainListBox"));
  const int rows = list->model()->rowCount();
  ASSERT_GT(rows, 0);
  // The details list has one row per entry of the results window's current partial dictionary.
  EXPECT_EQ(rows, w->myCurrentPartialResultDict->Count());

  // A new run's result and the end of the results window leave the details window as it was.
  analyser->myAnalysisResult = QXAnalysisResult::Create();
  w->close();
  // Runs any pending deferred deletions, so that a results window queued for deletion is really
  // destroyed before the details window is checked.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(details);
  EXPECT_EQ(list->model()->rowCount(), rows);
  details->findChild<QLineEdit *>(QStringLiteral("MainFilterField"))->setText(QStringLiteral(".php"));
  ASSERT_EQ(list->model()->rowCount(), 1);
  EXPECT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("/shop.php"));

  // The print command of the front window reaches it.
  ASSERT_TRUE(CommandRegistry::instance().dispatch(QStringLiteral("FilePrint"), -1, details));
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // One page object: "/Type /Page" not followed by "s".
  const QString text = QString::fromLatin1(file.readAll());
  // A one-page PDF contains exactly one page object; the lookahead stops "/Pages" from being
  // counted.
  EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))), 1);
}

TEST_F(DetailsFromResultsTest, ChoosingASiteShowsItsFirstPageOnTheMap) {
  auto result = ResultFixture::Full();
  AddSmallGraph(*result);
  ResultWindow *w = Open(result);
  auto *map = w->findChild<QXWayPointCanvas *>(QStringLiteral("WayPointCanvas"));
  ASSERT_NE(map, nullptr);
  Select(w, QStringLiteral("Click streams/My sites"));
  EXPECT_EQ(map->toolTip(), QStringLiteral("Select a site first and then a page to visualize path informaton"));
  w->findChild<QComboBox *>(QStringLiteral("WayPointOwnDomainsPopup"))->setCurrentIndex(0);
  EXPECT_EQ(map->toolTip(), QStringLiteral("Click once to open 'http://www.a.com/'"));
  // The node's neighbour lists were sorted for the map: one page before it, two after it.
  EXPECT_EQ(map->myWayPoint->GetSortedFromNodesUBound(), 0);
  EXPECT_EQ(map->myWayPoint->GetSortedToNodesUBound(), 1);
  const QImage shot = map->grab().toImage();
  // The pixel five rows above the bottom, in the middle of the map, must stay white.
  EXPECT_EQ(shot.pixel(shot.width() / 2, shot.height() - 5) & 0xFFFFFF, 0xFFFFFFu);
}
