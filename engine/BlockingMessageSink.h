#pragma once

#include "model/QXMessageSink.h"

#include <functional>
#include <memory>

class TaskChannel;

/// Message boxes of a run on a worker thread: each is shown on the user-interface thread and
/// the worker waits until it is answered. When the task goes first, the worker goes on.
class BlockingMessageSink : public QXMessageSink {
public:
  using Presenter = std::function<void(const QString &text)>;
  /// Without a presenter a modal message box with the text and an OK button is shown.
  explicit BlockingMessageSink(std::shared_ptr<TaskChannel> channel, Presenter presenter = {});
  void ShowMessage(const QString &text) override;

  /// The modal box of the application.
  static void ShowModalBox(const QString &text);

private:
  std::shared_ptr<TaskChannel> myChannel;
  Presenter myPresenter;
};
