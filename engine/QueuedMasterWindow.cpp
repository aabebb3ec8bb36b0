/*
 * Posts hide and show of the project window to the task channel; each posted task checks the
 * guarded pointer first.
 */
#include "engine/QueuedMasterWindow.h"

#include "platform/TaskChannel.h"

QueuedMasterWindow::QueuedMasterWindow(std::shared_ptr<TaskChannel> channel, QWidget *window)
    : myChannel(std::move(channel)), myWindow(window) {}

void QueuedMasterWindow::Hide() {
  myChannel->post([window = myWindow] {
    if (window)
      window->hide();
  });
}

void QueuedMasterWindow::Show() {
  myChannel->post([window = myWindow] {
    if (window)
      window->show();
  });
}
