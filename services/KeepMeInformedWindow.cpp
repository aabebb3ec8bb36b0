#include "services/KeepMeInformedWindow.h"

#include <QPointer>

KeepMeInformedWindow *KeepMeInformedWindow::Instance() {
  static QPointer<KeepMeInformedWindow> theWindow;
  if (!theWindow)
    theWindow = new KeepMeInformedWindow();
  return theWindow;
}

KeepMeInformedWindow::KeepMeInformedWindow() : QWidget(nullptr, Qt::Window) {
  setObjectName(QStringLiteral("KeepMeInformedWindow"));
  setWindowTitle(QStringLiteral("Keep Me Informed"));
}
