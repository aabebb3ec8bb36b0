/*
 * Builds the Qt application, names it, sends exceptions that escape the event loop to App's
 * report, then starts App on the documents named in the arguments and runs the loop.
 */
#include "app/App.h"
#include "platform/PlovarApplication.h"

#include <exception>

int main(int argc, char **argv) {
  PlovarApplication application(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("PlovarMac"));
  QCoreApplication::setOrganizationDomain(QStringLiteral("plovarmac.org"));

  App app;
  application.setUnhandledExceptionHandler(
      [&app](std::exception_ptr failure) { (void)app.Event_UnhandledException(failure); });
  try {
    app.Start(App::DocumentsFromArguments(QCoreApplication::arguments()));
  } catch (...) {
    (void)app.Event_UnhandledException(std::current_exception());
    // A failure during start-up is reported, then ends the process with -1 without entering the
    // event loop.
    return -1;
  }
  return application.exec();
}
