#pragma once

#include "app/shared/QXSingleWindow.h"

#include <QWidget>

#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;

/// "Assistant": a floating window that walks through five pages of introduction with
/// "Previous" and "Next", the application logo beside the text and a "Disable Assistant" box
/// kept in the preferences ("Jorvel_ShowAssistant", True when ticked). One window, made on
/// first use (`Instance`, not shown) and started on its first page.
class AssistWindow : public QWidget, public QXSingleWindow<AssistWindow> {
  Q_OBJECT
  friend QXSingleWindow;

public:
  /// Starts the assistant on its first page.
  void Constructor();
  /// The page shown, counted from 1.
  int CurrentPage() const { return myStep; }

  void BevelButton1_Action();
  void BevelButton2_Action();
  void ImageWell1_Open();
  void CheckBox1_Open();
  void CheckBox1_Action();

private:
  AssistWindow();
  void Event_Open();
  void ShowPage(int page);

  int32_t myStep = 1;
  QLabel *StaticText1;
  QLabel *StaticText2;
  QPushButton *BevelButton1;
  QPushButton *BevelButton2;
  QLabel *ImageWell1;
  QCheckBox *CheckBox1;
};
