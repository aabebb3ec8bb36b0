/*
 * Checks that the result window shows an analysis run's title and description as typed text rather
 * than as markup, and that it titles the window after the run or keeps plain "Results" when there
 * is no title. A further test checks that the blocking message box shows its text in plain format.
 * That test reads the box from a zero-delay timer, which can fire only once the box's own event
 * loop is running.
 */
#include "engine/BlockingMessageSink.h"
#include "engine/QXWebAnalyser.h"
#include "model/QXAnalysisResult.h"
#include "results/ResultWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

namespace {

// Finds a label child by its object name, or gives null when none matches.
QLabel *field(QWidget &w, const char *name) { return w.findChild<QLabel *>(QLatin1String(name)); }

} // namespace

TEST(ResultWindowTest, TitleAndDescriptionAreShownAsTyped) {
  auto a = QXWebAnalyser::Create();
  const QString title = QStringLiteral("Report <title>Q2</title> & <b>shop</b>");
  const QString description = QStringLiteral("<i>all</i> servers\nsecond line");
  a->myAnalysisResult = QXAnalysisResult::Create();
  a->myAnalysisResult->myRunSettings.title = title;
  a->myAnalysisResult->myRunSettings.description = description;
  ResultWindow w;
  w.SetAnalyzer(a);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Results - ") + title);
  for (auto [name, text] : {std::pair{"TitleField", title}, std::pair{"DescriptionField", description}}) {
    SCOPED_TRACE(name);
    QLabel *label = field(w, name);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), text);
    // Laid out as markup, the tags would vanish and the text would need less room.
    const int needed = QFontMetrics(label->font()).horizontalAdvance(text.section(QLatin1Char('\n'), 0, 0));
    // Without wrapping, the size hint spans the unbroken first line, so it can be compared with
    // that line's measured width.
    label->setWordWrap(false);
    EXPECT_GE(label->sizeHint().width(), needed);
  }
}

TEST(ResultWindowTest, WithoutATitleTheWindowKeepsItsOwn) {
  auto a = QXWebAnalyser::Create();
  ResultWindow w;
  w.SetAnalyzer(a);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Results"));
}

TEST(BlockingMessageSinkTest, TheBoxShowsItsTextAsGiven) {
  const QString text = QStringLiteral("Sorry, Plovar failed to open the logfile named <b>x</b>.log");
  QString shown;
  Qt::TextFormat format = Qt::AutoText;
  QTimer::singleShot(0, [&] {
    if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
      shown = box->text();
      format = box->textFormat();
      box->accept();
    }
  });
  BlockingMessageSink::ShowModalBox(text);
  EXPECT_EQ(shown, text);
  // Plain text format keeps the "<b>x</b>" in the message from being drawn as bold.
  EXPECT_EQ(format, Qt::PlainText);
}
