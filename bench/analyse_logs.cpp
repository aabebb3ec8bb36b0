// analyse_logs [--project FILE.prp] [--dump] [--memory] LOG...
//
// Runs one analysis headless over the given log files, in order, with the settings a new
// project window hands its analyser (or those of the project file), and prints the result as
// one JSON object on standard output; elapsed seconds and lines per second go to standard
// error. With --dump it prints every key and count of every dictionary and every node and link
// of the path graph instead, in their order, so two builds can be compared byte for byte.
// With --memory it adds to standard error the bytes the result holds, by part, what the special
// patterns kept of their allowance and the process's peak resident memory.
// A benchmark and test driver, not a user feature.
#include "app/shared/QXFileRef.h"
#include "engine/QXRunSettings.h"
#include "engine/QXWebAnalyser.h"
#include "model/QXAnalysisResult.h"
#include "model/QXCountDict.h"
#include "model/QXDictKind.h"
#include "model/QXPathAnalyzer.h"
#include "model/QXPathWaypoint.h"
#include "model/QXPatternAllowance.h"
#include "model/QXStringPool.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

namespace {

void PrintNumber(std::string &out, double v) {
  // JSON has no infinity or NaN.
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  char buffer[64];
  if (std::fabs(v) < 9.0e15 && v == std::floor(v))
    std::snprintf(buffer, sizeof buffer, "%.0f", v);
  else
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
  out += buffer;
}

void PrintString(std::string &out, const QString &text) {
  const QByteArray utf8 = text.toUtf8();
  out += '"';
  for (char c : utf8) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", u);
      out += buffer;
    } else {
      out += c;
    }
  }
  out += '"';
}

