/*
 * Exercises QXChartingCanvas as a widget set up the way the results window does it. The fixture
 * places the view in a window above a horizontal scroll bar and calls Init to create the model. It
 * then applies type, colours and the scroll bar, and AdoptSize hands the view's size to the model.
 * Feed replaces the entries and calls AdoptHScrollBar, so the bar's range matches the new chart.
 * The tests then check that range through resizes and paints, clicks on the chart-type buttons,
 * the context menu and copy, and layouts for other surfaces that must leave the view unchanged.
 */
#include "charts/QXChartingCanvas.h"

#include "app/shared/ChartingMenuBar.h"
#include "app/shared/QXTargetedCMMenu.h"
#include "charts/chartingPicture.h"

#include "ChartShapes.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The same 584 x 543 size as the rendering tests, so pixel positions there carry over.
constexpr int kWidth = 584;
constexpr int kHeight = 543;

// The view as the results window sets it up: inside a window, with its scroll bar.
class ChartView : public ::testing::Test {
protected:
  ChartView() {
    // The window is 20 pixels taller than the view so the 16-pixel scroll bar fits below it.
    window.resize(kWidth, kHeight + 20);
    view = new QXChartingCanvas(&window);
    view->setObjectName(QStringLiteral("MainChartingCanvas"));
    view->setGeometry(0, 0, kWidth, kHeight);
    bar = new QScrollBar(Qt::Horizontal, &window);
    bar->setGeometry(0, kHeight, kWidth, 16);
    // Init comes before the setters; the first test shows setters on a view without a model have
    // no effect.
    view->Init();
    view->SetChartType(1);
    view->SetChartColor(QXColor{0xEF4322});
    view->SetAutoColors(true);
    view->SetHScrollbar(bar);
    // After this the model's chartWidth and chartHeight equal the view's size, as
    // InitSetsUpAFreshModel checks.
    view->AdoptSize();
    // Shown, so resizes reach the view at once.
    window.show();
  }

  void Feed(int entries) {
    view->ClearValues();
    view->SetTitle(QStringLiteral("Browsers"));
    for (int i = 0; i < entries; ++i)
      view->addColoredValue(1000 - i, QStringLiteral("key %1").arg(i), QXColor{0xFF0000},
                            QStringLiteral("key %1").arg(i));
    // The range is adopted only here, after all entries are in. PaintingNeverChangesTheScrollRange
    // adds entries without this call on purpose.
    view->AdoptHScrollBar();
  }

  std::vector<QString> MenuItems() {
    QMenu menu;
    // The menu is built for a point inside the chart. Separators are recorded as "-" so the
    // expected lists can show them.
    EXPECT_TRUE(view->ConstructContextualMenu(&menu, 10, 10));
    std::vector<QString> names;
    for (QAction *action : menu.actions())
      names.push_back(action->isSeparator() ? QStringLiteral("-") : action->text());
    return names;
  }

  QWidget window;
  QXChartingCanvas *view;
  QScrollBar *bar;
};

TEST_F(ChartView, InitSetsUpAFreshModel) {
  QXChartingCanvas bare;
  bare.SetTitle(QStringLiteral("x")); // without a model the setters do nothing
  bare.addColoredValue(1, QString(), QXColor{}, QString());
  bare.SetChartType(2);
  EXPECT_EQ(bare.ChartingPicture(), nullptr);
  // Without a model, GetAs2D yields no group and DragPicture a null image.
  EXPECT_FALSE(bare.GetAs2D(QSize(100, 100), &bare, true).has_value());
  EXPECT_TRUE(bare.DragPicture().isNull());

  const chartingPicture &m = *view->ChartingPicture();
  EXPECT_EQ(m.chartType, 1);
  EXPECT_EQ(m.yFormat, QStringLiteral("#####"));
  EXPECT_TRUE(m.showValues);
  EXPECT_EQ(m.title, QStringLiteral("Chart"));
  EXPECT_EQ(m.chartColor.rgb, 0xEF4322u);
  EXPECT_TRUE(m.useAutoColors);
  EXPECT_EQ(m.chartWidth, kWidth);
  EXPECT_EQ(m.chartHeight, kHeight);

  view->SetChartType(2);
  Feed(3);
  // Feed's ClearValues keeps the type set before it. Init resets the type to 1 and drops all
  // entries.
  EXPECT_EQ(view->ChartType(), 2); // a new report keeps the chart type
  view->Init();
  EXPECT_EQ(view->ChartType(), 1);
  EXPECT_EQ(view->ChartingPicture()->GetNrOfValues(), 0);
}

