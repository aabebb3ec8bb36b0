#pragma once

#include "app/shared/QXValue.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class FtpConnection;
class QWidget;

/// Makes a remote FTP folder available, lists its access logs, copies one of them into a local
/// file and lets the folder go again. "Mounted" means an open, logged-in connection to the
/// folder; unmounting closes it. Every network step runs off the user-interface thread: the
/// operations start it and return, and their continuation runs later on this thread. A failed
/// step shows one box naming the step ("MO" connect and login, "LS" listing, "CPF" copy) with
/// libcurl's result code.
class QXWebDAV : public QObject {
  Q_OBJECT
public:
  static constexpr int32_t kDiskTypeFTP = 3;
  static constexpr int32_t kDiskTypeIDisk = 2;

  using ConnectionFactory = std::function<std::unique_ptr<FtpConnection>()>;
  /// Where connections come from (tests install a fake); an empty factory restores libcurl.
  static void SetConnectionFactory(ConnectionFactory factory);

  /// `window` owns the mounter and is the parent of its boxes.
  explicit QXWebDAV(QWidget *window);
  /// Aborts a step still running; a copy in progress leaves no file behind.
  ~QXWebDAV() override;

  /// Connects to the folder the name denotes, for the current disk type; `done` runs when the
  /// attempt is over (at once when already mounted: then nothing happens). The outcome is
  /// `myState`; a failure has shown its box.
  void MountIDisk(const QString &name, std::function<void()> done);
  /// Closes the connection, aborting a running step; `myState` is 0 afterwards.
  void UnMountIDisk();
  int32_t GetState() const { return myState; }
  /// The access logs of the mounted folder in listing order; empty when nothing is mounted or
  /// the listing fails.
  void GetFilesListing(std::function<void(const QStringList &names)> done);
  /// Copies the listed file `remoteName` of the mounted folder onto `localFile`; true on success.
  /// A failed copy removes the local file.
  void CopyFromDisk(const QString &remoteName, const QXFileRefRef &localFile, std::function<void(bool ok)> done);
  /// A different type while mounted unmounts first.
  void SetDiskType(int32_t type);
  int32_t GetDiskType() const { return myDiskType; }
  /// The resource URL of a name for the current disk type ("" for an unknown type).
  QString GetWebDAVInetURL(const QString &name) const;
  /// Receives a status text before the steps of mounting and unmounting; unused.
  void UpdateMessage(const QString &text);
  /// True while a step is awaited; no other operation may start then.
  bool IsBusy() const { return myNeedToWait; }

  /// The listed names that are offered: names containing "access.log" (letter case ignored)
  /// that are usable as bare local names and not hidden (as `ls` shows a folder), sorted in
  /// byte order as `ls` sorts them in the C locale.
  static QList<QByteArray> AccessLogNames(const QList<QByteArray> &listed);
  /// A listed name as text: UTF-8 when it is valid UTF-8, else ISO Latin-1.
  static QString DisplayName(const QByteArray &raw);

  /// 0 not mounted, 1 mounted.
  int32_t myState = 0;
  /// The text of the last listing, one name a line.
  QString myResult;
  /// True from the start of a step until its report.
  bool myNeedToWait = false;
  int32_t myDiskType = kDiskTypeFTP;
  /// The name given to the last mount that went past its first test.
  QString myDiskAccountName;

private:
  void ShowFailure(const QString &tag, int code);
  void FinishStep();

  QWidget *myWindow = nullptr;
  std::unique_ptr<FtpConnection> myConnection;
  // Display name to the name's bytes as the server listed it.
  QHash<QString, QByteArray> myListedNames;
  // The local file of a copy in progress, removed when the copy is abandoned.
  QString myCopyTarget;
};
