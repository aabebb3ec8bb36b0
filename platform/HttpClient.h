#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QTimer;

/// One HTTP reply as it arrived: the status code, the headers and the whole body.
struct HttpReply {
  QUrl url;
  int status = 0;
  QList<QPair<QByteArray, QByteArray>> headers;
  QByteArray body;
};
Q_DECLARE_METATYPE(HttpReply)

/// An asynchronous HTTP client for one request at a time: a GET or a form POST whose outcome
/// arrives as `replied` (any HTTP status, the body complete) or `failed` (a socket error code).
/// Nothing blocks and no event loop is nested; the owner's handlers run from the event loop.
/// Every request is bounded: its body by a size cap, its time by an idle time-out and by an
/// overall deadline that no amount of progress extends.
class HttpClient : public QObject {
  Q_OBJECT
public:
  /// Socket error codes of `failed`.
  enum ErrorCode : int {
    kTimedOut = -1,          ///< nothing arrived for the idle time-out, or the deadline passed
    kOtherError = 100,       ///< any failure without a code of its own
    kConnectionClosed = 102, ///< the other side refused or closed before the reply was complete
    kHostNotFound = 103,     ///< the server's name was not resolved
    kOutOfMemory = 108,
    kReplyTooLarge = 110, ///< the body grew beyond the size cap
  };

  explicit HttpClient(QObject *parent = nullptr);
  ~HttpClient() override;

  /// Milliseconds without any progress (connection, bytes sent or received) after which a
  /// request fails with kTimedOut; 0 waits for ever. Each progress restarts the count.
  void setIdleTimeout(int milliseconds) { myIdleTimeoutMs = milliseconds; }
  int idleTimeout() const { return myIdleTimeoutMs; }
  /// Milliseconds from the start of a request after which it fails with kTimedOut, however
  /// much progress it makes; 0 waits for ever.
  void setDeadline(int milliseconds) { myDeadlineMs = milliseconds; }
  /// The largest body accepted, in bytes; a longer one fails with kReplyTooLarge.
  void setMaxReplySize(qint64 bytes) { myMaxReplySize = bytes; }
  /// When set, a request ends as `replied` as soon as its status and headers are in, with an
  /// empty body: the body is never read.
  void setStatusOnly(bool statusOnly) { myStatusOnly = statusOnly; }

  static constexpr int kDefaultDeadlineMs = 60000;
  static constexpr qint64 kDefaultMaxReplySize = 1024 * 1024;

  /// Starts a GET of `url`. A request still running is dropped without a signal.
  void get(const QUrl &url);
  /// Starts a POST of `body` with the given content type.
  void post(const QUrl &url, const QByteArray &body, const QByteArray &contentType);
  /// Drops the running request, if any; no signal follows.
  void close();
  bool isBusy() const { return myReply != nullptr; }

  /// The socket error code for a failure reported by Qt's network layer.
  static int errorCodeFor(QNetworkReply::NetworkError error);

signals:
  void replied(const HttpReply &reply);
  void failed(int errorCode);

private:
  void Start(QNetworkReply *reply);
  void Progress();
  void ReadBody();
  void HeadersIn();
  void Finished();
  void Deliver(int status);
  void Fail(int code);

  QNetworkAccessManager *myManager;
  QPointer<QNetworkReply> myReply;
  QTimer *myIdleTimer;
  QTimer *myDeadlineTimer;
  int myIdleTimeoutMs = 0;
  int myDeadlineMs = kDefaultDeadlineMs;
  qint64 myMaxReplySize = kDefaultMaxReplySize;
  bool myStatusOnly = false;
  QByteArray myBody;
};
