/*
 * Gives the feedback and bug-report forms their shared frame. The form table places Close, Send
 * and a hidden progress wheel, and the constructor fetches them by object name and connects their
 * clicks. Send makes a QXFormPost child, lets the subclass fill it through SetFields, disables
 * both buttons, shows the wheel and posts. The post's Done signal leads to PostDone, which drops
 * the post, restores the controls and tells the outcome in a message box. While myPost is set,
 * closeEvent refuses to close, so Close, Escape and the close box all wait for the outcome.
 */
#include "services/QXReportDialog.h"

#include "app/shared/QXBeep.h"
#include "app/shared/QXForm.h"
#include "app/shared/QXMessageBox.h"
#include "app/shared/QXProgressWheel.h"
#include "app/shared/QXWindowLook.h"
#include "services/QXFormPost.h"

#include <QCloseEvent>
#include <QPushButton>

namespace {

using namespace QXForm;

constexpr int kWidth = 547;
constexpr int kHeight = 377;

// The names here must match the ones the constructor fetches with Child.
const Control kForm[] = {
    {"mCloseButton", Kind::Button, {367, 340, 76, 22}, L | T, "Close"},
    {"PushButton1", Kind::Button, {451, 340, 76, 22}, L | T, "Send", nullptr, kDefault},
    {"ChasingArrows1", Kind::Widget, {4, 4, 16, 16}, L | T, "", nullptr, kHidden, Make<QXProgressWheel>},
};

} // namespace

QXReportDialog::QXReportDialog(const char *name, const QString &title)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QString::fromLatin1(name));
  // A form whose close is accepted is deleted, so what was typed is not kept for the next opening.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(title);
  setFixedSize(kWidth, kHeight);
  QXWindowLook::SetPixelFont(this, 12);
  QXWindowLook::SetBackground(this);

  // Kept so subclasses add their own controls to the same layout.
  myFormLayout = QXForm::CreateAll(this, QSize(kWidth, kHeight), kForm);
  mCloseButton = QXForm::Child<QPushButton>(this, "mCloseButton");
  connect(mCloseButton, &QPushButton::clicked, this, &QXReportDialog::mCloseButton_Action);
  PushButton1 = QXForm::Child<QPushButton>(this, "PushButton1");
  connect(PushButton1, &QPushButton::clicked, this, &QXReportDialog::PushButton1_Action);
  ChasingArrows1 = QXForm::Child<QXProgressWheel>(this, "ChasingArrows1");
}

void QXReportDialog::SetFieldOrder(std::initializer_list<QWidget *> fields) {
  QWidget *previous = nullptr;
  for (QWidget *field : fields) {
    if (previous)
      setTabOrder(previous, field);
    previous = field;
  }
  // After the last field, Tab goes to Close, then to Send.
  setTabOrder(previous, mCloseButton);
  setTabOrder(mCloseButton, PushButton1);
  // Without a focus field the dialog would give the focus to its default button "Send".
  (*fields.begin())->setFocus();
}

void QXReportDialog::PushButton1_Action() {
  // A second Send while a post runs does nothing.
  if (myPost)
    return;
  myPost = new QXFormPost(this);
  SetFields(*myPost);
  PushButton1->setEnabled(false);
  mCloseButton->setEnabled(false);
  ChasingArrows1->show();
  // Connected before Post, so the outcome cannot be missed.
  connect(myPost, &QXFormPost::Done, this, &QXReportDialog::PostDone);
  myPost->Post();
}

void QXReportDialog::PostDone(bool sent) {
  // deleteLater, not delete, because PostDone runs inside the post's own Done emission. Clearing
  // myPost lets the form close and send again.
  myPost->deleteLater();
  myPost = nullptr;
  ChasingArrows1->hide();
  mCloseButton->setEnabled(true);
  PushButton1->setEnabled(true);
  if (sent)
    QXMessageBox::Message(
        this,
        QStringLiteral("Thanks for your feedback!\n\nYour message will shortly be processed. We listen "
                       "and we act!"),
        QStringLiteral("ReportSentBox"));
  else
    QXMessageBox::Message(this,
                          QStringLiteral("Message not sent.\n\nYou might wish to enable your internet connection."),
                          QStringLiteral("ReportNotSentBox"));
}

void QXReportDialog::mCloseButton_Action() {
  close();
}

void QXReportDialog::reject() {
  // Escape and the close box come here; both go through the refusal while posting.
  close();
}

void QXReportDialog::closeEvent(QCloseEvent *event) {
  if (myPost) {
    QXBeep::Beep();
    event->ignore();
    return;
  }
  // Not QDialog::closeEvent: it would come back here through reject().
  event->accept();
  QDialog::done(QDialog::Rejected); // hides the dialog and ends a modal show
}
