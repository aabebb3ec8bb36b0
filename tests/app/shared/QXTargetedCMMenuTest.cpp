/*
 * Checks that a QXTargetedCMMenu sends each chosen row to the target set last, with the menu
 * itself as sender. A row can be chosen by triggering its QAction or by passing its text to
 * Action. A "Help" choice does not reach the target; it fills the single QXQuickHelpWindow from
 * myHelpEntry instead. RecordingTarget stores every HandleAction call so senders and texts can be
 * compared in order. Each menu test starts with CloseQuickHelp, because Existing reports a help
 * window that outlives any one menu, and a leftover window would break the nullptr checks.
 */
#include "app/shared/QXTargetedCMMenu.h"
#include "app/shared/ChartingMenuBar.h"
#include "app/shared/QXQuickHelpWindow.h"
#include "app/shared/QXTarget.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <vector>

namespace {

// Keeps every HandleAction call as a sender and item pair, in call order, so a test can check both
// who called and with which text.
struct RecordingTarget : QXTarget {
  std::vector<std::pair<QObject *, QString>> calls;
  void HandleAction(QObject *sender, const QString &item) override { calls.emplace_back(sender, item); }
};

// Closing only queues the window for deletion; sending the posted DeferredDelete events at once
// makes Existing return nullptr before the next check.
void CloseQuickHelp() {
  if (QXQuickHelpWindow *w = QXQuickHelpWindow::Existing()) {
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

} // namespace

// SetTarget replaces rather than adds, so first never hears anything; row text reaches the target
// exactly as added, spaces and ampersand included.
TEST(QXTargetedCMMenu, RowsGoToTheLastTargetUnchanged) {
  CloseQuickHelp();
  QXTargetedCMMenu menu;
  RecordingTarget first, second;
  menu.SetTarget(&first);
  menu.SetTarget(&second);
  menu.AddRow(QStringLiteral("Copy to clipboard"));
  menu.AddRow(QStringLiteral(" Odd & row "));
  ASSERT_EQ(menu.RowCount(), 2);
  // Triggering action 1 picks the second row, so " Odd & row " is the first call recorded and the
  // Action call by text comes second.
  menu.actions().at(1)->trigger();
  menu.Action(QStringLiteral("Copy to clipboard"));
  EXPECT_TRUE(first.calls.empty());
  ASSERT_EQ(second.calls.size(), 2u);
  EXPECT_EQ(second.calls[0].first, &menu);
  EXPECT_EQ(second.calls[0].second, QStringLiteral(" Odd & row "));
  EXPECT_EQ(second.calls[1].second, QStringLiteral("Copy to clipboard"));
  // Neither choosing rows nor deleting them may open the help window.
  menu.DeleteAllRows();
  EXPECT_EQ(menu.RowCount(), 0);
  EXPECT_EQ(QXQuickHelpWindow::Existing(), nullptr);
}

TEST(QXTargetedCMMenu, HelpRowShowsHelpTextInsteadOfCallingTarget) {
  CloseQuickHelp();
  QXTargetedCMMenu menu;
  RecordingTarget target;
  menu.SetTarget(&target);

  menu.Action(QStringLiteral("Help")); // empty help text: nothing at all
  EXPECT_EQ(QXQuickHelpWindow::Existing(), nullptr);
  EXPECT_TRUE(target.calls.empty());

  // Once myHelpEntry has text, a Help choice shows the window with "Help" as headline and the
  // entry as body, still without calling the target.
  menu.myHelpEntry = QStringLiteral("How this report counts.");
  menu.Action(QStringLiteral("Help"));
  EXPECT_TRUE(target.calls.empty());
  QXQuickHelpWindow *help = QXQuickHelpWindow::Existing();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->findChild<QLabel *>(QStringLiteral("StaticText1"))->text(), QStringLiteral("Help"));
  EXPECT_EQ(help->findChild<QLabel *>(QStringLiteral("StaticText2"))->text(), menu.myHelpEntry);

  // A second request replaces the texts in the same window.
  menu.myHelpEntry = QStringLiteral("Second");
  menu.Action(QStringLiteral("Help"));
  EXPECT_EQ(QXQuickHelpWindow::Existing(), help);
  EXPECT_EQ(help->findChild<QLabel *>(QStringLiteral("StaticText2"))->text(), QStringLiteral("Second"));
  CloseQuickHelp();
}

// With no target, triggered rows and Action calls are dropped without error and the rows stay as
// they are.
TEST(QXTargetedCMMenu, WithoutTargetAChoiceIsDropped) {
  CloseQuickHelp();
  QXTargetedCMMenu menu;
  menu.AddRow(QStringLiteral("Copy to clipboard"));
  menu.actions().at(0)->trigger();
  menu.Action(QStringLiteral("Copy to clipboard"));
  EXPECT_EQ(menu.Target(), nullptr);
  EXPECT_EQ(menu.RowCount(), 1);
  EXPECT_EQ(QXQuickHelpWindow::Existing(), nullptr);

  // A dropped choice is not kept for a later target, and a target taken away gets nothing more.
  RecordingTarget target;
  menu.SetTarget(&target);
  EXPECT_TRUE(target.calls.empty());
  menu.Action(QStringLiteral("Copy to clipboard"));
  // Only the Action call made while the target was set arrives; the trigger after
  // SetTarget(nullptr) is dropped, so exactly one call is recorded.
  menu.SetTarget(nullptr);
  menu.actions().at(0)->trigger();
  ASSERT_EQ(target.calls.size(), 1u);
  EXPECT_EQ(target.calls[0].second, QStringLiteral("Copy to clipboard"));

  // The help row needs no target.
  menu.myHelpEntry = QStringLiteral("How this report counts.");
  menu.Action(QStringLiteral("Help"));
  QXQuickHelpWindow *help = QXQuickHelpWindow::Existing();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->findChild<QLabel *>(QStringLiteral("StaticText2"))->text(), menu.myHelpEntry);
  EXPECT_EQ(target.calls.size(), 1u);
  CloseQuickHelp();
}

