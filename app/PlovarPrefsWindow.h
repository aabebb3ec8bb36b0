#pragma once

#include <QRect>
#include <QWidget>

#include <vector>

class QCheckBox;
class QLabel;
class QTabWidget;

/// "Preferences": a floating window of five tab pages. Its one live setting is "Enable Growl",
/// the preference "useGrowl" of the global preference object, enabled only when Growl's tool is
/// installed; everything else is fixed, disabled content.
class PlovarPrefsWindow : public QWidget {
  Q_OBJECT
public:
  /// The open window, or a new one (not yet shown).
  static PlovarPrefsWindow *Instance();
  static PlovarPrefsWindow *Existing();

  void PushButton1_Action();
  void PushButton2_Action();
  void UseGrowlCheckBox_Open();
  bool StaticText9_MouseDown();
  void Event_Open();
  void LoadValuesFromDisc();
  void WriteValuesToDisc();

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void showEvent(QShowEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  PlovarPrefsWindow();
  void SetupPages();
  /// Places a control by its designed rectangle in window coordinates.
  enum Grow { Stay = 0, Widen = 1, Heighten = 2, FollowBottom = 4, FollowRight = 8 };
  void Place(QWidget *control, const QRect &designed, int grow);
  void LayOut();

  struct Placed {
    QWidget *control;
    QRect designed;
    int grow;
  };
  std::vector<Placed> myPlaced;
  QTabWidget *myTabs = nullptr;
  QCheckBox *myUseGrowl = nullptr;
  QLabel *myGrowlLink = nullptr;
};
