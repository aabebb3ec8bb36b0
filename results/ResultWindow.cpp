#include "results/ResultWindow.h"

#include "app/shared/QXStandardEvent.h"
#include "app/shared/QXToolsFormat.h"
#include "app/shared/QXToolsWindows.h"
#include "details/QXWayPointCanvas.h"
#include "engine/QXWebAnalyser.h"
#include "model/QXAnalysisResult.h"
#include "platform/CommandRegistry.h"
#include "results/QXChartSource.h"
#include "results/QXClickStreams.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>

namespace {

// The key under which the window's place is remembered.
const QString kPostfix = QStringLiteral("ResultWindow");

} // namespace

ResultWindow::ResultWindow(QWidget *parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("ResultWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Results"));
  setupControls();
  // The form's 774 x 585 are the content area, under the menu bar.
  const int barHeight = CommandRegistry::instance().installMenuBar(this) ? menuBar()->sizeHint().height() : 0;
  // The menu bar's height is added so the content area keeps the form's size; the height is zero
  // when no bar is installed.
  setMinimumSize(774, 585 + barHeight);
  setMaximumSize(32000, 32000);
  resize(774, 585 + barHeight);
  setupChartView();
  bindMenuCommands();
  QXTools::RememberWindowPlace(this, kPostfix, QXTools::WindowPlace::PositionAndSize);
  RelayoutChart();
  UpdateListBox(myCurrentChartID);
}

ResultWindow::~ResultWindow() = default;

void ResultWindow::bindMenuCommands() {
  CommandRegistry &registry = CommandRegistry::instance();
  registry.bindWindow(this, QStringLiteral("FilePrint"), [this](int) { DoStartPrinting(); });
  registry.bindWindow(this, QStringLiteral("ResultsDetails"), [this](int) { OpenDetailsView(); });
  registry.bindWindow(this, QStringLiteral("EditCopy"), [this](int) { CopyChart(); });
}

ResultWindow *ResultWindow::OpenForRun(const std::shared_ptr<QXWebAnalyser> &analyser) {
  // The window refuses to close from its creation until it is filled; a window gone all the
  // same is never filled.
  QPointer<ResultWindow> window = new ResultWindow;
  window->show();
  // The QPointer is checked again after each step because the window may have been deleted
  // meanwhile; a null pointer is returned then.
  if (window)
    window->SetAnalyzer(analyser);
  if (window)
    window->UpdateData();
  // Closing becomes possible only after filling, since `closeEvent` ignores requests until this
  // flag is cleared.
  if (window)
    window->myCancelClose = false;
  return window;
}

QString ResultWindow::FontNameForIndex(int32_t index) {
  const QStringList families = QFontDatabase::families();
  // An index into the installed font families; a negative or too large index falls back to the
  // application font's family.
  if (index >= 0 && index < families.size())
    return families.at(index);
  return QApplication::font().family();
}

void ResultWindow::UpdateData() {
  // Without a result, nothing is filled.
  if (!myAnalysisResult)
    return;
  const QXAnalysisResult &r = *myAnalysisResult;
  myFont = FontNameForIndex(r.myRunSettings.fontIndex);
  myHitsField->setText(HitsText(r.myTotalAccess));
  myBytesField->setText(TrafficText(r.myTotalBytes));
  mySkippedHitsField->setText(HitsText(r.myTotalSkippedAccess));
  mySkippedBytesField->setText(TrafficText(r.myTotalSkippedBytes));
  // The grand totals add the skipped values to the counted ones.
  myGrandTotalHitsField->setText(HitsText(r.myTotalSkippedAccess + r.myTotalAccess));
  myGrandTotalBytesField->setText(TrafficText(r.myTotalSkippedBytes + r.myTotalBytes));
  // A side without a date reads "n/a".
  const auto sqlText = [](const QDateTime &date) {
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QStringLiteral("n/a");
  };
  myFirstLogdateField->setText(sqlText(r.myFirstLogEntryDate) + QStringLiteral(" - ") + sqlText(r.myLastLogEntryDate));
  UpdateListBoxes();
}

QString ResultWindow::HitsText(double hits) {
  // Zero hits show a sentence instead of a number.
  if (hits == 0)
    return QStringLiteral("No hits.");
  return QXTools::Format(hits, QStringLiteral("###,###,###,###,###"));
}

QString ResultWindow::TrafficText(double bytes) {
  if (bytes == 0)
    return QStringLiteral("n/a");
  // Traffic above 1073741824 bytes reads in GByte, above 1048576 in MByte, and otherwise in KByte,
  // each with three decimals. For example, 5242880 bytes reads as 5 MByte. Exactly 1048576 bytes
  // is not above the limit, so it reads as 1024 KByte.
  if (bytes / 1073741824.0 > 1.0)
    return QXTools::Format(bytes / 1073741824.0, QStringLiteral("##,###,###,###,###,###.000")) +
           QStringLiteral(" GByte");
  if (bytes / 1048576.0 > 1.0)
    return QXTools::Format(bytes / 1048576.0, QStringLiteral("##,###,###,###,###,###,###.000")) +
           QStringLiteral(" MByte");
  return QXTools::Format(bytes / 1024.0, QStringLiteral("##,###,###,###,###,###,###.000")) + QStringLiteral(" KByte");
}

void ResultWindow::closeEvent(QCloseEvent *event) {
  // While filling is unfinished, close requests are ignored.
  if (myCancelClose) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

void ResultWindow::keyPressEvent(QKeyEvent *event) {
  // Standard key events are handled first, and only the rest go to the main window's handler.
  if (QXStandardEvent::HandleStandardEvent(this, *event)) {
    event->accept();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void ResultWindow::resizeEvent(QResizeEvent *event) {
  QMainWindow::resizeEvent(event);
  // The stored size follows through the remembered place; the map and the chart take the new
  // size without feeding the chart anew.
  myWayPointCanvas->UpdateMap();
  RelayoutChart();
}
