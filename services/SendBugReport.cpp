#include "services/SendBugReport.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>

SendBugReport *SendBugReport::Instance() {
  static QPointer<SendBugReport> theWindow;
  if (!theWindow)
    theWindow = new SendBugReport();
  return theWindow;
}

SendBugReport::SendBugReport() : QDialog(nullptr, Qt::Window) {
  setObjectName(QStringLiteral("SendBugReport"));
  setWindowTitle(QStringLiteral("Bug Report"));
  auto *layout = new QFormLayout(this);
  for (const QString &name : {QStringLiteral("ErrorCode"), QStringLiteral("ErrorMessage")}) {
    auto *field = new QLineEdit(this);
    field->setObjectName(name);
    layout->addRow(name, field);
  }
}

QLineEdit *SendBugReport::Field(const QString &name) const {
  return findChild<QLineEdit *>(name);
}

void SendBugReport::ShowModal() {
  setWindowModality(Qt::ApplicationModal);
  (void)exec();
}
