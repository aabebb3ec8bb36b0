/*
 * Drives the SendFeedback and SendBugReport windows through their widgets, has them post to the
 * LoopbackHttpServer reply on /emu.php, and decodes the received body to check field names, order
 * and values. SetUp gives QXFormPost a short time-out, and TearDown resets the time-out and
 * deadline to zero so each test starts from the same settings. Send clicks the send button, waits
 * for a new entry in boxes, and returns the decoded last request, or an empty list if no request
 * arrived. TearDown waits for each open form's close button to be enabled before deleting it,
 * because a form refuses to close while a post runs.
 */
#include "services/SendBugReport.h"
#include "services/SendFeedback.h"

#include "app/shared/QXBeep.h"
#include "services/QXFormPost.h"
#include "tests/services/ServicesTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <vector>

namespace {

using Mode = LoopbackHttpServer::Reply::Mode;
using Fields = QList<QPair<QString, QString>>;

// These are the exact message-box texts for a post that succeeded and one that failed; tests
// compare boxes.last() against them.
const QString kSent =
    QStringLiteral("Thanks for your feedback!\n\nYour message will shortly be processed. We listen and "
                   "we act!");
const QString kNotSent = QStringLiteral("Message not sent.\n\nYou might wish to enable your internet connection.");

QStringList Names(const Fields &fields) {
  QStringList names;
  for (const auto &field : fields)
    names << field.first;
  return names;
}

// Returns the value of the first field with this name. A missing name records a test failure and
// yields an empty string, so the calling EXPECT fails as well instead of the test crashing.
QString Value(const Fields &fields, const char *name) {
  for (const auto &field : fields)
    if (field.first == QLatin1String(name))
      return field.second;
  ADD_FAILURE() << "no field " << name;
  return QString();
}

// These are the ten fields both forms post first, in this order. Feedback appends Client-Message;
// the bug report appends Bug-Code, Bug-Message and Client-Message.
QStringList CommonNames() {
  return {QStringLiteral("Feedback-Type"),    QStringLiteral("App-Name"),          QStringLiteral("App-Version"),
          QStringLiteral("App-Long Version"), QStringLiteral("App-Short Version"), QStringLiteral("Client-Email"),
          QStringLiteral("Client-Name"),      QStringLiteral("Client-Company"),    QStringLiteral("Client-Date"),
          QStringLiteral("Client-System")};
}

class ReportFormsTest : public ServicesTest {
protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // A 300 ms time-out keeps the tests with a silent or closing server short.
    QXFormPost::SetTimeoutMs(300);
    server.setReply("/emu.php", LoopbackHttpServer::respond(200, "ok"));
  }
  void TearDown() override {
    for (QWidget *form : {static_cast<QWidget *>(feedback), static_cast<QWidget *>(bug)})
      if (form) {
        // Waits until any running post has ended, which shows as the close button being enabled
        // again, before the form is deleted.
        WaitUntil([form] { return form->findChild<QPushButton *>(QStringLiteral("mCloseButton"))->isEnabled(); });
        delete form;
      }
    QXFormPost::SetTimeoutMs(0);
    QXFormPost::SetDeadlineMs(0);
    ServicesTest::TearDown();
  }

  // Tries a line edit first and then a plain text edit of that name, so one helper fills both
  // kinds of field; a name matching neither records a failure.
  static void Type(QWidget *form, const char *name, const QString &text) {
    if (auto *line = form->findChild<QLineEdit *>(QString::fromLatin1(name)))
      line->setText(text);
    else if (auto *area = form->findChild<QPlainTextEdit *>(QString::fromLatin1(name)))
      area->setPlainText(text);
    else
      ADD_FAILURE() << "no field " << name;
  }
  static QPushButton *Button(QWidget *form, const char *name) {
    return form->findChild<QPushButton *>(QString::fromLatin1(name));
  }
  /// Presses Send and waits for the post and its message box.
  Fields Send(QWidget *form) {
    // Counting requests and boxes before the click lets the method tell this send's request and
    // box apart from those of earlier sends in the same test.
    const qsizetype before = server.requests().size();
    const qsizetype shown = boxes.size();
    Button(form, "PushButton1")->click();
    EXPECT_TRUE(WaitUntil([&] { return boxes.size() > shown; }));
    // If the form showed its box without any request reaching the server, there is no body to
    // decode and an empty list is returned.
    if (server.requests().size() == before)
      return {};
    return DecodeForm(server.requests().last().body);
  }

