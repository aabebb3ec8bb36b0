#include "services/AssistWindow.h"

#include <QPointer>

AssistWindow *AssistWindow::Instance() {
  static QPointer<AssistWindow> theWindow;
  if (!theWindow) {
    theWindow = new AssistWindow();
    theWindow->Constructor();
  }
  return theWindow;
}

AssistWindow::AssistWindow() : QWidget(nullptr, Qt::Window) {
  setObjectName(QStringLiteral("AssistWindow"));
  setWindowTitle(QStringLiteral("Assistant"));
}

void AssistWindow::Constructor() {
  myPage = 1;
}
