/*
 * Tests three request windows that hand over a mailto URL rather than posting:
 * KeepMeInformedWindow, GEOAccountRequestWindow and HelpGEOCostWindow. The ServicesTest fixture
 * records handed-over URLs in urls and stored values in store. LastMail decodes the last URL into
 * address, subject and body using MailToFields and MailAddress. Tests check default choices, exact
 * body texts, when Submit is enabled, how controls follow the window edges on resize, and that
 * each form deletes itself after sending, which the QPointer members observe. TearDown deletes any
 * window still alive.
 */
#include "services/GEOAccountRequestWindow.h"
#include "services/HelpGEOCostWindow.h"
#include "services/KeepMeInformedWindow.h"

#include "tests/services/ServicesTestSupport.h"
#include "tests/support/FindControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace {

class RequestFormsTest : public ServicesTest {
protected:
  void TearDown() override {
    delete keep;
    delete geo;
    delete plans;
    ServicesTest::TearDown();
  }

  /// The single mail handed over: its address, subject and body.
  struct Mail {
    QString address, subject, body;
    // Holds the number of query fields in the URL, so a test can tell whether typed text leaked
    // out as an extra header field.
    int fields = 0;
  };
  Mail LastMail() const {
    Mail mail;
    // With no URL recorded, a failure is added and an empty Mail is returned, so the caller's
    // checks fail instead of reading from an empty list.
    if (urls.isEmpty()) {
      ADD_FAILURE() << "no mail handed over";
      return mail;
    }
    const auto fields = MailToFields(urls.last());
    mail.address = MailAddress(urls.last());
    mail.fields = int(fields.size());
    // Names other than subject and body are only counted in fields, not stored.
    for (const auto &[name, value] : fields) {
      if (name == QLatin1String("subject"))
        mail.subject = value;
      else if (name == QLatin1String("body"))
        mail.body = value;
    }
    return mail;
  }

  QPointer<KeepMeInformedWindow> keep;
  QPointer<GEOAccountRequestWindow> geo;
  QPointer<HelpGEOCostWindow> plans;
};

TEST_F(RequestFormsTest, KeepMeInformedOpensEmptyAndMailsItsEntries) {
  keep = KeepMeInformedWindow::Instance();
  keep->show();
  EXPECT_EQ(keep->windowTitle(), QStringLiteral("Keep Me Informed"));
  EXPECT_EQ(keep->size(), QSize(540, 260));
  // Equal minimum and maximum sizes mean the window cannot be resized.
  EXPECT_EQ(keep->minimumSize(), keep->maximumSize());
  for (const char *popup : {"EOUField", "GUIPopup", "FunctionalityIPopup", "UsecasePopup"})
    EXPECT_EQ(FindControl<QComboBox>(keep, popup)->currentText(), QStringLiteral("Choose!")) << popup;
  // Item texts are kept exactly as they are, including the trailing tab after Moderate, which
  // later reaches the body unchanged.
  EXPECT_EQ(FindControl<QComboBox>(keep, "EOUField")->itemText(2), QStringLiteral("Moderate\t"));
  EXPECT_EQ(FindControl<QComboBox>(keep, "UsecasePopup")->itemText(3), QStringLiteral("Undefined"));

  // Sending with nothing chosen still mails, with empty U, C and E and the Choose! placeholder for
  // every popup.
  FindControl<QPushButton>(keep, "PushButton1")->click();
  const Mail mail = LastMail();
  EXPECT_EQ(mail.address, KeepMeInformedWindow::SoftwareAddress());
  EXPECT_EQ(mail.subject, QStringLiteral("Keep me informed: Plovar"));
  EXPECT_EQ(mail.body, QStringLiteral("KME/Plovar: U=, C=, E=, EOU=Choose!, GUI=Choose!, F=Choose!, IU=Choose!"));
  EXPECT_TRUE(WaitUntil([&] { return keep.isNull(); })) << "the form closes after handing the mail over";
}

