#pragma once

#include "app/shared/QXSingleWindow.h"

#include <QWidget>

#include <cstdint>

class MacPADVersionCheckSocket;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QXElidedLabel;
class QXProgressWheel;

/// "Find Update": shows the installed version, checks the maker's version file on request and
/// shows the newest version, its release notes and the outcome, and opens the product page or
/// the download address in the browser. One window, made on first use; it refuses to close
/// (with a beep) while a check runs; `Instance` makes it in the idle state, not shown.
class CheckVersionWindow : public QWidget, public QXSingleWindow<CheckVersionWindow> {
  Q_OBJECT
  friend QXSingleWindow;

public: /// The address of the version file on the maker's web server.
  static QString VersionFileURL();
  /// Longer release notes are shown cut to this many characters, followed by an ellipsis.
  static constexpr qsizetype kMaxNotesShown = 8000;

  void CheckButton_Action();
  void versionSocket_Finished(int32_t code);
  void OpenDownloadButton_Action();
  void OpenInfoPageButton_Action();
  void VersionField_Open();
  /// True while a check runs.
  bool IsChecking() const { return myDontCloseWindow; }

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

private:
  CheckVersionWindow();
  void CreateControls();

  bool myDontCloseWindow = false;
  MacPADVersionCheckSocket *versionSocket;
  QPlainTextEdit *ReleaseNotesField = nullptr;
  QPushButton *CheckButton = nullptr;
  QXProgressWheel *ProgressIndicator = nullptr;
  QLineEdit *productURLText = nullptr;
  QLineEdit *downloadURLText = nullptr;
  QPushButton *OpenDownloadButton = nullptr;
  QPushButton *OpenInfoPageButton = nullptr;
  QLineEdit *VersionText = nullptr;
  QLabel *VersionField = nullptr;
  QXElidedLabel *MessageField = nullptr;
};
