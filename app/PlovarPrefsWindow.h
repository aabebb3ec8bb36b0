#pragma once

#include "app/shared/QXSingleWindow.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QTabWidget;
class QXFormLayout;

/// "Preferences": a floating window of five tab pages. Its one live setting is "Enable Growl",
/// the preference "useGrowl" of the global preference object, enabled only when Growl's tool is
/// installed; everything else is fixed, disabled content. One window at a time (`Instance`,
/// not yet shown).
class PlovarPrefsWindow : public QWidget, public QXSingleWindow<PlovarPrefsWindow> {
  Q_OBJECT
  friend QXSingleWindow;

public:
  void PushButton1_Action();
  void PushButton2_Action();
  void UseGrowlCheckBox_Open();
  bool StaticText9_MouseDown();
  void Event_Open();
  void LoadValuesFromDisc();
  void WriteValuesToDisc();

protected:
  void keyPressEvent(QKeyEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  PlovarPrefsWindow();
  void SetupPages();

  /// Places the controls by their designed rectangles in window coordinates.
  QXFormLayout *myLayout = nullptr;
  QTabWidget *myTabs = nullptr;
  QCheckBox *myUseGrowl = nullptr;
  QLabel *myGrowlLink = nullptr;
};