TEST_F(RequestFormsTest, KeepMeInformedCarriesTypedTextsIntactAndReturnSends) {
  keep = KeepMeInformedWindow::Instance();
  keep->show();
  // Each text holds characters that mean something inside a mailto URL, such as ?, #, &, body= and
  // %41. All of them must come back as plain text after decoding.
  FindControl<QLineEdit>(keep, "NameField")->setText(QStringLiteral("Ann?#"));
  FindControl<QLineEdit>(keep, "CompanyField")->setText(QStringLiteral("Smith & Sons&body=x"));
  FindControl<QLineEdit>(keep, "EmailField")->setText(QStringLiteral("100%41@example.org"));
  FindControl<QComboBox>(keep, "EOUField")->setCurrentIndex(2);
  FindControl<QComboBox>(keep, "GUIPopup")->setCurrentIndex(1);
  FindControl<QComboBox>(keep, "FunctionalityIPopup")->setCurrentIndex(3);
  FindControl<QComboBox>(keep, "UsecasePopup")->setCurrentIndex(1);
  EXPECT_EQ(KeepMeInformedWindow::Instance(), keep) << "the same form while it is open";
  QTest::keyClick(FindControl<QLineEdit>(keep, "EmailField"), Qt::Key_Return);
  ASSERT_EQ(urls.size(), 1);
  const Mail mail = LastMail();
  EXPECT_EQ(mail.fields, 2) << "typed texts add no header field";
  EXPECT_EQ(mail.body, QStringLiteral("KME/Plovar: U=Ann?#, C=Smith & Sons&body=x, E=100%41@example.org, "
                                      "EOU=Moderate\t, GUI=Good, F=Bad, IU=Business"));
  EXPECT_TRUE(WaitUntil([&] { return keep.isNull(); }));
  keep = KeepMeInformedWindow::Instance();
  EXPECT_TRUE(FindControl<QLineEdit>(keep, "NameField")->text().isEmpty()) << "a new form starts empty";
}

TEST_F(RequestFormsTest, KeepMeInformedCancelHandsNothingOverAndThePlaceIsKept) {
  // Storing a position under this key before Instance makes the form open at that place.
  store.values.insert(QStringLiteral("WindowPositionPrefix_KeepMeInformed"), QStringLiteral("200,150"));
  keep = KeepMeInformedWindow::Instance();
  EXPECT_EQ(keep->pos(), QPoint(200, 150));
  keep->show();
  keep->move(240, 180);
  FindControl<QPushButton>(keep, "PushButton2")->click();
  EXPECT_TRUE(urls.isEmpty());
  EXPECT_TRUE(WaitUntil([&] { return keep.isNull(); }));
  // The store is read only after FlushWindowGeometry, and by then it must hold the moved position,
  // not the seeded one.
  QXTools::FlushWindowGeometry();
  EXPECT_EQ(store.values.value(QStringLiteral("WindowPositionPrefix_KeepMeInformed")).ToText(),
            QStringLiteral("240,180"));
}

TEST_F(RequestFormsTest, SubmitIsEnabledExactlyWhenNameAndCompanyHoldText) {
  geo = GEOAccountRequestWindow::Instance();
  geo->show();
  EXPECT_EQ(geo->windowTitle(), QStringLiteral("GEO Account Request Form"));
  EXPECT_EQ(geo->minimumSize(), QSize(563, 406));
  auto *submit = FindControl<QPushButton>(geo, "SubmitButton");
  auto *name = FindControl<QLineEdit>(geo, "NameField");
  auto *company = FindControl<QPlainTextEdit>(geo, "CompanyField");
  struct Row {
    const char *name;
    const char *company;
    bool enabled;
  } rows[] = {
      {"", "", false},       {"Ann", "", false}, {"", "ACME", false},
      {"Ann", "ACME", true}, {" ", " ", true}, // blanks count as filled
      {"Ann", "", false},
  };
  // The last row empties Company again, so Submit must turn disabled after having been enabled.
  for (const Row &row : rows) {
    SCOPED_TRACE(std::string(row.name) + "/" + row.company);
    name->setText(QString::fromLatin1(row.name));
    company->setPlainText(QString::fromLatin1(row.company));
    EXPECT_EQ(submit->isEnabled(), row.enabled);
  }
  // Typing one character enables it, deleting it disables it again.
  company->setFocus();
  QTest::keyClicks(company, QStringLiteral("A"));
  EXPECT_TRUE(submit->isEnabled());
  // Backspace leaves Company empty while Name still holds Ann from the last row, so Submit goes
  // back to disabled.
  QTest::keyClick(company, Qt::Key_Backspace);
  EXPECT_FALSE(submit->isEnabled());
  // A click on the disabled button hands nothing over.
  submit->click();
  EXPECT_TRUE(urls.isEmpty());
}

