#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <exception>

/// A failure that no code is expected to handle: it ends in the application's
/// unhandled-exception report, which tells the kinds below apart by their class.
class QXException : public std::exception {
public:
  explicit QXException(QString message = QString(), int32_t errorNumber = 0)
      : myMessage(std::move(message)), myErrorNumber(errorNumber), myWhat(myMessage.toUtf8()) {}
  const QString &Message() const { return myMessage; }
  int32_t ErrorNumber() const { return myErrorNumber; }
  const char *what() const noexcept override { return myWhat.constData(); }

private:
  QString myMessage;
  int32_t myErrorNumber;
  QByteArray myWhat;
};

// The kinds of the report's table, one class each.
class NilObjectException : public QXException {
  using QXException::QXException;
};
class IllegalCastException : public QXException {
  using QXException::QXException;
};
class KeyNotFoundException : public QXException {
  using QXException::QXException;
};
class OutOfMemoryException : public QXException {
  using QXException::QXException;
};
class OutOfBoundsException : public QXException {
  using QXException::QXException;
};
class RegExException : public QXException {
  using QXException::QXException;
};
class ShellNotAvailableException : public QXException {
  using QXException::QXException;
};
class StackOverflowException : public QXException {
  using QXException::QXException;
};
class TypeMismatchException : public QXException {
  using QXException::QXException;
};
class UnsupportedFormatException : public QXException {
  using QXException::QXException;
};
