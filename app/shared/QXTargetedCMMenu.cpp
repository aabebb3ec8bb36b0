#include "app/shared/QXTargetedCMMenu.h"

#include "app/shared/QXQuickHelpWindow.h"
#include "app/shared/QXTarget.h"

#include <QAction>
#include <QCursor>

QXTargetedCMMenu::QXTargetedCMMenu(QWidget *parent) : QMenu(parent) {
  setObjectName(QStringLiteral("theQXTargetedCMMenu"));
  // The row text travels as the action's data, so "&" in a row never turns into a mnemonic.
  connect(this, &QMenu::triggered, this, [this](QAction *action) { Action(action->data().toString()); });
}

void QXTargetedCMMenu::AddRow(const QString &text) {
  QString caption = text;
  caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
  QAction *action = addAction(caption);
  action->setData(text);
}

void QXTargetedCMMenu::DeleteAllRows() {
  clear();
}

int QXTargetedCMMenu::RowCount() const {
  return int(actions().size());
}

void QXTargetedCMMenu::Open() {
  popup(QCursor::pos());
}

void QXTargetedCMMenu::Action(const QString &item) {
  if (item != QLatin1String("Help")) {
    // The system always sets a target before it opens the menu; without one the choice is dropped.
    if (myTarget)
      myTarget->HandleAction(this, item);
    return;
  }
  if (myHelpEntry.isEmpty())
    return;
  QXQuickHelpWindow::Instance()->SetHeadlineAndHelp(QStringLiteral("Help"), myHelpEntry);
}