TEST_F(RequestFormsTest, AccountRequestFormFollowsItsEdgesWhenResized) {
  geo = GEOAccountRequestWindow::Instance();
  geo->show();
  struct Row {
    const char *name;
    QSize grows;
    QPoint moves;
  } rows[] = {
      {"StaticText1", {100, 0}, {0, 0}},  {"Separator1", {100, 0}, {0, 0}},    {"NameField", {100, 0}, {0, 0}},
      {"CompanyField", {100, 0}, {0, 0}}, {"CommentField", {100, 60}, {0, 0}}, {"SubmitButton", {0, 0}, {100, 60}},
      {"BevelButton11", {0, 0}, {0, 60}}, {"StaticText2", {0, 0}, {0, 0}},
  };
  QList<QRect> before;
  for (const Row &row : rows)
    before << FindControl<QWidget>(geo, row.name)->geometry();
  // Grows the window by 100 in width and 60 in height. Each row gives how much a control must grow
  // and move; for example, SubmitButton keeps its size and moves 100 right and 60 down, staying at
  // the bottom-right corner.
  geo->resize(geo->width() + 100, geo->height() + 60);
  for (qsizetype i = 0; i < before.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    const QRect after = FindControl<QWidget>(geo, rows[i].name)->geometry();
    EXPECT_EQ(after.size() - before[i].size(), rows[i].grows);
    EXPECT_EQ(after.topLeft() - before[i].topLeft(), rows[i].moves);
  }
}

TEST_F(RequestFormsTest, AccountRequestMailCarriesEveryEntry) {
  geo = GEOAccountRequestWindow::Instance();
  geo->show();
  auto *upgrade = FindControl<QCheckBox>(geo, "UpgradeCheckBox");
  auto *id = FindControl<QLineEdit>(geo, "EditField1");
  // The account id field is enabled only while Upgrade is ticked. Its text is still mailed after
  // unticking, alongside Upgrade=No.
  EXPECT_FALSE(id->isEnabled());
  upgrade->setChecked(true);
  EXPECT_TRUE(id->isEnabled());
  id->setText(QStringLiteral("A-17"));
  upgrade->setChecked(false);
  EXPECT_FALSE(id->isEnabled());
  EXPECT_EQ(id->text(), QStringLiteral("A-17")) << "unticking keeps the id";

  EXPECT_EQ(FindControl<QComboBox>(geo, "AccountTypePopupMenu")->currentText(),
            QStringLiteral("Demo Account (100 free retrievals)"));
  // Index 4 selects the plan whose text appears in the body after Type=.
  FindControl<QComboBox>(geo, "AccountTypePopupMenu")->setCurrentIndex(4);
  FindControl<QLineEdit>(geo, "NameField")->setText(QStringLiteral("Ann <ann@example.org>"));
  FindControl<QPlainTextEdit>(geo, "CompanyField")->setPlainText(QStringLiteral("ACME\nMain Street 1\nTown"));
  FindControl<QPlainTextEdit>(geo, "CommentField")->setPlainText(QStringLiteral("Fast & cheap? #1"));
  FindControl<QPushButton>(geo, "SubmitButton")->click();

  const Mail mail = LastMail();
  EXPECT_EQ(mail.address, HelpGEOCostWindow::SalesAddress());
  EXPECT_EQ(mail.fields, 2);
  EXPECT_EQ(mail.subject, QStringLiteral("Plovar: GEO sign up "));
  // Line ends travel as CR LF in the mail.
  EXPECT_EQ(mail.body, QStringLiteral("Details \r\n, Name= \r\nAnn <ann@example.org>\r\n, Type= \r\n"
                                      "3M Plan    [5,000 retrievals a day, 3 month]\r\n, Upgrade= \r\nNo\r\n"
                                      ", Account ID= \r\nA-17\r\n, Company= \r\nACME\r\nMain Street 1\r\nTown\r\n"
                                      ", Comment= \r\nFast & cheap? #1"));
  EXPECT_TRUE(WaitUntil([&] { return geo.isNull(); }));
}

