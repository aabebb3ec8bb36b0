#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>

class HttpClient;
struct HttpReply;

/// The update check's client: fetches a MacPAD version file, reads the newest version, its
/// release notes, product page and download addresses by plain text search, compares the
/// version with the installed one and ends every check with one `Finished` code:
/// 0 not newer, 1 an empty argument, 2 the connection failed, 3 not a version file,
/// 4 no version value, 5 newer. The message of the outcome is `ErrorMessage`. A check that
/// goes on past its deadline ends with code 2, as silence does.
class MacPADVersionCheckSocket : public QObject {
  Q_OBJECT
public:
  /// Milliseconds without progress after which a check ends with code 2.
  static constexpr int kDefaultTimeoutMs = 30000;
  /// Milliseconds after which a check ends with code 2 however much progress it makes.
  static constexpr int kDefaultDeadlineMs = 60000;
  /// A longer version file is not read; the check ends with code 3, "File was too large".
  static constexpr qint64 kMaxFileSize = 1024 * 1024;

  explicit MacPADVersionCheckSocket(QObject *parent = nullptr);
  ~MacPADVersionCheckSocket() override;

  void SetTimeout(int milliseconds);
  void SetDeadline(int milliseconds);

  /// Starts a check of the file at `url` against `currentVersion` and returns at once; an
  /// empty argument ends the check before this returns.
  void CheckVersion(const QString &url, const QString &currentVersion);
  /// Ends a check: stores the message, closes the connection, emits `Finished`.
  void returnError(int32_t code, const QString &message);

  QString ErrorMessage() const { return pErrorMessage; }
  QString ReleaseNotes() const { return pReleaseNotes; }
  QString NewVersion() const { return pNewVersion; }
  QString ProductPageURL() const { return pProductPageURL; }
  /// The download address at `index` (from 0); empty outside the list.
  QString DownloadURL(int32_t index) const;
  int32_t DownloadURLCount() const { return int32_t(pDownloadURLs.size()); }

  /// What a reply holds: the failure code and message when it is no version file or has no
  /// version value, otherwise the version (lower-cased), notes, page and download addresses.
  struct VersionFile {
    bool hasVersion = false;
    int32_t code = 0;
    QString message;
    QString version;
    QString releaseNotes;
    QString productPageURL;
    QStringList downloadURLs;
  };
  /// Reads a reply of HTTP status `status` as a version file, by plain text search.
  static VersionFile ReadVersionFile(int status, const QByteArray &body);

  /// True when `newVersion` is newer than `currentVersion`.
  static bool compareVersion(const QString &newVersion, const QString &currentVersion);
  /// The runs of digits and of other characters, each period a part of its own; an empty
  /// version gives one empty part.
  static void splitVersion(const QString &version, QStringList &parts);
  /// Replaces "&lt;", "&gt;", "&quot;" and "&amp;", in that order.
  static QString translateEntities(const QString &text);
  /// 1 number, 2 text, 3 period.
  static int32_t getCharType(const QString &text);

  /// Handlers of the HTTP client's outcomes.
  void Error(int code);
  void PageReceived(int status, const QByteArray &body);

signals:
  void Finished(int32_t code);

private:
  QString pNewVersion;
  QString pCurrentVersion;
  QString pReleaseNotes;
  QString pErrorMessage;
  QString pProductPageURL;
  QStringList pDownloadURLs;
  HttpClient *myClient;
};
