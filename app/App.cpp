/*
 * Owns the application-wide state and start-up, binds the application's menu commands to member
 * handlers, and reports unhandled failures as a last resort. The constructor builds the menu bar,
 * sets theApp and installs the App as the services object. AddMenuHandlers then binds each
 * kHandlers name in the shared CommandRegistry, with StandardEdit as the fallback for editing
 * commands. The destructor clears those bindings before it tears down the bar. Start runs
 * Event_Open, which creates the logger and calls InitApp to load the logo, preferences and
 * globals, then creates the first project window and opens each document it was given.
 */
#include "app/App.h"

#include "app/AboutWindow.h"
#include "app/AppResources.h"
#include "app/MenuBar1.h"
#include "app/PlovarPrefsWindow.h"
#include "app/QXAppPreferences.h"
#include "app/QXGlobals.h"
#include "app/QXLogWindow.h"
#include "app/TraceWindow.h"
#include "app/shared/FileTypes.h"
#include "app/shared/QXException.h"
#include "app/shared/QXFileRef.h"
#include "app/shared/QXLineFieldBound.h"
#include "app/shared/QXLogger.h"
#include "app/shared/QXMessageBox.h"
#include "app/shared/QXToolsWindows.h"
#include "platform/AppVersion.h"
#include "platform/CommandRegistry.h"
#include "platform/PageSetupString.h"
#include "platform/UrlOpener.h"
#include "project/wProjectWindow.h"
#include "services/AssistWindow.h"
#include "services/CheckVersionWindow.h"
#include "services/KeepMeInformedWindow.h"
#include "services/QuickTipWindow.h"
#include "services/SendBugReport.h"
#include "services/SendFeedback.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTextEdit>
#include <QUrl>

#include <new>
#include <regex>
#include <stdexcept>
#include <typeinfo>
#include <variant>

namespace {

// Set in the constructor and cleared in the destructor, so Instance returns null before and after
// the App's lifetime.
App *theApp = nullptr;

// Used by GetServerURL when the PLOVARMAC_SERVER_URL environment variable is empty or unset.
const QString kDefaultServerURL = QStringLiteral("https://www.kolvane.com");
const QString kReferralTag = QStringLiteral("plovarmac");

/// The application's menu handlers by item name.
struct HandlerRow {
  const char *name;
  void (App::*handler)(int index);
};

// AddMenuHandlers binds every row under its name; a handler is reached from a menu only when the
// name equals the object name that MenuBar1 gives one of its actions.
const HandlerRow kHandlers[] = {
    {"AppleAboutPlovarMac", &App::AppleAboutPlovarMac},
    {"FileNewProject", &App::FileNewProject},
    {"kolvaneKeepmeinformed", &App::kolvaneKeepmeinformed},
    {"FilePrinterSetup", &App::FilePrinterSetup},
    {"FilePrefences", &App::FilePrefences},
    {"HelpOtherApps", &App::HelpOtherApps},
    {"FileLogfile", &App::FileLogfile},
    {"AppleUpdateCheck", &App::AppleUpdateCheck},
    {"HelpAsistant", &App::HelpAsistant},
    {"HelpSendFeedback", &App::HelpSendFeedback},
    {"HelpQuickTip", &App::HelpQuickTip},
    {"OpenRecentSampleEntry", &App::OpenRecentSampleEntry},
    {"FileOpen", &App::FileOpen},
    {"InstructionalMoviesRunningasimpleReport", &App::InstructionalMoviesRunningasimpleReport},
    // Product pages: no menu bar carries these names.
    {"ProductPageWexmark", &App::ProductPageWexmark},
    {"ProductPageJorvel", &App::ProductPageJorvel},
    {"ProductPageGeoLocator", &App::ProductPageGeoLocator},
    {"OtherSolutionsWexmark", &App::OtherSolutionsWexmark},
    {"OtherSolutionsJorvel", &App::OtherSolutionsJorvel},
    // The platform's quit: every window is asked to close.
    {"FileQuit", &App::FileQuit},
};

/// The standard editing commands act on the focused text field when no handler answers them.
/// A read-only field only copies; "Clear" removes the selection and nothing else.
bool StandardEdit(const QString &name) {
  // Only the focused widget is considered. With no focus, or with a widget that is not one of the
  // three text types, the function returns false and the command stays unanswered.
  QWidget *focus = QApplication::focusWidget();
  if (auto *line = qobject_cast<QLineEdit *>(focus)) {
    const bool editable = !line->isReadOnly();
    if (name == QLatin1String("EditUndo")) {
      if (editable)
        line->undo();
    } else if (name == QLatin1String("EditCut")) {
      // On a read-only field, cut falls back to copy, so the selection still reaches the
      // clipboard.
      editable ? line->cut() : line->copy();
    } else if (name == QLatin1String("EditCopy")) {
      line->copy();
    } else if (name == QLatin1String("EditPaste")) {
      QXLineFieldBound::Paste(line);
    } else if (name == QLatin1String("EditClear")) {
      // Clear acts only when there is a selection, because QLineEdit::del with no selection would
      // delete the character after the cursor.
      if (editable && line->hasSelectedText())
        line->del();
    } else {
      return false;
    }
    return true;
  }
  // A generic lambda shared by QTextEdit and QPlainTextEdit, which offer the same calls. Unlike
  // the line-edit branch, paste here is refused on a read-only widget.
  auto edit = [&](auto *text) {
    const bool editable = !text->isReadOnly();
    if (name == QLatin1String("EditUndo")) {
      if (editable)
        text->undo();
    } else if (name == QLatin1String("EditCut")) {
      editable ? text->cut() : text->copy();
    } else if (name == QLatin1String("EditCopy")) {
      text->copy();
    } else if (name == QLatin1String("EditPaste")) {
      if (editable)
        text->paste();
    } else if (name == QLatin1String("EditClear")) {
      if (editable)
        text->textCursor().removeSelectedText();
    } else {
      return false;
    }
    return true;
  };
  if (auto *text = qobject_cast<QTextEdit *>(focus))
    return edit(text);
  if (auto *plain = qobject_cast<QPlainTextEdit *>(focus))
    return edit(plain);
  return false;
}

/// Shows a window and brings it to the front; a window already open only comes forward.
void ShowWindow(QWidget *window) {
  // show alone would leave an already open window behind the others; raise and activateWindow
  // bring it forward and give it focus.
  window->show();
  window->raise();
  window->activateWindow();
}

} // namespace

