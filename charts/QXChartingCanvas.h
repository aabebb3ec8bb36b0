#pragma once

#include "app/shared/QXTarget.h"
#include "app/shared/QXValue.h"
#include "charts/Group2D.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class QPainter;
class QPaintDevice;
class QScrollBar;
class QXChartTable;
class QXFontTextMeasurer;
class QXTargetedCMMenu;
class chartingPicture;

/// The chart view: shows its chart model laid out for its own size and the position of an
/// attached horizontal scroll bar, with three chart-type buttons in the title bar (pie, line,
/// bar). Its context menu offers "Details..." (with entries) and "Copy"; a press outside the
/// buttons drags the unscrolled chart out as a picture.
///
/// The scroll range is adopted when the view is fed (`AdoptHScrollBar`), resized, switched to
/// another chart type or given another bar width; painting only reads the scroll bar.
class QXChartingCanvas : public QWidget, public QXTarget {
  Q_OBJECT
public:
  explicit QXChartingCanvas(QWidget *parent = nullptr);
  ~QXChartingCanvas() override;

  /// A new model (replacing any previous one): bar chart, grid labels "#####", index labels on,
  /// title "Chart". No repaint. Until the first call the setters below do nothing.
  void Init();
  /// Stores the type (1 bar, 2 pie, 3 line), adopts the scroll range and repaints.
  void SetChartType(int32_t type);
  int32_t ChartType() const;
  void SetChartColor(QXColor colour);
  void SetTitle(const QString &title);
  void SetAutoColors(bool on);
  void ClearValues();
  void addColoredValue(double value, const QString &caption, QXColor colour, const QString &tag);
  /// The entries `order` of `table`, highest value first, without copying them (see
  /// chartingPicture::SetTableValues).
  void SetTableValues(std::shared_ptr<const QXChartTable> table, std::shared_ptr<const std::vector<int>> order,
                      QXColor colour);
  /// Repaints the whole view.
  void DrawChart();

  /// Takes over the scroll bar (not owned) and adopts its range.
  void SetHScrollbar(QScrollBar *scrollBar);
  /// Bar and line charts wider than the view: enabled, range 0 to the overrun, page step the
  /// view's width, line step one slot. Otherwise (pie, everything fits) disabled, all 0.
  void AdoptHScrollBar();
  /// Repaints after the user scrolled; the shift painted is always the scroll bar's value.
  void SetLeftShift(int32_t shift);
  /// New slot width (pixels; 0 the default; negative fits all entries), adopts the range and
  /// repaints.
  void SetBarWidth(int32_t width);
  /// The model takes the view's size. Called on every resize as well.
  void AdoptSize();

  /// The chart laid out at `size`, measured on `device` in the view's font, shifted by the
  /// scroll bar (`keepScrollPosition`) or with the range adopted first; the view's own size
  /// is restored afterwards. None without a model.
  std::optional<Group2D> GetAs2D(QSize size, QPaintDevice *device, bool keepScrollPosition);
  /// For printing without touching the view: a fresh model set up like this one (type, grid
  /// format, index labels, colours, bar width, title) and without entries.
  std::unique_ptr<chartingPicture> NewModelLikeView() const;

  /// Puts the chart, as shown, on the clipboard as a picture of the view's size.
  void CopyChart();
  /// Kept for the owner; the view builds its own context menu.
  void SetCMMenu(QXTargetedCMMenu *menu);
  QXTargetedCMMenu *CMMenu() const { return myCMMenu; }
  /// Called when the user picks "Details..."; without one the choice is ignored.
  void SetDetailsHandler(std::function<void()> handler);
  /// "Copy to clipboard" copies; "Details..." calls the details handler; other texts are ignored.
  void HandleAction(QObject *sender, const QString &action) override;

  /// Appends the template's items to `base`: "Details..." and a separator when the chart has
  /// entries, then "Copy". Always true (the menu is shown).
  bool ConstructContextualMenu(QMenu *base, int x, int y);
  /// Acts on the template item chosen; always false.
  bool ContextualMenuAction(QAction *item);
  /// A press at (x, y): on a chart-type button it switches the type and returns false;
  /// elsewhere it returns true (a drag may follow).
  bool MouseDown(int x, int y);
  /// The picture a drag carries: the chart from its first slot at the view's size. Null
  /// without a model.
  QImage DragPicture();

  /// The frame of the button for a chart type (1, 2 or 3) in a view `width` wide.
  static QRect ButtonFrame(int32_t chartType, int width);

  chartingPicture *ChartingPicture() const { return myChartingPicture.get(); }
  QScrollBar *HScrollBar() const { return myHScrollBar; }

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  void DrawButtons(QPainter &g, int width) const;
  static void DrawRelativePoly(QPainter &g, int x, int y, int step, int d1, int d2, int d3, int d4, int d5);
  int32_t ScrollValue() const;
  void StartDrag();

  std::unique_ptr<chartingPicture> myChartingPicture;
  // Measures on this view in its font; rebuilt when the font changes.
  std::unique_ptr<QXFontTextMeasurer> myMeasurer;
  QScrollBar *myHScrollBar = nullptr;
  QXTargetedCMMenu *myCMMenu = nullptr;
  std::function<void()> myDetailsHandler;
  std::optional<QPoint> myPressAt;
};
