#include "platform/PageSetupString.h"

#include <gtest/gtest.h>

#include <QMarginsF>
#include <QPageSize>
#include <QSizeF>

namespace {

TEST(PageSetupStringTest, LayoutsRoundTripExactly) {
  struct Row {
    const char *name;
    QPageLayout layout;
  } rows[] = {
      {"A4 portrait, mm", QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 12.5, 10, 12.5),
                                      QPageLayout::Millimeter)},
      {"Letter landscape, inches", QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                               QMarginsF(0.5, 0.75, 0.5, 1.0 / 3.0), QPageLayout::Inch)},
      {"custom size, points",
       QPageLayout(QPageSize(QSizeF(300.5, 411.25), QPageSize::Point, QString(), QPageSize::ExactMatch),
                   QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point)},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    const QString text = PageSetupString::fromLayout(row.layout);
    const auto back = PageSetupString::toLayout(text);
    ASSERT_TRUE(back.has_value()) << text.toStdString();
    EXPECT_TRUE(back->pageSize().isEquivalentTo(row.layout.pageSize()));
    EXPECT_EQ(back->orientation(), row.layout.orientation());
    EXPECT_EQ(back->units(), row.layout.units());
    EXPECT_EQ(back->margins(), row.layout.margins());
    EXPECT_EQ(PageSetupString::fromLayout(*back), text);
  }
}

TEST(PageSetupStringTest, NamedSizeKeepsItsName) {
  const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10));
  const QString text = PageSetupString::fromLayout(a4);
  EXPECT_TRUE(text.startsWith(QLatin1String("size=A4;"))) << text.toStdString();
  EXPECT_EQ(PageSetupString::toLayout(text)->pageSize().id(), QPageSize::A4);
}

TEST(PageSetupStringTest, RefusesTextsOfOtherForms) {
  for (const char *text : {"", "garbage", "size=A4",
                           "size=A4;width=210;height=297;sizeUnit=mm;orientation=up;"
                           "unit=mm;margins=1,2,3,4",
                           "size=A4;width=210;height=297;sizeUnit=mm;orientation=portrait;unit=mm;margins=1,2,3",
                           "size=A4;width=x;height=297;sizeUnit=mm;orientation=portrait;unit=mm;margins=1,2,3,4"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(PageSetupString::toLayout(QString::fromLatin1(text)).has_value());
  }
}

} // namespace
