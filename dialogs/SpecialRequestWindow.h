#pragma once

#include "app/shared/QXSheet.h"
#include "app/shared/QXSingleWindow.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLineEdit;

/// "Define Pattern": the dialog in which the user types one special pattern, window-modal on
/// its project window. Save (Return) and Cancel (Escape, the close box) hide it and call back
/// the window that showed it last; that caller reads `GetUserSaved` and `GetValues` and closes
/// it, so every use starts from an empty dialog. `Instance(window)` gives the dialog while it is
/// shown (not yet left), moved onto `window`, or a new, empty one on `window`.
class SpecialRequestWindow : public QDialog, public QXSingleWindow<SpecialRequestWindow, &QXSheet::MoveOnto> {
  Q_OBJECT
  friend QXSingleWindow;

public:
  /// Shows the dialog window-modal on its window and returns at once; `whenDone` runs once the
  /// dialog was left (replacing the call-back of an earlier show).
  void ShowModal(std::function<void()> whenDone = {});
  /// True when the dialog was left with Save.
  bool GetUserSaved() const { return myUserSaved; }
  /// The seven values in the order `AddSpecialPattern` takes them; texts as typed.
  void GetValues(QString &name, QString &section, QString &pattern, QString &result, bool &requests, bool &referrers,
                 bool &browsers) const;
  void SetValues(const QString &name, const QString &section, const QString &pattern, const QString &result,
                 bool requests, bool referrers, bool browsers);

  void PushButton1_Action();
  void PushButton2_Action();

  static constexpr int kWidth = 548;
  static constexpr int kHeight = 221;

public slots:
  /// Escape and the close box cancel.
  void reject() override;

private:
  explicit SpecialRequestWindow(QWidget *window);
  void CreateControls();

  bool myUserSaved = false;
  std::function<void()> myWhenDone;
  QLineEdit *myNameField = nullptr;
  QLineEdit *mySectionField = nullptr;
  QLineEdit *myPatternField = nullptr;
  QLineEdit *myResultField = nullptr;
  QCheckBox *myRequestsCheckBox = nullptr;
  QCheckBox *myReferrerCheckBox = nullptr;
  QCheckBox *myBrowserCheckBox = nullptr;
};
