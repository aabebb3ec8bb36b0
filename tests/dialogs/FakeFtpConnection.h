#pragma once

#include "dialogs/QXWebDAV.h"
#include "platform/FtpConnection.h"

#include <QFile>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <memory>

/// What the fake connections answer and what they were asked, shared by every connection the
/// installed factory makes. A step reports queued; with `holdFetch` a fetch never reports.
struct FakeFtpServer {
  int openCode = 0;
  int listCode = 0;
  QList<QByteArray> names;
  int fetchCode = 0;
  QByteArray fetchBytes = "log line\n";
  bool holdFetch = false;

  /// "open URL", "list", "fetch NAME", "close", in order.
  QStringList calls;

  FakeFtpServer() {
    QXWebDAV::SetConnectionFactory([this] { return std::make_unique<Connection>(*this); });
  }
  ~FakeFtpServer() { QXWebDAV::SetConnectionFactory({}); }

  class Connection : public FtpConnection {
  public:
    explicit Connection(FakeFtpServer &server) : myServer(server), myContext(std::make_unique<QObject>()) {}
    ~Connection() override { myServer.calls << QStringLiteral("close"); }
    void Open(const QByteArray &url, Done done) override {
      myServer.calls << QStringLiteral("open ") + QString::fromUtf8(url);
      report([this, done] { done(myServer.openCode); });
    }
    void ListNames(Listed done) override {
      myServer.calls << QStringLiteral("list");
      report([this, done] { done(myServer.listCode, myServer.listCode ? QList<QByteArray>() : myServer.names); });
    }
    void Fetch(const QByteArray &name, const QString &path, Done done) override {
      myServer.calls << QStringLiteral("fetch ") + QString::fromUtf8(name);
      if (myServer.holdFetch) {
        myBusy = true;
        return;
      }
      report([this, path, done] {
        if (myServer.fetchCode == 0) {
          QFile file(path);
          if (file.open(QIODevice::WriteOnly))
            file.write(myServer.fetchBytes);
        }
        done(myServer.fetchCode);
      });
    }
    bool IsBusy() const override { return myBusy; }

  private:
    void report(std::function<void()> fn) {
      myBusy = true;
      QTimer::singleShot(0, myContext.get(), [this, fn] {
        myBusy = false;
        fn();
      });
    }
    FakeFtpServer &myServer;
    std::unique_ptr<QObject> myContext;
    bool myBusy = false;
  };
};