// Runs once for each way of closing: Return, Escape, and, for -1, a click on PushButton1. Each
// round asks Instance for a window, so the previous round must have fully removed its own.
TEST(QXQuickHelpWindow, ControlsAndClosingKeys) {
  CloseQuickHelp();
  for (int key : {int(Qt::Key_Return), int(Qt::Key_Escape), -1}) {
    // QPointer turns null once the window is deleted, which lets the check after the deferred
    // deletes see that it is gone.
    QPointer<QXQuickHelpWindow> w = QXQuickHelpWindow::Instance();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Quick Help"));
    EXPECT_EQ(w->size(), QSize(505, 277));
    for (const char *name : {"StaticText1", "Separator1", "StaticText2", "PushButton1"})
      EXPECT_NE(w->findChild<QWidget *>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("StaticText1"))->text(), QStringLiteral("Quick Help"));
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("StaticText2"))->text(), QStringLiteral("Label:"));
    // A long headline does not widen its label: StaticText1 keeps a width of 100 pixels.
    w->SetHeadlineAndHelp(QStringLiteral("A headline far wider than one hundred pixels can show"),
                          QStringLiteral("text"));
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("StaticText1"))->width(), 100);
    if (key < 0)
      QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("PushButton1")), Qt::LeftButton);
    else
      QTest::keyClick(w.data(), Qt::Key(key));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w) << "closing discards the window";
    EXPECT_EQ(QXQuickHelpWindow::Existing(), nullptr);
  }
}

// Instance hands back the same bar each time; its ChartingMenu holds Details, a separator and Copy
// in that order, and Item finds an entry by object name.
TEST(ChartingMenuBar, TemplateItemsByName) {
  ChartingMenuBar *bar = ChartingMenuBar::Instance();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(ChartingMenuBar::Instance(), bar);
  auto *menu = bar->findChild<QMenu *>(QStringLiteral("ChartingMenu"));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->title(), QStringLiteral("Operations"));
  const QList<QAction *> items = menu->actions();
  ASSERT_EQ(items.size(), 3);
  EXPECT_EQ(items[0]->objectName(), QStringLiteral("UntitledDetails"));
  EXPECT_EQ(items[0]->text(), QStringLiteral("Details..."));
  EXPECT_EQ(items[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
  EXPECT_EQ(items[1]->objectName(), QStringLiteral("UntitledSeparator"));
  EXPECT_TRUE(items[1]->isSeparator());
  EXPECT_EQ(items[2]->objectName(), QStringLiteral("UntitledCopy"));
  EXPECT_EQ(items[2]->text(), QStringLiteral("Copy"));
  EXPECT_EQ(items[2]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
  EXPECT_EQ(bar->Item(QStringLiteral("UntitledCopy")), items[2]);
}
