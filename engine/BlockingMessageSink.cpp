/*
 * Passes each message of a run to the presenter on the user-interface thread through the task
 * channel, blocking the worker meanwhile.
 */
#include "engine/BlockingMessageSink.h"

#include "app/shared/QXMessageBox.h"
#include "platform/TaskChannel.h"

BlockingMessageSink::BlockingMessageSink(std::shared_ptr<TaskChannel> channel, Presenter presenter)
    : myChannel(std::move(channel)), myPresenter(presenter ? std::move(presenter) : Presenter(&ShowModalBox)) {}

// The presenter and the text are copied into the queued call.
void BlockingMessageSink::ShowMessage(const QString &text) {
  (void)myChannel->callBlocking([presenter = myPresenter, text] { presenter(text); });
}

void BlockingMessageSink::ShowModalBox(const QString &text) {
  QXMessageBox::Message(nullptr, text);
}
