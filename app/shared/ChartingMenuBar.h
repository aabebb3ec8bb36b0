#pragma once

#include "app/shared/QXSingleWindow.h"

#include <QMenuBar>

class QAction;

/// The menu template the chart view builds its context menu from; never shown as a menu bar.
/// Holds the menu `ChartingMenu` ("Operations") with the items `UntitledDetails` ("Details...",
/// Ctrl+D), `UntitledSeparator` and `UntitledCopy` ("Copy", Ctrl+C), found by object name.
/// The one template is made by the first `Instance`.
class ChartingMenuBar : public QMenuBar, public QXSingleWindow<ChartingMenuBar> {
  Q_OBJECT
  friend QXSingleWindow;

public:
  QAction *Item(const QString &name) const;

private:
  ChartingMenuBar();
};
