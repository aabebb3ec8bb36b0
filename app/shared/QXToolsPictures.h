#pragma once

#include <QImage>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

/// Pictures by name, in the order they were added; adding a name again replaces its picture.
class QXPictureDictionary {
public:
  int Count() const { return int(myEntries.size()); }
  bool HasKey(const QString &name) const { return Find(name) != nullptr; }
  /// The picture under `name`, a null image when there is none.
  QImage Value(const QString &name) const;
  void SetValue(const QString &name, const QImage &picture);
  const QString &Key(int index) const { return myEntries.at(size_t(index)).first; }

private:
  const QImage *Find(const QString &name) const;
  std::vector<std::pair<QString, QImage>> myEntries;
};

namespace QXTools {

/// The folder of the report pictures built into the application.
QString BuiltInPictureVolume();

/// The picture dictionary of a volume folder: one entry per file of the folder, named as the
/// folder spells it; a file is read up to 500,000 bytes. On failure the program shows
/// "Problem unpacking ressource data. Shutting down [E-VVn]" and exits with code 1; it does not
/// return. The built-in volume is decoded once per process; every call gets its own dictionary.
QXPictureDictionary GetPictureDictForVVolume(const QString &volumeFolder = BuiltInPictureVolume());

/// The same without the fatal ending: none and `errorCode` ("E-VV1", "E-VV3", "E-VV4") on failure.
[[nodiscard]] std::optional<QXPictureDictionary> ReadPictureVolume(const QString &volumeFolder,
                                                                   QString *errorCode = nullptr);

} // namespace QXTools
