/*
 * Drives one FTP connection through mount, listing and copy for its window, each step asynchronous
 * with a callback. `MountIDisk` refuses bad input before connecting, then opens a connection from
 * the installable factory; `GetFilesListing` and `CopyFromDisk` only work while `myState` is 1 and
 * a connection exists. `myNeedToWait` is raised when a step starts and lowered in its callback,
 * and `myCopyTarget` records a copy in flight so `UnMountIDisk` can delete its partial file.
 * Listing fills `myListedNames`, which the copy later uses to get back the server's exact bytes
 * for a display name.
 */
#include "dialogs/QXWebDAV.h"

#include "app/shared/QXFileRef.h"
#include "app/shared/QXMessageBox.h"
#include "platform/CurlFtpConnection.h"
#include "platform/FtpAddress.h"

#include <QFile>
#include <QStringDecoder>
#include <QWidget>

#include <curl/curl.h>

#include <algorithm>

namespace {

// A function-local static, so the hook exists before its first use whatever the initialisation
// order of files.
QXWebDAV::ConnectionFactory &factory() {
  static QXWebDAV::ConnectionFactory f;
  return f;
}

// The web address of the iDisk WebDAV service; no control of the window selects that type.
const QString kIDiskBaseURL = QStringLiteral("http://idisk.mac.com/");

QString failureText(const QString &tag, int code) {
  // With tag "MO" and code 6 the suffix is "[ MO:6]".
  const QString suffix = QStringLiteral("[ ") + tag + QLatin1Char(':') + QString::number(code) + QLatin1Char(']');
  if (tag == QLatin1String("MO"))
    return QStringLiteral("Failed to mount the network resource. Most likely, you entered a wrong resource name or "
                          "the resource is mounted by Finder.\n\nPlease eject the network disk frist. Should this "
                          "problem continue to appear, please contact your provider or kolvane.") +
           suffix;
  return QStringLiteral("General system related error found.") + suffix;
}

} // namespace

void QXWebDAV::SetConnectionFactory(ConnectionFactory f) {
  factory() = std::move(f);
}

QXWebDAV::QXWebDAV(QWidget *window) : QObject(window), myWindow(window) {
  setObjectName(QStringLiteral("myIDisk"));
}

QXWebDAV::~QXWebDAV() {
  UnMountIDisk();
}

void QXWebDAV::UpdateMessage(const QString &) {}

void QXWebDAV::ShowFailure(const QString &tag, int code) {
  // The third argument joins "QXWebDAV_" to the tag, so each step has a text of its own.
  QXMessageBox::Message(myWindow, failureText(tag, code), QStringLiteral("QXWebDAV_") + tag);
}

QString QXWebDAV::GetWebDAVInetURL(const QString &name) const {
  const QString slash = name.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
  switch (myDiskType) {
  case kDiskTypeFTP:
    return name + slash;
  case kDiskTypeIDisk:
    return kIDiskBaseURL + name + slash;
  default:
    return QString();
  }
}

void QXWebDAV::SetDiskType(int32_t type) {
  // Unmounts only when the type changes while mounted; setting the same type keeps the connection.
  if (type != myDiskType && myState == 1)
    UnMountIDisk();
  myDiskType = type;
}

void QXWebDAV::MountIDisk(const QString &name, std::function<void()> done) {
  Q_ASSERT_X(!myNeedToWait, "QXWebDAV::MountIDisk", "a step is still running");
  // The assertion only stops debug builds; in release a second mount while busy still returns at
  // once through `done`.
  if (myState == 1 || myNeedToWait) {
    done();
    return;
  }
  myDiskAccountName = name;
  // The state drops to 0 before the checks, so a refused attempt always leaves the disk reported
  // as not mounted.
  myState = 0;
  UpdateMessage(QStringLiteral("Preparing local volume..."));

  // Refused before any connection: another type, a control character, a scheme other than FTP.
  int refused = CURLE_OK;
  const QString scheme = FtpAddress::Scheme(name);
  if (myDiskType != kDiskTypeFTP)
    refused = CURLE_UNSUPPORTED_PROTOCOL;
  else if (FtpAddress::HasControlCharacters(name))
    refused = CURLE_URL_MALFORMAT;
  else if (scheme != QLatin1String("ftp") && scheme != QLatin1String("ftps"))
    refused = CURLE_UNSUPPORTED_PROTOCOL;
  if (refused != CURLE_OK) {
    ShowFailure(QStringLiteral("MO"), refused);
    done();
    return;
  }

  // An empty factory, the default, means a real libcurl connection.
  myConnection = factory() ? factory()() : std::make_unique<CurlFtpConnection>();
  myNeedToWait = true;
  myConnection->Open(FtpAddress::FolderUrl(GetWebDAVInetURL(name)), [this, done](int code) {
    myNeedToWait = false;
    if (code == CURLE_OK) {
      myState = 1;
    } else {
      // The failed connection is dropped, so later listing or copying sees no connection and
      // answers at once.
      myConnection.reset();
      myState = 0;
      ShowFailure(QStringLiteral("MO"), code);
    }
    done();
  });
}