void PrintDate(std::string &out, const QDateTime &date) {
  if (date.isNull() || !date.isValid())
    out += "null";
  else
    PrintString(out, date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void PrintDict(std::string &out, const QXCountDict &dict) {
  out += "{\"keys\":";
  PrintNumber(out, dict.Count());
  out += ",\"total\":";
  PrintNumber(out, dict.Total());
  out += ",\"top\":[";
  std::vector<int> order(size_t(dict.Count()));
  std::iota(order.begin(), order.end(), 0);
  const size_t top = std::min<size_t>(order.size(), 20);
  // Highest count first, ties in dictionary order.
  std::partial_sort(order.begin(), order.begin() + ptrdiff_t(top), order.end(), [&](int a, int b) {
    const double va = dict.Value(a), vb = dict.Value(b);
    return va != vb ? va > vb : a < b;
  });
  for (size_t i = 0; i < top; ++i) {
    if (i)
      out += ',';
    out += '[';
    PrintString(out, dict.KeyText(order[i]));
    out += ',';
    PrintNumber(out, dict.Value(order[i]));
    out += ']';
  }
  out += "]}";
}

/// Every entry of a dictionary in its order, inner dictionaries indented under their key.
void DumpDict(std::string &out, const QXCountDict &dict, const char *indent) {
  for (int i = 0, n = dict.Count(); i < n; ++i) {
    out += indent;
    PrintString(out, dict.KeyText(i));
    out += ' ';
    PrintNumber(out, dict.Value(i));
    out += '\n';
    if (const QXCountDictRef &inner = dict.InnerAt(i))
      DumpDict(out, *inner, "    ");
    if (out.size() > (1u << 20)) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
}

/// The whole result as text: totals, dates, every dictionary, every graph node with its links.
void Dump(std::string &out, const QXAnalysisResult &result) {
  out += "hits ";
  PrintNumber(out, result.myTotalAccess);
  out += " bytes ";
  PrintNumber(out, result.myTotalBytes);
  out += " skipped ";
  PrintNumber(out, result.myTotalSkippedAccess);
  out += ' ';
  PrintNumber(out, result.myTotalSkippedBytes);
  out += " first ";
  PrintDate(out, result.myFirstLogEntryDate);
  out += " last ";
  PrintDate(out, result.myLastLogEntryDate);
  out += '\n';
  for (const QXDictKind &kind : QXDictKind::All()) {
    const QXCountDictRef dict = result.GetDict(kind.id);
    if (!dict)
      continue;
    out += "dict " + std::to_string(kind.id) + ' ' + std::to_string(dict->Count()) + '\n';
    DumpDict(out, *dict, "  ");
  }
  if (result.myMajorBrowsers) {
    out += "major " + std::to_string(result.myMajorBrowsers->Count()) + '\n';
    DumpDict(out, *result.myMajorBrowsers, "  ");
  }
  const QXPathAnalyzer &graph = *result.myPathAnalyzer;
  out += "graph " + std::to_string(graph.Count()) + '\n';
  for (int i = 0, n = graph.Count(); i < n; ++i) {
    const QXPathWaypointRef node = graph.WayPointAt(i);
    out += "  ";
    PrintString(out, node->URLText());
    out += '\n';
    for (const auto *counts : {&node->myFromNodesCount, &node->myToNodesCount}) {
      out += counts == &node->myFromNodesCount ? "    from" : "    to";
      for (int k = 0, m = counts->Count(); k < m; ++k)
        out += ' ' + std::to_string(counts->Node(k)->Id()) + ':' + std::to_string(qint64(counts->CountAt(k)));
      out += '\n';
    }
    if (out.size() > (1u << 20)) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  out += "domains";
  for (const QString &domain : graph.GetWayPointDomainTexts()) {
    out += ' ';
    PrintString(out, domain);
  }
  out += '\n';
}

/// The bytes the result holds, by part, on standard error.
void PrintMemory(const QXAnalysisResult &result) {
  const QXStringPool &pool = *result.allStrings;
  const double mib = 1024.0 * 1024.0;
  std::fprintf(stderr, "pool: %zu texts, %.1f MiB of text, %.1f MiB held\n", pool.Count(),
               double(pool.StorageBytes()) / mib, double(pool.MemoryBytes()) / mib);
  size_t dicts = 0;
  for (const QXDictKind &kind : QXDictKind::All()) {
    const QXCountDictRef dict = result.GetDict(kind.id);
    if (!dict)
      continue;
    dicts += dict->HeldBytes();
    if (dict->HeldBytes() > (1u << 20))
      std::fprintf(stderr, "dictionary %d: %d keys, %.1f MiB\n", int(kind.id), dict->Count(),
                   double(dict->HeldBytes()) / mib);
  }
  std::fprintf(stderr, "dictionaries: %.1f MiB\n", double(dicts) / mib);
  std::fprintf(stderr, "path graph: %d nodes, %.1f MiB\n", result.myPathAnalyzer->Count(),
               double(result.myPathAnalyzer->HeldBytes()) / mib);
}

/// The process's peak resident memory so far in KiB, from /proc/self/status (0 if unknown).
long PeakResidentKiB() {
  long kib = 0;
  if (FILE *status = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, status))
      if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1)
        break;
    std::fclose(status);
  }
  return kib;
}

/// What the special patterns kept of their allowance, by part, on standard error.
void PrintPatternMemory(QXWebAnalyser &analyser) {
  using Part = QXPatternAllowance::Part;
  const QXPatternAllowance &allowance = analyser.PatternAllowance();
  const double mib = 1024.0 * 1024.0;
  std::fprintf(stderr, "patterns: %.1f MiB of %.1f MiB allowed kept: results %.1f MiB, memories %.1f MiB\n",
               double(allowance.Kept()) / mib, double(allowance.Limit()) / mib,
               double(allowance.Kept(Part::Results)) / mib, double(allowance.Kept(Part::Memory)) / mib);
  std::fprintf(stderr, "peak resident: %ld KiB\n", PeakResidentKiB());
}

int Usage() {
  std::fprintf(stderr, "usage: analyse_logs [--project FILE.prp] [--dump] [--memory] LOG...\n");
  return 2;
}

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  QString project;
  bool dump = false, memory = false;
  std::vector<QString> logs;
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    if (arg == QLatin1String("--project")) {
      if (++i >= argc)
        return Usage();
      project = QString::fromLocal8Bit(argv[i]);
    } else if (arg == QLatin1String("--dump")) {
      dump = true;
    } else if (arg == QLatin1String("--memory")) {
      memory = true;
    } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
      return Usage();
    } else {
      logs.push_back(arg);
    }
  }
  if (logs.empty())
    return Usage();

  auto analyser = QXWebAnalyser::Create();
  if (!project.isEmpty()) {
    if (!analyser->LoadFromFile(QXFileRef::Create(project))) {
      std::fprintf(stderr, "analyse_logs: could not load the project %s\n", qPrintable(project));
      return 1;
    }
    QXRunSettings::Apply(*analyser);
  }
  // The project window hands over LF, its only line end, before every run.
  analyser->SetLogLineEnding(QXWebAnalyser::kLineEndLF);
  analyser->GetLogFileList().clear();
  for (const QString &log : logs) {
    const QFileInfo info(log);
    if (!info.isFile() || !info.isReadable()) {
      std::fprintf(stderr, "analyse_logs: not a readable file: %s\n", qPrintable(log));
      return 2;
    }
    analyser->AddLogfile(QXFileRef::Create(info.absoluteFilePath()));
  }

  const auto start = std::chrono::steady_clock::now();
  analyser->DoRun();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  const QXAnalysisResult *result = analyser->myAnalysisResult.get();
  if (memory && result) {
    PrintMemory(*result);
    PrintPatternMemory(*analyser);
  }
  std::string out;
  out.reserve(1 << 16);
  if (dump) {
    if (result)
      Dump(out, *result);
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
    std::_Exit(0);
  }
  out += "{\"hits\":";
  PrintNumber(out, result ? result->myTotalAccess : 0);
  out += ",\"bytes\":";
  PrintNumber(out, result ? result->myTotalBytes : 0);
  out += ",\"skippedHits\":";
  PrintNumber(out, result ? result->myTotalSkippedAccess : 0);
  out += ",\"skippedBytes\":";
  PrintNumber(out, result ? result->myTotalSkippedBytes : 0);
  out += ",\"first\":";
  PrintDate(out, result ? result->myFirstLogEntryDate : QDateTime());
  out += ",\"last\":";
  PrintDate(out, result ? result->myLastLogEntryDate : QDateTime());
  out += ",\"dicts\":{";
  bool first = true;
  if (result) {
    for (const QXDictKind &kind : QXDictKind::All()) {
      const QXCountDictRef dict = result->GetDict(kind.id);
      if (!dict)
        continue;
      if (!first)
        out += ',';
      first = false;
      out += '"' + std::to_string(kind.id) + "\":";
      PrintDict(out, *dict);
    }
    if (result->myMajorBrowsers) {
      if (!first)
        out += ',';
      out += "\"major\":";
      PrintDict(out, *result->myMajorBrowsers);
    }
  }
  out += "}}\n";
  std::fwrite(out.data(), 1, out.size(), stdout);

  const double lines = double(analyser->myLinesAnalysed);
  std::fprintf(stderr, "%.3f s, %.0f lines, %.0f lines/s\n", seconds, lines, seconds > 0 ? lines / seconds : 0.0);
  std::fflush(stdout);
  std::fflush(stderr);
  // Tearing down millions of keys would only add to the measured time: the process ends here.
  std::_Exit(0);
}
