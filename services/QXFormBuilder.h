#pragma once

#include "app/shared/QXFormLayout.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QFont;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

/// Builds a window's form from its control table: each control gets its name, its text and its
/// designed place, and keeps the distance to the window edges it is anchored to when the
/// window is resized (a `QXFormLayout` follows the window's resizes). Texts are plain text in
/// the form's 12-pixel system font.
class QXFormBuilder {
public:
  /// Window edges a control keeps its distance to; left and top when none is given.
  enum Edge {
    kNone = 0,
    kLeft = QXFormLayout::kLeft,
    kTop = QXFormLayout::kTop,
    kRight = QXFormLayout::kRight,
    kBottom = QXFormLayout::kBottom
  };

  /// A form for `window`, designed at `designedSize`. Controls are placed for the window's
  /// size at the time they are added, so a window takes its designed size first.
  QXFormBuilder(QWidget *window, QSize designedSize);

  /// Places an existing control and gives it its name.
  template <typename T> T *Place(T *control, const char *name, const QRect &place, int edges = kLeft | kTop) {
    Add(control, name, place, edges);
    return control;
  }

  QLabel *Label(const char *name, const QString &text, const QRect &place, int edges = kLeft | kTop,
                Qt::Alignment alignment = Qt::AlignLeft);
  QLineEdit *LineEdit(const char *name, const QRect &place, int edges = kLeft | kTop);
  QPlainTextEdit *TextArea(const char *name, const QRect &place, int edges = kLeft | kTop);
  QPushButton *Button(const char *name, const QString &text, const QRect &place, int edges = kLeft | kTop);
  QCheckBox *CheckBox(const char *name, const QString &text, const QRect &place, int edges = kLeft | kTop);
  QComboBox *Popup(const char *name, const QStringList &rows, const QRect &place, int edges = kLeft | kTop);
  QFrame *Separator(const char *name, const QRect &place, int edges = kLeft | kTop);

  /// The system font at `pixels` pixels.
  static QFont Font(int pixels, bool bold = false, bool italic = false);

private:
  void Add(QWidget *control, const char *name, const QRect &place, int edges);

  QWidget *myWindow;
  QXFormLayout *myLayout;
};
