#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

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
/// window is resized. Texts are plain text in the form's 12-pixel system font.
class QXFormBuilder {
public:
  /// Window edges a control keeps its distance to; left and top when none is given.
  enum Edge { kNone = 0, kLeft = 1, kTop = 2, kRight = 4, kBottom = 8 };

  /// A form for `window`, designed at `designedSize`.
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

  /// Places every control for the window's current size; call from its resize event.
  void LayOut();

private:
  void Add(QWidget *control, const char *name, const QRect &place, int edges);

  struct Placed {
    QWidget *control;
    QRect designed;
    int edges;
  };
  QWidget *myWindow;
  QSize myDesignedSize;
  std::vector<Placed> myPlaced;
};
