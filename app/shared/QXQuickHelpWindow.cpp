/*
 * Builds the Quick Help dialog from fixed-geometry labels, a separator and a Close button, and
 * shows it as soon as it is made. SetHeadlineAndHelp replaces both texts later. Close, Return,
 * Escape and the standard window commands all close it, and closing deletes it.
 */
#include "app/shared/QXQuickHelpWindow.h"

#include "app/shared/QXPlainLabel.h"
#include "app/shared/QXSeparator.h"
#include "app/shared/QXStandardEvent.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

QXQuickHelpWindow::QXQuickHelpWindow() {
  setObjectName(QStringLiteral("QXQuickHelpWindow"));
  // Closing deletes the window, after which QXSingleWindow's QPointer reads null and the next
  // Instance builds a new one.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Quick Help"));
  // The labels keep their sizes: a longer text is shown only as far as its label reaches.
  setFixedSize(505, 277);

  // Plain labels, so a headline or help text holding "<" or "&" shows as typed.
  myHeadline = new QXPlainLabel(QStringLiteral("Quick Help"), this);
  myHeadline->setObjectName(QStringLiteral("StaticText1"));
  myHeadline->setGeometry(20, 14, 100, 20);

  auto *separator = new QXSeparator(Qt::Horizontal, this);
  separator->setObjectName(QStringLiteral("Separator1"));
  separator->setGeometry(20, 46, 465, 4);

  myHelp = new QXPlainLabel(QStringLiteral("Label:"), this);
  myHelp->setObjectName(QStringLiteral("StaticText2"));
  myHelp->setGeometry(20, 62, 465, 163);
  myHelp->setWordWrap(true);
  myHelp->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  auto *close = new QPushButton(QStringLiteral("Close"), this);
  close->setObjectName(QStringLiteral("PushButton1"));
  close->setGeometry(416, 237, 69, 20);
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QXQuickHelpWindow::PushButton1_Action);
  // Shown from the constructor, so Instance displays the window the first time it is asked for.
  show();
}

void QXQuickHelpWindow::SetHeadlineAndHelp(const QString &headline, const QString &help) {
  myHeadline->setText(headline);
  myHelp->setText(help);
}

void QXQuickHelpWindow::PushButton1_Action() {
  close();
}

void QXQuickHelpWindow::keyPressEvent(QKeyEvent *event) {
  // Standard commands come first; Ctrl+W closes the window when it is the front one.
  if (QXStandardEvent::HandleStandardEvent(this, *event))
    return;
  // Return and Escape both press "Close".
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    PushButton1_Action();
    return;
  }
  // Any other key gets the dialog's own handling.
  QDialog::keyPressEvent(event);
}
