#pragma once

#include "services/QXFormBuilder.h"

#include <QWidget>

class QCheckBox;
class QLabel;

/// "QuickTip": a floating window with one usage tip, a disabled "More" button and a disabled
/// "Disable QuickTip" box that shows the stored preference "showQuickTip". One window, made on
/// first use.
class QuickTipWindow : public QWidget {
  Q_OBJECT
public:
  /// The open window, or a new one showing the tip (not shown), placed over the front window.
  static QuickTipWindow *Instance();

  void ShowRandomTip();
  void CheckBox1_Open();
  void CheckBox1_Action();

private:
  QuickTipWindow();
  void Event_Open();

  QXFormBuilder myForm;
  QLabel *HeadlineField;
  QLabel *ExplanationField;
  QCheckBox *CheckBox1;
};
