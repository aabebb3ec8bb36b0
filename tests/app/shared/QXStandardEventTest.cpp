/*
 * Tests the standard keyboard commands. KeyTextFor turns a Qt key event into key text, and
 * GetKeyCmd maps that text plus the command and shift flags to a numeric code or -1. MoveSelection
 * turns a movement code into a new selection. HandleStandardEvent applies the commands to a
 * window, a one-line or multi-line field or a list, acting only when the target belongs to the
 * front window. Tests that need real focus build WindowWith, a shown window holding one widget of
 * each kind.
 */
#include "app/shared/QXStandardEvent.h"

#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

using namespace QXStandardEvent;

namespace {

// Builds a one-character key text from a character code, which is how the tables give the arrows,
// Escape and the delete keys.
QString Key(char16_t code) {
  return QString(QChar(code));
}

struct WindowWith {
  // If the window is destroyed elsewhere the QPointer becomes null, and the destructor's delete
  // then does nothing.
  QPointer<QWidget> window = new QWidget;
  // The child widgets are owned by the window and are destroyed with it.
  QLineEdit *line = new QLineEdit(window);
  QPlainTextEdit *plain = new QPlainTextEdit(window);
  QListWidget *list = new QListWidget(window);
  WindowWith() {
    auto *layout = new QVBoxLayout(window);
    layout->addWidget(line);
    layout->addWidget(plain);
    layout->addWidget(list);
    // Showing and activating makes this window the front one, which HandleStandardEvent requires.
    // The wait's result is ignored, so a WindowWith made later simply takes the front.
    window->show();
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
  }
  ~WindowWith() { delete window.data(); }
};

} // namespace

TEST(QXStandardEvent, GetKeyCmdTable) {
  struct Row {
    const char *name;
    QString key;
    bool command;
    bool shift;
    int32_t expected;
  };
  // The rows fix these rules. Escape gives 301 whatever the modifiers. Letters match
  // case-sensitively, so shift-cmd-W and shift-cmd-A give -1 while shift-cmd-v still gives 52.
  // Arrows need command and gain 100 with shift, except up, which goes from 103 to 204. Forward
  // delete and backspace give 6, except command with forward delete, which gives 210. Only the
  // first character is read, and empty text gives -1.
  const Row rows[] = {
      {"escape", Key(27), false, false, 301},
      {"escape with command and shift", Key(27), true, true, 301},
      {"cmd-w", QStringLiteral("w"), true, false, 300},
      {"w alone", QStringLiteral("w"), false, false, -1},
      {"shift-cmd-W is upper case", QStringLiteral("W"), true, true, -1},
      {"cmd-left", Key(28), true, false, 101},
      {"shift-cmd-left", Key(28), true, true, 201},
      {"shift-left without command", Key(28), false, true, -1},
      {"left alone", Key(28), false, false, -1},
      {"cmd-right", Key(29), true, false, 102},
      {"shift-cmd-right", Key(29), true, true, 202},
      {"shift-right", Key(29), false, true, -1},
      {"cmd-down", Key(31), true, false, 100},
      {"shift-cmd-down", Key(31), true, true, 200},
      {"cmd-up", Key(30), true, false, 103},
      {"shift-cmd-up is 204, never 203", Key(30), true, true, 204},
      {"shift-up", Key(30), false, true, -1},
      {"cmd-c", QStringLiteral("c"), true, false, 50},
      {"c", QStringLiteral("c"), false, false, -1},
      {"cmd-x", QStringLiteral("x"), true, false, 51},
      {"x", QStringLiteral("x"), false, true, -1},
      {"cmd-v", QStringLiteral("v"), true, false, 52},
      {"shift-cmd-v keeps lower case", QStringLiteral("v"), true, true, 52},
      {"v", QStringLiteral("v"), false, false, -1},
      {"cmd-m", QStringLiteral("m"), true, false, 303},
      {"m", QStringLiteral("m"), false, false, -1},
      {"cmd-a", QStringLiteral("a"), true, false, 220},
      {"shift-cmd-A", QStringLiteral("A"), true, true, -1},
      {"a", QStringLiteral("a"), false, false, -1},
      {"cmd-forward delete", Key(127), true, false, 210},
      {"forward delete", Key(127), false, false, 6},
      {"shift-forward delete", Key(127), false, true, 6},
      {"backspace", Key(8), false, false, 6},
      {"cmd-backspace", Key(8), true, false, 6},
      {"other letter with command", QStringLiteral("q"), true, false, -1},
      {"first character decides", QStringLiteral("wz"), true, false, 300},
      {"empty key text", QString(), true, false, -1},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(GetKeyCmd(row.key, row.command, row.shift), row.expected);
  }
}

