#pragma once

#include "app/shared/QXValue.h"

#include <QMainWindow>

#include <memory>

class QXWebAnalyser;

/// The editor of one project. Any number may be open; the one made at start-up is the shared
/// (implicit) instance that `Instance()` returns while it is open.
class wProjectWindow : public QMainWindow {
  Q_OBJECT
public:
  /// The shared project window while it is open; otherwise a new one, constructed, which
  /// becomes the shared one.
  static wProjectWindow *Instance();

  /// A new untitled project window, built and shown.
  wProjectWindow();
  ~wProjectWindow() override;

  /// Asks for a project file ("application/plovarproject") and opens it; a cancelled dialog
  /// changes nothing. The result is whether a file was opened.
  bool DoFileOpen();
  /// Makes `file` this window's project file, remembers it as "lastFileOpened" and names the
  /// window after it. No file: nothing happens and the result is false.
  bool DoFileOpen(const QXFileRefRef &file);
  /// Shows the window and brings it to the front.
  void Show();

  /// True from construction until the end of opening: control changes then are not written
  /// into the project.
  bool myDoNotSaveSettingChange = true;
  /// The project file; null for an untitled project.
  QXFileRefRef myCurrentFile;
  /// The project's analyser, made with the window; its menu command "ProjectRunAnalysis" runs it.
  std::shared_ptr<QXWebAnalyser> myAnalyser;

protected:
  void keyPressEvent(QKeyEvent *event) override;

private:
  void Constructor();
  void Event_Open();
};
