#include "tests/support/FtpTestServer.h"

#include <QElapsedTimer>

FtpTestServer::FtpTestServer(const QString &root, int bytesPerSecond, const QString &tlsCertificate)
    : myTls(!tlsCertificate.isEmpty()) {
  if (myTls)
    Start(root, QStringLiteral("tls:") + tlsCertificate);
  else if (bytesPerSecond == kStall)
    Start(root, QStringLiteral("stall"));
  else
    Start(root, bytesPerSecond > 0 ? QString::number(bytesPerSecond) : QString());
}

FtpTestServer::FtpTestServer(const QString &root, EndlessListing listing) {
  Start(root, listing.pace == EndlessListing::kTrickle
                  ? QStringLiteral("trickle")
                  : QStringLiteral("endless:%1:%2").arg(listing.nameLength).arg(listing.names));
}

void FtpTestServer::Start(const QString &root, const QString &mode) {
  const QString script = QStringLiteral(PLOVAR_TEST_SUPPORT_DIR "/ftp_server.py");
  QStringList arguments{script, root, user(), password()};
  if (!mode.isEmpty())
    arguments << mode;
  myProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  myProcess.start(QStringLiteral("/usr/bin/python3"), arguments);
  if (!myProcess.waitForStarted(10000)) {
    myError = QStringLiteral("python3 did not start: ") + myProcess.errorString();
    return;
  }
  QElapsedTimer timer;
  timer.start();
  while (!myProcess.canReadLine() && timer.elapsed() < 15000)
    if (!myProcess.waitForReadyRead(500) && myProcess.state() != QProcess::Running)
      break;
  const QByteArray line = myProcess.readLine().trimmed();
  myPort = line.toInt();
  if (myPort <= 0)
    myError = QStringLiteral("the FTP server printed no port (is python3-pyftpdlib installed?)");
}

FtpTestServer::~FtpTestServer() {
  if (myProcess.state() != QProcess::NotRunning) {
    myProcess.kill();
    myProcess.waitForFinished(5000);
  }
}

QString FtpTestServer::url(const QString &path, const QString &pass) const {
  return QStringLiteral("%1://%2:%3@127.0.0.1:%4/%5")
      .arg(myTls ? QStringLiteral("ftps") : QStringLiteral("ftp"), user(), pass.isEmpty() ? password() : pass,
           QString::number(myPort), path);
}