TEST(QXStandardEvent, MoveSelectionArithmetic) {
  struct Row {
    const char *name;
    int32_t code;
    Selection before;
    int textLength;
    std::optional<Selection> expected;
  };
  // A selection is a start and a length. Select all on length 10 gives {0, 10}, and plain moves
  // collapse to {0, 0} or {10, 0}. Select to end keeps the start and takes the rest, so {3, 2}
  // gives {3, 10 - 3 = 7}. Select to start runs from 0 to the old start, so {4, 3} gives {0, 4}.
  // Codes that move nothing give no selection.
  const Row rows[] = {
      {"select all", 220, {3, 2}, 10, Selection{0, 10}},
      {"caret start left", 101, {3, 2}, 10, Selection{0, 0}},
      {"caret start up", 103, {3, 2}, 10, Selection{0, 0}},
      {"caret end right", 102, {3, 2}, 10, Selection{10, 0}},
      {"caret end down", 100, {3, 0}, 10, Selection{10, 0}},
      {"select to start from caret", 201, {4, 0}, 10, Selection{0, 4}},
      {"select to start drops the old length", 204, {4, 3}, 10, Selection{0, 4}},
      {"select to start at position 0", 204, {0, 0}, 10, Selection{0, 0}},
      {"select to end from caret 3", 202, {3, 0}, 10, Selection{3, 7}},
      {"select to end from selection 3..5", 202, {3, 2}, 10, Selection{3, 7}},
      {"select to end down", 200, {3, 2}, 10, Selection{3, 7}},
      {"copy is no move", 50, {3, 2}, 10, std::nullopt},
      {"no command", -1, {3, 2}, 10, std::nullopt},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(MoveSelection(row.code, row.before, row.textLength), row.expected);
  }
}

TEST(QXStandardEvent, KeyTextForQtKeys) {
  struct Row {
    const char *name;
    int key;
    Qt::KeyboardModifiers mods;
    QString text;
    QString expected;
  };
  // Arrows, Backspace, Escape and Delete map to fixed characters even without key text. Ctrl with
  // a letter maps its control character back to the letter, in upper case with Shift. Ctrl with
  // punctuation whose control character matches an arrow or Escape code yields empty text, so it
  // never fires those commands. Tab also gives empty text.
  const Row rows[] = {
      {"left", Qt::Key_Left, Qt::ControlModifier, QString(), Key(28)},
      {"right", Qt::Key_Right, Qt::NoModifier, QString(), Key(29)},
      {"up", Qt::Key_Up, Qt::NoModifier, QString(), Key(30)},
      {"down", Qt::Key_Down, Qt::NoModifier, QString(), Key(31)},
      {"backspace", Qt::Key_Backspace, Qt::NoModifier, QString(), Key(8)},
      {"escape", Qt::Key_Escape, Qt::NoModifier, QString(), Key(27)},
      {"delete", Qt::Key_Delete, Qt::NoModifier, QString(), Key(127)},
      {"ctrl-w gives a control character", Qt::Key_W, Qt::ControlModifier, Key(23), QStringLiteral("w")},
      {"ctrl-shift-w", Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier, Key(23), QStringLiteral("W")},
      {"caps lock letter", Qt::Key_A, Qt::NoModifier, QStringLiteral("A"), QStringLiteral("A")},
      // Ctrl with punctuation yields control characters that share the arrows' and Escape's codes.
      {"ctrl-backslash is no left arrow", Qt::Key_Backslash, Qt::ControlModifier, Key(28), QString()},
      {"ctrl-bracketright is no right arrow", Qt::Key_BracketRight, Qt::ControlModifier, Key(29), QString()},
      {"ctrl-shift-6 is no up arrow", Qt::Key_AsciiCircum, Qt::ControlModifier | Qt::ShiftModifier, Key(30), QString()},
      {"ctrl-underscore is no down arrow", Qt::Key_Underscore, Qt::ControlModifier | Qt::ShiftModifier, Key(31),
       QString()},
      {"ctrl-bracketleft is no escape", Qt::Key_BracketLeft, Qt::ControlModifier, Key(27), QString()},
      {"tab", Qt::Key_Tab, Qt::NoModifier, Key(9), QString()},
      {"plain punctuation stays", Qt::Key_Plus, Qt::NoModifier, QStringLiteral("+"), QStringLiteral("+")},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    const QKeyEvent event(QEvent::KeyPress, row.key, row.mods, row.text);
    EXPECT_EQ(KeyTextFor(event), row.expected);
  }
}

