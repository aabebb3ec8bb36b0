#pragma once

#include "app/QXPreferences.h"
#include "app/shared/QXAppServices.h"
#include "app/shared/QXValue.h"

#include <QObject>
#include <QPixmap>
#include <QStringList>

#include <exception>
#include <memory>

class QXLogger;
class QWidget;

/// The application object: start-up, the application-wide state (preferences, logo, message
/// log, page-setup string), the application-level menu commands and the last-resort report of
/// unhandled exceptions. One exists while the program runs, beside the QApplication it needs.
class App : public QObject, public QXAppServices {
  Q_OBJECT
public:
  /// Declares the document types, builds the menu bar and binds the application's commands.
  /// A QApplication must exist.
  App();
  ~App() override;

  /// The application object; null when none exists.
  static App *Instance();

  /// The rest of start-up: the Open event, the first untitled project window, then each
  /// document as the Open Document event.
  void Start(const QStringList &documents = {});
  /// The documents named on a command line (the program's own arguments, Qt's removed).
  static QStringList DocumentsFromArguments(const QStringList &arguments);

  // Events.
  void Event_Open();
  void Event_OpenDocument(const QXFileRefRef &file);
  void Event_EnableMenuItems();
  /// The last-resort report: message box, the bug-report form filled in and shown modally,
  /// then quit with exit code -1. A null `failure` stands for a failure without an object.
  /// Always true.
  bool Event_UnhandledException(std::exception_ptr failure);

  // Operations.
  QXPreferences *GetPreferences() override;
  QXPreferenceStore *GetGlobalPreferences() override;
  void InitApp();
  QString GetPrinterSetupString() override;
  void SetPrinterSetupString(const QString &setup) override;
  QString GetAppName() const override;
  /// The short code of the failure's kind ("NOE", ..., "GE" for any other kind).
  static QString DescribeException(std::exception_ptr failure);
  QString GetAppVersion() const override;
  QString GetServerURL() const override;
  const QPixmap *GetAppLogo() const override;
  const QPixmap *GetHelpPicture() const override;
  /// The short version up to its first blank, without the blank; all of it without a blank.
  static QString VersionUpToBlank(const QString &shortVersion);

  /// Asks every window to close and ends the event loop with `code`. A window that refuses
  /// cancels the quit, unless `code` is not 0.
  void Quit(int code);

  // Menu handlers, bound to the item of the same name (index: the chosen entry's index).
  void AppleAboutPlovarMac(int);
  void FileNewProject(int);
  void kolvaneKeepmeinformed(int);
  void FilePrinterSetup(int);
  void FilePrefences(int);
  void HelpOtherApps(int);
  void FileLogfile(int);
  void AppleUpdateCheck(int);
  void HelpAsistant(int);
  void HelpSendFeedback(int);
  void HelpQuickTip(int);
  void OpenRecentSampleEntry(int index);
  void FileOpen(int);
  void InstructionalMoviesRunningasimpleReport(int);
  void OtherSolutionsWexmark(int);
  void OtherSolutionsJorvel(int);
  void ProductPageWexmark(int);
  void ProductPageJorvel(int);
  void ProductPageGeoLocator(int);
  void FileQuit(int);

  // Windows of this subsystem that the menu handlers show.
  void ShowAboutWindow();
  void ShowPreferencesWindow();
  void ShowLogWindow();

  std::unique_ptr<QXPreferences> myPreferences;
  QPixmap myAppLogo;
  QXFileRefRef myCurrentOpenFI;
  QString myPrinterSettings;
  std::unique_ptr<QXLogger> theLogger;

signals:
  /// Emitted by Quit once the windows have closed, just before the event loop ends.
  void quitRequested(int code);

private:
  void AddMenuHandlers();
  void OpenWebPage(const QString &path);
  bool myHandlingException = false;
};
