#pragma once

#include "model/QXCountDict.h"
#include "results/QXChartData.h"
#include "results/QXChartKey.h"

#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QScrollBar;
class QSlider;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QXChartingCanvas;
class QXAnalysisResult;
class QXChartSource;
namespace QXClickStreams {
struct SiteLists;
}
class QXPopupListModel;
class QXTargetedCMMenu;
class QXWayPointCanvas;
class QXWebAnalyser;

/// The results window of one run: the report tree, the totals page, the click-stream page and
/// the chart page, the details hand-off and the printed report. It keeps the result its run
/// handed over, which carries the project's settings of that run; every view reads that result
/// alone, so a later run of the same project never changes an open window.
class ResultWindow : public QMainWindow {
  Q_OBJECT
public:
  explicit ResultWindow(QWidget *parent = nullptr);
  ~ResultWindow() override;

  /// The end of a run: a new window, shown, given the analyser and filled while it refuses to
  /// close. The window deletes itself when it is closed; null when it went before it was filled.
  static ResultWindow *OpenForRun(const std::shared_ptr<QXWebAnalyser> &analyser);

  // ---- Report tree (ResultWindowTree.cpp) ----
  /// Keeps the analyser and the result it holds now, titles the window after that run's report
  /// and builds the roots of the report tree, selecting "General".
  void SetAnalyzer(const std::shared_ptr<QXWebAnalyser> &analyser);
  QString GetTitleForChart(int32_t chartID) const;
  /// Adds the children of an expanded folder row, built from the result.
  void ReportListBox_ExpandRow(QTreeWidgetItem *row);
  /// Shows the selected row's help and page, and its chart on the chart page.
  void ReportListBox_Change();
  /// Opens or closes the selected folder.
  void ReportListBox_DoubleClick();

  // ---- Totals page (ResultWindow.cpp) ----
  /// Fills the totals page and takes the run's print font; then feeds the current chart again.
  void UpdateData();
  /// "No hits." for 0, else the grouped whole number.
  static QString HitsText(double hits);
  /// "n/a" for 0, else GByte, MByte or KByte with three decimals.
  static QString TrafficText(double bytes);
  /// The name of the installed font at `index`; the application's font for any other index.
  static QString FontNameForIndex(int32_t index);

  // ---- Chart page (ResultWindowChart.cpp) ----
  void UpdateListBoxes();
  /// Charts the report of the ID (and of the current section for a section ID): takes its
  /// dictionary as the current one and feeds the chart. An ID without a source changes nothing.
  void UpdateListBox(int32_t chartID);
  /// Refills the chart view with the entries of `data` that pass `filter`.
  void UpdateChartingCanvasUsingDictAndFilter(const QXChartDataRef &chart, const QString &filter);
  void MainFilterField_TextChange();
  void MainSlider_ValueChanged();
  void MainHScrollBar_ValueChanged();
  /// Fits the chart to its control and draws it again, without feeding it anew.
  void RelayoutChart();
  /// Puts the chart on the clipboard as a picture.
  void CopyChart();

  // ---- Details hand-off (ResultWindowChart.cpp) ----
  /// A new details window on the current report's dictionary; a beep when there is none.
  void OpenDetailsView();

  // ---- Click-stream page (ResultWindowClickStreams.cpp) ----
  void ConfigurePAForOwnDomains();
  void ConfigurePAForExternalDomains();
  /// The pages of a site; the empty site is that of hits that named none.
  void FillPagesPopUp(const std::string &site);
  void WayPointOwnDomainsPopup_Change();
  void WayPointPopup_Change();
  void WayPointExitPopup_Change();
  void PathUseRelativeCheckBox_Action();

  // ---- Printing (ResultWindowPrint.cpp) ----
  /// The print command: page setup, print dialog, the whole report; afterwards the current
  /// report is shown again.
  void DoStartPrinting();
  /// Prints every page of the report on the printer.
  void DoStartPrinting(QPrinter &printer);

  // ---- Fields ----
  /// The analyser whose run opened the window: it tells whose window this is. Nothing the
  /// window shows is read from it.
  std::shared_ptr<QXWebAnalyser> myAnalyzer;
  /// The result of the run that opened the window, shared and never changed.
  std::shared_ptr<const QXAnalysisResult> myAnalysisResult;
  /// While true the window refuses to close (without a beep): from its creation until it has
  /// been filled.
  bool myCancelClose = true;
  /// The print font's name.
  QString myFont;
  /// The chart ID of the report on the chart page; 0 while the totals or click streams show.
  int32_t myCurrentChartID = 0;
  /// The dictionary behind the current chart; null until a chart report has been shown.
  QXCountDictRef myCurrentPartialResultDict;

protected:
  void closeEvent(QCloseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  void setupControls();
  void setupChartView();
  void bindMenuCommands();
  void UpdateListBox(const QXChartKey &key);
  void ResetPageLists();
  void ShowPage(QComboBox *list, QComboBox *other);
  void UpdateHelpPathVisibility();
  const QXClickStreams::SiteLists &SiteLists();

  std::unique_ptr<QXChartSource> mySource;
  std::unique_ptr<QXClickStreams::SiteLists> mySiteLists;
  QString myReportTitle;
  QString myReportDescription;
  /// The section key of the current report, when it is a special section or a location.
  std::string myCurrentSection;
  /// The prepared report behind the current chart, and the key it was charted for.
  QXChartDataRef myCurrentData;
  QXChartKey myChartedKey;

  QXTargetedCMMenu *myCMMenu = nullptr;
  QStackedWidget *myMainPagePanel = nullptr;
  QLineEdit *myMainFilterField = nullptr;
  QSlider *myMainSlider = nullptr;
  QScrollBar *myMainHScrollBar = nullptr;
  QLabel *myHitsField = nullptr;
  QLabel *myBytesField = nullptr;
  QLabel *mySkippedHitsField = nullptr;
  QLabel *mySkippedBytesField = nullptr;
  QLabel *myGrandTotalHitsField = nullptr;
  QLabel *myGrandTotalBytesField = nullptr;
  QLabel *myFirstLogdateField = nullptr;
  QLabel *myTitleField = nullptr;
  QLabel *myDescriptionField = nullptr;
  QComboBox *myWayPointPopup = nullptr;
  QComboBox *myWayPointOwnDomainsPopup = nullptr;
  QComboBox *myWayPointExitPopup = nullptr;
  QXPopupListModel *myPagesModel = nullptr;
  QXPopupListModel *mySitesModel = nullptr;
  QXPopupListModel *myExitsModel = nullptr;
  QCheckBox *myPathUseRelativeCheckBox = nullptr;
  QTreeWidget *myReportListBox = nullptr;
  QLabel *myHelpPathCanvas = nullptr;
  QXWayPointCanvas *myWayPointCanvas = nullptr;
  QXChartingCanvas *myMainChartingCanvas = nullptr;
  QLabel *myHelpInfoBox = nullptr;
};
