/*
 * Turns Qt key events into key texts and command codes and carries out the standard commands those
 * codes name: Ctrl+W closes the front window, Ctrl+A selects every row of a list, and in text
 * fields the arrow commands move the caret or selection while Ctrl+C, Ctrl+X and Ctrl+V use the
 * clipboard. KeyTextFor maps a key to one character, GetKeyCmd maps that character with Command
 * and Shift to a code, and HandleStandardEvent passes the code to the window, edit-field or list
 * handler by the widget's kind. Each handler acts only when its widget's window is in front, as
 * found from an activation order that an application-wide event filter keeps from start-up on.
 */
#include "app/shared/QXStandardEvent.h"

#include "app/shared/QXLineFieldBound.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextEdit>

namespace QXStandardEvent {

namespace {

// Control codes that stand for keys without printable text. KeyTextFor produces them and GetKeyCmd
// reads them back, so both must agree on the values.
constexpr char16_t kBackspaceCode = 8;
constexpr char16_t kEscapeCode = 27;
constexpr char16_t kLeftCode = 28;
constexpr char16_t kRightCode = 29;
constexpr char16_t kUpCode = 30;
constexpr char16_t kDownCode = 31;
constexpr char16_t kForwardDeleteCode = 127;

// Example: Command+Shift+Left gives withShift (select to start), Command+Left gives withoutShift
// (caret to start), and Left or Shift+Left alone gives kNoCommand, leaving the key to the field.
int32_t ArrowCmd(bool command, bool shift, int32_t withShift, int32_t withoutShift) {
  // Shift is looked at first; Shift without Command is no command.
  if (shift)
    return command ? withShift : kNoCommand;
  return command ? withoutShift : kNoCommand;
}

// Windows from the most recently activated back: Qt tells the active window but not the
// stacking order behind it.
class ActivationOrder : public QObject {
public:
  // Newest first. The entries are QPointers, so a deleted window reads as null and is dropped at
  // the next activation.
  static QList<QPointer<QWidget>> &Windows() {
    static QList<QPointer<QWidget>> windows;
    return windows;
  }
  // The filter is a child of the application object, which deletes it; as an application-wide
  // filter it sees the events of every object.
  static void Install() { qApp->installEventFilter(new ActivationOrder(qApp)); }

protected:
  bool eventFilter(QObject *object, QEvent *event) override {
    if (event->type() != QEvent::WindowActivate || !object->isWidgetType())
      return false;
    auto *window = static_cast<QWidget *>(object);
    if (!window->isWindow())
      return false;
    QList<QPointer<QWidget>> &windows = Windows();
    // Drops the window's earlier entry and any deleted ones, so each window appears once, then
    // puts the window at the front. Returning false lets the activation reach the window.
    windows.removeIf([window](const QPointer<QWidget> &w) { return !w || w == window; });
    windows.prepend(window);
    return false;
  }

private:
  using QObject::QObject;
};

void InstallActivationOrder() {
  ActivationOrder::Install();
}

bool IsFrontWindow(const QWidget *window) {
  return window && window == GetFrontWindowSkippingGlobalFloaters();
}

// The text, selection and editing operations common to one-line and multi-line fields.
class EditField {
public:
  // A supported field sets exactly one of the three pointers and any other widget sets none; every
  // other method requires IsValid().
  explicit EditField(QWidget *w)
      : myLine(qobject_cast<QLineEdit *>(w)), myPlain(qobject_cast<QPlainTextEdit *>(w)),
        myRich(qobject_cast<QTextEdit *>(w)) {}

  bool IsValid() const { return myLine || myPlain || myRich; }

  bool IsReadOnly() const {
    if (myLine)
      return myLine->isReadOnly();
    return myPlain ? myPlain->isReadOnly() : myRich->isReadOnly();
  }

  int TextLength() const {
    if (myLine)
      return int(myLine->text().size());
    // A QTextDocument always counts its closing paragraph separator, so an empty document has a
    // count of 1 and a length of 0.
    return Document()->characterCount() - 1;
  }

