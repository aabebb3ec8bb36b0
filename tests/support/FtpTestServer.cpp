#include "tests/support/FtpTestServer.h"

#include <QElapsedTimer>

FtpTestServer::FtpTestServer(const QString &root, int bytesPerSecond, const QString &tlsCertificate)
    : myTls(!tlsCertificate.isEmpty()) {
  const QString script = QStringLiteral(PLOVAR_TEST_SUPPORT_DIR "/ftp_server.py");
  QStringList arguments{script, root, user(), password()};
  if (myTls)
    arguments << QStringLiteral("tls:") + tlsCertificate;
  else if (bytesPerSecond == kStall)
    arguments << QStringLiteral("stall");
  else if (bytesPerSecond > 0)
    arguments << QString::number(bytesPerSecond);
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
