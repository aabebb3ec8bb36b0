#include "services/SendFeedback.h"

#include <QPointer>

SendFeedback *SendFeedback::Instance() {
  static QPointer<SendFeedback> theWindow;
  if (!theWindow)
    theWindow = new SendFeedback();
  return theWindow;
}

SendFeedback::SendFeedback() : QWidget(nullptr, Qt::Window) {
  setObjectName(QStringLiteral("SendFeedback"));
  setWindowTitle(QStringLiteral("Send Feedback"));
}