App::App() {
  // Checked only in debug builds; a second App would silently overwrite theApp.
  Q_ASSERT_X(!theApp, "App", "exactly one application object");
  FileTypes::Declare();
  MenuBar1::Instance();
  theApp = this;
  // theApp is set before Install, so code reached through the services already finds Instance
  // non-null.
  QXAppServices::Install(this);
  AddMenuHandlers();
  TraceWindow::InstallProblemReportHandler();
}

App::~App() {
  QXTools::FlushWindowGeometry();
  // Clearing the registry drops the lambdas that capture this before the App is gone, and it
  // happens before the menu bar is destroyed.
  CommandRegistry::instance().clear();
  MenuBar1::Destroy();
  QXAppServices::Install(nullptr);
  QXGlobals::thePreferences.reset();
  theApp = nullptr;
}

App *App::Instance() {
  return theApp;
}

void App::AddMenuHandlers() {
  CommandRegistry &registry = CommandRegistry::instance();
  for (const HandlerRow &row : kHandlers)
    registry.bindApplication(QString::fromLatin1(row.name), [this, h = row.handler](int index) { (this->*h)(index); });
  registry.setApplicationEnabler([this] { Event_EnableMenuItems(); });
  // Any command that no bound handler answers is offered to StandardEdit, whose boolean reports
  // whether it acted.
  registry.setFallback([](const QString &name, QWidget *) { return StandardEdit(name); });
}

void App::Start(const QStringList &documents) {
  // Event_Open runs first so that the logger, logo and preferences exist before any project window
  // is created.
  Event_Open();
  wProjectWindow::Instance(); // the first, untitled project
  for (const QString &path : documents)
    Event_OpenDocument(QXFileRef::Create(path));
}

