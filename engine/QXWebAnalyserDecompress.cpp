// Expansion of the compressed files of a log-file set.
#include "engine/QXWebAnalyser.h"

#include "app/shared/QXFileRef.h"
#include "app/shared/QXToolsGzip.h"
#include "engine/QXDecompressSetProgress.h"

#include <unordered_set>

void QXWebAnalyser::DecompressFileSet(std::vector<QXFileRefRef> &files, QXDecompressSetProgress *window) {
  if (window) {
    window->Show();
    window->MaximumFiles(double(files.size()));
  }
  // Files appended during the pass are visited too (b.gz.gz gives b.gz, then b).
  for (size_t i = 0; i < files.size(); ++i) {
    const QXFileRefRef entry = files[i];
    if (!entry || entry->Name() == QStringLiteral(".DS_Store") || !QXTools::IsUncompressableFile(entry))
      continue;
    if (window) {
      window->ValueFiles(double(i + 1));
      window->UpdateProgress();
    }
    QXFileRefRef plain = QXTools::DecompressUsingZLib(entry, window, [this](const QString &text) { ShowMessage(text); });
    if (plain && plain->Exists())
      files.push_back(plain);
  }
  if (window)
    window->Close();

  // The first entry of each path survives; empty entries go. One pass with a set gives the
  // same list as comparing every pair.
  std::unordered_set<QString> seen;
  std::vector<QXFileRefRef> kept;
  kept.reserve(files.size());
  for (auto &file : files) {
    if (!file)
      continue;
    if (!seen.insert(file->Path()).second)
      continue;
    kept.push_back(std::move(file));
  }
  files = std::move(kept);
}
