#pragma once

#include "app/shared/QXSingleWindow.h"

#include <QWidget>

class QCheckBox;
class QLabel;

/// "QuickTip": a floating window with one usage tip, a disabled "More" button and a disabled
/// "Disable QuickTip" box that shows the stored preference "showQuickTip". One window, made on
/// first use (`Instance`: showing the tip, not shown, placed over the front window).
class QuickTipWindow : public QWidget, public QXSingleWindow<QuickTipWindow> {
  Q_OBJECT
  friend QXSingleWindow;

public:
  void ShowRandomTip();
  void CheckBox1_Open();
  void CheckBox1_Action();

private:
  QuickTipWindow();
  void Event_Open();

  QLabel *HeadlineField;
  QLabel *ExplanationField;
  QCheckBox *CheckBox1;
};
