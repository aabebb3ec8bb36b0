// The chart page of the results window and the details hand-off.
#include "results/ResultWindow.h"

#include "app/shared/QXBeep.h"
#include "results/QXChartCatalogue.h"
#include "results/QXChartSource.h"
#include "results/QXDetaiLView.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSlider>

void ResultWindow::setupChartView() {}

void ResultWindow::UpdateListBoxes() {
  UpdateListBox(myCurrentChartID);
}

void ResultWindow::UpdateListBox(int32_t chartID) {
  UpdateListBox(QXChartKey{chartID, chartID == myCurrentChartID ? myCurrentSection : std::string()});
}

void ResultWindow::UpdateListBox(const QXChartKey &key) {
  if (!mySource)
    return;
  const QXChartDataRef data = mySource->Get(key);
  if (!data)
    return;
  myCurrentData = data;
  myCurrentPartialResultDict = data->Dict();
  UpdateChartingCanvasUsingDictAndFilter(*data, myMainFilterField->text());
}

void ResultWindow::UpdateChartingCanvasUsingDictAndFilter(const QXChartData &data, const QString &filter) {
  myChartTitle = GetTitleForChart(myCurrentChartID);
  myChartEntries = data.Matching(filter);
  myMainChartingCanvas->update();
}

void ResultWindow::MainFilterField_TextChange() {
  // The prepared report is filtered again; nothing is derived anew.
  if (!myCurrentData)
    return;
  UpdateChartingCanvasUsingDictAndFilter(*myCurrentData, myMainFilterField->text());
}

void ResultWindow::MainSlider_ValueChanged() {}

void ResultWindow::MainHScrollBar_ValueChanged() {}

void ResultWindow::RelayoutChart() {
  myMainChartingCanvas->update();
}

void ResultWindow::CopyChart() {}

void ResultWindow::OpenDetailsView() {
  if (!myCurrentPartialResultDict) {
    QXBeep::Beep();
    return;
  }
  auto *details = new QXDetaiLView;
  details->SetAnalyzerAndParent(myAnalyzer, this);
  details->myResutsDict = myCurrentPartialResultDict;
  details->UpdateView();
  details->InfoField->setText(QXChartCatalogue::DetailsTitleForChart(myCurrentChartID));
  details->show();
}