  QPointer<SendFeedback> feedback;
  QPointer<SendBugReport> bug;
};

TEST_F(ReportFormsTest, FeedbackPostsElevenFieldsInOrderWithTheTextsAsTyped) {
  feedback = SendFeedback::Instance();
  feedback->show();
  EXPECT_EQ(feedback->windowTitle(), QStringLiteral("Send Report"));
  EXPECT_EQ(feedback->size(), QSize(547, 377));
  EXPECT_TRUE(feedback->isModal());
  // The name mixes the form delimiters &, =, % and + with a quote, ?, # and a non-ASCII letter.
  // After decoding, every one of them must arrive unchanged.
  const QString hostile = QStringLiteral("Smith & Sons = 100% + \"more\"?#x\u00e9");
  Type(feedback, "NameField", hostile);
  Type(feedback, "EmailField", QStringLiteral("a+b@example.org"));
  Type(feedback, "CompanyField", QStringLiteral("  ACME  "));
  Type(feedback, "MessageField", QStringLiteral("line one\nline two&three=4\n"));
  const Fields fields = Send(feedback);
  EXPECT_EQ(boxes.last(), kSent);

  const LoopbackHttpServer::Request &request = server.requests().last();
  EXPECT_EQ(request.method, QByteArray("POST"));
  EXPECT_EQ(request.path, QByteArray("/emu.php"));
  EXPECT_EQ(request.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
  // Expects eleven names: the ten common ones followed by Client-Message.
  EXPECT_EQ(Names(fields), CommonNames() << QStringLiteral("Client-Message"));
  EXPECT_EQ(Value(fields, "Feedback-Type"), QStringLiteral("*** In app feedback ***"));
  EXPECT_EQ(Value(fields, "App-Name"), QStringLiteral("PlovarMac "));
  EXPECT_EQ(Value(fields, "App-Version"), QStringLiteral("1.03")); // 1.0 at stage 3, no separator
  EXPECT_EQ(Value(fields, "App-Short Version"), QStringLiteral("1.0.0"));
  EXPECT_EQ(Value(fields, "App-Long Version"), QStringLiteral("PlovarMac 1.0.0"));
  EXPECT_EQ(Value(fields, "Client-Name"), hostile);
  EXPECT_EQ(Value(fields, "Client-Email"), QStringLiteral("a+b@example.org"));
  EXPECT_EQ(Value(fields, "Client-Company"), QStringLiteral("  ACME  ")); // nothing trimmed
  EXPECT_EQ(Value(fields, "Client-System"), QStringLiteral("PlovarMac"));
  EXPECT_EQ(Value(fields, "Client-Message"), QStringLiteral("line one\nline two&three=4\n"));
  // Only the shape of Client-Date is checked: a four-digit year, two-digit month and day, then
  // hh:mm:ss. The actual value depends on the clock.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                  .match(Value(fields, "Client-Date"))
                  .hasMatch());
  // The window stays open with its texts, ready to send again.
  EXPECT_TRUE(feedback->isVisible());
  EXPECT_EQ(feedback->findChild<QLineEdit *>(QStringLiteral("NameField"))->text(), hostile);
}

TEST_F(ReportFormsTest, EmptyFormIsPostedWithEveryField) {
  feedback = SendFeedback::Instance();
  feedback->show();
  const Fields fields = Send(feedback);
  // With nothing typed, every field is still sent, and the four typed fields carry empty strings
  // rather than being left out.
  ASSERT_EQ(fields.size(), 11);
  for (const char *name : {"Client-Email", "Client-Name", "Client-Company", "Client-Message"})
    EXPECT_EQ(Value(fields, name), QString()) << name;
}

