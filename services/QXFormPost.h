#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

class HttpClient;

/// The form post of the feedback and bug-report forms: named text fields, kept in the order
/// they were first set, sent URL-encoded to "/emu.php" on the maker's web server. The outcome
/// arrives as `Done`: sent only when the server answered with a 2xx status. Only the reply's
/// status is read, never its body.
class QXFormPost : public QObject {
  Q_OBJECT
public:
  using Fields = QList<QPair<QString, QString>>;

  /// Seconds without progress after which a post fails.
  static constexpr int kTimeoutSeconds = 10;
  /// Seconds after which a post fails however much progress it makes.
  static constexpr int kDeadlineSeconds = 30;
  /// Shortens the time-out of later posts (tests); 0 restores the default.
  static void SetTimeoutMs(int milliseconds);
  /// Shortens the deadline of later posts (tests); 0 restores the default.
  static void SetDeadlineMs(int milliseconds);

  explicit QXFormPost(QObject *parent = nullptr);
  ~QXFormPost() override;

  /// Sets a field; a name already present keeps its place and takes the new value.
  void Set(const QString &name, const QString &value);
  const Fields &GetFields() const { return myFields; }

  /// The fields every report carries, in order: "Feedback-Type" through "Client-System".
  void SetCommonFields(const QString &feedbackType, const QString &email, const QString &name, const QString &company,
                       const QDateTime &now);

  /// The fields as "application/x-www-form-urlencoded": name=value pairs joined by "&",
  /// UTF-8, a blank as "+", every character but letters, digits and "-._~" as %XX.
  static QByteArray Encode(const Fields &fields);
  /// The "App-Version" value: major "." minor followed directly by the stage code.
  static QString AppVersionField();

  /// Posts the fields to "/emu.php" of the maker's web server; returns at once.
  void Post();

signals:
  /// The post ended: sent, or failed (no reply, or not a 2xx status).
  void Done(bool sent);

private:
  Fields myFields;
  HttpClient *myClient;
};
