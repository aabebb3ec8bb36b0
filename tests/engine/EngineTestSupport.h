#pragma once

#include "app/shared/QXFileRef.h"
#include "engine/QXWebAnalyser.h"
#include "model/QXMessageSink.h"
#include "tests/support/TestFiles.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

#include <zlib.h>

/// Keeps every message the engine shows.
class RecordingSink : public QXMessageSink {
public:
  void ShowMessage(const QString &text) override { messages.append(text); }
  QStringList messages;
};

/// gzip-compresses bytes in one member.
inline QByteArray Gzip(const QByteArray &data) {
  return TestFiles::Gzip(data);
}

/// An analyser after construction with a recording message sink.
struct AnalyserFixture {
  AnalyserFixture() : analyser(QXWebAnalyser::Create()), sink(std::make_shared<RecordingSink>()) {
    analyser->SetMessageSink(sink);
  }
  std::shared_ptr<QXWebAnalyser> analyser;
  std::shared_ptr<RecordingSink> sink;
};

/// Every data line the analyser's reader delivers for a file, with the given line-end code.
inline std::vector<std::string> ReadDataLines(QXWebAnalyser &a, const QString &path, int lineEnding = 2) {
  a.SetLogLineEnding(lineEnding);
  a.ApplyLogLineEnding();
  std::vector<std::string> lines;
  a.OpenLogFile(QXFileRef::Create(path));
  for (;;) {
    a.GetNextLogLine();
    if (a.myAtEOF)
      break;
    if (a.myBufferedLinesIndex >= 0)
      lines.emplace_back(a.CurrentLine());
  }
  a.CloseLogFile();
  return lines;
}

/// Number of open file descriptors of this process.
int OpenDescriptorCount();
