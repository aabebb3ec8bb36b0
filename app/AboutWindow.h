#pragma once

#include "app/shared/QXSingleWindow.h"

#include <QWidget>

class QLabel;
class QPainter;

/// "About": the logo, the name, the version line, the maker's notice and the Growl line; the
/// last two open their web sites when clicked. Remembers its place under "AboutWindow". One
/// window at a time (`Instance`, not yet shown).
class AboutWindow : public QWidget, public QXSingleWindow<AboutWindow> {
  Q_OBJECT
  friend QXSingleWindow;

public:
  /// "v major.minor.bug [build non-release]".
  static QString VersionLine(int major, int minor, int bug, int nonRelease);
  static QString MakerSiteURL();
  static QString GrowlSiteURL();

  void Canvas1_Paint(QPainter &g, const QSize &size);
  bool StaticText2_MouseDown();
  bool StaticText4_MouseDown();
  void StaticText5_Open();

protected:
  void keyPressEvent(QKeyEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  AboutWindow();
  QLabel *AddLabel(const char *name, const QString &text, const QRect &place, bool bold);

  QLabel *myVersion = nullptr;
  QLabel *myNotice = nullptr;
  QLabel *myGrowl = nullptr;
};