TEST_F(ReportFormsTest, ReturnInALineFieldSends) {
  feedback = SendFeedback::Instance();
  feedback->show();
  QLineEdit *name = feedback->findChild<QLineEdit *>(QStringLiteral("NameField"));
  name->setFocus();
  // Return pressed inside a line edit must send, producing exactly one request and the sent
  // message.
  QTest::keyClick(name, Qt::Key_Return);
  ASSERT_TRUE(WaitUntil([&] { return !boxes.isEmpty(); }));
  EXPECT_EQ(boxes.last(), kSent);
  EXPECT_EQ(server.requests().size(), 1);
}

// Typing starts in the first field, not on the default button, and Tab walks the fields before
// the two buttons.
TEST_F(ReportFormsTest, FormsOpenInTheirFirstFieldAndTabWalksTheFieldsBeforeTheButtons) {
  feedback = SendFeedback::Instance();
  bug = SendBugReport::Instance();
  const struct {
    const char *name;
    QWidget *form;
    std::vector<const char *> order;
  } rows[] = {
      {"feedback",
       feedback.data(),
       {"NameField", "EmailField", "CompanyField", "MessageField", "mCloseButton", "PushButton1"}},
      {"bug report",
       bug.data(),
       {"NameField", "CompanyField", "EmailField", "ErrorMessage", "ErrorCode", "IncludeSystemProfileCheckBox",
        "MessageField", "mCloseButton", "PushButton1"}},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    row.form->show();
    row.form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(row.form));
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->objectName(), QStringLiteral("NameField"));
    // Typing right after opening proves that keystrokes land in the name field without a click.
    QTest::keyClicks(focus, QStringLiteral("Ann"));
    EXPECT_EQ(row.form->findChild<QLineEdit *>(QStringLiteral("NameField"))->text(), QStringLiteral("Ann"));
    // The chain Tab follows, from the first field round to it again.
    QStringList walked{focus->objectName()};
    // Follows nextInFocusChain from the focused field round to itself, keeping only widgets that
    // accept Tab focus and are visible in this form. This gives the order in which Tab visits
    // them.
    for (QWidget *w = focus->nextInFocusChain(); w != focus; w = w->nextInFocusChain())
      if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(row.form))
        walked << w->objectName();
    QStringList expected;
    for (const char *name : row.order)
      expected << QString::fromLatin1(name);
    EXPECT_EQ(walked, expected);
    row.form->hide();
  }
}

TEST_F(ReportFormsTest, OnlyA2xxReplyCountsAsSent) {
  struct Row {
    const char *name;
    LoopbackHttpServer::Reply reply;
    bool sent;
  } rows[] = {
      {"200", LoopbackHttpServer::respond(200, "ok"), true},
      {"204", LoopbackHttpServer::respond(204, ""), true},
      {"404", LoopbackHttpServer::respond(404, "missing"), false},
      {"500", LoopbackHttpServer::respond(500, "error"), false},
      {"302", LoopbackHttpServer::respond(302, ""), false},
  };
  // A 204 with an empty body counts as sent, while 302, 404 and 500 do not, so only a 2xx status
  // class means success.
  feedback = SendFeedback::Instance();
  feedback->show();
  // The same open form is reused for every row, so the send button must be enabled again after
  // each reply, whatever its status.
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    server.setReply("/emu.php", row.reply);
    Send(feedback);
    EXPECT_EQ(boxes.last(), row.sent ? kSent : kNotSent);
    EXPECT_TRUE(Button(feedback, "PushButton1")->isEnabled());
  }
}

