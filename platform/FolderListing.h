#pragma once

#include <QString>
#include <QStringList>

/// What Qt's folder listings leave out.
namespace FolderListing {
/// The direct items of `folder` whose names are no valid UTF-8: Qt's listings skip them and no
/// path in a QString reaches them. Each name comes decoded with replacement characters (for
/// messages), in the order of the names' bytes. Empty when the folder cannot be read.
QStringList UndecodableNames(const QString &folder);
} // namespace FolderListing
