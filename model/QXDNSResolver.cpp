#include "model/QXDNSResolver.h"
#include "model/QXLatin1.h"

#include "model/QXMessageSink.h"
#include "model/QXStringPool.h"
#include "platform/ProcessRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include <atomic>

namespace {
std::atomic<quint64> theResolverSerial{0};
std::atomic<quint64> theThreadSerial{0};

// A serial per thread, never reused (thread addresses and ids can be).
quint64 ThisThreadSerial() {
  thread_local const quint64 serial = ++theThreadSerial;
  return serial;
}

bool IsDecimalOctet(std::string_view part) {
  if (part.empty() || part.size() > 3)
    return false;
  int value = 0;
  for (char c : part) {
    // Digits only: no sign, so no text that a tool could take for an option.
    if (c < '0' || c > '9')
      return false;
    value = value * 10 + (c - '0');
  }
  return value <= 255;
}

bool IsIPv4(std::string_view text) {
  int parts = 0;
  for (;;) {
    const size_t dot = text.find('.');
    if (!IsDecimalOctet(text.substr(0, dot)))
      return false;
    ++parts;
    if (dot == std::string_view::npos)
      break;
    text.remove_prefix(dot + 1);
  }
  return parts == 4;
}

bool IsHexGroup(std::string_view group) {
  if (group.empty() || group.size() > 4)
    return false;
  for (char c : group)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
      return false;
  return true;
}

bool IsIPv6(std::string_view text) {
  if (text.size() < 2 || text.size() > 45)
    return false;
  const size_t gap = text.find("::");
  if (gap != std::string_view::npos && text.find("::", gap + 1) != std::string_view::npos)
    return false;
  // Counts the 16-bit groups of one side of "::"; an IPv4 tail counts as two.
  const auto groups = [](std::string_view side, bool allowV4Tail, int &count) {
    count = 0;
    if (side.empty())
      return true;
    for (;;) {
      const size_t colon = side.find(':');
      const std::string_view group = side.substr(0, colon);
      if (colon == std::string_view::npos) {
        if (allowV4Tail && group.find('.') != std::string_view::npos) {
          count += 2;
          return IsIPv4(group);
        }
        ++count;
        return IsHexGroup(group);
      }
      if (!IsHexGroup(group))
        return false;
      ++count;
      side.remove_prefix(colon + 1);
    }
  };
  int head = 0, tail = 0;
  if (gap == std::string_view::npos)
    return groups(text, true, head) && head == 8;
  return groups(text.substr(0, gap), false, head) && groups(text.substr(gap + 2), true, tail) && head + tail <= 7;
}
} // namespace

QXDNSResolver::QXDNSResolver() : QXDNSResolver(QString(), QString()) {}

QXDNSResolver::QXDNSResolver(const QString &databasePath, const QString &hostTool)
    : myDatabasePath(databasePath.isEmpty() ? DefaultDatabasePath() : databasePath),
      myHostTool(hostTool.isEmpty() ? DefaultHostTool() : hostTool),
      myConnectionPrefix(QStringLiteral("QXDNSResolver-%1").arg(++theResolverSerial)) {
  // A fresh installation gets its folder, file and table now, before any lookup.
  (void)ConnectionName();
}

QXDNSResolver::~QXDNSResolver() {
  QMutexLocker lock(&myMutex);
  // Removing closes the connection; asking for a handle first would be refused for the
  // connections of other threads.
  for (const QString &name : std::as_const(myConnections))
    QSqlDatabase::removeDatabase(name);
}

QString QXDNSResolver::DefaultDatabasePath() {
  QString data = qEnvironmentVariable("XDG_DATA_HOME");
  if (data.isEmpty())
    data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return data + QStringLiteral("/PlovarMac/DNSCache.rsd");
}

QString QXDNSResolver::DefaultHostTool() {
  const QString tool = qEnvironmentVariable("PLOVARMAC_HOST_TOOL");
  return tool.isEmpty() ? QStringLiteral("host") : tool;
}

