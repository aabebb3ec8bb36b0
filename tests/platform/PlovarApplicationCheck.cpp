// An exception thrown by an event handler is caught by the application object and handed to
// its handler; the event loop goes on and can end with the handler's exit code.
#include "platform/PlovarApplication.h"

#include <QTimer>

#include <cstdio>
#include <stdexcept>

namespace {

class Thrower : public QObject {
public:
  bool event(QEvent *e) override {
    if (e->type() == QEvent::User)
      throw std::runtime_error("from an event handler");
    return QObject::event(e);
  }
};

} // namespace

int main(int argc, char **argv) {
  PlovarApplication app(argc, argv);
  QString caught;
  app.setUnhandledExceptionHandler([&caught](std::exception_ptr failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception &e) {
      caught = QString::fromUtf8(e.what());
    }
    QCoreApplication::exit(7);
  });
  Thrower thrower;
  QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
  QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });
  const int rc = app.exec();
  if (rc != 7 || caught != QLatin1String("from an event handler")) {
    std::fprintf(stderr, "exit code %d, caught '%s'\n", rc, caught.toUtf8().constData());
    return 1;
  }
  return 0;
}
