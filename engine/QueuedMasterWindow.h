#pragma once

#include "engine/QXMasterWindow.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class TaskChannel;

/// The project window as a run on a worker thread sees it: hide and show are queued to the
/// window on the user-interface thread; nothing happens once the window is gone.
class QueuedMasterWindow : public QXMasterWindow {
public:
  QueuedMasterWindow(std::shared_ptr<TaskChannel> channel, QWidget *window);
  void Hide() override;
  void Show() override;

private:
  std::shared_ptr<TaskChannel> myChannel;
  QPointer<QWidget> myWindow;
};
