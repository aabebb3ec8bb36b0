#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUrl>

class QTcpServer;
class QTcpSocket;

/// A small HTTP server on 127.0.0.1 for tests: it records every request and answers each path
/// with a canned reply, or misbehaves on purpose (closes early, closes at once, stays silent,
/// sends without end). Endless replies stop by themselves after `kEndlessBytes` or
/// `kEndlessMs`, so a client that never lets go still ends.
class LoopbackHttpServer : public QObject {
  Q_OBJECT
public:
  struct Reply {
    enum class Mode {
      Respond,     ///< the status line, headers and the whole body, then close
      CloseEarly,  ///< headers announcing the body, part of it, then close
      CloseAtOnce, ///< close the connection as soon as the request is read
      Silent,      ///< read the request and never answer
      Trickle,     ///< the headers, then the body one byte every 100 ms
      Stream,      ///< headers without a length, then body bytes as fast as they are taken, without end
      Drip,        ///< headers without a length, then one body byte every 100 ms, without end
      DripHead,    ///< the status line, then header bytes one every 100 ms, without end
    };
    Mode mode = Mode::Respond;
    int status = 200;
    QByteArray contentType = "text/plain";
    QByteArray body;
  };

  struct Request {
    QByteArray method;
    QByteArray path;
    /// Header names in lower case.
    QMap<QByteArray, QByteArray> headers;
    QByteArray body;
  };

  explicit LoopbackHttpServer(QObject *parent = nullptr);
  ~LoopbackHttpServer() override;

  /// The base URL ("http://127.0.0.1:port"), without a trailing "/".
  QString baseUrl() const;
  QUrl url(const QString &path) const { return QUrl(baseUrl() + path); }

  /// The reply for requests of `path`; paths without one get a 404.
  void setReply(const QByteArray &path, const Reply &reply) { myReplies[path] = reply; }
  static Reply respond(int status, const QByteArray &body, const QByteArray &contentType = "text/plain");
  /// A reply of status 200 that misbehaves as `mode` says, with `body` as far as it gets.
  static Reply misbehave(Reply::Mode mode, const QByteArray &body = {});

  const QList<Request> &requests() const { return myRequests; }
  /// Bytes the endless replies handed to the network before their clients let go (or their end).
  qint64 endlessBytesSent() const { return myEndlessBytes; }
  /// True once every endless reply has ended (the client closed, or the bounds were reached).
  bool endlessRepliesEnded() const { return myOpenEndless == 0; }

  static constexpr qint64 kEndlessBytes = 256 * 1024 * 1024;
  static constexpr int kEndlessMs = 20000;

signals:
  void requestReceived();

private:
  void ReadFrom(QTcpSocket *socket);
  void Answer(QTcpSocket *socket, const Request &request);
  void SendEndless(QTcpSocket *socket, Reply::Mode mode);

  QTcpServer *myServer;
  QMap<QByteArray, Reply> myReplies;
  QList<Request> myRequests;
  qint64 myEndlessBytes = 0;
  int myOpenEndless = 0;
};
