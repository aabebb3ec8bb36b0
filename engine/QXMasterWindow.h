#pragma once

/// The project window as a run sees it: hidden while the run reads its settings.
class QXMasterWindow {
public:
  virtual ~QXMasterWindow() = default;
  virtual void Hide() = 0;
  virtual void Show() = 0;
};