QString QXDNSResolver::ConnectionName() {
  const quint64 thread = ThisThreadSerial();
  QMutexLocker lock(&myMutex);
  if (const auto it = myConnections.constFind(thread); it != myConnections.constEnd())
    return QSqlDatabase::database(*it, /*open=*/false).isOpen() ? *it : QString();

  const QString name = myConnectionPrefix + QStringLiteral("-") + QString::number(thread);
  myConnections.insert(thread, name);
  QDir().mkpath(QFileInfo(myDatabasePath).absolutePath());
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
  db.setDatabaseName(myDatabasePath);
  if (!db.open())
    return QString();
  // Every open makes sure of the table, so a file without it is repaired rather than failing
  // every insert; an index keeps look-ups from scanning the table.
  QSqlQuery query(db);
  (void)query.exec(QStringLiteral("create table if not exists map( address, name,  rowid INTEGER PRIMARY KEY)"));
  (void)query.exec(QStringLiteral("create index if not exists map_address on map(address)"));
  return name;
}

bool QXDNSResolver::HasDatabase() {
  return !ConnectionName().isEmpty();
}

void QXDNSResolver::CloseConnectionForThisThread() {
  QMutexLocker lock(&myMutex);
  const QString name = myConnections.take(ThisThreadSerial());
  if (name.isEmpty())
    return;
  {
    QSqlDatabase db = QSqlDatabase::database(name, /*open=*/false);
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
}

std::optional<QString> QXDNSResolver::GetCachedNameForIP(const QString &address) {
  const QString name = ConnectionName();
  if (name.isEmpty())
    return std::nullopt;
  QSqlQuery query(QSqlDatabase::database(name, /*open=*/false));
  query.prepare(QStringLiteral("select name from map where address = ? order by rowid limit 1"));
  query.addBindValue(address);
  if (!query.exec() || !query.next())
    return std::nullopt;
  return query.value(0).toString();
}

bool QXDNSResolver::AddIPAndNameToDB(const QString &address, const QString &hostName) {
  const QString name = ConnectionName();
  if (name.isEmpty())
    return false;
  QSqlQuery query(QSqlDatabase::database(name, /*open=*/false));
  // A statement the database refuses (no table map, not a database) fails at prepare; its
  // error is the one to show, not the binding's that would follow.
  if (query.prepare(QStringLiteral("insert into map (address, name) values (?, ?)"))) {
    query.addBindValue(address);
    query.addBindValue(hostName);
    // Outside a transaction SQLite commits each insert at once.
    if (query.exec())
      return true;
  }
  if (myMessageSink) {
    // The database's own message, without the driver's words around it.
    const QSqlError error = query.lastError();
    myMessageSink->ShowMessage(error.databaseText().isEmpty() ? error.text() : error.databaseText());
  }
  return false;
}

bool QXDNSResolver::IsSpammer(const QString &address) {
  mySpammerDict.insert(address, false);
  return false;
}

QString QXDNSResolver::ParseHostOutput(const QByteArray &output) {
  static const QByteArray marker = QByteArrayLiteral(" domain name pointer ");
  const QByteArray text = output.trimmed();
  const qsizetype at = text.indexOf(marker);
  if (at < 0)
    return QString();
  const qsizetype from = at + marker.size();
  qsizetype end = text.indexOf('\n', from);
  if (end < 0)
    end = text.size();
  QByteArray name = text.mid(from, end - from).trimmed();
  if (name.endsWith('.'))
    name.chop(1);
  return QString::fromLatin1(name);
}

QString QXDNSResolver::GetNameForIP(const QString &address) {
  if (const std::optional<QString> cached = GetCachedNameForIP(address))
    return *cached;
  // Only an address reaches the host tool: no option, no name, nothing a tool could misread.
  const QByteArray bytes = address.toLatin1();
  if (!IsIPAddress(std::string_view(bytes.constData(), size_t(bytes.size()))))
    return QString();
  const ProcessResult run = ProcessRunner::run(myHostTool, {address}, myTimeoutMs);
  if (!run.started || run.timedOut)
    return QString();
  const QString name = ParseHostOutput(run.output);
  if (name.isEmpty())
    return QString();
  (void)AddIPAndNameToDB(address, name);
  return name;
}

std::string QXDNSResolver::GetNameForIP(std::string_view address) {
  return QXLatin1::FromQString(GetNameForIP(QXLatin1::ToQString(address)));
}

bool QXDNSResolver::IsIPAddress(std::string_view text) {
  return IsIPv4(text) || IsIPv6(text);
}
