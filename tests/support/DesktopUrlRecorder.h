#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

/// While it lives, takes the URLs of the given schemes that the application hands to the
/// desktop, instead of a browser or mail program.
class DesktopUrlRecorder : public QObject {
  Q_OBJECT
public:
  explicit DesktopUrlRecorder(const QStringList &schemes);
  ~DesktopUrlRecorder() override;

  QList<QUrl> urls;

public slots:
  void open(const QUrl &url) { urls << url; }

private:
  QStringList mySchemes;
};
