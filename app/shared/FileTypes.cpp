/*
 * Keeps the table of declared document types in a function-local list, filled once by Declare.
 * Find and DialogFilter call Declare themselves, so lookups work even before start-up declares the
 * types.
 */
#include "app/shared/FileTypes.h"

#include <vector>

namespace FileTypes {

static std::vector<FileType> &types() {
  static std::vector<FileType> theTypes;
  return theTypes;
}

void Declare() {
  // Once filled, the list is never assigned again, so the pointers Find hands out stay valid for
  // the life of the process.
  if (!types().empty())
    return;
  types() = {
      {QStringLiteral("text"), {}, {}},
      {QStringLiteral("special/folder"), {}, {}},
      {QStringLiteral("image/gif"), {QStringLiteral(".gif")}, QStringLiteral("GIF Pictures")},
      {QStringLiteral("special/any"), {}, {}},
      {QStringLiteral("application/plovarproject"), {QStringLiteral(".prp")}, QStringLiteral("PlovarMac Projects")},
  };
}

const FileType *Find(const QString &name) {
  Declare();
  for (const FileType &t : types())
    if (t.name == name)
      return &t;
  return nullptr;
}

QString DialogFilter(const QString &name) {
  const FileType *t = Find(name);
  if (!t || t->extensions.isEmpty())
    return QStringLiteral("All Files (*)");
  QStringList patterns;
  for (const QString &ext : t->extensions)
    patterns << QLatin1Char('*') + ext;
  // For "image/gif" this gives "GIF Pictures (*.gif)"; several extensions are joined by blanks.
  return t->label + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

} // namespace FileTypes
