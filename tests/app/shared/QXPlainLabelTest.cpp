#include "app/shared/QXPlainLabel.h"

#include <gtest/gtest.h>

TEST(QXPlainLabel, MarkupInATextStaysText) {
  const QString text = QStringLiteral("<b>/shop.php?a=1&b=<i>2</i></b>");
  QXPlainLabel withText(text);
  QXPlainLabel empty;
  empty.setText(text);
  for (const QXPlainLabel *label : {&withText, &empty}) {
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), text);
    // Shown as plain text, the tags take room: wider than the markup's rendering of "/shop.php?a=1&b=2".
    EXPECT_GE(label->sizeHint().width(), label->fontMetrics().horizontalAdvance(text));
  }
}
