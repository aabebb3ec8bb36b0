#include "services/QuickTipWindow.h"

#include <QPointer>

QuickTipWindow *QuickTipWindow::Instance() {
  static QPointer<QuickTipWindow> theWindow;
  if (!theWindow)
    theWindow = new QuickTipWindow();
  return theWindow;
}

QuickTipWindow::QuickTipWindow() : QWidget(nullptr, Qt::Window) {
  setObjectName(QStringLiteral("QuickTipWindow"));
  setWindowTitle(QStringLiteral("QuickTip"));
}
