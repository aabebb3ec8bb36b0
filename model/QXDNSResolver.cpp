#include "model/QXDNSResolver.h"
#include "model/QXIPAddress.h"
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
  // A zone ("%eth0") is no part of an address the tool is given.
  return QXIPAddress::IsIPv4(text) || QXIPAddress::IsIPv6(text);
}
