/*
 * Routes exceptions thrown during event delivery to the installed handler; with none set, the
 * exception is rethrown unchanged.
 */
#include "platform/PlovarApplication.h"

PlovarApplication::PlovarApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool PlovarApplication::notify(QObject *receiver, QEvent *event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    if (!myHandler)
      throw;
    myHandler(std::current_exception());
    // The event counts as handled once the handler has run.
    return true;
  }
}
