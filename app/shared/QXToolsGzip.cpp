#include "app/shared/QXToolsGzip.h"

#include "app/shared/QXDecompressProgress.h"
#include "app/shared/QXFileRef.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace QXTools {

namespace {

struct GzCloser {
  void operator()(gzFile_s *file) const { gzclose(file); }
};
using GzReader = std::unique_ptr<gzFile_s, GzCloser>;

bool EndsWithGz(const QString &name) {
  return name.endsWith(QLatin1String(".gz"), Qt::CaseInsensitive);
}

// A new file beside `target`, created exclusively so an existing file or link is never opened.
bool CreateTemporaryBeside(const QString &target, QFile &file) {
  const QFileInfo info(target);
  for (int attempt = 0; attempt < 16; ++attempt) {
    const QString name = QStringLiteral(".%1.%2.part")
                             .arg(info.fileName())
                             .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    file.setFileName(info.dir().filePath(name));
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
      return true;
    if (file.exists())
      continue; // name taken: try another
    return false;
  }
  return false;
}

// Renames without ever replacing or following what sits at `to` (QFile::rename falls back to
// copying through `to`, which would follow a planted link).
bool RenameNoReplace(const QString &from, const QString &to) {
  const QByteArray a = QFile::encodeName(from);
  const QByteArray b = QFile::encodeName(to);
  if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS)
    return false;
  // File systems without the flag: a hard link fails when the name is taken.
  if (::link(a.constData(), b.constData()) != 0)
    return false;
  ::unlink(a.constData());
  return true;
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

  QFile output;
  if (!CreateTemporaryBeside(outputPath, output))
    return nullptr;
  auto discard = [&output]() -> QXFileRefRef {
    output.close();
    output.remove();
    return nullptr;
  };

  GzReader reader(gzopen(QFile::encodeName(archiveInfo.filePath()).constData(), "rb"));
  int error = Z_OK;
  if (!reader || (gzerror(reader.get(), &error), error != Z_OK)) {
    Tell(showMessage, "An error was encountered opening the file ");
    return discard();
  }
  if (progress) {
    progress->Maximum(double(archiveInfo.size()));
    progress->FileName(archiveInfo.fileName());
  }

  std::vector<char> piece(kDecompressPieceSize);
  double count = 0;
  bool first = true;
  while (!gzeof(reader.get())) {
    const int read = gzread(reader.get(), piece.data(), unsigned(piece.size()));
    count += kDecompressPieceSize;
    if (progress) {
      progress->Value(count);
      progress->UpdateProgress();
    }
    if (first && read > 0 && gzdirect(reader.get())) {
      // zlib copies data without a gzip header as it stands; such a file is no archive.
      Tell(showMessage, "An error was encountered opening the file ");
      return discard();
    }
    first = false;
    // An error at the end of the stream (a truncated archive) fails the expansion as well.
    gzerror(reader.get(), &error);
    if (read < 0 || error != Z_OK) {
      Tell(showMessage, "An error was encountered reading the file ");
      return discard();
    }
    if (read > 0 && output.write(piece.data(), read) != read)
      return discard();
    if (read == 0)
      break;
  }
  if (!output.flush()) // flush errors show up only here
    return discard();
  output.close();
  // Never replaces what appeared at the output's name meanwhile.
  if (!RenameNoReplace(output.fileName(), outputPath)) {
    QFile::remove(output.fileName());
    return nullptr;
  }
  return QXFileRef::Create(outputPath);
}

} // namespace QXTools
