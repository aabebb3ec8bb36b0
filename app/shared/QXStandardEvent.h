#pragma once

#include <QString>
#include <Qt>

#include <cstdint>
#include <optional>

class QKeyEvent;
class QObject;
class QWidget;
class QAbstractItemView;

/// The standard keyboard commands shared by every window: Ctrl+W closes the front window,
/// Ctrl+A selects all in a list or edit field, Ctrl+arrows move the caret in an edit field
/// (with Shift: extend the selection), Ctrl+C/X/V copy, cut and paste. Ctrl stands for Command.
namespace QXStandardEvent {

/// Command codes returned by `GetKeyCmd`.
enum KeyCmd : int32_t {
  kNoCommand = -1,
  kDelete = 6,
  kCopy = 50,
  kCut = 51,
  kPaste = 52,
  kCaretEndDown = 100,
  kCaretStartLeft = 101,
  kCaretEndRight = 102,
  kCaretStartUp = 103,
  kSelectToEndDown = 200,
  kSelectToStartLeft = 201,
  kSelectToEndRight = 202,
  kSelectToStartUp = 204,
  kCommandDelete = 210,
  kSelectAll = 220,
  kClose = 300,
  kEscape = 301,
  kCommandM = 303,
};

/// Key texts use these character codes: 8 Backspace, 27 Escape, 28 Left, 29 Right, 30 Up,
/// 31 Down, 127 forward Delete; letters are their own codes.
/// The key text of a Qt key event in that vocabulary (empty for keys that have no code).
QString KeyTextFor(const QKeyEvent &event);

/// The text a key types into an edit field, as the field's own handling decides; empty for a
/// key that types nothing or is a command. Ctrl with a letter is a command (Ctrl+Z, Ctrl+V), not
/// the letter; AltGr, which is Ctrl and Alt, types. A tab types only where `tabTypes`.
QString TypedText(const QKeyEvent &event, bool tabTypes);

/// The command code of a key text (judged by its first character) with Command and Shift held
/// or not. Upper-case letters yield -1.
int32_t GetKeyCmd(const QString &keyText, bool command, bool shift);
/// The same with Command (Ctrl) and Shift read from the current modifier state.
int32_t GetKeyCmd(const QString &keyText);

/// Gives `object` the standard command of the key; true when the key was handled (consumed).
/// A window goes first, then an edit field (QLineEdit, QPlainTextEdit, QTextEdit), then a list
/// (QAbstractItemView); anything else yields false. The modifiers are those of the event.
bool HandleStandardEvent(QObject *object, const QKeyEvent &event);
/// The same for a key text and the Command/Shift state.
bool HandleStandardEvent(QObject *object, const QString &keyText, bool command, bool shift);

bool HandleStandardWindowEvent(QWidget *window, const QString &keyText, bool command, bool shift);
bool HandleStandardListboxEvent(QAbstractItemView *list, const QString &keyText, bool command, bool shift);
/// `field` is a QLineEdit, QPlainTextEdit or QTextEdit; false for any other widget.
bool HandleStandardEditFieldEvent(QWidget *field, const QString &keyText, bool command, bool shift);

/// The front window: the active window unless it is a global floater (a window that stays on
/// top of every application, Qt::WindowStaysOnTopHint), in which case the most recently active
/// visible window behind it; none when no window qualifies.
QWidget *GetFrontWindowSkippingGlobalFloaters();

/// An edit field's selection: characters before it and its length.
struct Selection {
  int start = 0;
  int length = 0;
  friend bool operator==(Selection, Selection) = default;
};

/// The selection after one of the caret and selection commands (100-102, 103, 200-202, 204,
/// 220) in a text of `textLength` characters; none for any other code.
std::optional<Selection> MoveSelection(int32_t code, Selection selection, int textLength);

} // namespace QXStandardEvent