  Selection GetSelection() const {
    if (myLine) {
      if (!myLine->hasSelectedText())
        return {myLine->cursorPosition(), 0};
      return {myLine->selectionStart(), myLine->selectionLength()};
    }
    // selectionStart is the lower end whichever way the user dragged, so the length is never
    // negative; with no selection the length is 0.
    const QTextCursor c = Cursor();
    return {c.selectionStart(), c.selectionEnd() - c.selectionStart()};
  }

  void SetSelection(Selection s) {
    if (myLine) {
      if (s.length == 0)
        myLine->setCursorPosition(s.start);
      else
        myLine->setSelection(s.start, s.length);
      return;
    }
    // The anchor goes to start and the position to the end, which keeps a selection. The cursor is
    // a copy, so it must be set back for the field to see it.
    QTextCursor c = Cursor();
    c.setPosition(s.start);
    c.setPosition(s.start + s.length, QTextCursor::KeepAnchor);
    SetCursor(c);
  }

  QString SelectedText() const {
    if (myLine)
      return myLine->selectedText();
    QString text = Cursor().selectedText();
    // QTextCursor marks paragraph breaks with U+2029; callers and the clipboard get plain newlines
    // instead.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
  }

  void ReplaceSelection(const QString &text) {
    if (myLine) {
      // QLineEdit::insert deletes any selected text before inserting, so an empty text removes the
      // selection.
      myLine->insert(text);
      return;
    }
    QTextCursor c = Cursor();
    c.insertText(text);
    SetCursor(c);
  }

  /// Replaces the selection by the clipboard's text; a plain field of one line or several takes
  /// it as its own Paste does, so a field that bounds what a paste adds bounds this one too.
  void Paste(const QString &text) {
    // The text argument is used only for a rich-text field; the other two kinds read the clipboard
    // themselves.
    if (myLine)
      QXLineFieldBound::Paste(myLine);
    else if (myPlain)
      myPlain->paste();
    else
      ReplaceSelection(text);
  }

private:
  QTextDocument *Document() const { return myPlain ? myPlain->document() : myRich->document(); }
  QTextCursor Cursor() const { return myPlain ? myPlain->textCursor() : myRich->textCursor(); }
  void SetCursor(const QTextCursor &c) {
    if (myPlain)
      myPlain->setTextCursor(c);
    else
      myRich->setTextCursor(c);
  }

  QLineEdit *myLine;
  QPlainTextEdit *myPlain;
  QTextEdit *myRich;
};

bool IsEditField(QObject *object) {
  return qobject_cast<QLineEdit *>(object) || qobject_cast<QPlainTextEdit *>(object) ||
         qobject_cast<QTextEdit *>(object);
}

} // namespace

} // namespace QXStandardEvent

// Q_COREAPP_STARTUP_FUNCTION runs this when the application object is constructed, so the order is
// kept from the first activation on.
static void InstallWindowActivationOrder() {
  QXStandardEvent::InstallActivationOrder();
}
Q_COREAPP_STARTUP_FUNCTION(InstallWindowActivationOrder)

namespace QXStandardEvent {

// Example: the Left arrow gives the single character 28 and Delete gives 127, whatever modifiers
// are held.
QString KeyTextFor(const QKeyEvent &event) {
  switch (event.key()) {
  case Qt::Key_Left:
    return QString(QChar(kLeftCode));
  case Qt::Key_Right:
    return QString(QChar(kRightCode));
  case Qt::Key_Up:
    return QString(QChar(kUpCode));
  case Qt::Key_Down:
    return QString(QChar(kDownCode));
  case Qt::Key_Backspace:
    return QString(QChar(kBackspaceCode));
  case Qt::Key_Escape:
    return QString(QChar(kEscapeCode));
  case Qt::Key_Delete:
    return QString(QChar(kForwardDeleteCode));
  default:
    break;
  }
  const QString text = event.text();
  if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z) {
    // With Ctrl held the event text is a control character; the letter's case then follows
    // Shift. Without Ctrl the text already carries Shift and Caps Lock.
    if (!text.isEmpty() && text.at(0).isLetter())
      return text;
    // Example: Ctrl+W's text is a control character; Key_W − Key_A is 22, so 'a' + 22 gives 'w',
    // or 'W' with Shift.
    const QChar letter(char16_t(u'a' + (event.key() - Qt::Key_A)));
    return QString(event.modifiers().testFlag(Qt::ShiftModifier) ? letter.toUpper() : letter);
  }
  // Ctrl turns some punctuation into control characters (Ctrl+\ gives 28, the Left arrow's
  // code); only the keys mapped above may carry those codes.
  if (!text.isEmpty() && (text.at(0).unicode() < 0x20 || text.at(0).unicode() == 0x7F))
    return QString();
  return text;
}

