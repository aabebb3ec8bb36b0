#include "services/AssistWindow.h"
#include "services/CheckVersionWindow.h"
#include "services/GEOAccountRequestWindow.h"
#include "services/HelpGEOCostWindow.h"
#include "services/KeepMeInformedWindow.h"
#include "services/QuickTipWindow.h"
#include "services/SendBugReport.h"
#include "services/SendFeedback.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {

TEST(ServiceWindowsTest, EachAccessorReturnsOneWindowOfItsKind) {
  struct Row {
    const char *name;
    QWidget *(*get)();
  } rows[] = {
      {"KeepMeInformedWindow", [] { return static_cast<QWidget *>(KeepMeInformedWindow::Instance()); }},
      {"CheckVersionWindow", [] { return static_cast<QWidget *>(CheckVersionWindow::Instance()); }},
      {"SendFeedback", [] { return static_cast<QWidget *>(SendFeedback::Instance()); }},
      {"SendBugReport", [] { return static_cast<QWidget *>(SendBugReport::Instance()); }},
      {"AssistWindow", [] { return static_cast<QWidget *>(AssistWindow::Instance()); }},
      {"QuickTipWindow", [] { return static_cast<QWidget *>(QuickTipWindow::Instance()); }},
      {"GEOAccountRequestWindow", [] { return static_cast<QWidget *>(GEOAccountRequestWindow::Instance()); }},
      {"HelpGEOCostWindow", [] { return static_cast<QWidget *>(HelpGEOCostWindow::Instance()); }},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    QWidget *first = row.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(row.get(), first);
    EXPECT_EQ(first->objectName(), QString::fromLatin1(row.name));
    EXPECT_TRUE(first->isWindow());
    EXPECT_FALSE(first->isVisible());
  }
  EXPECT_EQ(AssistWindow::Instance()->CurrentPage(), 1);
}

TEST(ServiceWindowsTest, BugReportFieldsAreFilledByNameAndShownModally) {
  QPointer<SendBugReport> form = SendBugReport::Instance();
  ASSERT_NE(form->findChild<QLineEdit *>(QStringLiteral("ErrorCode")), nullptr);
  ASSERT_NE(form->findChild<QLineEdit *>(QStringLiteral("ErrorMessage")), nullptr);
  form->Field(QStringLiteral("ErrorCode"))->setText(QStringLiteral("0"));
  bool wasModal = false;
  QString codeShown;
  QTimer::singleShot(0, [&] {
    wasModal = QApplication::activeModalWidget() == form;
    codeShown = form->Field(QStringLiteral("ErrorCode"))->text();
    form->close();
  });
  form->ShowModal();
  EXPECT_TRUE(wasModal);
  EXPECT_EQ(codeShown, QStringLiteral("0"));
  EXPECT_TRUE(!form || !form->isVisible());
}

} // namespace
