#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

/// A real FTP server on loopback (Debian's python3-pyftpdlib run by /usr/bin/python3), serving
/// one folder read-only to one user. Stopped when the object goes.
class FtpTestServer {
public:
  /// `bytesPerSecond` above 0 throttles downloads; `kStall` sends one burst of a download and
  /// then nothing more. A `tlsCertificate` path makes it speak implicit TLS with a new
  /// self-signed certificate for 127.0.0.1, written to that path.
  explicit FtpTestServer(const QString &root, int bytesPerSecond = 0, const QString &tlsCertificate = QString());
  static constexpr int kStall = -1;

  /// How a name listing misbehaves: `names` names of `nameLength` bytes as fast as they are
  /// taken, or names without end a few bytes a second. A listing stops by itself after five
  /// million names or 60 seconds.
  struct EndlessListing {
    enum Pace { kFull, kTrickle } pace = kFull;
    int nameLength = 20;
    int names = 5000000;
  };
  FtpTestServer(const QString &root, EndlessListing listing);

  ~FtpTestServer();
  FtpTestServer(const FtpTestServer &) = delete;
  FtpTestServer &operator=(const FtpTestServer &) = delete;

  /// False when the server did not start; `error()` says why.
  bool isRunning() const { return myPort > 0; }
  const QString &error() const { return myError; }
  int port() const { return myPort; }
  /// "ftp://user:password@127.0.0.1:port/" ("ftps://" with TLS) followed by `path`.
  QString url(const QString &path = QString(), const QString &password = QString()) const;

  static QString user() { return QStringLiteral("tester"); }
  static QString password() { return QStringLiteral("secret-word"); }

private:
  void Start(const QString &root, const QString &mode);

  QProcess myProcess;
  int myPort = 0;
  bool myTls = false;
  QString myError;
};
