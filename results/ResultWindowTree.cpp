// The report tree of the results window.
#include "results/ResultWindow.h"

#include "charts/QXChartingCanvas.h"
#include "engine/QXWebAnalyser.h"
#include "model/QXAnalysisResult.h"
#include "results/QXChartCatalogue.h"
#include "results/QXChartSource.h"
#include "results/QXReportTree.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTreeWidget>

namespace {

// Item data: the chart ID, and the section key of a special section or location.
constexpr int kChartIDRole = Qt::UserRole;
// The section is stored only when it is non-empty. KeyOf reads a missing value as an empty byte
// array, giving an empty section.
constexpr int kSectionRole = Qt::UserRole + 1;

// A folder shows its expand indicator before it has children; expanding it emits itemExpanded,
// which builds them.
QTreeWidgetItem *MakeItem(const QXReportTreeRow &row) {
  auto *item = new QTreeWidgetItem(QStringList(row.text));
  item->setData(0, kChartIDRole, row.key.id);
  if (!row.key.section.empty())
    item->setData(0, kSectionRole, QByteArray(row.key.section.data(), qsizetype(row.key.section.size())));
  if (row.folder)
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  return item;
}

// An item with no chart ID data reads as ID 0.
QXChartKey KeyOf(const QTreeWidgetItem *item) {
  const QByteArray section = item->data(0, kSectionRole).toByteArray();
  return QXChartKey{item->data(0, kChartIDRole).toInt(), std::string(section.constData(), size_t(section.size()))};
}

} // namespace

// A null analyser changes nothing. A null result leaves the title and description fields with
// whatever text the window held before, and leaves the tree empty.
void ResultWindow::SetAnalyzer(const std::shared_ptr<QXWebAnalyser> &analyser) {
  if (!analyser)
    return;
  myAnalyzer = analyser;
  // The result the run handed over, with the project's settings as they stood at the run; a
  // later run of the project replaces the analyser's result and settings, not this one.
  myAnalysisResult = analyser->myAnalysisResult;
  mySource = std::make_unique<QXChartSource>(myAnalysisResult);
  if (myAnalysisResult) {
    myReportTitle = myAnalysisResult->myRunSettings.title;
    myReportDescription = myAnalysisResult->myRunSettings.description;
  }
  // An empty title leaves the window title as it was.
  if (!myReportTitle.isEmpty())
    setWindowTitle(QStringLiteral("Results - ") + myReportTitle);
  myDescriptionField->setText(myReportDescription);
  myTitleField->setText(myReportTitle);
  myReportListBox->clear();
  if (!myAnalysisResult)
    return;
  for (const QXReportTreeRow &row : QXReportTree::Roots(*myAnalysisResult))
    myReportListBox->addTopLevelItem(MakeItem(row));
  // Making the first root current selects it, which emits itemSelectionChanged and so shows that
  // root's page through ReportListBox_Change.
  if (myReportListBox->topLevelItemCount() > 0)
    myReportListBox->setCurrentItem(myReportListBox->topLevelItem(0));
}

QString ResultWindow::GetTitleForChart(int32_t chartID) const {
  return QXChartCatalogue::GetTitleForChart(chartID);
}

// Children are looked up by the row's chart ID alone; its section plays no part in building them.
void ResultWindow::ReportListBox_ExpandRow(QTreeWidgetItem *row) {
  if (!row || !myAnalysisResult)
    return;
  // Any children still present are deleted first, so a repeated expansion cannot add duplicates.
  qDeleteAll(row->takeChildren());
  QList<QTreeWidgetItem *> children;
  for (const QXReportTreeRow &child : QXReportTree::Children(*myAnalysisResult, KeyOf(row).id))
    children.append(MakeItem(child));
  row->addChildren(children);
}

void ResultWindow::ReportListBox_Change() {
  const QList<QTreeWidgetItem *> selected = myReportListBox->selectedItems();
  if (selected.isEmpty())
    return;
  const QXChartKey key = KeyOf(selected.first());
  myHelpInfoBox->setText(QXChartCatalogue::HelpForChart(key.id));
  // These IDs refill the sites popup, which also resets the page popups and the map. Own sites are
  // used for general, click streams and own sites; external sites for other sites. Any other ID
  // leaves the click-stream page as it was.
  if (key.id == QXChartCatalogue::kGeneral || key.id == QXChartCatalogue::kClickStreams ||
      key.id == QXChartCatalogue::kOwnSites)
    ConfigurePAForOwnDomains();
  else if (key.id == QXChartCatalogue::kOtherSites)
    ConfigurePAForExternalDomains();
  // The catalogue's page number indexes the panel in MakePagePanel's order.
  const int page = QXChartCatalogue::PageForChart(key.id);
  myMainPagePanel->setCurrentIndex(page);
  // The ID and section are set before UpdateListBox: the chart's title reads myCurrentChartID, and
  // the filter handler compares the charted key with them. When the key has no source, the earlier
  // charted key no longer matches, so the filter leaves the old chart alone.
  if (page == 2) {
    myCurrentChartID = key.id;
    myCurrentSection = key.section;
    UpdateListBox(key);
  } else {
    // Clearing these makes the charted key differ from the current one, so filter edits on the
    // summary or map page do not redraw the chart.
    myCurrentChartID = 0;
    myCurrentSection.clear();
  }
  // The chart is redrawn on every selection, whatever page shows.
  myMainChartingCanvas->DrawChart();
}

// After a collapse clears the selection, the current item is null and a double click does nothing.
// Toggling emits itemExpanded or itemCollapsed, which build or delete the row's children.
void ResultWindow::ReportListBox_DoubleClick() {
  QTreeWidgetItem *row = myReportListBox->currentItem();
  if (!row || !row->isSelected())
    return;
  row->setExpanded(!row->isExpanded());
}
