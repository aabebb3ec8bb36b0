#include "platform/HttpClient.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTimer>

HttpClient::HttpClient(QObject *parent)
    : QObject(parent), myManager(new QNetworkAccessManager(this)), myIdleTimer(new QTimer(this)) {
  myIdleTimer->setSingleShot(true);
  connect(myIdleTimer, &QTimer::timeout, this, [this] { Fail(kTimedOut); });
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
  connect(reply, &QNetworkReply::readyRead, this, [this] {
    if (!myReply)
      return;
    myBody += myReply->readAll();
    if (myMaxReplySize > 0 && myBody.size() > myMaxReplySize) {
      Fail(kReplyTooLarge);
      return;
    }
    Progress();
  });
  connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
    if (!myReply)
      return;
    const qint64 announced = myReply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    if (myMaxReplySize > 0 && announced > myMaxReplySize) {
      Fail(kReplyTooLarge);
      return;
    }
    Progress();
  });
  connect(reply, &QNetworkReply::uploadProgress, this, [this] { Progress(); });
  connect(reply, &QNetworkReply::downloadProgress, this, [this] { Progress(); });
  connect(reply, &QNetworkReply::socketStartedConnecting, this, [this] { Progress(); });
  connect(reply, &QNetworkReply::requestSent, this, [this] { Progress(); });
  connect(reply, &QNetworkReply::finished, this, [this] { Finished(); });
  Progress();
}

void HttpClient::Progress() {
  if (myReply && myIdleTimeoutMs > 0)
    myIdleTimer->start(myIdleTimeoutMs);
}

void HttpClient::Finished() {
  if (!myReply)
    return;
  myBody += myReply->readAll();
  const QNetworkReply::NetworkError error = myReply->error();
  const QVariant status = myReply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  // Errors below 200 are failures of the connection (or the proxy): whatever arrived is not a
  // whole reply. From 200 on Qt names HTTP statuses, which are replies like any other.
  const bool connectionFailed = error != QNetworkReply::NoError && int(error) < 200;
  if (connectionFailed || !status.isValid()) {
    Fail(errorCodeFor(error));
    return;
  }
  if (myMaxReplySize > 0 && myBody.size() > myMaxReplySize) {
    Fail(kReplyTooLarge);
    return;
  }
  HttpReply reply;
  reply.url = myReply->url();
  reply.status = status.toInt();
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
