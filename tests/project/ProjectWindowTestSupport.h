#pragma once

#include "app/shared/QXAppServices.h"
#include "app/shared/QXFileChooser.h"
#include "app/shared/QXMessageBox.h"
#include "engine/AnalysisRunner.h"
#include "engine/QXWebAnalyser.h"
#include "platform/CommandRegistry.h"
#include "project/ProjectListBox.h"
#include "project/wProjectWindow.h"
#include "tests/support/FakeAppServices.h"
#include "tests/support/FindControl.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/TempDir.h"
#include "tests/support/TopLevelWindows.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include <functional>

namespace projecttest {

/// One combined-log line: a hit on `day` ("12/May/2004").
inline QByteArray LogLine(const char *day, const char *url = "/a.html", const char *referrer = "-") {
  return QByteArray("10.0.0.1 - - [") + day + ":13:45:10 +0200] \"GET " + url + " HTTP/1.1\" 200 10 \"" + referrer +
         "\" \"A\"\n";
}

/// Answers every file dialog with the next prepared answer (empty: cancelled) and records what
/// was asked.
class FakeChooser : public QXFileChooser {
public:
  struct Call {
    QString kind, title, filter, folder, proposedName, suffix;
  };
  QString OpenFile(QWidget *, const QString &title, const QString &filter, const QString &folder) override {
    calls.push_back({QStringLiteral("open"), title, filter, folder, {}, {}});
    return next();
  }
  QStringList OpenFiles(QWidget *, const QString &title, const QString &filter, const QString &folder) override {
    calls.push_back({QStringLiteral("open"), title, filter, folder, {}, {}});
    const QString answer = next();
    return answer.isEmpty() ? QStringList() : QStringList(answer);
  }
  QString SaveFile(QWidget *, const QString &title, const QString &filter, const QString &proposedName,
                   const QString &suffix) override {
    calls.push_back({QStringLiteral("save"), title, filter, {}, proposedName, suffix});
    return next();
  }
  QString ChooseFolder(QWidget *, const QString &title, const QString &folder) override {
    calls.push_back({QStringLiteral("folder"), title, {}, folder, {}, {}});
    return next();
  }
  QStringList answers;
  std::vector<Call> calls;

private:
  QString next() { return answers.isEmpty() ? QString() : answers.takeFirst(); }
};

/// One project window per test with fake services, file dialogs and message boxes, and the
/// menu items the window binds, as the application's menu bar would hold them.
class ProjectWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    QXAppServices::Install(&services);
    QXFileChooser::Install(&chooser);
    QXMessageBox::SetHandler([this](const QXMessageBox::Request &request) {
      messages << request.text;
      return request.defaultButton;
    });
    for (const auto &[name, automatic] : {std::pair{"ProjectRunAnalysis", true}, std::pair{"ProjectNextTabPanel", true},
                                          std::pair{"ProjectPreviousTabPanel", true}, std::pair{"FileSave", false},
                                          std::pair{"FileSaveAs", true}, std::pair{"FileFTPAccess", false}}) {
      QAction *action = CommandRegistry::instance().action(QString::fromLatin1(name));
      if (!action) {
        action = new QAction(QString::fromLatin1(name), qApp);
        action->setObjectName(QString::fromLatin1(name));
        CommandRegistry::instance().addAction(action);
      }
      CommandRegistry::setAutoEnable(action, automatic);
    }
    window = new wProjectWindow();
  }
  void TearDown() override {
    TopLevelWindows::Delete([](QWidget *w) { return w->isWindow() && !qobject_cast<QMenu *>(w); });
    QXMessageBox::SetHandler({});
    QXFileChooser::Install(nullptr);
    QXAppServices::Install(nullptr);
  }

  template <typename T> T *Find(const char *name) const { return FindControl<T>(window, name); }
  QXWebAnalyser &Analyser() const { return *window->myAnalyser; }
  /// Runs a menu command on the window as the user would choose it; false when it is disabled.
  bool Command(const char *name) { return CommandRegistry::instance().trigger(QString::fromLatin1(name), window); }
  bool Enabled(const char *name) {
    CommandRegistry::instance().updateEnabling(window);
    return CommandRegistry::instance().action(QString::fromLatin1(name))->isEnabled();
  }
  /// Synchronises as a user's change of a setting does (which rebuilds every list), leaving the
  /// settings as they were.
  void Synchronise() {
    QCheckBox *box = Find<QCheckBox>("TimeReportCheckBox");
    box->toggle();
    box->toggle();
  }
  /// Presses Start in `w` and waits until its run has ended and the window is back; the run's
  /// hits.
  static double RunToEnd(wProjectWindow *w) {
    const auto before = w->myAnalyser->myAnalysisResult;
    w->findChild<QPushButton *>(QStringLiteral("RunAnalysisButton"))->click();
    EXPECT_TRUE(WaitUntil([&] {
      return w->myAnalyser->myAnalysisResult != before && !AnalysisRunner::IsRunning(w->myAnalyser.get()) &&
             w->isVisible();
    }));
    return w->myAnalyser->GetTotalHits();
  }
  /// The column texts of a list's rows.
  static QStringList Column(const ProjectListBox *list, int column) {
    QStringList texts;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
      texts << list->topLevelItem(row)->text(column);
    return texts;
  }

  FakeAppServices services;
  FakeChooser chooser;
  QStringList messages;
  QPointer<wProjectWindow> window;
};

} // namespace projecttest
