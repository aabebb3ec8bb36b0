/*
 * Helpers shared by the analysis-run tests. RecordingProgress turns each progress call into a text
 * in `calls`, so a test can compare the whole sequence, and the onAnalyzer hook lets a test act
 * during a run. NewAnalyser wires a recording sink to the analyser. AddLog writes a fixture file
 * and adds it as a log. The count helpers accept a null dictionary.
 */
#pragma once
// Helpers of the analysis-run tests: recording message sink and progress window, a run over
// fixture logs, and count look-ups.

#include "app/shared/QXFileRef.h"
#include "engine/QXAnalysisProgress.h"
#include "engine/QXWebAnalyser.h"
#include "model/QXAnalysisResult.h"
#include "model/QXCountDict.h"
#include "model/QXMatchPattern.h"
#include "model/QXMessageSink.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/support/TempDir.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string_view>

struct RecordingProgress : QXAnalysisProgress {
  QStringList calls;
  std::function<void()> onAnalyzer; // runs at SetAnalyzer
  void Show() override { calls << QStringLiteral("Show"); }
  void Close() override { calls << QStringLiteral("Close"); }
  void SetFileMax(double n) override { calls << QStringLiteral("SetFileMax %1").arg(n); }
  void SetMax(double n) override { calls << QStringLiteral("SetMax %1").arg(n); }
  void SetMaxEstimated(double n) override { calls << QStringLiteral("SetMaxEstimated %1").arg(n); }
  void SetAnalyzer(QXWebAnalyser *) override {
    calls << QStringLiteral("SetAnalyzer");
    if (onAnalyzer)
      onAnalyzer();
  }
  void SetFileNameField(const QString &label) override { calls << QStringLiteral("SetFileNameField ") + label; }
  void SetVisualState(int state) override { calls << QStringLiteral("SetVisualState %1").arg(state); }
  void AdvanceTo(double) override {} // timing-dependent
  void AdvanceFile() override { calls << QStringLiteral("AdvanceFile"); }
};

/// A new analyser with the settings a new project window hands over (line end LF).
inline std::shared_ptr<QXWebAnalyser> NewAnalyser(const std::shared_ptr<RecordingSink> &sink) {
  // Line ending 2 is the value the project window hands over for LF.
  auto a = QXWebAnalyser::Create();
  a->SetLogLineEnding(2);
  a->SetMessageSink(sink);
  return a;
}

inline void AddLog(QXWebAnalyser &a, const TempDir &dir, const QString &name, const QByteArray &text) {
  a.AddLogfile(QXFileRef::Create(dir.write(name, text)));
}

inline double Count(const QXCountDictRef &dict, std::string_view key) {
  // A missing dictionary gives −1, so it can be told apart from a key counted zero times.
  return dict ? dict->CountOf(key) : -1;
}
inline double InnerCount(const QXCountDictRef &dict, std::string_view outer, std::string_view inner) {
  const QXCountDictRef in = dict ? dict->InnerFor(outer) : nullptr;
  // Unlike Count, a missing outer dictionary or inner entry gives 0, the same as a zero count.
  return in ? in->CountOf(inner) : 0;
}
inline int Keys(const QXCountDictRef &dict) {
  return dict ? dict->Count() : -1;
}
inline std::string Label(QXWebAnalyser &a, const char *code) {
  return a.DescribeHTTPResult(QString::fromLatin1(code)).toStdString();
}

/// Appends a special pattern to the analyser's list.
inline void AddPattern(QXWebAnalyser &a, const QString &name, const QString &section, const QString &pattern,
                       const QString &result, bool requests, bool referrers, bool browsers) {
  auto p = QXMatchPattern::Create();
  p->SetValues(name, section, pattern, result, requests, referrers, browsers);
  // Pushes straight onto the analyser's list, so the pattern goes at the end and no add method of
  // the analyser runs.
  a.mySpecialPatterns.push_back(p);
}