QStringList App::DocumentsFromArguments(const QStringList &arguments) {
  QStringList documents;
  bool options = true;
  // Starts at 1 to skip the program name. Example: prog -v -- -a.log b.log skips -v as an option,
  // stops treating dashes as options after --, and then keeps -a.log and b.log as absolute paths,
  // but only if each names an existing file. Other names are dropped without notice.
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString &arg = arguments.at(i);
    if (options && arg == QLatin1String("--")) {
      options = false;
      continue;
    }
    if (options && arg.startsWith(QLatin1Char('-')))
      continue;
    const QFileInfo info(arg);
    if (info.isFile())
      documents << info.absoluteFilePath();
  }
  return documents;
}

void App::Event_Open() {
  // Each run of Event_Open replaces any earlier logger.
  theLogger = std::make_unique<QXLogger>();
  InitApp();
  if (myPreferences && myPreferences->HasProperty(QStringLiteral("MT_LastFileName"))) {
    const QString path = myPreferences->GetProperty(QStringLiteral("MT_LastFileName")).ToText();
    // The stored path is used only if it is non-empty, absolute, free of NUL characters and still
    // names an existing file; otherwise myCurrentOpenFI keeps its previous value.
    if (!path.isEmpty() && QDir::isAbsolutePath(path) && !path.contains(QChar(0))) {
      auto file = QXFileRef::Create(path);
      if (file->Exists())
        myCurrentOpenFI = file;
    }
  }
}

void App::InitApp() {
  // The masked logo is preferred; a null result falls back to the plain logo with white as its
  // transparent colour.
  myAppLogo = AppResources::MaskedLogo();
  if (myAppLogo.isNull())
    myAppLogo = AppResources::logo();
  myPreferences = std::make_unique<QXPreferences>();
  if (!myPreferences)
    TraceWindow::Instance()->ShowError(QStringLiteral("Failed to init the system (PR)"));
  QXGlobals::Init();
}

void App::Event_OpenDocument(const QXFileRefRef &file) {
  // Each document gets a new project window of its own.
  auto *window = new wProjectWindow();
  window->DoFileOpen(file);
}

void App::Event_EnableMenuItems() {
  // FileSave and FileFTPAccess are the two catalogue rows with autoEnable false; this enabler
  // switches on only the FTP item and leaves FileSave alone.
  if (QAction *ftp = CommandRegistry::instance().action(QStringLiteral("FileFTPAccess")))
    ftp->setEnabled(true);
}

QString App::DescribeException(std::exception_ptr failure) {
  // A null pointer carries no kind, so it reports GE. Otherwise the first matching catch clause
  // wins, and the application's exception types share codes with their standard counterparts. For
  // example, std::out_of_range gives OOBE, std::bad_variant_access gives TME, and any unlisted
  // type gives GE.
  if (!failure)
    return QStringLiteral("GE");
  try {
    std::rethrow_exception(failure);
  } catch (const NilObjectException &) {
    return QStringLiteral("NOE");
  } catch (const IllegalCastException &) {
    return QStringLiteral("ICE");
  } catch (const std::bad_cast &) {
    return QStringLiteral("ICE");
  } catch (const KeyNotFoundException &) {
    return QStringLiteral("KNFE");
  } catch (const OutOfMemoryException &) {
    return QStringLiteral("OOME");
  } catch (const std::bad_alloc &) {
    return QStringLiteral("OOME");
  } catch (const OutOfBoundsException &) {
    return QStringLiteral("OOBE");
  } catch (const std::out_of_range &) {
    return QStringLiteral("OOBE");
  } catch (const RegExException &) {
    return QStringLiteral("REE");
  } catch (const std::regex_error &) {
    return QStringLiteral("REE");
  } catch (const ShellNotAvailableException &) {
    return QStringLiteral("SNAE");
  } catch (const StackOverflowException &) {
    return QStringLiteral("SOE");
  } catch (const TypeMismatchException &) {
    return QStringLiteral("TME");
  } catch (const std::bad_variant_access &) {
    return QStringLiteral("TME");
  } catch (const UnsupportedFormatException &) {
    return QStringLiteral("USFE");
  } catch (...) {
    return QStringLiteral("GE");
  }
}

