#pragma once

#include "app/shared/QXSingleWindow.h"

#include <QMainWindow>
#include <QPointer>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPainter;
class QPushButton;
class QXProgressWheel;
class QXWebDAV;

/// "Retrieve Logfiles": lists the access logs of a remote FTP folder and copies the chosen one
/// into a temporary file, which goes to the project window that opened the window. One window
/// at a time; while a step runs its inputs are disabled and its wheel turns.
/// `Instance` gives the open window or a new one (controls, then `Open`).
class LoadFromIDiskWindow : public QMainWindow, public QXSingleWindow<LoadFromIDiskWindow> {
  Q_OBJECT
  friend QXSingleWindow;

public:
  /// The project window that receives fetched files: a widget that is a `QXLogfileTarget`.
  void SetProjectWindow(QWidget *projectWindow);

  void IDiskListBox_DoubleClick();
  /// Fills an even row's background light blue; false: the list still draws the row itself.
  bool IDiskListBox_CellBackgroundPaint(QPainter *painter, int row, const QRect &rect);
  void IDiskListBox_Change();
  void ReloadButton_Action();
  void OpenButton_Action();
  void CancelButton_Action();
  void IDiskNameField_TextChange();
  /// Before the key takes effect; true when the key was consumed.
  bool IDiskNameField_KeyDown(QKeyEvent *event);
  void IDiskTypePopup_Change();
  void DiskTypeChanged(int row);
  void UpdateIDIskListing(bool reload);
  void DoLoadFromDisk();
  void UpdateListFTP();

  /// The project window served; null when it has gone.
  QPointer<QWidget> myProjectWindow;
  QXWebDAV *myIDisk = nullptr;

protected:
  void closeEvent(QCloseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  LoadFromIDiskWindow();
  void CreateControls();
  void Open();
  void ApplyEnablingRule();
  void SetWorking(bool working, bool copying);
  void FinishCopy(bool mountedHere);

  QWidget *myForm = nullptr;
  QListWidget *IDiskListBox = nullptr;
  QPushButton *ReloadButton = nullptr;
  QPushButton *OpenButton = nullptr;
  QPushButton *CancelButton = nullptr;
  QLineEdit *IDiskNameField = nullptr;
  QComboBox *IDiskTypePopup = nullptr;
  QXProgressWheel *MainProgressBar = nullptr;
  bool myWorking = false;
  QPointer<QWidget> myFocusBeforeWork;
};
