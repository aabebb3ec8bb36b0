#include "tests/support/LoopbackHttpServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <QPointer>

#include <memory>

LoopbackHttpServer::LoopbackHttpServer(QObject *parent) : QObject(parent), myServer(new QTcpServer(this)) {
  if (!myServer->listen(QHostAddress::LocalHost, 0))
    qFatal("LoopbackHttpServer: cannot listen on 127.0.0.1");
  connect(myServer, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket *socket = myServer->nextPendingConnection()) {
      socket->setParent(this);
      connect(socket, &QTcpSocket::readyRead, this, [this, socket] { ReadFrom(socket); });
      connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
}

LoopbackHttpServer::~LoopbackHttpServer() = default;

QString LoopbackHttpServer::baseUrl() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(myServer->serverPort());
}

LoopbackHttpServer::Reply LoopbackHttpServer::respond(int status, const QByteArray &body,
                                                      const QByteArray &contentType) {
  Reply reply;
  reply.status = status;
  reply.body = body;
  reply.contentType = contentType;
  return reply;
}

LoopbackHttpServer::Reply LoopbackHttpServer::misbehave(Reply::Mode mode, const QByteArray &body) {
  Reply reply = respond(200, body);
  reply.mode = mode;
  return reply;
}

void LoopbackHttpServer::ReadFrom(QTcpSocket *socket) {
  if (socket->property("answered").toBool()) {
    socket->readAll();
    return;
  }
  QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
  socket->setProperty("buffer", buffer);
  const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
  if (headEnd < 0)
    return;
  Request request;
  const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
  const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
  request.method = first.value(0);
  request.path = first.value(1);
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const qsizetype colon = lines[i].indexOf(':');
    if (colon > 0)
      request.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
  }
  const qsizetype length = request.headers.value("content-length", "0").toLongLong();
  if (buffer.size() - (headEnd + 4) < length)
    return; // the body is still coming
  request.body = buffer.mid(headEnd + 4, length);
  socket->setProperty("answered", true);
  myRequests.append(request);
  Answer(socket, request);
  emit requestReceived();
}

void LoopbackHttpServer::Answer(QTcpSocket *socket, const Request &request) {
  const auto found = myReplies.constFind(request.path);
  const Reply reply = found != myReplies.cend() ? *found : respond(404, "<html>Not Found</html>", "text/html");
  auto head = [&](qsizetype length) {
    return "HTTP/1.0 " + QByteArray::number(reply.status) + " Canned\r\nContent-Type: " + reply.contentType +
           "\r\nContent-Length: " + QByteArray::number(length) + "\r\nConnection: close\r\n\r\n";
  };
  switch (reply.mode) {
  case Reply::Mode::Respond:
    socket->write(head(reply.body.size()) + reply.body);
    socket->disconnectFromHost();
    return;
  case Reply::Mode::CloseEarly:
    socket->write(head(reply.body.size() + 1000) + reply.body);
    socket->disconnectFromHost();
    return;
  case Reply::Mode::CloseAtOnce:
    socket->abort();
    socket->deleteLater();
    return;
  case Reply::Mode::Silent:
    return;
  case Reply::Mode::Trickle: {
    socket->write(head(reply.body.size()));
    auto *timer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body = reply.body] {
      if (*sent == body.size()) {
        timer->stop();
        socket->disconnectFromHost();
        return;
      }
      socket->write(body.mid((*sent)++, 1));
    });
    timer->start(100);
    return;
  }
  case Reply::Mode::Stream:
  case Reply::Mode::Drip:
  case Reply::Mode::DripHead:
    SendEndless(socket, reply.mode);
    return;
  }
}

void LoopbackHttpServer::SendEndless(QTcpSocket *socket, Reply::Mode mode) {
  ++myOpenEndless;
  QPointer<QTcpSocket> guarded(socket);
  auto ended = std::make_shared<bool>(false);
  // Ends the reply once: gracefully when it reached its bound, at once when the client went.
  auto end = [this, guarded, ended](bool graceful) {
    if (*ended)
      return;
    *ended = true;
    --myOpenEndless;
    if (!guarded)
      return;
    guarded->disconnect(this);
    qDeleteAll(guarded->findChildren<QTimer *>());
    if (graceful)
      guarded->disconnectFromHost();
    else
      guarded->abort();
  };
  connect(socket, &QTcpSocket::disconnected, this, [end] { end(false); });
  connect(socket, &QTcpSocket::errorOccurred, this, [end] { end(false); });
  QTimer::singleShot(kEndlessMs, socket, [end] { end(true); });

  // No length: the body ends when the connection does.
  const QByteArray status = "HTTP/1.0 200 Canned\r\n";
  const QByteArray head = status + "Content-Type: text/plain\r\nConnection: close\r\n\r\n";
  if (mode == Reply::Mode::Stream) {
    socket->write(head);
    auto queued = std::make_shared<qint64>(0);
    auto pump = [socket, queued, end] {
      static const QByteArray chunk(64 * 1024, 'x');
      while (socket->bytesToWrite() < 4 * chunk.size() && *queued < kEndlessBytes) {
        socket->write(chunk);
        *queued += chunk.size();
      }
      if (*queued >= kEndlessBytes && socket->bytesToWrite() == 0)
        end(true);
    };
    connect(socket, &QTcpSocket::bytesWritten, this, [this, pump](qint64 written) {
      myEndlessBytes += written;
      pump();
    });
    pump();
    return;
  }
  socket->write(mode == Reply::Mode::Drip ? head : status + "X-Padding: ");
  auto *timer = new QTimer(socket);
  connect(timer, &QTimer::timeout, socket, [this, socket] {
    socket->write("x");
    ++myEndlessBytes;
  });
  timer->start(100);
}