bool App::Event_UnhandledException(std::exception_ptr failure) {
  // A failure raised while the report is up must not start a second report.
  if (myHandlingException)
    return true;
  myHandlingException = true;

  QXMessageBox::Request box;
  box.title = GetAppName();
  box.text = QStringLiteral("Due to a severe system error, the application needs to quit.") + QStringLiteral("\n\n") +
             QStringLiteral("Please send a bug report form.");
  box.objectName = QStringLiteral("UnhandledExceptionBox");
  box.icon = QXMessageBox::Request::Icon::Critical;
  (void)QXMessageBox::Show(box);

  // These defaults are what the form shows when failure is null.
  QString code = QStringLiteral("- no code - [-]");
  QString message = QStringLiteral("- no message - ");
  if (failure) {
    int32_t number = 0;
    QString text;
    // A QXException supplies both the number and the message. A standard exception supplies only
    // its what() text and leaves the number 0. Anything else leaves the text empty.
    try {
      std::rethrow_exception(failure);
    } catch (const QXException &e) {
      number = e.ErrorNumber();
      text = e.Message();
    } catch (const std::exception &e) {
      text = QString::fromUtf8(e.what());
    } catch (...) {
    }
    code = QString::number(number);
    // Example: a std::runtime_error with the text boom gives the code 0 and the message
    // 'boom'[GE].
    message =
        QLatin1Char('\'') + text + QLatin1Char('\'') + QLatin1Char('[') + DescribeException(failure) + QLatin1Char(']');
  }
  SendBugReport *form = SendBugReport::Instance();
  form->hide();
  form->Field(QStringLiteral("ErrorCode"))->setText(code);
  form->Field(QStringLiteral("ErrorMessage"))->setText(message);
  form->ShowModal();

  // A nonzero code skips the refusal check in Quit, so the program ends even if a window stays
  // open. The flag is reset only after Quit returns.
  Quit(-1);
  myHandlingException = false;
  return true;
}

QXPreferences *App::GetPreferences() {
  return myPreferences.get();
}

QXPreferenceStore *App::GetGlobalPreferences() {
  return QXGlobals::thePreferences.get();
}

QString App::GetPrinterSetupString() {
  // A stored preference always overrides the cached string; without one, the last value set during
  // this run is returned.
  if (myPreferences && myPreferences->HasProperty(QStringLiteral("printerSetupString")))
    myPrinterSettings = myPreferences->GetProperty(QStringLiteral("printerSetupString")).ToText();
  return myPrinterSettings;
}

void App::SetPrinterSetupString(const QString &setup) {
  myPrinterSettings = setup;
  // The cached copy is updated even for an empty string, but only a non-empty string is written to
  // the preferences.
  if (myPreferences && !setup.isEmpty())
    myPreferences->SetProperty(QStringLiteral("printerSetupString"), setup);
}

QString App::GetAppName() const {
  return QStringLiteral("PlovarMac");
}

QString App::VersionUpToBlank(const QString &shortVersion) {
  // Example: 2.1 beta 3 gives 2.1.
  const qsizetype blank = shortVersion.indexOf(QLatin1Char(' '));
  return blank < 0 ? shortVersion : shortVersion.left(blank);
}

QString App::GetAppVersion() const {
  return VersionUpToBlank(AppVersion::shortVersion());
}

QString App::GetServerURL() const {
  QString url = qEnvironmentVariable("PLOVARMAC_SERVER_URL");
  if (url.isEmpty())
    url = kDefaultServerURL;
  // Every trailing slash is removed, so a path starting with a slash, as OpenWebPage's callers
  // pass, joins with exactly one.
  while (url.endsWith(QLatin1Char('/')))
    url.chop(1);
  return url;
}

const QPixmap *App::GetAppLogo() const {
  // Returns null rather than a pointer to an empty pixmap, so callers can test for a missing logo.
  return myAppLogo.isNull() ? nullptr : &myAppLogo;
}

const QPixmap *App::GetHelpPicture() const {
  return &AppResources::help();
}

void App::Quit(int code) {
  QXTools::FlushWindowGeometry();
  // Each window is asked to close; one that ignores the close event stays visible for the check
  // below.
  QApplication::closeAllWindows();
  // A window that refused to close cancels a normal quit; a fatal one ends regardless.
  if (code == 0)
    for (QWidget *w : QApplication::topLevelWidgets())
      if ((w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip) ||
          w->property("refusesQuit").toBool()) // a run's progress window, also while hidden
        return;
  // Emitted before exit is requested, while the event loop is still running.
  emit quitRequested(code);
  QCoreApplication::exit(code);
}