TEST_F(ChartView, ScrollBarFollowsTheChart) {
  struct Row {
    const char *name;
    int entries;
    int type;
    int barWidth;
    bool enabled;
  } rows[] = {
      {"no entries", 0, 1, 0, false},   {"everything fits", 5, 1, 0, false}, {"overrun", 30, 1, 0, true},
      {"line overrun", 30, 3, 0, true}, {"pie", 300, 2, 0, false},           {"fit all", 300, 1, -1, false},
      {"wide slots", 30, 1, 100, true},
  };
  // Every row reuses the same view, so type and slot width are set before Feed and adoption sees
  // them. A pie with 300 entries and fit-all are both expected to leave the bar disabled.
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    view->SetChartType(row.type);
    view->SetBarWidth(row.barWidth);
    Feed(row.entries);
    EXPECT_EQ(bar->isEnabled(), row.enabled);
    EXPECT_EQ(bar->minimum(), 0);
    if (row.enabled) {
      EXPECT_EQ(bar->maximum(), view->ChartingPicture()->GetTotalWidth());
      EXPECT_GT(bar->maximum(), 0);
      EXPECT_EQ(bar->pageStep(), kWidth);
      // One step scrolls one slot: the row's slot width, or the default 50 when it is 0.
      EXPECT_EQ(bar->singleStep(), row.barWidth > 0 ? row.barWidth : 50);
    } else {
      // A disabled bar has an empty range and zero steps.
      EXPECT_EQ(bar->maximum(), 0);
      EXPECT_EQ(bar->pageStep(), 0);
      EXPECT_EQ(bar->singleStep(), 0);
    }
  }
  // A wider view needs less scrolling; the range is adopted on resize.
  view->SetChartType(1);
  view->SetBarWidth(0);
  Feed(30);
  const int before = bar->maximum();
  view->resize(kWidth + 200, kHeight);
  // The expectation means the scroll extent shrinks one for one with the 200 pixels of added chart
  // width.
  EXPECT_EQ(bar->maximum(), before - 200);
  EXPECT_EQ(view->ChartingPicture()->chartWidth, kWidth + 200);
}

TEST_F(ChartView, PaintingNeverChangesTheScrollRange) {
  Feed(30);
  // The bar sits at its end, so a paint that re-adopted the shorter five-entry range would clamp
  // the value and emit valueChanged.
  bar->setValue(bar->maximum());
  // Fed without adopting: the paint must not adopt either.
  view->ClearValues();
  for (int i = 0; i < 5; ++i)
    view->addColoredValue(5 - i, QStringLiteral("k"), QXColor{}, QStringLiteral("k"));
  QSignalSpy ranges(bar, &QScrollBar::rangeChanged);
  QSignalSpy values(bar, &QScrollBar::valueChanged);
  // grab paints the view at once, so the spies count anything the paint did.
  view->grab();
  EXPECT_EQ(ranges.count(), 0);
  EXPECT_EQ(values.count(), 0);
}

