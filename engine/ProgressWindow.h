#pragma once

#include "engine/QXAnalysisProgress.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>

class QLabel;
class QPushButton;
class QXProgressBar;

/// The progress window of one analysis run: file counter, current file with its format, the
/// kilobytes read, the resolving notice and Cancel. Its operations run on the user-interface
/// thread; a run on a worker thread reaches it through `QueuedAnalysisProgress`.
class ProgressWindow : public QWidget, public QXAnalysisProgress {
  Q_OBJECT
public:
  explicit ProgressWindow(QWidget *parent = nullptr);
  ~ProgressWindow() override;

  // QXAnalysisProgress
  void Show() override;
  /// The run's own close at its end; the only close the window accepts.
  void Close() override;
  void SetFileMax(double files) override;
  void SetMax(double bytes) override;
  void SetMaxEstimated(double bytes) override;
  void SetAnalyzer(QXWebAnalyser *analyser) override;
  void SetFileNameField(const QString &label) override;
  void SetVisualState(int state) override;
  void AdvanceTo(double bytesRead) override;
  void AdvanceFile() override;

  void SetMasterWindow(QWidget *window);
  /// With an analyser set: hides the window and cancels the analyser's run; else nothing.
  void CancelJob();
  void PushButton1_Action();

  /// A kilobyte count as the window writes it: "100.00 K", ".10 M", "5.00 M".
  static QString FormatKilobytes(double kilobytes);

  QXWebAnalyser *myAnalyzer = nullptr;
  int32_t myLastTicks = 0;
  QPointer<QWidget> myMasterWindow;
  int32_t myLastPictUpdateTicks = 0;
  bool myIsEstimated = false;

protected:
  void closeEvent(QCloseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void setupControls();
  void setMainMaximum(double bytes, bool estimated);

  QWidget *myContent = nullptr;
  QLabel *myFileNrField = nullptr;
  QLabel *myNrField = nullptr;
  QLabel *myFileNameField = nullptr;
  QLabel *mySpeedInfo = nullptr;
  QPushButton *myCancelButton = nullptr;
  QXProgressBar *myMainProgressBar = nullptr;
  QXProgressBar *myFileProgressBar = nullptr;
  bool myCloseAllowed = false;
};
