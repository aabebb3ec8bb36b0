#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QUrl;

/// What Qt's folder listings leave out.
namespace FolderListing {
/// The direct items of `folder` whose names are no valid UTF-8: Qt's listings skip them and no
/// path in a QString reaches them. Each name comes decoded with replacement characters (for
/// messages), in the order of the names' bytes. Empty when the folder cannot be read.
QStringList UndecodableNames(const QString &folder);
/// The name of the local item `url` names when its path is no valid UTF-8 (a file manager sends
/// such a path percent-encoded as it stands), decoded with replacement characters; none when a
/// path in a QString reaches the item.
std::optional<QString> UndecodableName(const QUrl &url);
} // namespace FolderListing
