#include "services/CheckVersionWindow.h"

#include <QPointer>

CheckVersionWindow *CheckVersionWindow::Instance() {
  static QPointer<CheckVersionWindow> theWindow;
  if (!theWindow)
    theWindow = new CheckVersionWindow();
  return theWindow;
}

CheckVersionWindow::CheckVersionWindow() : QWidget(nullptr, Qt::Window) {
  setObjectName(QStringLiteral("CheckVersionWindow"));
  setWindowTitle(QStringLiteral("Find Update"));
}