TEST_F(ReportFormsTest, WhilePostingTheFormRefusesToCloseAndSilenceEndsAsNotSent) {
  // A silent server never answers, so the post stays running until the 300 ms time-out set in
  // SetUp.
  server.setReply("/emu.php", LoopbackHttpServer::misbehave(Mode::Silent));
  feedback = SendFeedback::Instance();
  feedback->show();
  Button(feedback, "PushButton1")->click();
  EXPECT_FALSE(Button(feedback, "PushButton1")->isEnabled());
  EXPECT_FALSE(Button(feedback, "mCloseButton")->isEnabled());
  EXPECT_TRUE(feedback->findChild<QWidget *>(QStringLiteral("ChasingArrows1"))->isVisible());
  // While posting, both the close() call and the Escape key are refused with one beep each, so the
  // count rises by exactly two.
  const int beeps = QXBeep::Count();
  EXPECT_FALSE(feedback->close());
  QTest::keyClick(feedback, Qt::Key_Escape);
  EXPECT_EQ(QXBeep::Count(), beeps + 2);
  EXPECT_TRUE(feedback->isVisible());

  ASSERT_TRUE(WaitUntil([&] { return !boxes.isEmpty(); }));
  EXPECT_EQ(boxes.last(), kNotSent);
  EXPECT_TRUE(Button(feedback, "PushButton1")->isEnabled());
  EXPECT_TRUE(Button(feedback, "mCloseButton")->isEnabled());
  EXPECT_FALSE(feedback->findChild<QWidget *>(QStringLiteral("ChasingArrows1"))->isVisible());

  // Escape closes once the post is over, and the next form starts empty.
  Type(feedback, "NameField", QStringLiteral("typed"));
  // Once the post is over, Escape closes and deletes the form, which shows as the QPointer turning
  // null. Instance then builds a new form whose fields start empty.
  QTest::keyClick(feedback, Qt::Key_Escape);
  EXPECT_TRUE(WaitUntil([&] { return feedback.isNull(); }));
  feedback = SendFeedback::Instance();
  EXPECT_TRUE(feedback->findChild<QLineEdit *>(QStringLiteral("NameField"))->text().isEmpty());
}

TEST_F(ReportFormsTest, EndlessRepliesEndThePostByItsStatusOrItsDeadline) {
  // Idle time-out far beyond the deadline: only the deadline can end a reply that keeps coming.
  QXFormPost::SetTimeoutMs(10000);
  QXFormPost::SetDeadlineMs(600);
  struct Row {
    const char *name;
    Mode mode;
    QString box;
  } rows[] = {
      {"endless body", Mode::Stream, kSent}, // the status is all a post reads
      {"trickled body", Mode::Drip, kSent},
      {"trickled headers", Mode::DripHead, kNotSent},
  };
  feedback = SendFeedback::Instance();
  feedback->show();
  // Endless and trickled bodies still end as sent because their status line arrived first.
  // Trickled headers never complete a status before the 600 ms deadline, so that row ends as not
  // sent.
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    server.setReply("/emu.php", LoopbackHttpServer::misbehave(row.mode));
    // endlessBytesSent keeps growing across rows, so the difference measured here is what this
    // row's reply pushed. The 64 MiB bound checks that the server stopped sending once the post
    // ended.
    const qint64 sentBefore = server.endlessBytesSent();
    QElapsedTimer clock;
    clock.start();
    Send(feedback);
    // 5000 ms is far above the 600 ms deadline but below the 10 s time-out, so passing shows that
    // the deadline ended the post.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(boxes.last(), row.box);
    EXPECT_TRUE(Button(feedback, "mCloseButton")->isEnabled());
    EXPECT_TRUE(WaitUntil([&] { return server.endlessRepliesEnded(); }));
    EXPECT_LT(server.endlessBytesSent() - sentBefore, 64 * 1024 * 1024);
  }
}

TEST_F(ReportFormsTest, ClosedConnectionEndsAsNotSent) {
  // The server drops the connection without replying, and this must end in the not-sent message.
  server.setReply("/emu.php", LoopbackHttpServer::misbehave(Mode::CloseAtOnce));
  feedback = SendFeedback::Instance();
  feedback->show();
  Send(feedback);
  EXPECT_EQ(boxes.last(), kNotSent);
}

