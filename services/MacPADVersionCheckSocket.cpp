/*
 * Runs update checks over an owned HttpClient. CheckVersion resets the results and starts a GET.
 * The client's replied signal leads to PageReceived and its failed signal to Error. Every path
 * ends in returnError, which stores the message, closes the client and emits Finished.
 * ReadVersionFile finds the version, notes, page and download list by substring search, not by
 * parsing XML. compareVersion splits both versions into runs of digits, runs of other characters
 * and single periods, and decides part by part.
 */
#include "services/MacPADVersionCheckSocket.h"

#include "platform/HttpClient.h"

#include <QUrl>

#include <algorithm>
#include <optional>

namespace {

// The part types returned by getCharType; compareVersion branches on them.
constexpr int32_t kNumber = 1;
constexpr int32_t kText = 2;
constexpr int32_t kPeriod = 3;

const QString kString = QStringLiteral("<string>");

/// True when the text starts with a decimal number whose value is not 0 (an optional sign,
/// digits, an optional fraction), as a text-to-number conversion that reads a leading number.
bool HasNonZeroLeadingNumber(const QString &text) {
  // One leading sign is skipped. A lone "+" or "-0.0" gives false.
  qsizetype i = 0;
  if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
    ++i;
  bool point = false;
  for (; i < text.size(); ++i) {
    const QChar c = text.at(i);
    // Only the first period acts as the decimal point. A second one fails the digit test, so
    // "0.0.5" gives false.
    if (c == QLatin1Char('.') && !point) {
      point = true;
      continue;
    }
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
      return false;
    // The first non-zero digit decides, and nothing after it is examined: "0.05" and "7x" both
    // give true.
    if (c != QLatin1Char('0'))
      return true;
  }
  return false;
}

/// Compares two runs of digits by value, whatever their length: -1, 0 or 1.
int CompareNumbers(const QString &a, const QString &b) {
  // Leading zeros are dropped but one character is kept, so "000" becomes "0" and "0042" becomes
  // "42".
  auto significant = [](const QString &s) {
    qsizetype i = 0;
    while (i < s.size() - 1 && s.at(i) == QLatin1Char('0'))
      ++i;
    return s.mid(i);
  };
  const QString x = significant(a);
  const QString y = significant(b);
  // Without leading zeros, the longer run is the larger number, e.g. "42" against "9" gives 1.
  // Equal lengths fall back to character order, which for digits is numeric order.
  if (x.size() != y.size())
    return x.size() < y.size() ? -1 : 1;
  const int order = x.compare(y);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

/// The text between the first "<string>" after `key` and the next "<"; none when any of the
/// three is missing.
std::optional<QString> StringAfterKey(const QString &t, const QString &key) {
  // The value is taken from the first "<string>" anywhere after the key, not only from the one
  // directly after it.
  const qsizetype k = t.indexOf(key);
  if (k < 0)
    return std::nullopt;
  const qsizetype s = t.indexOf(kString, k);
  if (s < 0)
    return std::nullopt;
  const qsizetype v = s + kString.size();
  const qsizetype e = t.indexOf(QLatin1Char('<'), v);
  if (e < 0)
    return std::nullopt;
  return t.mid(v, e - v);
}

QStringList DownloadAddresses(const QString &t) {
  static const QString kArray = QStringLiteral("<array>");
  static const QString kArrayEnd = QStringLiteral("</array>");
  static const QString kStringEnd = QStringLiteral("</string>");
  QStringList urls;
  // The surrounding ">" and "<" make this match the key element's whole content, not a longer key
  // name that contains it.
  const qsizetype k = t.indexOf(QStringLiteral(">productDownloadURL<"));
  if (k < 0)
    return urls;
  const qsizetype a = t.indexOf(kArray, k);
  if (a < 0)
    return urls;
  const qsizetype z = t.indexOf(kArrayEnd, a + kArray.size());
  if (z < 0)
    return urls;
  // Only the text between "<array>" and the first "</array>" after it is searched for strings.
  const QString list = t.mid(a + kArray.size(), z - a - kArray.size());
  qsizetype s = list.indexOf(kString);
  qsizetype e = s < 0 ? -1 : list.indexOf(kStringEnd, s + kString.size());
  // Each string pair is decoded and appended in file order. A "<string>" with no closing tag ends
  // the loop.
  while (s >= 0 && e >= 0) {
    const qsizetype v = s + kString.size();
    urls.append(MacPADVersionCheckSocket::translateEntities(list.mid(v, e - v)));
    s = list.indexOf(kString, e);
    e = s < 0 ? -1 : list.indexOf(kStringEnd, s + kString.size());
  }
  return urls;
}

} // namespace

// The client is a child QObject and is destroyed with this object. Its limits start at the header
// defaults; SetTimeout and SetDeadline change them.
MacPADVersionCheckSocket::MacPADVersionCheckSocket(QObject *parent) : QObject(parent), myClient(new HttpClient(this)) {
  myClient->setIdleTimeout(kDefaultTimeoutMs);
  myClient->setDeadline(kDefaultDeadlineMs);
  myClient->setMaxReplySize(kMaxFileSize);
  connect(myClient, &HttpClient::replied, this,
          [this](const HttpReply &reply) { PageReceived(reply.status, reply.body); });
  connect(myClient, &HttpClient::failed, this, &MacPADVersionCheckSocket::Error);
}

MacPADVersionCheckSocket::~MacPADVersionCheckSocket() = default;

void MacPADVersionCheckSocket::SetTimeout(int milliseconds) {
  myClient->setIdleTimeout(milliseconds);
}

void MacPADVersionCheckSocket::SetDeadline(int milliseconds) {
  myClient->setDeadline(milliseconds);
}

void MacPADVersionCheckSocket::CheckVersion(const QString &url, const QString &currentVersion) {
  // Lower-cased here, as ReadVersionFile lower-cases the file's version, so text parts compare
  // without regard to case.
  pCurrentVersion = currentVersion.toLower();
  // The page address and download list are not cleared here. PageReceived replaces them once a
  // reply carries a version.
  pNewVersion.clear();
  pReleaseNotes.clear();
  pErrorMessage.clear();
  // An empty argument emits Finished(1) before CheckVersion returns and sends no request, so
  // Finished must be connected before the call.
  if (url.isEmpty()) {
    returnError(1, QStringLiteral("URL was not given"));
    return;
  }
  if (currentVersion.isEmpty()) {
    returnError(1, QStringLiteral("Current version was not given"));
    return;
  }
  myClient->get(QUrl(url));
}

void MacPADVersionCheckSocket::returnError(int32_t code, const QString &message) {
  pErrorMessage = message;
  myClient->close();
  emit Finished(code);
}

QString MacPADVersionCheckSocket::DownloadURL(int32_t index) const {
  if (index < 0 || index >= pDownloadURLs.size())
    return QString();
  return pDownloadURLs.at(index);
}

void MacPADVersionCheckSocket::Error(int code) {
  switch (code) {
  case HttpClient::kHostNotFound:
    returnError(2, QStringLiteral("Server not found"));
    return;
  case HttpClient::kOutOfMemory:
    returnError(2, QStringLiteral("Out of memory"));
    return;
  case HttpClient::kReplyTooLarge:
    // Far beyond any version file: not read at all.
    returnError(3, QStringLiteral("File was too large"));
    return;
  default:
    // Also a connection closed before the reply was complete (102), silence and the deadline
    // (-1): the client reports a complete reply as a page, so these end the check instead of
    // leaving it running for ever.
    returnError(2, QStringLiteral("Socket error ") + QString::number(code));
    return;
  }
}

// Each failure returns early through fail, which sets code and message and returns a copy with
// hasVersion still false. Only a version found in full sets hasVersion.
MacPADVersionCheckSocket::VersionFile MacPADVersionCheckSocket::ReadVersionFile(int status, const QByteArray &body) {
  VersionFile file;
  auto fail = [&file](int32_t code, const char *message) {
    file.code = code;
    file.message = QString::fromLatin1(message);
    return file;
  };
  // Only 404 counts as an HTTP failure. Any other status goes on to the content checks, so an
  // error page ends with code 3 or 4.
  if (status == 404)
    return fail(3, "404 error returned from server");
  // Bytes before the first "<?xml" are dropped before the rest is decoded as UTF-8.
  const qsizetype start = body.indexOf("<?xml");
  if (start < 0)
    return fail(3, "File was not valid XML");
  const QString t = QString::fromUtf8(body.mid(start));

  const qsizetype k = t.indexOf(QStringLiteral(">productVersion<"));
  if (k < 0)
    return fail(4, "productVersion tag was not found");
  const qsizetype s = t.indexOf(kString, k);
  if (s < 0)
    return fail(4, "string key after productVersion tag was not found");
  const qsizetype v = s + kString.size();
  const qsizetype e = t.indexOf(QLatin1Char('<'), v);
  if (e < 0)
    return fail(4, "The closing tag for the version string was not found");
  // Notes, page and download list are optional and come back empty when missing.
  file.hasVersion = true;
  // Example: "<string>1.2&amp;B</string>" yields "1.2&b".
  file.version = translateEntities(t.mid(v, e - v)).toLower();
  file.releaseNotes = translateEntities(StringAfterKey(t, QStringLiteral(">productReleaseNotes<")).value_or(QString()));
  file.productPageURL = translateEntities(StringAfterKey(t, QStringLiteral(">productPageURL<")).value_or(QString()));
  file.downloadURLs = DownloadAddresses(t);
  return file;
}

void MacPADVersionCheckSocket::PageReceived(int status, const QByteArray &body) {
  const VersionFile file = ReadVersionFile(status, body);
  if (!file.hasVersion) {
    returnError(file.code, file.message);
    return;
  }
  pNewVersion = file.version;
  pReleaseNotes = file.releaseNotes;
  pProductPageURL = file.productPageURL;
  pDownloadURLs = file.downloadURLs;
  // Equal versions give code 0. Only a strictly newer file version gives 5.
  if (compareVersion(pNewVersion, pCurrentVersion))
    returnError(5, QStringLiteral("New version found"));
  else
    returnError(0, QStringLiteral("No new version"));
}

QString MacPADVersionCheckSocket::translateEntities(const QString &text) {
  QString result = text;
  result.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
  result.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
  result.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
  // "&amp;" goes last, so the doubly encoded "&amp;lt;" becomes "&lt;", not "<".
  result.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  return result;
}

// splitVersion calls this on single characters and compareVersion on whole parts. "0" is tested on
// its own because HasNonZeroLeadingNumber is false for it.
int32_t MacPADVersionCheckSocket::getCharType(const QString &text) {
  if (text == QLatin1String("."))
    return kPeriod;
  if (text == QLatin1String("0"))
    return kNumber;
  if (HasNonZeroLeadingNumber(text))
    return kNumber;
  return kText;
}

void MacPADVersionCheckSocket::splitVersion(const QString &version, QStringList &parts) {
  parts.clear();
  // The first character opens the first part. An empty version gives one empty part of type text.
  QString current = version.left(1);
  int32_t previousType = getCharType(current);
  for (qsizetype i = 1; i < version.size(); ++i) {
    const QString c = version.mid(i, 1);
    const int32_t type = getCharType(c);
    // A new part starts at each change of type and after every period. So "10.2b3" splits into
    // "10", ".", "2", "b", "3", and "1..2" into "1", ".", ".", "2".
    if (type != previousType || previousType == kPeriod) {
      parts.append(current);
      current = c;
    } else {
      current += c;
    }
    previousType = type;
  }
  parts.append(current);
}

bool MacPADVersionCheckSocket::compareVersion(const QString &newVersion, const QString &currentVersion) {
  QStringList c;
  QStringList n;
  splitVersion(currentVersion, c);
  splitVersion(newVersion, n);
  // splitVersion gives each side at least one part, so m is at least 0 and the loop covers every
  // shared position.
  const qsizetype m = std::min(c.size(), n.size()) - 1;
  for (qsizetype i = 0; i <= m; ++i) {
    const int32_t tc = getCharType(c.at(i));
    const int32_t tn = getCharType(n.at(i));
    // Different types decide at once. Text in the new version loses, text in the current one wins,
    // and otherwise a number beats a period: new "1.1" beats current "1.." at position 2.
    if (tc != tn) {
      if (tn == kText)
        return false; // current has a number or a period there
      if (tc == kText)
        return true;
      return tc == kPeriod; // one number, one period: the number is newer
    }
    // Numbers compare by value, so new "1.10" beats current "1.9". Two periods count as equal and
    // the loop moves on.
    if (tc == kNumber) {
      const int order = CompareNumbers(c.at(i), n.at(i));
      if (order != 0)
        return order < 0;
    } else if (tc == kText) {
      // Text parts compare by character order: new "1.0b" beats current "1.0a".
      const int order = n.at(i).compare(c.at(i));
      if (order != 0)
        return order > 0;
    }
  }
  if (c.size() == n.size())
    return false;
  const QStringList &longer = n.size() > c.size() ? n : c;
  // m + 1 is the first position that only the longer version has. Its type alone decides, whatever
  // follows it.
  const int32_t tx = getCharType(longer.at(m + 1));
  const bool newIsLonger = n.size() > c.size();
  // An extra number or period makes the longer version newer (1.0.1 after 1.0); extra text
  // makes it older (1.0b2 before 1.0).
  return tx == kText ? !newIsLonger : newIsLonger;
}