void QXWebDAV::UnMountIDisk() {
  UpdateMessage(QStringLiteral("Cleaning up..."));
  // Destroying the connection is what aborts any running step; its callback is not relied on to
  // clear the flag.
  myConnection.reset();
  myNeedToWait = false;
  // A copy that was aborted, or whose report never arrived, leaves nothing behind.
  if (!myCopyTarget.isEmpty()) {
    QFile::remove(myCopyTarget);
    myCopyTarget.clear();
  }
  myState = 0;
}

void QXWebDAV::GetFilesListing(std::function<void(const QStringList &)> done) {
  if (myState == 0 || !myConnection) {
    done(QStringList());
    return;
  }
  myNeedToWait = true;
  myConnection->ListNames([this, done](int code, const QList<QByteArray> &listed) {
    myNeedToWait = false;
    if (code != CURLE_OK) {
      ShowFailure(QStringLiteral("LS"), code);
      done(QStringList());
      return;
    }
    QStringList all;
    for (const QByteArray &raw : listed)
      all << DisplayName(raw);
    // `myResult` keeps every listed name, while only the filtered access logs go to `done`.
    myResult = all.join(QLatin1Char('\n'));
    myListedNames.clear();
    QStringList names;
    for (const QByteArray &raw : AccessLogNames(listed)) {
      const QString name = DisplayName(raw);
      // Two byte names that decode to the same text keep only the first in sorted order.
      if (myListedNames.contains(name))
        continue;
      myListedNames.insert(name, raw);
      names << name;
    }
    done(names);
  });
}

void QXWebDAV::CopyFromDisk(const QString &remoteName, const QXFileRefRef &localFile, std::function<void(bool)> done) {
  if (!localFile || myState == 0 || !myConnection) {
    done(false);
    return;
  }
  // A name that was never listed falls back to its UTF-8 bytes.
  const QByteArray raw = myListedNames.value(remoteName, remoteName.toUtf8());
  myCopyTarget = localFile->Path();
  myNeedToWait = true;
  myConnection->Fetch(raw, myCopyTarget, [this, done](int code) {
    myNeedToWait = false;
    const QString target = myCopyTarget;
    // Cleared before reporting, so a later unmount no longer deletes a file that was fetched.
    myCopyTarget.clear();
    if (code != CURLE_OK) {
      QFile::remove(target);
      ShowFailure(QStringLiteral("CPF"), code);
      done(false);
      return;
    }
    done(true);
  });
}

QList<QByteArray> QXWebDAV::AccessLogNames(const QList<QByteArray> &listed) {
  QList<QByteArray> names;
  for (const QByteArray &raw : listed) {
    const QString name = DisplayName(raw);
    if (!FtpAddress::IsBareName(name) || name.startsWith(QLatin1Char('.')))
      continue;
    if (name.contains(QLatin1String("access.log"), Qt::CaseInsensitive))
      names << raw;
  }
  // QByteArray compares bytes, which gives the C-locale order.
  std::sort(names.begin(), names.end());
  return names;
}

QString QXWebDAV::DisplayName(const QByteArray &raw) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = decoder(raw);
  // Invalid UTF-8, such as a lone 0xE9 byte, is read as Latin-1 and becomes "é".
  return decoder.hasError() ? QString::fromLatin1(raw) : text;
}
