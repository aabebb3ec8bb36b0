#pragma once

#include <QString>
#include <QStringList>

/// The document types the application declares at start-up. Code names a type by its name
/// ("application/plovarproject"); file dialogs filter by its name extensions.
struct FileType {
  QString name;
  /// Name extensions with their dot (".prp"); empty when the type has none.
  QStringList extensions;
  /// What file dialogs call files of this type.
  QString label;
};

namespace FileTypes {
/// Declares the five types (idempotent).
void Declare();
/// The declared type of that name, or null.
const FileType *Find(const QString &name);
/// A file-dialog name filter for the type: its label and extensions ("PlovarMac Projects (*.prp)"), or every file
/// for a type without extensions or an unknown name.
QString DialogFilter(const QString &name);
} // namespace FileTypes
