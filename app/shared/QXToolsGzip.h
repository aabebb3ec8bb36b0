#pragma once

#include "app/shared/QXValue.h"

#include <QString>

#include <functional>

class QXDecompressProgress;

namespace QXTools {

/// True when a file is given and its name ends in ".gz" in any letter case.
bool IsUncompressableFile(const QXFileRefRef &file);

/// Expands a ".gz" archive into the file beside it named without ".gz" and returns that file;
/// an output that already exists is returned untouched without reading the archive.
/// The expansion goes to a new temporary file beside the output (never following a planted
/// link), renamed to the output only when the whole archive inflated; on any failure nothing is
/// left behind and null comes back. An archive that cannot be opened or is not gzip data shows
/// "An error was encountered opening the file \r", a corrupt or truncated one "An error was
/// encountered reading the file \r" through `showMessage` (when given). `progress` may be null.
[[nodiscard]] QXFileRefRef DecompressUsingZLib(const QXFileRefRef &archive, QXDecompressProgress *progress,
                                               const std::function<void(const QString &)> &showMessage = {});

/// The expanded bytes are read in pieces of this size.
inline constexpr int kDecompressPieceSize = 204800;

} // namespace QXTools
