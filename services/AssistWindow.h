#pragma once

#include "services/QXFormBuilder.h"

#include <QWidget>

#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;

/// "Assistant": a floating window that walks through five pages of introduction with
/// "Previous" and "Next", the application logo beside the text and a "Disable Assistant" box
/// kept in the preferences ("Jorvel_ShowAssistant", True when ticked). One window, made on
/// first use and started on its first page.
class AssistWindow : public QWidget {
  Q_OBJECT
public:
  /// The open assistant, or a new one on its first page (not shown).
  static AssistWindow *Instance();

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
  QXFormBuilder myForm;
  QLabel *StaticText1;
  QLabel *StaticText2;
  QPushButton *BevelButton1;
  QPushButton *BevelButton2;
  QLabel *ImageWell1;
  QCheckBox *CheckBox1;
};
