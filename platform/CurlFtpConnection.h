#pragma once

#include "platform/FtpConnection.h"

#include <memory>

/// An FTP connection through libcurl. Each step runs on a worker thread of the connection and
/// reports back through the owner thread's event loop. "ftps://" is implicit TLS with the
/// peer verified; "ftp://" stays plain. No shell or process is involved.
class CurlFtpConnection : public FtpConnection {
public:
  /// Limits of every step, in seconds.
  struct Timeouts {
    int connect = 30; ///< establishing the connection, TLS and login included
    int stall = 60;   ///< a transfer that receives no byte for this long fails
    int reply = 60;   ///< waiting for one server reply
    int total = 120;  ///< the whole of a connection or a listing, however much it progresses
  };
  /// A name listing longer than this many bytes or names fails with CURLE_FILESIZE_EXCEEDED.
  static constexpr qsizetype kMaxListingBytes = 4 * 1024 * 1024;
  static constexpr qsizetype kMaxListingNames = 100000;
  /// The limits of every step started from now on (tests shorten them).
  static void SetTimeouts(const Timeouts &timeouts);
  /// A PEM file of the certificate authorities that "ftps://" servers are checked against in
  /// place of the system's; empty restores the system's.
  static void SetCertificateAuthorities(const QString &pemFile);

  CurlFtpConnection();
  /// Aborts a running step at once (its local file removed) and drops the connection without
  /// waiting for the server. May be called from inside a report.
  ~CurlFtpConnection() override;
  CurlFtpConnection(const CurlFtpConnection &) = delete;
  CurlFtpConnection &operator=(const CurlFtpConnection &) = delete;

  void Open(const QByteArray &folderUrl, Done done) override;
  void ListNames(Listed done) override;
  void Fetch(const QByteArray &name, const QString &localPath, Done done) override;
  bool IsBusy() const override;

private:
  struct Worker;
  std::shared_ptr<Worker> myWorker;
};
