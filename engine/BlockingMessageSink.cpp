#include "engine/BlockingMessageSink.h"

#include "platform/TaskChannel.h"

#include <QMessageBox>

BlockingMessageSink::BlockingMessageSink(std::shared_ptr<TaskChannel> channel, Presenter presenter)
    : myChannel(std::move(channel)), myPresenter(presenter ? std::move(presenter) : Presenter(&ShowModalBox)) {}

void BlockingMessageSink::ShowMessage(const QString &text) {
  (void)myChannel->callBlocking([presenter = myPresenter, text] { presenter(text); });
}

void BlockingMessageSink::ShowModalBox(const QString &text) {
  QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok);
  // A file name in the text is shown as it is, never as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}
