#include "app/shared/QXSingleWindow.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>

#include <vector>

namespace {

class OneWindow : public QWidget, public QXSingleWindow<OneWindow> {
  friend QXSingleWindow;

public:
  using QXSingleWindow::Forget;

private:
  explicit OneWindow(int given = 0) : given(given) {}

public:
  int given;
};

// The windows a sheet was handed on to, with the argument each time.
std::vector<std::pair<QWidget *, int>> theReuses;

void Reuse(QWidget *window, int argument) {
  theReuses.emplace_back(window, argument);
}

class Sheet : public QWidget, public QXSingleWindow<Sheet, &Reuse> {
  friend QXSingleWindow;
  explicit Sheet(int given) : given(given) {}

public:
  int given;
};

TEST(QXSingleWindow, MakesOneWindowAndANewOneOnceItIsGone) {
  EXPECT_EQ(OneWindow::Existing(), nullptr);
  QPointer<OneWindow> first = OneWindow::Instance(7);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->given, 7);
  EXPECT_EQ(OneWindow::Existing(), first);
  // The open window is the one, whatever a later call asks for.
  EXPECT_EQ(OneWindow::Instance(8), first);
  EXPECT_EQ(first->given, 7);

  delete first.data();
  EXPECT_EQ(OneWindow::Existing(), nullptr);
  QPointer<OneWindow> second = OneWindow::Instance();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->given, 0);

  // A forgotten window lives on, but the next call makes another.
  OneWindow::Forget(second);
  EXPECT_EQ(OneWindow::Existing(), nullptr);
  QPointer<OneWindow> third = OneWindow::Instance();
  EXPECT_NE(third, second);
  OneWindow::Forget(second); // not the one: changes nothing
  EXPECT_EQ(OneWindow::Existing(), third);
  delete second.data();
  delete third.data();
}

TEST(QXSingleWindow, HandsTheOpenWindowOnWithTheArgumentsOfALaterCall) {
  theReuses.clear();
  Sheet *sheet = Sheet::Instance(1);
  EXPECT_TRUE(theReuses.empty()); // a new window is made with them
  EXPECT_EQ(Sheet::Instance(2), sheet);
  EXPECT_EQ(Sheet::Instance(3), sheet);
  const std::vector<std::pair<QWidget *, int>> expected = {{sheet, 2}, {sheet, 3}};
  EXPECT_EQ(theReuses, expected);
  EXPECT_EQ(sheet->given, 1);
  delete sheet;
}

} // namespace
