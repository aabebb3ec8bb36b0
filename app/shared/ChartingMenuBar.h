#pragma once

#include <QMenuBar>

class QAction;

/// The menu template the chart view builds its context menu from; never shown as a menu bar.
/// Holds the menu `ChartingMenu` ("Operations") with the items `UntitledDetails` ("Details...",
/// Ctrl+D), `UntitledSeparator` and `UntitledCopy` ("Copy", Ctrl+C), found by object name.
class ChartingMenuBar : public QMenuBar {
  Q_OBJECT
public:
  /// The one template, created on the first call.
  static ChartingMenuBar *Instance();

  QAction *Item(const QString &name) const;

private:
  ChartingMenuBar();
};
