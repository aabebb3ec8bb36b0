#include "app/shared/QXToolsGzip.h"

#include "app/shared/QXDecompressProgress.h"
#include "app/shared/QXFileRef.h"
#include "app/shared/QXGzipInflater.h"
#include "platform/NativeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

namespace QXTools {

namespace {

bool EndsWithGz(const QString &name) {
  return name.endsWith(QLatin1String(".gz"), Qt::CaseInsensitive);
}

void Tell(const std::function<void(const QString &)> &showMessage, const char *text) {
  if (showMessage)
    showMessage(QString::fromLatin1(text) + QLatin1Char('\r'));
}

} // namespace

bool IsUncompressableFile(const QXFileRefRef &file) {
  return file && EndsWithGz(file->Name());
}

QXFileRefRef DecompressUsingZLib(const QXFileRefRef &archive, QXDecompressProgress *progress,
                                 const std::function<void(const QString &)> &showMessage) {
  if (!IsUncompressableFile(archive))
    return nullptr;
  const QFileInfo archiveInfo(archive->Path());
  const QString outputName = archiveInfo.fileName().chopped(3);
  if (outputName.isEmpty())
    return nullptr;
  const QString outputPath = archiveInfo.dir().filePath(outputName);
  const QFileInfo outputInfo(outputPath);
  // Only a finished expansion ever takes the output's name, so an existing output is complete.
  if (outputInfo.exists())
    return QXFileRef::Create(outputPath);
  if (!QFileInfo(archiveInfo.absolutePath()).isWritable())
    return nullptr;

  // A new file beside the output, never an existing file or link.
  NativeFile::Created output =
      NativeFile::CreateNew(archiveInfo.absolutePath(), QLatin1Char('.') + outputName + QLatin1Char('.'),
                            QStringLiteral(".part"), NativeFile::Access::ByUmask);
  if (output.path.isEmpty())
    return nullptr;
  auto discard = [&output]() -> QXFileRefRef {
    (void)output.file.Close();
    QFile::remove(output.path);
    return nullptr;
  };

  NativeFile::Opened opened = NativeFile::OpenRegular(archiveInfo.filePath());
  if (opened.status != NativeFile::OpenStatus::Ok) {
    Tell(showMessage, "An error was encountered opening the file ");
    return discard();
  }
  if (progress) {
    progress->Maximum(double(archiveInfo.size()));
    progress->FileName(archiveInfo.fileName());
  }

  QXGzipInflater inflater(opened.file);
  std::vector<char> piece(kDecompressPieceSize);
  double count = 0;
  for (;;) {
    const size_t read = inflater.Read(piece.data(), piece.size());
    count += kDecompressPieceSize;
    if (progress) {
      progress->Value(count);
      progress->UpdateProgress();
    }
    if (inflater.IsPassedThrough()) {
      // Data without a gzip header is no archive.
      Tell(showMessage, "An error was encountered opening the file ");
      return discard();
    }
    // Damage anywhere, a truncated end or trailer included, fails the expansion.
    if (inflater.HasFailed()) {
      Tell(showMessage, "An error was encountered reading the file ");
      return discard();
    }
    if (read > 0 && !output.file.Write(piece.data(), read))
      return discard();
    if (read < piece.size())
      break;
  }
  if (!output.file.Close()) // write errors may show up only here
    return discard();
  // Never replaces what appeared at the output's name meanwhile.
  if (!NativeFile::RenameNoReplace(output.path, outputPath)) {
    QFile::remove(output.path);
    return nullptr;
  }
  return QXFileRef::Create(outputPath);
}

} // namespace QXTools
