// Quitting while a run's progress window exists, shown or hidden by Cancel, is refused.
#include "app/App.h"

#include "engine/ProgressWindow.h"
#include "platform/CommandRegistry.h"
#include "platform/SysLog.h"
#include "project/wProjectWindow.h"
#include "tests/support/TopLevelWindows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>

TEST(QuitDuringRunTest, TheProgressWindowRefusesTheQuitUntilTheRunClosesIt) {
  // Log output goes to a sink that drops it; the inner block ends App and its windows before the
  // default sink comes back.
  SysLog::setSinkForTesting([](int, const QString &) {});
  {
    App app;
    QSignalSpy quit(&app, &App::quitRequested);
    auto *progress = new ProgressWindow;
    progress->Show();
    // Two passes, first with the window shown and then hidden, and the spy count must stay at zero
    // in both, so a hidden progress window still holds up the quit.
    for (bool hidden : {false, true}) {
      SCOPED_TRACE(hidden);
      if (hidden)
        progress->hide(); // as after Cancel
      app.Quit(0);
      EXPECT_EQ(quit.count(), 0);
    }
    // Only after Close does Quit emit quitRequested, exactly once.
    progress->Close();
    app.Quit(0);
    EXPECT_EQ(quit.count(), 1);
    delete progress;
    TopLevelWindows::DeleteAllOf<wProjectWindow>();
  }
  SysLog::setSinkForTesting({});
}
