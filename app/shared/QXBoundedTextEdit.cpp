/*
 * Enforces the length limit by catching every path that adds text: key presses, committed
 * input-method text and pasted or dropped data. Each path measures what it adds against Room,
 * takes the stock Qt handling when all of it fits, and otherwise inserts the cut text itself
 * through InsertAsOneEdit.
 */
#include "app/shared/QXBoundedTextEdit.h"

#include "app/shared/QXBeep.h"
#include "app/shared/QXStandardEvent.h"
#include "app/shared/QXTools.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

namespace {

// The text as the document will hold it: a CR LF pair is one line end there.
QString AsDocumentText(QString text) {
  return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

QXBoundedTextEdit::QXBoundedTextEdit(QWidget *parent) : QPlainTextEdit(parent) {}

qsizetype QXBoundedTextEdit::Room(qsizetype replaced) const {
  // characterCount includes the document's closing paragraph separator, hence the subtraction.
  const qsizetype length = document()->characterCount() - 1;
  // With a maximum of 10, a text of 8 and 3 selected characters, the room is 10 - (8 - 3) = 5; a
  // text already longer than the maximum gives 0, not a negative room.
  return std::max<qsizetype>(0, myMaxLength - (length - replaced));
}

QString QXBoundedTextEdit::Fitting(const QString &text) const {
  const QTextCursor cursor = textCursor();
  const qsizetype room = Room(cursor.selectionEnd() - cursor.selectionStart());
  if (text.size() <= room)
    return text;
  QXBeep::Beep();
  return QXTools::LeftWholeCharacters(text, room);
}

void QXBoundedTextEdit::InsertAsOneEdit(const QString &text) {
  // An edit block of its own, as a paste is: it never joins the typing before it for Undo.
  QTextCursor cursor = textCursor();
  cursor.beginEditBlock();
  cursor.insertText(text);
  cursor.endEditBlock();
  // Hands the moved cursor back to the widget so the caret sits after the insertion.
  setTextCursor(cursor);
  ensureCursorVisible();
}

void QXBoundedTextEdit::keyPressEvent(QKeyEvent *event) {
  if (isReadOnly()) {
    QPlainTextEdit::keyPressEvent(event);
    return;
  }
  // Return and Enter add one line end, which counts as one character.
  const bool lineEnd =
      event->matches(QKeySequence::InsertParagraphSeparator) || event->matches(QKeySequence::InsertLineSeparator);
  const QString adding = lineEnd ? QStringLiteral("\n") : QXStandardEvent::TypedText(*event, /*tabTypes=*/true);
  // Keys that add no text, such as arrows and shortcuts, keep their normal handling.
  if (adding.isEmpty()) {
    QPlainTextEdit::keyPressEvent(event);
    return;
  }
  const QString fitting = Fitting(adding);
  // When everything fits, Qt does the edit itself, with its usual Undo grouping.
  if (fitting.size() == adding.size()) {
    QPlainTextEdit::keyPressEvent(event);
    return;
  }
  if (!fitting.isEmpty())
    InsertAsOneEdit(fitting);
  // Accepted even when nothing fits, so the key goes no further.
  event->accept();
}

void QXBoundedTextEdit::inputMethodEvent(QInputMethodEvent *event) {
  const QString commit = event->commitString();
  if (isReadOnly() || commit.isEmpty()) {
    QPlainTextEdit::inputMethodEvent(event);
    return;
  }
  const QTextCursor cursor = textCursor();
  // The input method may also replace characters beside the cursor, and those free up room too.
  const qsizetype room = Room(cursor.selectionEnd() - cursor.selectionStart() + event->replacementLength());
  if (commit.size() <= room) {
    QPlainTextEdit::inputMethodEvent(event);
    return;
  }
  QXBeep::Beep();
  // The preedit text and attributes are kept, so only the committed part is shortened.
  QInputMethodEvent fitting(event->preeditString(), event->attributes());
  fitting.setCommitString(QXTools::LeftWholeCharacters(commit, room), event->replacementStart(), event->replacementLength());
  QPlainTextEdit::inputMethodEvent(&fitting);
}

void QXBoundedTextEdit::insertFromMimeData(const QMimeData *source) {
  if (isReadOnly() || !source || !source->hasText()) {
    QPlainTextEdit::insertFromMimeData(source);
    return;
  }
  // Measured as the document will store it, so a CR LF pair counts as one character.
  const QString text = AsDocumentText(source->text());
  const QString fitting = Fitting(text);
  if (fitting.size() == text.size()) {
    QPlainTextEdit::insertFromMimeData(source);
    return;
  }
  // Replaces the selection even when nothing fits, as a paste into a full line field does.
  if (!fitting.isEmpty() || textCursor().hasSelection())
    InsertAsOneEdit(fitting);
}
