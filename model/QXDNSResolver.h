#pragma once

#include <QHash>
#include <QMutex>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QXMessageSink;

/// Turns visitor addresses into host names: from the persistent cache "DNSCache.rsd" (table
/// `map`) first, else by running the host tool for a text that parses as an IPv4 or IPv6
/// address and storing the name it reports. Each thread that uses a resolver gets its own
/// database connection.
class QXDNSResolver {
public:
  /// Opens (creating folder, file and table when missing) the cache in
  /// $XDG_DATA_HOME/PlovarMac/DNSCache.rsd. The host tool is "host", or the program named by
  /// PLOVARMAC_HOST_TOOL.
  QXDNSResolver();
  /// The same with an explicit cache file and host tool (empty: the defaults above).
  QXDNSResolver(const QString &databasePath, const QString &hostTool);
  /// Removes the resolver's connections from Qt's SQL registry, which must still exist: a
  /// resolver (or an analyser holding one) must not outlive `main`, e.g. in a static object.
  ~QXDNSResolver();
  QXDNSResolver(const QXDNSResolver &) = delete;
  QXDNSResolver &operator=(const QXDNSResolver &) = delete;

  /// Where refused cache inserts are reported; may be null (then they are not shown).
  void SetMessageSink(QXMessageSink *sink) { myMessageSink = sink; }
  /// Wait for the host tool at most this long (default 10 s).
  void SetTimeoutMs(int ms) { myTimeoutMs = ms; }

  /// The host name of an address, or an empty text when it cannot be resolved.
  QString GetNameForIP(const QString &address);
  std::string GetNameForIP(std::string_view address);
  /// Always false; remembered per address.
  bool IsSpammer(const QString &address);

  /// The stored name, or none when the cache has no row for the address.
  std::optional<QString> GetCachedNameForIP(const QString &address);
  /// Stores one row; a refusal is reported through the message sink. False when not stored.
  bool AddIPAndNameToDB(const QString &address, const QString &name);
  /// Whether the cache database is open on this thread.
  bool HasDatabase();
  /// Closes this thread's connection (a worker thread calls it when its run ends).
  void CloseConnectionForThisThread();

  /// The default cache file path.
  static QString DefaultDatabasePath();
  /// The host tool: PLOVARMAC_HOST_TOOL, else "host".
  static QString DefaultHostTool();
  /// True for a dotted IPv4 address or an IPv6 address (nothing else reaches the host tool).
  static bool IsIPAddress(std::string_view text);
  /// The name from the host tool's output: the text after the first " domain name pointer "
  /// up to the end of that line, without its final dot; empty when there is none.
  static QString ParseHostOutput(const QByteArray &output);

private:
  /// This thread's open connection name, opened (with the table ensured) on first use; empty
  /// when the database cannot be opened.
  QString ConnectionName();

  QString myDatabasePath;
  QString myHostTool;
  QString myConnectionPrefix;
  int myTimeoutMs = 10000;
  QXMessageSink *myMessageSink = nullptr;
  QHash<QString, bool> mySpammerDict;
  QMutex myMutex;                         // guards myConnections
  QHash<quintptr, QString> myConnections; // thread -> connection name
};
