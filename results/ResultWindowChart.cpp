// The chart page of the results window and the details hand-off.
#include "results/ResultWindow.h"

#include "app/shared/QXBeep.h"
#include "charts/QXChartingCanvas.h"
#include "details/QXDetaiLView.h"
#include "results/QXChartCatalogue.h"
#include "results/QXChartSource.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSlider>

namespace {
// Every charted entry is red; the view's automatic colours usually paint over it.
constexpr QXColor kEntryColour{0xFF0000};
} // namespace

void ResultWindow::setupChartView() {
  QXChartingCanvas &view = *myMainChartingCanvas;
  view.Init();
  view.SetChartType(1);
  view.SetChartColor(QXColor{0xEF4322});
  view.SetAutoColors(true);
  view.SetHScrollbar(myMainHScrollBar);
  view.SetCMMenu(myCMMenu);
  view.SetDetailsHandler([this] { OpenDetailsView(); });
  view.AdoptSize();
}

void ResultWindow::UpdateListBoxes() {
  UpdateListBox(myCurrentChartID);
}

void ResultWindow::UpdateListBox(int32_t chartID) {
  UpdateListBox(QXChartKey{chartID, chartID == myCurrentChartID ? myCurrentSection : std::string()});
}

void ResultWindow::UpdateListBox(const QXChartKey &key) {
  if (!mySource)
    return;
  const QXChartDataRef chart = mySource->Get(key);
  if (!chart)
    return;
  myCurrentData = chart;
  myChartedKey = key;
  myCurrentPartialResultDict = chart->Dict();
  UpdateChartingCanvasUsingDictAndFilter(chart, myMainFilterField->text());
}

void ResultWindow::UpdateChartingCanvasUsingDictAndFilter(const QXChartDataRef &chart, const QString &filter) {
  QXChartingCanvas &view = *myMainChartingCanvas;
  view.ClearValues();
  // The title follows the window's current chart ID, not the dictionary.
  view.SetTitle(GetTitleForChart(myCurrentChartID));
  // The chart reads the prepared entries where they lie, in the order it shows them.
  view.SetTableValues(chart, chart->ChartOrder(filter), kEntryColour);
  view.AdoptHScrollBar();
  view.DrawChart();
}

void ResultWindow::MainFilterField_TextChange() {
  // The prepared report is filtered again; nothing is derived anew. A row without a source
  // (the special reports' root) left an earlier report on the chart, which stays as it is.
  if (!myCurrentData || !(myChartedKey == QXChartKey{myCurrentChartID, myCurrentSection}))
    return;
  UpdateChartingCanvasUsingDictAndFilter(myCurrentData, myMainFilterField->text());
}

void ResultWindow::MainSlider_ValueChanged() {
  myMainChartingCanvas->SetBarWidth(myMainSlider->value());
}

void ResultWindow::MainHScrollBar_ValueChanged() {
  myMainChartingCanvas->SetLeftShift(myMainHScrollBar->value());
}

void ResultWindow::RelayoutChart() {
  myMainChartingCanvas->AdoptSize();
  myMainChartingCanvas->AdoptHScrollBar();
  myMainChartingCanvas->DrawChart();
}

void ResultWindow::CopyChart() {
  myMainChartingCanvas->CopyChart();
}

void ResultWindow::OpenDetailsView() {
  if (!myCurrentPartialResultDict) {
    QXBeep::Beep();
    return;
  }
  auto *details = new QXDetaiLView;
  details->SetAnalyzerAndParent(myAnalysisResult, this);
  details->myResutsDict = myCurrentPartialResultDict;
  details->UpdateView();
  details->InfoField->setText(QXChartCatalogue::DetailsTitleForChart(myCurrentChartID));
  details->show();
}