TEST_F(RequestFormsTest, HelpButtonOpensOnePlansWindowThatOutlivesTheForm) {
  QPixmap help(32, 32);
  help.fill(Qt::blue);
  // The help picture is set before Instance, so the help button is built showing it as its icon.
  services.help = help;
  geo = GEOAccountRequestWindow::Instance();
  geo->show();
  EXPECT_FALSE(FindControl<QPushButton>(geo, "BevelButton11")->icon().isNull()) << "the button shows the help picture";
  EXPECT_TRUE(FindControl<QPushButton>(geo, "BevelButton11")->text().isEmpty());
  // Instance returns the plans window that the click opened. A second click reuses it, so exactly
  // one visible plans window exists.
  FindControl<QPushButton>(geo, "BevelButton11")->click();
  plans = HelpGEOCostWindow::Instance();
  EXPECT_TRUE(plans->isVisible());
  FindControl<QPushButton>(geo, "BevelButton11")->click();
  EXPECT_EQ(HelpGEOCostWindow::Instance(), plans);
  int open = 0;
  for (QWidget *w : QApplication::topLevelWidgets())
    open += qobject_cast<HelpGEOCostWindow *>(w) && w->isVisible();
  EXPECT_EQ(open, 1);
  geo->close();
  EXPECT_TRUE(WaitUntil([&] { return geo.isNull(); }));
  // Closing and deleting the form leaves the plans window alive and still visible.
  EXPECT_TRUE(plans && plans->isVisible());
}

TEST_F(RequestFormsTest, PlansWindowListsThePlansAndRequestsASpecialPlanPerPress) {
  plans = HelpGEOCostWindow::Instance();
  plans->show();
  EXPECT_EQ(plans->windowTitle(), QStringLiteral("Help : Account Plans"));
  EXPECT_EQ(plans->size(), QSize(585, 374));
  const QString planColumn = FindControl<QLabel>(plans, "StaticText2")->text();
  const QString priceColumn = FindControl<QLabel>(plans, "StaticText3")->text();
  // The plan column has one line more than the price column because its text ends with a line
  // break, which split turns into a trailing empty part.
  EXPECT_EQ(planColumn.split(QLatin1Char('\n')).size(), 15) << "the plan column ends with a line break";
  EXPECT_EQ(priceColumn.split(QLatin1Char('\n')).size(), 14);
  EXPECT_EQ(planColumn.split(QLatin1Char('\n')).value(4), QStringLiteral("20,000 retrievals "));
  EXPECT_EQ(priceColumn.split(QLatin1Char('\n')).value(12), QStringLiteral("300.00 EUR"));
  // Each press hands over its own mailto URL, so two presses give two URLs. The subject joins its
  // words with underscores rather than encoded blanks.
  FindControl<QPushButton>(plans, "BevelButton1")->click();
  FindControl<QPushButton>(plans, "BevelButton1")->click();
  ASSERT_EQ(urls.size(), 2);
  EXPECT_EQ(urls[1].toEncoded(),
            "mailto:" + HelpGEOCostWindow::SalesAddress().toUtf8() + "?subject=Request_Special_Plan");
  // Unlike the request forms, this window stays open after handing over its mail.
  EXPECT_TRUE(plans->isVisible());
}

} // namespace