TEST(QXStandardEvent, CtrlWClosesOnlyTheFrontWindow) {
  WindowWith front;
  QWidget behind;
  // A window that is not in front is refused, and so are a plain w and cmd-a aimed at the window
  // itself rather than at a control.
  EXPECT_FALSE(HandleStandardEvent(&behind, QStringLiteral("w"), true, false));
  EXPECT_FALSE(HandleStandardEvent(front.window, QStringLiteral("w"), false, false));
  EXPECT_FALSE(HandleStandardEvent(front.window, QStringLiteral("a"), true, false)) << "select all in a window";
  EXPECT_TRUE(front.window->isVisible());
  const QKeyEvent ctrlW(QEvent::KeyPress, Qt::Key_W, Qt::ControlModifier, Key(23));
  // The event overload accepts Ctrl-W even though the event text is the control character, and the
  // window it closes is then hidden.
  EXPECT_TRUE(HandleStandardEvent(front.window, ctrlW));
  EXPECT_FALSE(front.window->isVisible());
}

TEST(QXStandardEvent, AGlobalFloaterInFrontIsSkipped) {
  WindowWith document;
  // A tool window that stays on top counts as a global floater. The front-window lookup passes
  // over it, so cmd-w aimed at the floater is refused, and the document window behind it is the
  // one closed.
  QWidget floater(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
  floater.show();
  floater.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&floater));
  EXPECT_EQ(GetFrontWindowSkippingGlobalFloaters(), document.window.data());
  EXPECT_FALSE(HandleStandardEvent(&floater, QStringLiteral("w"), true, false));
  EXPECT_TRUE(HandleStandardEvent(document.window, QStringLiteral("w"), true, false));
  EXPECT_FALSE(document.window->isVisible());
  EXPECT_TRUE(floater.isVisible());
}

TEST(QXStandardEvent, UnhandledCodesReturnFalseEverywhere) {
  WindowWith w;
  w.line->setText(QStringLiteral("hello"));
  // Escape, backspace, forward delete with and without command, and cmd-m give codes that none of
  // these targets acts on, so each call returns false and the field text is untouched.
  for (QObject *target :
       {static_cast<QObject *>(w.window.data()), static_cast<QObject *>(w.line), static_cast<QObject *>(w.list)}) {
    for (const auto &[key, command] : {std::pair{Key(27), false}, std::pair{Key(8), false}, std::pair{Key(127), false},
                                       std::pair{Key(127), true}, std::pair{QStringLiteral("m"), true}}) {
      SCOPED_TRACE(target->metaObject()->className());
      EXPECT_FALSE(HandleStandardEvent(target, key, command, false));
    }
  }
  // A null target is refused.
  EXPECT_FALSE(HandleStandardEvent(nullptr, QStringLiteral("w"), true, false));
  EXPECT_EQ(w.line->text(), QStringLiteral("hello"));
}

TEST(QXStandardEvent, ListSelectAllMarksEveryRow) {
  WindowWith w;
  // Cmd-a on a list counts as handled even with no rows, and it selects every row even when the
  // list's mode allows only one.
  EXPECT_TRUE(HandleStandardEvent(w.list, QStringLiteral("a"), true, false)) << "empty list";
  w.list->addItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
  w.list->setSelectionMode(QAbstractItemView::SingleSelection);
  EXPECT_TRUE(HandleStandardEvent(w.list, QStringLiteral("a"), true, false));
  EXPECT_EQ(w.list->selectionModel()->selectedRows().size(), 3);
}