void App::OpenWebPage(const QString &path) {
  // path is appended as given; every handler passes one starting with a slash.
  UrlOpener::open(QUrl(GetServerURL() + path));
}

// Menu handlers.

void App::AppleAboutPlovarMac(int) {
  ShowAboutWindow();
}

void App::FileNewProject(int) {
  (new wProjectWindow())->Show();
}

void App::kolvaneKeepmeinformed(int) {
  ShowWindow(KeepMeInformedWindow::Instance());
}

void App::FilePrinterSetup(int) {
  // An empty stored string, or one that toLayout cannot parse, leaves the printer's default layout
  // in the dialog.
  QPrinter printer;
  const QString setup = GetPrinterSetupString();
  if (!setup.isEmpty())
    if (const auto layout = PageSetupString::toLayout(setup))
      printer.setPageLayout(*layout);
  QPageSetupDialog dialog(&printer, CommandRegistry::frontWindow());
  dialog.setObjectName(QStringLiteral("PageSetupDialog"));
  // Only an accepted dialog is saved; cancelling keeps the previous setup string.
  if (dialog.exec() == QDialog::Accepted)
    SetPrinterSetupString(PageSetupString::fromLayout(printer.pageLayout()));
}

void App::FilePrefences(int) {
  ShowPreferencesWindow();
}

void App::HelpOtherApps(int) {
  OpenWebPage(QStringLiteral("/"));
}

void App::FileLogfile(int) {
  ShowLogWindow();
}

void App::AppleUpdateCheck(int) {
  ShowWindow(CheckVersionWindow::Instance());
}

void App::HelpAsistant(int) {
  ShowWindow(AssistWindow::Instance());
}

void App::HelpSendFeedback(int) {
  ShowWindow(SendFeedback::Instance());
}

void App::HelpQuickTip(int) {
  ShowWindow(QuickTipWindow::Instance());
}

void App::OpenRecentSampleEntry(int index) {
  QAction *entry = CommandRegistry::instance().action(QStringLiteral("OpenRecentSampleEntry"));
  // The catalogue gives OpenRecentSampleEntry item index 0. A call with any other index, or when
  // no such action exists, does nothing.
  if (!entry || CommandRegistry::itemIndex(entry) != index)
    return;
  // The file path is read from the action's data.
  const QString path = entry->data().toString();
  if (path.isEmpty())
    return; // an entry without a tag
  auto *window = new wProjectWindow();
  // The window is shown before the file opens, unlike in Event_OpenDocument.
  window->Show();
  window->DoFileOpen(QXFileRef::Create(path));
}

void App::FileOpen(int) {
  // The result of the argument-less DoFileOpen call is discarded.
  auto *window = new wProjectWindow();
  (void)window->DoFileOpen();
}

void App::InstructionalMoviesRunningasimpleReport(int) {
  OpenWebPage(QStringLiteral("/Plovar-1.mov"));
}

void App::OtherSolutionsWexmark(int) {
  OpenWebPage(QStringLiteral("/wexmark/"));
}

void App::OtherSolutionsJorvel(int) {
  OpenWebPage(QStringLiteral("/jorvel/"));
}

void App::ProductPageWexmark(int) {
  // The product pages add the kReferralTag query; the Other Solutions pages for the same paths do
  // not.
  OpenWebPage(QStringLiteral("/wexmark/?from=") + kReferralTag);
}

void App::ProductPageJorvel(int) {
  OpenWebPage(QStringLiteral("/jorvel/?from=") + kReferralTag);
}

void App::ProductPageGeoLocator(int) {
  OpenWebPage(QStringLiteral("/geolocator/?from=") + kReferralTag);
}

void App::FileQuit(int) {
  // A normal quit: any window that stays open, or one marked refusesQuit, cancels it.
  Quit(0);
}

void App::ShowAboutWindow() {
  ShowWindow(AboutWindow::Instance());
}

void App::ShowPreferencesWindow() {
  ShowWindow(PlovarPrefsWindow::Instance());
}

void App::ShowLogWindow() {
  ShowWindow(QXLogWindow::Instance());
}
