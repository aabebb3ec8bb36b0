/*
 * Tests of the pattern-definition dialog. Instance creates it under a parent and ShowModal opens
 * it window-modal. After it finishes, GetUserSaved tells whether Save was chosen, and GetValues
 * returns the four texts and three scope boxes. The dialog stays until the caller closes it;
 * flushing deferred deletions then destroys it, so Existing() is null and the next Instance starts
 * empty. TearDown deletes any dialog a test left open.
 */
#include "dialogs/SpecialRequestWindow.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

struct Values {
  QString name, section, pattern, result;
  // The flags start true, so a false read back proves that GetValues wrote it.
  bool requests = true, referrers = true, browsers = true;
};

Values Read(const SpecialRequestWindow *dialog) {
  Values v;
  dialog->GetValues(v.name, v.section, v.pattern, v.result, v.requests, v.referrers, v.browsers);
  return v;
}

QLineEdit *Field(SpecialRequestWindow *dialog, const char *name) {
  return dialog->findChild<QLineEdit *>(QString::fromLatin1(name));
}

class SpecialRequestWindowTest : public testing::Test {
protected:
  void SetUp() override { window->show(); }
  void TearDown() override {
    if (SpecialRequestWindow *open = SpecialRequestWindow::Existing())
      delete open;
  }
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
};

} // namespace

TEST_F(SpecialRequestWindowTest, ReturnSavesTheValuesAsTyped) {
  SpecialRequestWindow *dialog = SpecialRequestWindow::Instance(window.get());
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Define Pattern"));
  EXPECT_EQ(dialog->size(), QSize(548, 221));
  EXPECT_EQ(dialog->minimumSize(), QSize(548, 221));
  QSignalSpy finished(dialog, &QDialog::finished);
  dialog->ShowModal();
  ASSERT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
  EXPECT_FALSE(dialog->GetUserSaved());

  QTest::keyClicks(Field(dialog, "NameField"), QStringLiteral(" Crawlers "));
  QTest::keyClicks(Field(dialog, "SectionField"), QStringLiteral("Bots"));
  QTest::keyClicks(Field(dialog, "PatternField"), QStringLiteral(".*(bot).*"));
  QTest::keyClicks(Field(dialog, "ResultField"), QStringLiteral("\\1 #date#"));
  dialog->findChild<QCheckBox *>(QStringLiteral("BrowserCheckBox"))->setChecked(true);
  // Return in a text field acts as Save, the same as the Save button.
  QTest::keyClick(Field(dialog, "ResultField"), Qt::Key_Return);

  ASSERT_EQ(finished.count(), 1);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(dialog->GetUserSaved());
  const Values v = Read(dialog);
  EXPECT_EQ(v.name, QStringLiteral(" Crawlers "));
  EXPECT_EQ(v.section, QStringLiteral("Bots"));
  EXPECT_EQ(v.pattern, QStringLiteral(".*(bot).*"));
  EXPECT_EQ(v.result, QStringLiteral("\\1 #date#"));
  // Only the Browser box was ticked, so the other two scopes read back false.
  EXPECT_FALSE(v.requests);
  EXPECT_FALSE(v.referrers);
  EXPECT_TRUE(v.browsers);

  // The caller closes it; the next opening is empty.
  dialog->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(SpecialRequestWindow::Existing(), nullptr);
  SpecialRequestWindow *next = SpecialRequestWindow::Instance(window.get());
  const Values empty = Read(next);
  EXPECT_TRUE(empty.name.isEmpty());
  EXPECT_TRUE(empty.result.isEmpty());
  EXPECT_FALSE(empty.browsers);
  EXPECT_FALSE(next->GetUserSaved());
}

TEST_F(SpecialRequestWindowTest, EscapeCancelAndCloseBoxCancel) {
  // Way 0 is Escape, way 1 the button PushButton2, and way 2 the window's close box; each must
  // finish once without saving.
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    SpecialRequestWindow *dialog = SpecialRequestWindow::Instance(window.get());
    QSignalSpy finished(dialog, &QDialog::finished);
    dialog->ShowModal();
    QTest::keyClicks(Field(dialog, "NameField"), QStringLiteral("typed"));
    if (way == 0)
      QTest::keyClick(Field(dialog, "NameField"), Qt::Key_Escape);
    else if (way == 1)
      QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("PushButton2")), Qt::LeftButton);
    else
      dialog->close();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->GetUserSaved());
    // Closing the hidden, finished dialog is what gets it deleted on the flush below.
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(SpecialRequestWindow::Existing(), nullptr);
  }
}

TEST_F(SpecialRequestWindowTest, SaveWithNothingTypedAndFieldsFollowTheRightEdge) {
  SpecialRequestWindow *dialog = SpecialRequestWindow::Instance(window.get());
  dialog->ShowModal();
  dialog->resize(648, 260);
  // The dialog is 100 wider and 39 taller than its 548×221 minimum; the fields stretch with the
  // right edge and the button moves with it.
  EXPECT_EQ(Field(dialog, "NameField")->geometry(), QRect(118, 14, 513, 22));
  EXPECT_EQ(dialog->findChild<QPushButton *>(QStringLiteral("PushButton1"))->geometry(), QRect(559, 182, 69, 20));
  EXPECT_EQ(dialog->findChild<QCheckBox *>(QStringLiteral("ReferrerCheckBox"))->geometry(), QRect(260, 150, 89, 18));

  QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("PushButton1")), Qt::LeftButton);
  EXPECT_TRUE(dialog->GetUserSaved());
  const Values v = Read(dialog);
  EXPECT_TRUE(v.name.isEmpty() && v.section.isEmpty() && v.pattern.isEmpty() && v.result.isEmpty());
  EXPECT_FALSE(v.requests || v.referrers || v.browsers);
}

// The texts of a pattern go into the project whole: a paste into any field of the dialog keeps
// whole characters at the field's bound.
TEST_F(SpecialRequestWindowTest, APasteAtAFieldsBoundKeepsWholeCharacters) {
  SpecialRequestWindow *dialog = SpecialRequestWindow::Instance(window.get());
  dialog->ShowModal();
  // One character outside the Basic Multilingual Plane, which takes two UTF-16 units.
  const QString grin = QString::fromUtf16(u"\U0001F600");
  // 20,000 copies make 40,000 units, far beyond the field bounds checked below.
  QGuiApplication::clipboard()->setText(grin.repeated(20000));
  for (const char *name : {"NameField", "SectionField", "PatternField", "ResultField"}) {
    SCOPED_TRACE(name);
    QLineEdit *field = Field(dialog, name);
    field->setText(QStringLiteral("a"));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    // After "a" there are maxLength − 1 units left, and each face takes two. With a bound of 256,
    // for example, 255 units are left, so 127 faces fit and the last unit stays empty instead of
    // holding half a pair.
    EXPECT_TRUE(field->text() == QStringLiteral("a") + grin.repeated((field->maxLength() - 1) / 2))
        << field->text().size();
  }
}
