/*
 * Collects name/value pairs for a feedback form and posts them URL-encoded to the server's
 * /emu.php. It reports once through Done: true for an HTTP status from 200 to 299, false for any
 * other status or a client failure. Set keeps pairs in the order they were first set. The timeout
 * and deadline from the static setters are shared by every instance and read at each Post, so they
 * must be set before posting.
 */
#include "services/QXFormPost.h"

#include "app/shared/QXAppServices.h"
#include "platform/AppVersion.h"
#include "platform/HttpClient.h"

#include <QUrl>

namespace {

// Zero or less makes Post fall back to kTimeoutSeconds and kDeadlineSeconds.
int theTimeoutMs = 0;
int theDeadlineMs = 0;

// Example: "a b+c" becomes "a%20b%2Bc", then "a+b%2Bc".
QByteArray FormEncode(const QString &text) {
  // Unreserved characters stay; a blank becomes %20 first and then "+", so no "+" is ambiguous.
  return QUrl::toPercentEncoding(text).replace("%20", "+");
}

} // namespace

void QXFormPost::SetTimeoutMs(int milliseconds) {
  theTimeoutMs = milliseconds;
}

void QXFormPost::SetDeadlineMs(int milliseconds) {
  theDeadlineMs = milliseconds;
}

QXFormPost::QXFormPost(QObject *parent) : QObject(parent), myClient(new HttpClient(this)) {
  myClient->setStatusOnly(true);
  connect(myClient, &HttpClient::replied, this,
          [this](const HttpReply &reply) { emit Done(reply.status >= 200 && reply.status < 300); });
  connect(myClient, &HttpClient::failed, this, [this] { emit Done(false); });
}

QXFormPost::~QXFormPost() = default;

// A repeated name replaces the value in its first position; a new name goes at the end.
void QXFormPost::Set(const QString &name, const QString &value) {
  for (auto &field : myFields)
    if (field.first == name) {
      field.second = value;
      return;
    }
  myFields.append({name, value});
}

QString QXFormPost::AppVersionField() {
  const AppVersionInfo v = AppVersion::info();
  // The stage code follows the minor number with no separator: major 3, minor 2 and stage code 1
  // give "3.21".
  return QString::number(v.major) + QLatin1Char('.') + QString::number(v.minor) +
         QString::number(AppVersion::stageCode(v.stage));
}

void QXFormPost::SetCommonFields(const QString &feedbackType, const QString &email, const QString &name,
                                 const QString &company, const QDateTime &now) {
  const QString appName = QStringLiteral("PlovarMac");
  Set(QStringLiteral("Feedback-Type"), feedbackType);
  Set(QStringLiteral("App-Name"), appName + QLatin1Char(' '));
  Set(QStringLiteral("App-Version"), AppVersionField());
  Set(QStringLiteral("App-Long Version"), AppVersion::longVersion());
  Set(QStringLiteral("App-Short Version"), AppVersion::shortVersion());
  Set(QStringLiteral("Client-Email"), email);
  Set(QStringLiteral("Client-Name"), name);
  Set(QStringLiteral("Client-Company"), company);
  Set(QStringLiteral("Client-Date"), now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  Set(QStringLiteral("Client-System"), appName);
}

// Pairs are joined with "&" in list order, with none leading: a=1 and "b c"="x&y" give
// "a=1&b+c=x%26y".
QByteArray QXFormPost::Encode(const Fields &fields) {
  QByteArray body;
  for (const auto &[name, value] : fields) {
    if (!body.isEmpty())
      body += '&';
    body += FormEncode(name) + '=' + FormEncode(value);
  }
  return body;
}

void QXFormPost::Post() {
  QXAppServices *services = QXAppServices::Get();
  // With no QXAppServices instance the base is empty and the URL is the bare path.
  const QString base = services ? services->GetServerURL() : QString();
  myClient->setIdleTimeout(theTimeoutMs > 0 ? theTimeoutMs : kTimeoutSeconds * 1000);
  myClient->setDeadline(theDeadlineMs > 0 ? theDeadlineMs : kDeadlineSeconds * 1000);
  myClient->post(QUrl(base + QStringLiteral("/emu.php")), Encode(myFields), "application/x-www-form-urlencoded");
}