// x is given relative to the right edge. Rows probe the edges of the line button (x from w-123 to
// w-95, y from 3 to 19) and of the pie button (x from w-163 to w-135). Each also probes points one
// pixel outside, which leave the type at 1. mayDrag is what MouseDown returns for the point.
TEST_F(ChartView, ChartTypeButtons) {
  const int w = kWidth;
  struct Row {
    int x;
    int y;
    int type; // after the press, starting from a bar chart
    bool mayDrag;
  } rows[] = {
      {w - 123, 3, 3, false}, {w - 95, 19, 3, false}, {w - 124, 3, 1, true},  {w - 94, 3, 1, true},
      {w - 110, 2, 1, true},  {w - 110, 20, 1, true}, {w - 163, 3, 2, false}, {w - 135, 19, 2, false},
      {w - 130, 10, 1, true}, {w - 60, 10, 1, false}, {10, 300, 1, true},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(QStringLiteral("%1, %2").arg(row.x - w).arg(row.y).toStdString());
    view->SetChartType(1);
    EXPECT_EQ(view->MouseDown(row.x, row.y), row.mayDrag);
    EXPECT_EQ(view->ChartType(), row.type);
  }
  // Through a real click.
  view->SetChartType(1);
  // x = w-150 lies inside the pie button's span, so a real click switches to type 2.
  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(w - 150, 10));
  EXPECT_EQ(view->ChartType(), 2);
}

TEST_F(ChartView, PaintShowsTheChartAndTheCurrentButtonLight) {
  Feed(10);
  view->SetChartType(2);
  const QImage shot = view->grab().toImage();
  ASSERT_EQ(shot.size(), QSize(kWidth, kHeight));
  const QColor light(0xDD, 0xDD, 0xDD);
  const QColor black(0, 0, 0);
  // The current type's button is drawn light at its corner, the others black.
  EXPECT_EQ(shot.pixelColor(QXChartingCanvas::ButtonFrame(2, kWidth).topLeft()), light);
  EXPECT_EQ(shot.pixelColor(QXChartingCanvas::ButtonFrame(3, kWidth).topLeft()), black);
  EXPECT_EQ(shot.pixelColor(QXChartingCanvas::ButtonFrame(1, kWidth).bottomRight()), black);
  EXPECT_EQ(shot.pixelColor(5, 5), QColor(100, 100, 100));
  EXPECT_EQ(shot.pixelColor(kWidth - 3, kHeight - 3), QColor(170, 204, 233));
}

TEST_F(ChartView, ContextMenuDetailsAndCopy) {
  // With no entries the menu offers only Copy; with one entry Details and a separator come first.
  EXPECT_EQ(MenuItems(), std::vector<QString>{QStringLiteral("Copy")});
  Feed(1);
  EXPECT_EQ(MenuItems(),
            (std::vector<QString>{QStringLiteral("Details..."), QStringLiteral("-"), QStringLiteral("Copy")}));

  int details = 0;
  view->SetDetailsHandler([&details] { ++details; });
  ChartingMenuBar *templateBar = ChartingMenuBar::Instance();
  // The details item runs the handler once and returns false; HandleAction with any other name
  // leaves the count alone.
  EXPECT_FALSE(view->ContextualMenuAction(templateBar->Item(QStringLiteral("UntitledDetails"))));
  EXPECT_EQ(details, 1);
  view->HandleAction(nullptr, QStringLiteral("Something else"));
  EXPECT_EQ(details, 1);

  // Clearing first means the size check proves the copy put a new image on the clipboard.
  QGuiApplication::clipboard()->clear();
  view->ContextualMenuAction(templateBar->Item(QStringLiteral("UntitledCopy")));
  const QImage copied = QGuiApplication::clipboard()->image();
  EXPECT_EQ(copied.size(), QSize(kWidth, kHeight));

  // The owner's context menu is kept, never used by the view.
  QXTargetedCMMenu menu;
  view->SetCMMenu(&menu);
  EXPECT_EQ(view->CMMenu(), &menu);
}