// Gives the text a key adds to a field, or an empty text for a key that only commands or moves.
QString TypedText(const QKeyEvent &event, bool tabTypes) {
  const QString text = event.text();
  if (text.isEmpty())
    return QString();
  const QChar c = text.at(0);
  // A format character is returned before modifiers are looked at, so it types even with Ctrl
  // held.
  if (c.category() == QChar::Other_Format)
    return text;
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  // Ctrl or Ctrl+Shift alone types nothing: Ctrl+C gives an empty text. Other modifier mixes keep
  // their printable text.
  if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
    return QString();
  // Return, Backspace and Escape texts are not printable and give empty. Tab types only when
  // tabTypes is set, and a surrogate pair counts only when both halves are present.
  const bool types = c.isPrint() || c.category() == QChar::Other_PrivateUse || (tabTypes && c == u'\t') ||
                     (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
  return types ? text : QString();
}

// Letters match in lower case only, so Ctrl+Shift+C, whose key text is 'C', gives kNoCommand.
// Escape and Backspace give their commands with or without Command; Delete gives kCommandDelete
// with Command and kDelete without.
int32_t GetKeyCmd(const QString &keyText, bool command, bool shift) {
  if (keyText.isEmpty())
    return kNoCommand;
  switch (keyText.at(0).unicode()) {
  case kEscapeCode:
    return kEscape;
  case u'w':
    return command ? kClose : kNoCommand;
  case kLeftCode:
    return ArrowCmd(command, shift, kSelectToStartLeft, kCaretStartLeft);
  case kRightCode:
    return ArrowCmd(command, shift, kSelectToEndRight, kCaretEndRight);
  case kDownCode:
    return ArrowCmd(command, shift, kSelectToEndDown, kCaretEndDown);
  case kUpCode:
    return ArrowCmd(command, shift, kSelectToStartUp, kCaretStartUp);
  case u'c':
    return command ? kCopy : kNoCommand;
  case u'x':
    return command ? kCut : kNoCommand;
  case u'v':
    return command ? kPaste : kNoCommand;
  case u'm':
    return command ? kCommandM : kNoCommand;
  case u'a':
    return command ? kSelectAll : kNoCommand;
  case kForwardDeleteCode:
    return command ? kCommandDelete : kDelete;
  case kBackspaceCode:
    return kDelete;
  default:
    return kNoCommand;
  }
}

int32_t GetKeyCmd(const QString &keyText) {
  // Reads the modifiers held right now rather than those of an event, for callers that have only
  // the key text.
  const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
  return GetKeyCmd(keyText, mods.testFlag(Qt::ControlModifier), mods.testFlag(Qt::ShiftModifier));
}

bool HandleStandardEvent(QObject *object, const QKeyEvent &event) {
  const Qt::KeyboardModifiers mods = event.modifiers();
  return HandleStandardEvent(object, KeyTextFor(event), mods.testFlag(Qt::ControlModifier),
                             mods.testFlag(Qt::ShiftModifier));
}

// A window is checked first, so a key sent to a window only ever closes it; fields and item views
// get their own commands, and any other widget is left alone.
bool HandleStandardEvent(QObject *object, const QString &keyText, bool command, bool shift) {
  auto *widget = qobject_cast<QWidget *>(object);
  if (!widget)
    return false;
  if (widget->isWindow())
    return HandleStandardWindowEvent(widget, keyText, command, shift);
  if (IsEditField(widget))
    return HandleStandardEditFieldEvent(widget, keyText, command, shift);
  if (auto *list = qobject_cast<QAbstractItemView *>(widget))
    return HandleStandardListboxEvent(list, keyText, command, shift);
  return false;
}

bool HandleStandardWindowEvent(QWidget *window, const QString &keyText, bool command, bool shift) {
  // A key reaching a window that is not in front, or any key but Ctrl+W, returns false so the
  // caller handles it.
  if (!IsFrontWindow(window))
    return false;
  if (GetKeyCmd(keyText, command, shift) != kClose)
    return false;
  window->close();
  return true;
}

bool HandleStandardListboxEvent(QAbstractItemView *list, const QString &keyText, bool command, bool shift) {
  if (!list || !IsFrontWindow(list->window()))
    return false;
  if (GetKeyCmd(keyText, command, shift) != kSelectAll)
    return false;
  QAbstractItemModel *model = list->model();
  QItemSelectionModel *selection = list->selectionModel();
  // Without a model or selection model nothing is selected, yet Ctrl+A still counts as handled.
  if (model && selection) {
    // Row by row, so a list in single-selection mode still ends with every row marked.
    const int rows = model->rowCount(list->rootIndex());
    for (int row = 0; row < rows; ++row)
      selection->select(model->index(row, 0, list->rootIndex()),
                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  return true;
}

bool HandleStandardEditFieldEvent(QWidget *field, const QString &keyText, bool command, bool shift) {
  EditField edit(field);
  if (!edit.IsValid() || !IsFrontWindow(field->window()))
    return false;
  const int32_t code = GetKeyCmd(keyText, command, shift);
  // Caret and selection moves are tried first; only a code they do not know reaches the clipboard
  // commands.
  if (const auto moved = MoveSelection(code, edit.GetSelection(), edit.TextLength())) {
    edit.SetSelection(*moved);
    return true;
  }
  QClipboard *clipboard = QGuiApplication::clipboard();
  // Copy, Cut and Paste return true even when nothing changes, so the caller does not pass the key
  // on to the field.
  switch (code) {
  case kCopy:
    clipboard->setText(edit.SelectedText());
    return true;
  case kCut:
    clipboard->setText(edit.SelectedText());
    // A field the user may not edit keeps its text: Cut then only copies, Paste does nothing.
    if (!edit.IsReadOnly())
      edit.ReplaceSelection(QString());
    return true;
  case kPaste: {
    const QMimeData *data = clipboard->mimeData();
    // Paste needs text on the clipboard; an image-only clipboard or a read-only field pastes
    // nothing.
    if (data && data->hasText() && !edit.IsReadOnly())
      edit.Paste(clipboard->text());
    return true;
  }
  default:
    return false;
  }
}

QWidget *GetFrontWindowSkippingGlobalFloaters() {
  // Stay-on-top windows such as floating palettes are skipped, as are hidden windows.
  auto qualifies = [](const QWidget *w) {
    return w && w->isVisible() && !w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  };
  QWidget *active = QApplication::activeWindow();
  if (qualifies(active))
    return active;
  // Behind a global floater: the most recently activated window that qualifies.
  for (const QPointer<QWidget> &w : ActivationOrder::Windows())
    if (qualifies(w))
      return w;
  return nullptr;
}

// Example: text length 10 and selection {4, 2}: SelectToStart gives {0, 4}, SelectToEnd gives {4,
// 6}, a caret end gives {10, 0}, and Select All gives {0, 10}. The old selection's length is not
// used.
std::optional<Selection> MoveSelection(int32_t code, Selection selection, int textLength) {
  switch (code) {
  case kSelectAll:
    return Selection{0, textLength};
  case kCaretStartLeft:
  case kCaretStartUp:
    return Selection{0, 0};
  case kCaretEndRight:
  case kCaretEndDown:
    return Selection{textLength, 0};
  case kSelectToStartLeft:
  case kSelectToStartUp:
    return Selection{0, selection.start};
  case kSelectToEndRight:
  case kSelectToEndDown:
    return Selection{selection.start, textLength - selection.start};
  default:
    return std::nullopt;
  }
}

} // namespace QXStandardEvent
