#pragma once

#include <QClipboard>
#include <QObject>

class QLineEdit;

/// Keeps what edits add to a line field within its maximum length in whole characters. Qt's own
/// field cuts what would pass the bound by UTF-16 units, which can leave half of a surrogate pair
/// or a letter without its marks; here what a typed key, an input method, a paste (Ctrl+V, the
/// context menu, the Edit menu, the middle button) or a drop would add is cut between
/// characters as a reader sees them before it is added, and the field beeps. Where not even the
/// first character fits, nothing is added. A paste stays one step for Undo.
class QXLineFieldBound : public QObject {
public:
  /// Watches `field`'s edits from now on; the watcher lives as long as the field.
  static void Install(QLineEdit *field);
  /// Replaces the field's selection by the clipboard's text, as its own Paste does, cut to what
  /// the field still holds.
  static void Paste(QLineEdit *field, QClipboard::Mode mode = QClipboard::Clipboard);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  explicit QXLineFieldBound(QLineEdit *field);

  QLineEdit *myField;
};
