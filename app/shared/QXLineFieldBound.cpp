#include "app/shared/QXLineFieldBound.h"

#include "app/shared/QXBeep.h"
#include "app/shared/QXStandardEvent.h"
#include "app/shared/QXTools.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

namespace {

// How many characters an edit that replaces `replaced` of them may add.
qsizetype Room(const QLineEdit *field, qsizetype replaced) {
  return std::max<qsizetype>(0, field->maxLength() - (field->text().size() - replaced));
}

// `text` cut to `room` between characters; beeps when it had to cut.
QString Fitting(const QString &text, qsizetype room) {
  if (text.size() <= room)
    return text;
  QXBeep::Beep();
  return QXTools::LeftWholeCharacters(text, room);
}

// Ends the field's current step for Undo. A line field offers no call for it but the one a
// moved caret makes, so the caret steps aside and back.
void EndUndoStep(QLineEdit *field) {
  if (field->hasSelectedText() || field->text().isEmpty())
    return;
  const int at = field->cursorPosition();
  field->setCursorPosition(at > 0 ? at - 1 : at + 1);
  field->setCursorPosition(at);
}

} // namespace

QXLineFieldBound::QXLineFieldBound(QLineEdit *field) : QObject(field), myField(field) {}

void QXLineFieldBound::Install(QLineEdit *field) {
  field->installEventFilter(new QXLineFieldBound(field));
}

void QXLineFieldBound::Paste(QLineEdit *field, QClipboard::Mode mode) {
  if (field->isReadOnly())
    return;
  const QString text = QGuiApplication::clipboard()->text(mode);
  if (text.isEmpty() && !field->hasSelectedText())
    return;
  const QString fitting = Fitting(text, Room(field, field->selectedText().size()));
  if (fitting.size() == text.size() && mode == QClipboard::Clipboard) {
    field->paste();
    return;
  }
  // One step for Undo of its own, as the field's own Paste makes it.
  EndUndoStep(field);
  field->insert(fitting);
  EndUndoStep(field);
}

bool QXLineFieldBound::eventFilter(QObject *watched, QEvent *event) {
  // Only the events of an edit look at the field: others come while it is being destroyed too.
  const QEvent::Type type = event->type();
  if (watched != myField || (type != QEvent::KeyPress && type != QEvent::InputMethod && type != QEvent::Drop &&
                             type != QEvent::MouseButtonRelease && type != QEvent::ContextMenu))
    return false;
  if (myField->isReadOnly())
    return false;
  switch (type) {
  case QEvent::KeyPress: {
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->matches(QKeySequence::Paste)) {
      const bool selection = key->key() == Qt::Key_Insert && key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
      Paste(myField, selection && QGuiApplication::clipboard()->supportsSelection() ? QClipboard::Selection
                                                                                    : QClipboard::Clipboard);
      return true;
    }
    const QString typed = QXStandardEvent::TypedText(*key, /*tabTypes=*/false);
    const QString fitting = Fitting(typed, Room(myField, myField->selectedText().size()));
    if (fitting.size() == typed.size())
      return false;
    if (!fitting.isEmpty())
      myField->insert(fitting);
    return true;
  }
  case QEvent::InputMethod: {
    auto *input = static_cast<QInputMethodEvent *>(event);
    const QString commit = input->commitString();
    const qsizetype room = Room(myField, myField->selectedText().size() + input->replacementLength());
    if (commit.size() > room)
      input->setCommitString(Fitting(commit, room), input->replacementStart(), input->replacementLength());
    return false;
  }
  case QEvent::Drop: {
    auto *drop = static_cast<QDropEvent *>(event);
    if (!drop->mimeData()->hasText() || (drop->source() == myField && drop->dropAction() == Qt::MoveAction))
      return false;
    // A drop goes in at the point it falls on and replaces nothing.
    const QString text = drop->mimeData()->text();
    const QString fitting = Fitting(text, Room(myField, 0));
    if (fitting.size() == text.size())
      return false;
    if (fitting.isEmpty()) {
      drop->ignore();
      return true;
    }
    QMimeData cut;
    cut.setText(fitting);
    QDropEvent fitted(drop->position(), drop->possibleActions(), &cut, drop->buttons(), drop->modifiers());
    fitted.setDropAction(drop->dropAction());
    QCoreApplication::sendEvent(myField, &fitted);
    drop->setDropAction(fitted.dropAction());
    drop->setAccepted(fitted.isAccepted());
    return true;
  }
  case QEvent::MouseButtonRelease: {
    // The middle button pastes the selection where the system keeps one (X11).
    const auto *mouse = static_cast<QMouseEvent *>(event);
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (mouse->button() != Qt::MiddleButton || !clipboard->supportsSelection())
      return false;
    const QString text = clipboard->text(QClipboard::Selection);
    const QString fitting = Fitting(text, Room(myField, 0));
    if (fitting.size() == text.size())
      return false;
    myField->deselect();
    myField->insert(fitting);
    return true;
  }
  case QEvent::ContextMenu: {
    if (myField->contextMenuPolicy() != Qt::DefaultContextMenu)
      return false;
    // The field's own menu, whose Paste pastes as `Paste` does. Qt connects that item by the
    // slot's name, or in other versions by its pointer.
    QMenu *menu = myField->createStandardContextMenu();
    for (QAction *action : menu->actions())
      if (QObject::disconnect(action, SIGNAL(triggered()), myField, SLOT(paste())) ||
          QObject::disconnect(action, &QAction::triggered, myField, &QLineEdit::paste))
        connect(action, &QAction::triggered, myField, [field = myField] { Paste(field); });
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
    return true;
  }
  default:
    return false;
  }
}