TEST_F(ChartView, CopyShowsTheScrolledChartAndDragTheUnscrolledOne) {
  Feed(40);
  bar->setValue(bar->maximum());
  view->CopyChart();
  const QImage copied = QGuiApplication::clipboard()->image();
  const QImage shown = view->grab().toImage();
  ASSERT_EQ(copied.size(), QSize(kWidth, kHeight));
  // The copy is the chart as shown, except for the buttons the view paints over its title bar.
  EXPECT_EQ(copied.copy(0, 30, kWidth, kHeight - 30).convertToFormat(QImage::Format_RGB32),
            shown.copy(0, 30, kWidth, kHeight - 30).convertToFormat(QImage::Format_RGB32));

  const QImage dragged = view->DragPicture();
  ASSERT_EQ(dragged.size(), QSize(kWidth, kHeight));
  // The drag picture is laid out at offset 0, so it differs from the copy taken at the scrolled
  // end.
  EXPECT_NE(dragged, copied);
  bar->setValue(0);
  const QImage unscrolled = view->grab().toImage();
  EXPECT_EQ(dragged.copy(0, 30, kWidth, kHeight - 30).convertToFormat(QImage::Format_RGB32),
            unscrolled.copy(0, 30, kWidth, kHeight - 30).convertToFormat(QImage::Format_RGB32));
}

TEST_F(ChartView, LayoutAtAnotherSizeLeavesTheViewAsItWas) {
  Feed(40);
  bar->setValue(100);
  const int maximum = bar->maximum();
  QImage page(700, 400, QImage::Format_RGB32);
  // The 700 x 400 layout is done at the view's scroll offset. Afterwards the model's size, the
  // bar's range and value, and the saved size stack are as they were before.
  const std::optional<Group2D> group = view->GetAs2D(page.size(), &page, /*keepScrollPosition=*/true);
  ASSERT_TRUE(group.has_value());
  const RectShape background = ShapesOf<RectShape>(*group).front();
  EXPECT_EQ(background.Width, 700);
  EXPECT_EQ(background.Height, 400);
  EXPECT_EQ(view->ChartingPicture()->myLeftShift, -100); // laid out at the scroll position
  EXPECT_EQ(bar->maximum(), maximum);
  EXPECT_EQ(bar->value(), 100);
  EXPECT_EQ(view->ChartingPicture()->chartWidth, kWidth);
  EXPECT_EQ(view->ChartingPicture()->chartHeight, kHeight);
  EXPECT_EQ(view->ChartingPicture()->SavedSizeCount(), 0);
}

TEST_F(ChartView, PrintedChartsUseAModelSetUpLikeTheView) {
  view->SetChartType(3);
  view->SetBarWidth(70);
  Feed(5);
  // The new model copies the view's type, slot width, auto colours and format, but none of its
  // entries.
  std::unique_ptr<chartingPicture> model = view->NewModelLikeView();
  EXPECT_EQ(model->chartType, 3);
  EXPECT_EQ(model->myBarWidth, 70);
  EXPECT_TRUE(model->useAutoColors);
  EXPECT_EQ(model->yFormat, QStringLiteral("#####"));
  EXPECT_EQ(model->GetNrOfValues(), 0);
  model->title = QStringLiteral("Sites");
  model->addColoredValue(3, QStringLiteral("a"), QXColor{0xFF0000}, QStringLiteral("a"));

  QImage page(800, 600, QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    QPainter g(&page);
    // The chart fills the rectangle at (50, 100) sized 600 x 400 at the view's scroll offset. The
    // checks below sample just outside its top left, its title bar, its background near the bottom
    // right and just outside that corner.
    model->DrawInto(g, QRectF(50, 100, 600, 400), view->font(), -bar->value());
  }
  EXPECT_EQ(page.pixelColor(49, 99), QColor(Qt::white));
  EXPECT_EQ(page.pixelColor(60, 105), QColor(100, 100, 100));
  EXPECT_EQ(page.pixelColor(640, 490), QColor(170, 204, 233));
  EXPECT_EQ(page.pixelColor(660, 510), QColor(Qt::white));
  // The view keeps its own entries.
  EXPECT_EQ(view->ChartingPicture()->GetNrOfValues(), 5);

  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("chart.pdf"));
  {
    QPdfWriter pdf(file);
    QPainter g(&pdf);
    model->DrawInto(g, QRectF(0, 0, 600, 400), view->font(), -bar->value());
  }
  // A PDF larger than 1000 bytes shows the chart was drawn into it.
  EXPECT_GT(QFileInfo(file).size(), 1000);
}

} // namespace
