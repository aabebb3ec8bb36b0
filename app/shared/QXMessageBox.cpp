/*
 * Shows modal message boxes built from a Request, or passes the request to an installed handler
 * instead. Show turns each button text into a button whose role follows the default and escape
 * indexes, runs the dialog, and maps the clicked button back to its index. Callers only ever see
 * indexes into the button list, whether a dialog or a handler answered.
 */
#include "app/shared/QXMessageBox.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

// A function-local static, empty until SetHandler fills it; an empty handler means the real dialog
// runs.
static QXMessageBox::Handler &handler() {
  static QXMessageBox::Handler h;
  return h;
}

void QXMessageBox::SetHandler(Handler h) {
  handler() = std::move(h);
}

static QMessageBox::Icon qtIcon(QXMessageBox::Request::Icon icon) {
  switch (icon) {
  case QXMessageBox::Request::Icon::None:
    return QMessageBox::NoIcon;
  case QXMessageBox::Request::Icon::Information:
    return QMessageBox::Information;
  case QXMessageBox::Request::Icon::Warning:
    return QMessageBox::Warning;
  case QXMessageBox::Request::Icon::Critical:
    return QMessageBox::Critical;
  case QXMessageBox::Request::Icon::Question:
    return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

int QXMessageBox::Show(const Request &request) {
  QStringList texts = request.buttons;
  if (texts.isEmpty())
    texts << QStringLiteral("OK");
  // A handler gets the request as the caller gave it and its answer is returned unchanged.
  if (handler())
    return handler()(request);

  QMessageBox box(qtIcon(request.icon), request.title, request.text, QMessageBox::NoButton, request.parent);
  // Plain text is set before exec, so a title or text holding "<" is never read as markup.
  box.setTextFormat(Qt::PlainText);
  if (!request.objectName.isEmpty())
    box.setObjectName(request.objectName);
  if (!request.informativeText.isEmpty())
    box.setInformativeText(request.informativeText);
  QList<QAbstractButton *> buttons;
  for (int i = 0; i < texts.size(); ++i) {
    // Example: buttons {"Cancel", "Save"}, default 1, escape 0: Cancel gets RejectRole, Save
    // AcceptRole; any further button gets ActionRole. An index that is both escape and default is
    // given RejectRole.
    QMessageBox::ButtonRole role = QMessageBox::AcceptRole;
    if (i == request.escapeButton)
      role = QMessageBox::RejectRole;
    else if (i != request.defaultButton)
      role = QMessageBox::ActionRole;
    buttons << box.addButton(texts.at(i), role);
  }
  // A default index outside the list is clamped to the nearest button: -3 picks the first button
  // and 9 the last.
  const int defaultIndex = qBound(0, request.defaultButton, int(buttons.size()) - 1);
  box.setDefaultButton(qobject_cast<QPushButton *>(buttons.at(defaultIndex)));
  if (request.escapeButton >= 0 && request.escapeButton < buttons.size())
    box.setEscapeButton(buttons.at(request.escapeButton));
  box.exec();
  // A box closed without a button press leaves clickedButton null, which indexOf reports as -1.
  const int chosen = int(buttons.indexOf(box.clickedButton()));
  if (chosen >= 0)
    return chosen;
  return request.escapeButton >= 0 ? request.escapeButton : defaultIndex;
}

// The answer is dropped: a box with one button has only one choice.
void QXMessageBox::Message(QWidget *parent, const QString &text, const QString &objectName) {
  Request request;
  request.parent = parent;
  request.text = text;
  request.objectName = objectName;
  (void)Show(request);
}
