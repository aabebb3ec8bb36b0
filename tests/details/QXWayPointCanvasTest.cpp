/*
 * Checks the path-map canvas widget through direct mouse-event calls and real Qt clicks. With no
 * node it draws a grey framed panel with a help tooltip. Showing a node sorts its neighbour lists
 * and offers its URL, which a press in the top 30-pixel strip opens through UrlOpener; addresses
 * that are not web addresses beep instead. The fixture routes UrlOpener to the opened vector so
 * clicks can be counted, and it also covers relative bar sizing, the context menu's clipboard copy
 * and the drag picture. As these checks expect, Event_MouseDown returns false when the title strip
 * or the menu takes the press, and true otherwise.
 */
#include "details/QXWayPointCanvas.h"

#include "DetailsTestSupport.h"
#include "app/shared/QXBeep.h"
#include "app/shared/QXTargetedCMMenu.h"
#include "model/QXPathAnalyzer.h"
#include "platform/UrlOpener.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

namespace {

class WayPointCanvasTest : public ::testing::Test {
protected:
  WayPointCanvasTest() {
    // Opened URLs are recorded instead of opened; the 600 x 300 size fixes the pixel positions
    // probed below.
    UrlOpener::setHandler([this](const QUrl &url) { opened.push_back(url); });
    canvas.resize(600, 300);
  }
  // Clears the handler so a later test cannot push into this fixture's destroyed vector.
  ~WayPointCanvasTest() override { UrlOpener::setHandler({}); }

  // A page with one previous page of 3 links and one next page of 1 link.
  QXPathWaypointRef Page(const std::string &url) {
    QXPathWaypoint &node = graph.FindWayPointForURL(url);
    for (int i = 0; i < 3; ++i)
      node.AddFromWayPoint(graph.FindWayPointForURL("http://s/before"));
    node.AddToWayPoint(graph.FindWayPointForURL("http://s/after"));
    return graph.GetWayPoint(url);
  }

  // Drops the alpha byte, so 0xFF888888 is compared as 0x888888.
  QRgb PixelAt(int x, int y) { return canvas.grab().toImage().pixel(x, y) & 0xFFFFFF; }

  QXPathAnalyzer graph;
  QXWayPointCanvas canvas;
  std::vector<QUrl> opened;
};

} // namespace

TEST_F(WayPointCanvasTest, WithoutNodeAGreyFramedPanelThatOpensNothing) {
  EXPECT_EQ(canvas.objectName(), QStringLiteral("WayPointCanvas"));
  EXPECT_FALSE(canvas.myUseRelativeSizing);
  EXPECT_EQ(canvas.toolTip(), QStringLiteral("Select a site first and then a page to visualize path informaton"));
  // The middle shows the grey panel and both corners the darker frame.
  EXPECT_EQ(PixelAt(300, 150), 0xDDDDDDu);
  EXPECT_EQ(PixelAt(0, 0), 0x888888u);
  EXPECT_EQ(PixelAt(599, 299), 0x888888u);
  EXPECT_TRUE(canvas.Event_MouseDown(10, 10, false));
  EXPECT_TRUE(opened.empty());
}

TEST_F(WayPointCanvasTest, ShownNodeIsSortedOnceAndClickInTheTopStripOpensIt) {
  const QXPathWaypointRef page = Page("http://s/p");
  // -1 is the upper bound of a list not yet sorted; after ShowWayPoint each side holds one entry,
  // so the bound is 0.
  EXPECT_EQ(page->GetSortedFromNodesUBound(), -1);
  canvas.ShowWayPoint(page);
  EXPECT_EQ(page->GetSortedFromNodesUBound(), 0);
  EXPECT_EQ(page->GetSortedToNodesUBound(), 0);
  EXPECT_EQ(canvas.toolTip(), QStringLiteral("Click once to open 'http://s/p'"));
  EXPECT_EQ(PixelAt(300, 150), 0xFFFFFFu);

  // y 30 is just below the title strip, so nothing opens; y 29 at the far right edge x 599 is
  // still inside it.
  EXPECT_TRUE(canvas.Event_MouseDown(300, 30, false));
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(canvas.Event_MouseDown(599, 29, false));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], QUrl(QStringLiteral("http://s/p")));

  // The same through the mouse.
  QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(opened.size(), 2u);

  // A null node brings back the help tooltip, and presses open nothing.
  canvas.ShowWayPoint(nullptr);
  EXPECT_EQ(canvas.toolTip(), QStringLiteral("Select a site first and then a page to visualize path informaton"));
  EXPECT_TRUE(canvas.Event_MouseDown(10, 10, false));
  EXPECT_EQ(opened.size(), 2u);
}

