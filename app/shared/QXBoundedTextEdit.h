#pragma once

#include <QPlainTextEdit>

/// A plain-text field of several lines that holds at most `MaxLength` characters (UTF-16 units),
/// as a line field does: what a key, an input method, a paste or a drop would add beyond it is
/// cut from what is added, before it is added, so the text after the cursor stays and the edit is
/// one step for Undo. A cut falls between characters as a reader sees them, and it beeps; where
/// not even the first character fits, nothing is added.
class QXBoundedTextEdit : public QPlainTextEdit {
public:
  explicit QXBoundedTextEdit(QWidget *parent = nullptr);

  int MaxLength() const { return myMaxLength; }
  void SetMaxLength(int length) { myMaxLength = length; }

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void inputMethodEvent(QInputMethodEvent *event) override;
  void insertFromMimeData(const QMimeData *source) override;

private:
  /// How many characters an edit that replaces `replaced` of them may add.
  qsizetype Room(qsizetype replaced) const;
  /// `text` cut to fit beside what the selection leaves; beeps when it had to cut.
  QString Fitting(const QString &text) const;
  /// Replaces the selection by `text` as one step for Undo.
  void InsertAsOneEdit(const QString &text);

  int myMaxLength = 32767;
};
