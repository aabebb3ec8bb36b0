/*
 * Tests QXMessageBox. It either passes a request to an installed handler and returns that
 * handler's answer, or it shows a real QMessageBox whose result is the index of the button
 * pressed.
 */
#include "app/shared/QXMessageBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

TEST(QXMessageBoxTest, AHandlerAnswersWithoutADialog) {
  std::vector<QXMessageBox::Request> seen;
  QXMessageBox::SetHandler([&](const QXMessageBox::Request &r) {
    seen.push_back(r);
    return 1;
  });
  QXMessageBox::Request request;
  request.text = QStringLiteral("Replace <b>x</b>?");
  request.buttons = {QStringLiteral("Cancel"), QStringLiteral("Replace")};
  EXPECT_EQ(QXMessageBox::Show(request), 1);
  QXMessageBox::Message(nullptr, QStringLiteral("Done"), QStringLiteral("DoneBox"));
  // An empty function removes the handler, so the next test shows the real dialog.
  QXMessageBox::SetHandler({});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].text, QStringLiteral("Replace <b>x</b>?"));
  EXPECT_EQ(seen[1].objectName, QStringLiteral("DoneBox"));
}

// Without a handler the real box shows plain text, and Escape answers with the escape button.
TEST(QXMessageBoxTest, TheDialogShowsPlainTextAndEscapePressesTheEscapeButton) {
  QString shownText;
  Qt::TextFormat format = Qt::RichText;
  // The zero-delay timer fires inside the dialog's own event loop, so the active modal widget is
  // the box; reject counts as Escape and yields escapeButton.
  QTimer::singleShot(0, [&] {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shownText = box->text();
    format = box->textFormat();
    box->reject();
  });
  QXMessageBox::Request request;
  request.text = QStringLiteral("<i>file</i>");
  request.buttons = {QStringLiteral("Don't Save"), QStringLiteral("Cancel"), QStringLiteral("Save")};
  request.defaultButton = 2;
  request.escapeButton = 1;
  EXPECT_EQ(QXMessageBox::Show(request), 1);
  EXPECT_EQ(shownText, QStringLiteral("<i>file</i>"));
  EXPECT_EQ(format, Qt::PlainText);
}
