#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

/// "Quick Help": a headline over a short help text, with a "Close" button that Return and
/// Escape press too. One window at a time; closing it discards it.
class QXQuickHelpWindow : public QDialog {
  Q_OBJECT
public:
  /// The open window, or a new one, shown at once.
  static QXQuickHelpWindow *Instance();
  /// The open window or null.
  static QXQuickHelpWindow *Existing();

  /// Sets the headline, then the help text; neither shows nor moves the window.
  void SetHeadlineAndHelp(const QString &headline, const QString &help);

  void PushButton1_Action();

protected:
  void keyPressEvent(QKeyEvent *event) override;

private:
  QXQuickHelpWindow();

  QLabel *myHeadline = nullptr;
  QLabel *myHelp = nullptr;
};
