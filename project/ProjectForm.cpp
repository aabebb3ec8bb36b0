/*
 * Replaces an editor's text only when it differs, keeping the old caret clamped to the end of the
 * new text.
 */
#include "project/ProjectForm.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace ProjectForm {

void SetTextIfChanged(QLineEdit *field, const QString &text) {
  if (field->text() == text)
    return;
  const int caret = field->cursorPosition();
  field->setText(text);
  // E.g. caret 8 and new text "abc" put the caret at 3.
  field->setCursorPosition(qMin(caret, int(text.size())));
}

void SetTextIfChanged(QPlainTextEdit *field, const QString &text) {
  if (field->toPlainText() == text)
    return;
  const int caret = field->textCursor().position();
  field->setPlainText(text);
  QTextCursor cursor = field->textCursor();
  // characterCount includes the final paragraph separator, so minus one is the last valid
  // position.
  cursor.setPosition(qMin(caret, int(field->document()->characterCount() - 1)));
  field->setTextCursor(cursor);
}

} // namespace ProjectForm
