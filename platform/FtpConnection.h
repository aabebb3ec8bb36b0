#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

/// One connection to an FTP folder. A step starts at once and reports on the owner thread,
/// queued, never inside the call; one step runs at a time. Destroying the connection closes it:
/// a step still running is aborted and does not report.
class FtpConnection {
public:
  /// libcurl's result code of a step; 0 is success.
  using Done = std::function<void(int code)>;
  using Listed = std::function<void(int code, const QList<QByteArray> &names)>;

  virtual ~FtpConnection() = default;

  /// Connects to the folder URL ("ftp://user:pass@host/logs/"), logs in and enters the folder.
  virtual void Open(const QByteArray &folderUrl, Done done) = 0;
  /// The folder's names as the server lists them (a name listing, one name a line).
  virtual void ListNames(Listed done) = 0;
  /// Fetches the folder's file `name` (raw bytes as listed) in binary into the existing file
  /// `localPath`. The local file is removed when the fetch does not succeed or is aborted.
  virtual void Fetch(const QByteArray &name, const QString &localPath, Done done) = 0;
  /// True from the start of a step until just before its report.
  virtual bool IsBusy() const = 0;
};