TEST(QXStandardEvent, EditFieldCaretSelectionAndClipboard) {
  WindowWith w;
  QClipboard *clipboard = QGuiApplication::clipboard();
  w.line->setText(QStringLiteral("0123456789"));
  w.line->setCursorPosition(3);
  // Worked through: with the caret at 3 in "0123456789", shift-cmd-right selects from 3 to the
  // end, "3456789". Cut then leaves "012", and pasting at position 1 gives "0" + "3456789" + "12"
  // = "0345678912".
  ASSERT_TRUE(HandleStandardEvent(w.line, Key(29), true, true)); // shift-cmd-right
  EXPECT_EQ(w.line->selectionStart(), 3);
  EXPECT_EQ(w.line->selectedText(), QStringLiteral("3456789"));

  ASSERT_TRUE(HandleStandardEvent(w.line, QStringLiteral("c"), true, false));
  EXPECT_EQ(clipboard->text(), QStringLiteral("3456789"));
  ASSERT_TRUE(HandleStandardEvent(w.line, QStringLiteral("x"), true, false));
  EXPECT_EQ(w.line->text(), QStringLiteral("012"));

  w.line->setCursorPosition(1);
  ASSERT_TRUE(HandleStandardEvent(w.line, QStringLiteral("v"), true, false));
  EXPECT_EQ(w.line->text(), QStringLiteral("0345678912"));

  // Copy with nothing selected empties the clipboard's text.
  w.line->setCursorPosition(0);
  ASSERT_TRUE(HandleStandardEvent(w.line, QStringLiteral("c"), true, false));
  EXPECT_EQ(clipboard->text(), QString());

  // Paste with a picture but no text changes nothing and still counts as handled.
  auto *picture = new QMimeData;
  QImage image(2, 2, QImage::Format_RGB32);
  image.fill(Qt::red);
  picture->setImageData(image);
  // The clipboard takes ownership of the MIME data, so it is not deleted here.
  clipboard->setMimeData(picture);
  const QString before = w.line->text();
  EXPECT_TRUE(HandleStandardEvent(w.line, QStringLiteral("v"), true, false));
  EXPECT_EQ(w.line->text(), before);

  // Shift-Cmd-Up selects from the start to where the selection began.
  w.line->setSelection(4, 2);
  // With selection start 4 and length 2, the new selection is start 0 and length 4, as
  // MoveSelection computes for code 204.
  ASSERT_TRUE(HandleStandardEvent(w.line, Key(30), true, true));
  EXPECT_EQ(w.line->selectionStart(), 0);
  EXPECT_EQ(w.line->selectionLength(), 4);
}

TEST(QXStandardEvent, ReadOnlyFieldsKeepTheirTextOnCutAndPaste) {
  WindowWith w;
  QClipboard *clipboard = QGuiApplication::clipboard();
  struct Row {
    const char *name;
    QWidget *field;
    std::function<void(const QString &)> setText;
    std::function<QString()> text;
    std::function<void()> selectFirstTwo;
  } rows[] = {
      {"one-line field", w.line, [&](const QString &t) { w.line->setText(t); }, [&] { return w.line->text(); },
       [&] { w.line->setSelection(0, 2); }},
      {"multi-line field", w.plain, [&](const QString &t) { w.plain->setPlainText(t); },
       [&] { return w.plain->toPlainText(); },
       [&] {
         QTextCursor c = w.plain->textCursor();
         c.setPosition(0);
         c.setPosition(2, QTextCursor::KeepAnchor);
         w.plain->setTextCursor(c);
       }},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    row.setText(QStringLiteral("keep me"));
    // readOnly is set through the property system because both field kinds expose a property of
    // that name.
    row.field->setProperty("readOnly", true);
    row.selectFirstTwo();
    ASSERT_TRUE(HandleStandardEvent(row.field, QStringLiteral("x"), true, false));
    EXPECT_EQ(clipboard->text(), QStringLiteral("ke")) << "cut still copies";
    EXPECT_EQ(row.text(), QStringLiteral("keep me"));
    clipboard->setText(QStringLiteral("pasted"));
    ASSERT_TRUE(HandleStandardEvent(row.field, QStringLiteral("v"), true, false));
    EXPECT_EQ(row.text(), QStringLiteral("keep me"));
    row.field->setProperty("readOnly", false);
  }
}

TEST(QXStandardEvent, MultiLineFieldSelectAll) {
  WindowWith w;
  w.plain->setPlainText(QStringLiteral("ab\ncd"));
  // The text has five characters counting the newline, so select all ends at 5, and copy returns
  // the newline as written.
  ASSERT_TRUE(HandleStandardEvent(w.plain, QStringLiteral("a"), true, false));
  EXPECT_EQ(w.plain->textCursor().selectionStart(), 0);
  EXPECT_EQ(w.plain->textCursor().selectionEnd(), 5);
  ASSERT_TRUE(HandleStandardEvent(w.plain, QStringLiteral("c"), true, false));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ab\ncd"));
}

TEST(QXStandardEvent, ControlsOfAWindowBehindAreLeftAlone) {
  WindowWith behind;
  // The second window is shown and activated last, which puts the first one's field behind it, so
  // cmd-a is refused and selects nothing.
  WindowWith front;
  behind.line->setText(QStringLiteral("abc"));
  behind.line->setCursorPosition(1);
  EXPECT_FALSE(HandleStandardEvent(behind.line, QStringLiteral("a"), true, false));
  EXPECT_FALSE(behind.line->hasSelectedText());
}
