// The application's commands open the About, preferences and message-log windows.
#include "app/AboutWindow.h"
#include "app/App.h"
#include "app/PlovarPrefsWindow.h"
#include "app/QXLogWindow.h"
#include "app/shared/QXLogger.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTreeWidget>

TEST(AppWindowCommands, HandlersShowTheSingleWindows) {
  // Set before App is constructed and cleared only after it is destroyed, so the App sees this
  // path for its whole lifetime.
  qputenv("PLOVARMAC_GROWLNOTIFY", QByteArray("/nonexistent/growlnotify"));
  {
    App app;
    app.Event_Open();

    app.AppleAboutPlovarMac(0);
    AboutWindow *about = AboutWindow::Existing();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    // A second call must bring the existing window forward instead of creating another.
    app.AppleAboutPlovarMac(0);
    EXPECT_EQ(AboutWindow::Existing(), about) << "the same window comes forward";

    app.FilePrefences(0);
    ASSERT_NE(PlovarPrefsWindow::Existing(), nullptr);
    EXPECT_TRUE(PlovarPrefsWindow::Existing()->isVisible());

    app.theLogger->AddEntry(QStringLiteral("test"), QStringLiteral("hello"));
    app.FileLogfile(0);
    QXLogWindow *log = QXLogWindow::Existing();
    ASSERT_NE(log, nullptr);
    // Exactly one row, matching the single entry added just before, so the log window lists the
    // logger's entries when it opens.
    EXPECT_EQ(log->findChild<QTreeWidget *>(QStringLiteral("ListBox1"))->topLevelItemCount(), 1);

    for (QWidget *w : {static_cast<QWidget *>(about), static_cast<QWidget *>(PlovarPrefsWindow::Existing()),
                       static_cast<QWidget *>(log)})
      w->close();
    // No event loop runs here, so posted DeferredDelete events are flushed by hand; the null
    // checks after the scope rely on this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  qunsetenv("PLOVARMAC_GROWLNOTIFY");
  EXPECT_EQ(AboutWindow::Existing(), nullptr);
  EXPECT_EQ(QXLogWindow::Existing(), nullptr);
}