TEST_F(ReportFormsTest, BugReportCarriesThirteenFieldsOrFourteenWithTheProfile) {
  bug = SendBugReport::Instance();
  bug->show();
  EXPECT_EQ(bug->windowTitle(), QStringLiteral("Bug Reporter"));
  EXPECT_EQ(bug->size(), QSize(547, 377));
  // Field returns the named line edit. The error fields are read-only to the user, so the test
  // fills them directly with setText.
  QLineEdit *code = bug->Field(QStringLiteral("ErrorCode"));
  QLineEdit *message = bug->Field(QStringLiteral("ErrorMessage"));
  EXPECT_TRUE(code->isReadOnly());
  EXPECT_TRUE(message->isReadOnly());
  code->setText(QStringLiteral("0"));
  message->setText(QStringLiteral("''[NOE]"));
  Type(bug, "NameField", QStringLiteral("Ann"));
  Type(bug, "CompanyField", QStringLiteral("ACME"));
  Type(bug, "EmailField", QStringLiteral("ann@example.org"));
  auto *profile = bug->findChild<QCheckBox *>(QStringLiteral("IncludeSystemProfileCheckBox"));
  EXPECT_FALSE(profile->isChecked());
  EXPECT_EQ(profile->toolTip(),
            QStringLiteral("This will include technical information, but no privacy related details."));

  // The bug report posts the ten common fields, then Bug-Code, Bug-Message and Client-Message,
  // making thirteen.
  const QStringList thirteen = CommonNames() << QStringLiteral("Bug-Code") << QStringLiteral("Bug-Message")
                                             << QStringLiteral("Client-Message");
  Fields fields = Send(bug);
  EXPECT_EQ(boxes.last(), kSent);
  EXPECT_EQ(Names(fields), thirteen);
  EXPECT_EQ(Value(fields, "Feedback-Type"), QStringLiteral("*** In app bug report ***"));
  EXPECT_EQ(Value(fields, "Bug-Code"), QStringLiteral("0"));
  EXPECT_EQ(Value(fields, "Bug-Message"), QStringLiteral("''[NOE]"));
  // The message field was never typed into, so it posts its preset prompt text.
  EXPECT_EQ(Value(fields, "Client-Message"), QStringLiteral("Add descriptive information here."));
  EXPECT_EQ(Value(fields, "Client-Company"), QStringLiteral("ACME"));

  profile->setChecked(true);
  fields = Send(bug);
  // Ticking the profile box appends System-Profile as the fourteenth field, after Client-Message.
  EXPECT_EQ(Names(fields), QStringList(thirteen) << QStringLiteral("System-Profile"));
  const QString text = Value(fields, "System-Profile");
  EXPECT_TRUE(text.contains(QStringLiteral("- Application specific")));
  EXPECT_FALSE(text.contains(QDir::homePath())) << "no home folder path";
  // The profile must contain neither the home folder path nor any of the test program's own
  // arguments. Index 0, the program path, is skipped by mid(1).
  for (const QString &argument : QCoreApplication::arguments().mid(1))
    EXPECT_FALSE(text.contains(argument)) << "no command-line argument: " << argument.toStdString();
}

TEST_F(ReportFormsTest, BugReportRefusesToCloseWhilePostingAndThenEndsItsModalShow) {
  server.setReply("/emu.php", LoopbackHttpServer::misbehave(Mode::Silent));
  bug = SendBugReport::Instance();
  bool refused = false;
  // ShowModal runs its own loop, so the send, the close attempt and the final click are queued to
  // run inside that loop. Only close() is tried here, so exactly one beep is expected.
  QTimer::singleShot(0, [&] {
    Button(bug, "PushButton1")->click();
    const int beeps = QXBeep::Count();
    refused = !bug->close() && QXBeep::Count() == beeps + 1 && bug->isVisible();
    WaitUntil([&] { return !boxes.isEmpty(); });
    Button(bug, "mCloseButton")->click();
  });
  bug->ShowModal();
  EXPECT_TRUE(refused);
  EXPECT_EQ(boxes.value(0), kNotSent);
  // The form may already be deleted after closing, so either a null pointer or a hidden window
  // counts as the modal show having ended.
  EXPECT_TRUE(bug.isNull() || !bug->isVisible());
}

} // namespace
