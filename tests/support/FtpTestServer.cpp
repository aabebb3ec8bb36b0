#include "tests/support/FtpTestServer.h"

#include <QElapsedTimer>

FtpTestServer::FtpTestServer(const QString &root, int bytesPerSecond) {
  const QString script = QStringLiteral(PLOVAR_TEST_SUPPORT_DIR "/ftp_server.py");
  QStringList arguments{script, root, user(), password()};
  if (bytesPerSecond == kStall)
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
  return QStringLiteral("ftp://%1:%2@127.0.0.1:%3/%4")
      .arg(user(), pass.isEmpty() ? password() : pass, QString::number(myPort), path);
}
