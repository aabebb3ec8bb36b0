#pragma once

#include <QApplication>

#include <exception>
#include <functional>

/// The process's QApplication. A C++ exception that escapes an event handler is caught here
/// and handed to the unhandled-exception handler instead of unwinding through Qt.
class PlovarApplication : public QApplication {
  Q_OBJECT
public:
  using ExceptionHandler = std::function<void(std::exception_ptr)>;

  PlovarApplication(int &argc, char **argv);

  void setUnhandledExceptionHandler(ExceptionHandler handler) { myHandler = std::move(handler); }
  bool notify(QObject *receiver, QEvent *event) override;

private:
  ExceptionHandler myHandler;
};