TEST_F(WayPointCanvasTest, OnlyWebAddressesOpenEncoded) {
  // What cannot be opened is not offered, and a click on its title beeps.
  for (const char *url : {"-", "javascript:alert(1)", "file:///etc/passwd", "http://", "http:///a.html",
                          "http://www.example.com\\@evil.com/", "http://user@host/"}) {
    SCOPED_TRACE(url);
    canvas.ShowWayPoint(Page(url));
    // Unopenable addresses get no "Click once" prefix in the tooltip.
    EXPECT_EQ(canvas.toolTip(), QString::fromLatin1(url));
    const int beeps = QXBeep::Count();
    EXPECT_FALSE(canvas.Event_MouseDown(10, 10, false));
    EXPECT_EQ(QXBeep::Count(), beeps + 1);
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(300, 29));
    EXPECT_EQ(QXBeep::Count(), beeps + 2);
    // Below the title a press is taken for a drag, and does not beep.
    EXPECT_TRUE(canvas.Event_MouseDown(10, 30, false));
    EXPECT_EQ(QXBeep::Count(), beeps + 2);
  }
  EXPECT_TRUE(opened.empty());
  canvas.ShowWayPoint(Page("https://s/q?x=1"));
  EXPECT_FALSE(canvas.Event_MouseDown(10, 10, false));
  // Node URLs are decoded log texts: a blank goes to the browser escaped.
  canvas.ShowWayPoint(Page("http://s/my page.html"));
  EXPECT_EQ(canvas.toolTip(), QStringLiteral("Click once to open 'http://s/my page.html'"));
  const int beeps = QXBeep::Count();
  EXPECT_FALSE(canvas.Event_MouseDown(10, 10, false));
  EXPECT_EQ(QXBeep::Count(), beeps);
  ASSERT_EQ(opened.size(), 2u);
  // The node text is passed on as typed, and the space in the next URL is escaped to %20 only when
  // it is encoded.
  EXPECT_EQ(opened[0].toEncoded(), QByteArray("https://s/q?x=1"));
  EXPECT_EQ(opened[1].toEncoded(), QByteArray("http://s/my%20page.html"));
}

TEST_F(WayPointCanvasTest, RelativeSizingRepaintsTheBars) {
  // Previous: one page with 1 link beside an image with 3: its bar shows 1/4 of the sum, or
  // 1/3 of the largest with relative sizing.
  QXPathWaypoint &node = graph.FindWayPointForURL("http://s/p");
  node.AddFromWayPoint(graph.FindWayPointForURL("http://s/one"));
  for (int i = 0; i < 3; ++i)
    node.AddFromWayPoint(graph.FindWayPointForURL("http://s/x.png"));
  canvas.ShowWayPoint(graph.GetWayPoint("http://s/p"));
  const QImage before = canvas.grab().toImage();
  canvas.SetRelativeHistoSizing(true);
  EXPECT_TRUE(canvas.myUseRelativeSizing);
  const QImage after = canvas.grab().toImage();
  // Find the row's bar: the share colour ends at x 49; its start moves left with relative sizing.
  auto shareStart = [](const QImage &image) {
    for (int y = 0; y < image.height(); ++y)
      if ((image.pixel(49, y) & 0xFFFFFF) == 0x6BB0F6) {
        int x = 49;
        while (x > 0 && (image.pixel(x - 1, y) & 0xFFFFFF) == 0x6BB0F6)
          --x;
        return x;
      }
    return -1;
  };
  // Sum 1 + 3 = 4, so 30 x 1/4 = 7.5 truncates to 7; relative to the largest count 3 it is 30 / 3
  // = 10.
  EXPECT_EQ(shareStart(before), 50 - 7); // Int(30 x 0.25)
  EXPECT_EQ(shareStart(after), 50 - 10); // Int(30 / 3)
}

TEST_F(WayPointCanvasTest, ContextClickOpensTheMenuOnlyWhenOneIsSet) {
  canvas.ShowWayPoint(Page("http://s/p"));
  // Without a menu the right press is not taken and opens nothing.
  EXPECT_TRUE(canvas.Event_MouseDown(10, 10, true));
  EXPECT_TRUE(opened.empty());

  QXTargetedCMMenu menu;
  canvas.SetCMMenu(&menu);
  EXPECT_FALSE(canvas.Event_MouseDown(10, 10, true));
  EXPECT_EQ(menu.Target(), &canvas);
  ASSERT_EQ(menu.RowCount(), 1);
  EXPECT_EQ(menu.actions().constFirst()->data().toString(), QStringLiteral("Copy to clipboard"));
  menu.hide();
  EXPECT_TRUE(opened.empty());

  // Clearing first lets a null image show that the unknown action copied nothing.
  QApplication::clipboard()->clear();
  menu.Action(QStringLiteral("Something else"));
  EXPECT_TRUE(QApplication::clipboard()->image().isNull());
  menu.Action(QStringLiteral("Copy to clipboard"));
  const QImage copied = QApplication::clipboard()->image();
  // The copy is a picture of the whole 600 x 300 control, with the white background in the middle.
  EXPECT_EQ(copied.size(), QSize(600, 300));
  EXPECT_EQ(copied.pixel(300, 150) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(WayPointCanvasTest, DragPictureHasTheControlsSizeAndThirtyTwoBits) {
  canvas.ShowWayPoint(Page("http://s/p"));
  const QImage picture = canvas.MakeDragPicture();
  EXPECT_EQ(picture.size(), QSize(600, 300));
  // A 32-bit depth holds for the picture, and it matches the control's size and background.
  EXPECT_EQ(picture.depth(), 32);
  EXPECT_EQ(picture.pixel(300, 150) & 0xFFFFFF, 0xFFFFFFu);
  // Without a pressed button a movement starts no drag.
  canvas.Event_MouseDrag(100, 100);
}
