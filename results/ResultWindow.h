#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QStackedWidget;
class QTreeWidget;
class QXWebAnalyser;

/// The results window of one run: the report tree and the totals page. It keeps its analyser
/// and reads the analyser's current result whenever it rebuilds a view.
class ResultWindow : public QWidget {
  Q_OBJECT
public:
  explicit ResultWindow(QWidget *parent = nullptr);
  ~ResultWindow() override;

  /// Keeps the analyser, titles the window after the report and builds the report tree.
  void SetAnalyzer(std::shared_ptr<QXWebAnalyser> analyser);
  /// Fills the totals page from the analyser's result accessors.
  void UpdateData();

  /// The end of a run: a new window, shown, given the analyser and filled while it refuses to
  /// close. The window deletes itself when it is closed.
  static ResultWindow *OpenForRun(const std::shared_ptr<QXWebAnalyser> &analyser);

  /// "No hits." for 0, else the grouped whole number.
  static QString HitsText(double hits);
  /// "n/a" for 0, else GByte, MByte or KByte with three decimals.
  static QString TrafficText(double bytes);

  std::shared_ptr<QXWebAnalyser> myAnalyzer;
  /// While true the window refuses to close (without a beep).
  bool myCancelClose = false;

protected:
  void closeEvent(QCloseEvent *event) override;

private:
  void setupControls();

  QTreeWidget *myReportListBox = nullptr;
  QStackedWidget *myMainPagePanel = nullptr;
  QLabel *myHitsField = nullptr;
  QLabel *myBytesField = nullptr;
  QLabel *mySkippedHitsField = nullptr;
  QLabel *mySkippedBytesField = nullptr;
  QLabel *myGrandTotalHitsField = nullptr;
  QLabel *myGrandTotalBytesField = nullptr;
  QLabel *myFirstLogdateField = nullptr;
  QLabel *myTitleField = nullptr;
  QLabel *myDescriptionField = nullptr;
};
