#include "platform/HttpClient.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>

namespace {
// Qt's own buffer between the network and `readyRead` stays this small, whatever arrives.
constexpr qint64 kReadBufferSize = 64 * 1024;
} // namespace

HttpClient::HttpClient(QObject *parent)
    : QObject(parent), myManager(new QNetworkAccessManager(this)), myIdleTimer(new QTimer(this)),
      myDeadlineTimer(new QTimer(this)) {
  myIdleTimer->setSingleShot(true);
  connect(myIdleTimer, &QTimer::timeout, this, [this] { Fail(kTimedOut); });
  myDeadlineTimer->setSingleShot(true);
  connect(myDeadlineTimer, &QTimer::timeout, this, [this] { Fail(kTimedOut); });
}

HttpClient::~HttpClient() {
  close();
}

int HttpClient::errorCodeFor(QNetworkReply::NetworkError error) {
  switch (error) {
  case QNetworkReply::ConnectionRefusedError:
  case QNetworkReply::RemoteHostClosedError:
    return kConnectionClosed;
  case QNetworkReply::HostNotFoundError:
    return kHostNotFound;
  case QNetworkReply::TimeoutError:
    return kTimedOut;
  default:
    return kOtherError;
  }
}

void HttpClient::get(const QUrl &url) {
  QNetworkRequest request(url);
  Start(myManager->get(request));
}

void HttpClient::post(const QUrl &url, const QByteArray &body, const QByteArray &contentType) {
  QNetworkRequest request(url);
  request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
  // A redirected form would be sent again as a GET without its fields; the reply says where.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  Start(myManager->post(request, body));
}

void HttpClient::close() {
  myIdleTimer->stop();
  myDeadlineTimer->stop();
  myBody.clear();
  if (!myReply)
    return;
  QNetworkReply *reply = myReply;
  myReply = nullptr;
  reply->disconnect(this);
  reply->abort();
  reply->deleteLater();
}

void HttpClient::Start(QNetworkReply *reply) {
  close();
  myReply = reply;
  reply->setReadBufferSize(myStatusOnly ? 1 : std::min(kReadBufferSize, myMaxReplySize + 1));
  connect(reply, &QNetworkReply::readyRead, this, [this] {
    if (!myReply || myStatusOnly)
      return;
    ReadBody();
    if (myBody.size() > myMaxReplySize) {
      Fail(kReplyTooLarge);
      return;
    }
    Progress();
  });
  connect(reply, &QNetworkReply::metaDataChanged, this, &HttpClient::HeadersIn);
  connect(reply, &QNetworkReply::uploadProgress, this, [this] { Progress(); });
  connect(reply, &QNetworkReply::downloadProgress, this, [this] { Progress(); });
  connect(reply, &QNetworkReply::socketStartedConnecting, this, [this] { Progress(); });
  connect(reply, &QNetworkReply::requestSent, this, [this] { Progress(); });
  connect(reply, &QNetworkReply::finished, this, [this] { Finished(); });
  if (myDeadlineMs > 0)
    myDeadlineTimer->start(myDeadlineMs);
  Progress();
}

void HttpClient::Progress() {
  if (myReply && myIdleTimeoutMs > 0)
    myIdleTimer->start(myIdleTimeoutMs);
}

void HttpClient::ReadBody() {
  // One byte past the cap tells a body that is too large; nothing beyond it is taken.
  const qint64 room = myMaxReplySize + 1 - myBody.size();
  myBody += myReply->read(std::min(myReply->bytesAvailable(), room));
}

void HttpClient::HeadersIn() {
  if (!myReply)
    return;
  const QVariant status = myReply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (myStatusOnly && status.isValid()) {
    Deliver(status.toInt());
    return;
  }
  const qint64 announced = myReply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
  if (announced > myMaxReplySize) {
    Fail(kReplyTooLarge);
    return;
  }
  Progress();
}

void HttpClient::Finished() {
  if (!myReply)
    return;
  if (!myStatusOnly)
    ReadBody();
  const QNetworkReply::NetworkError error = myReply->error();
  const QVariant status = myReply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  // Errors below 200 are failures of the connection (or the proxy): whatever arrived is not a
  // whole reply. From 200 on Qt names HTTP statuses, which are replies like any other.
  const bool connectionFailed = error != QNetworkReply::NoError && int(error) < 200;
  if (connectionFailed || !status.isValid()) {
    Fail(errorCodeFor(error));
    return;
  }
  if (myBody.size() > myMaxReplySize) {
    Fail(kReplyTooLarge);
    return;
  }
  Deliver(status.toInt());
}

void HttpClient::Deliver(int status) {
  HttpReply reply;
  reply.url = myReply->url();
  reply.status = status;
  for (const QNetworkReply::RawHeaderPair &header : myReply->rawHeaderPairs())
    reply.headers.append({header.first, header.second});
  reply.body = std::move(myBody);
  close();
  emit replied(reply);
}

void HttpClient::Fail(int code) {
  close();
  emit failed(code);
}
