/*
 * Decodes every file of a picture folder into a name-keyed dictionary, reading either a folder on
 * disk or the resource tree built into the program. ReadPictureVolume reports a failure as a code,
 * while GetPictureDictForVVolume ends the program on any failure. GetPictureDictForVVolume keeps a
 * successfully decoded built-in volume in a function-local static, so later calls copy it instead
 * of reading it again. BuiltInPictureVolume registers the compiled-in resource on its first call,
 * before the path it returns is used.
 */
#include "app/shared/QXToolsPictures.h"

#include "app/shared/QXMessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

static void InitBuiltInVolume() {
  Q_INIT_RESOURCE(vvol);
}

namespace {

constexpr qint64 kMaxPictureBytes = 500000;

} // namespace

QImage QXPictureDictionary::Value(const QString &name) const {
  const QImage *picture = Find(name);
  return picture ? *picture : QImage();
}

// The search is linear and keeps insertion order. A repeated name overwrites its entry in place,
// so Count does not grow for duplicates.
void QXPictureDictionary::SetValue(const QString &name, const QImage &picture) {
  for (auto &entry : myEntries)
    if (entry.first == name) {
      entry.second = picture;
      return;
    }
  myEntries.emplace_back(name, picture);
}

const QImage *QXPictureDictionary::Find(const QString &name) const {
  for (const auto &entry : myEntries)
    if (entry.first == name)
      return &entry.second;
  return nullptr;
}

namespace QXTools {

QString BuiltInPictureVolume() {
  // The static's initialiser runs the registration exactly once per process, even when first calls
  // happen at the same time.
  static const bool initialised = (InitBuiltInVolume(), true);
  Q_UNUSED(initialised);
  return QStringLiteral(":/vvol");
}

std::optional<QXPictureDictionary> ReadPictureVolume(const QString &volumeFolder, QString *errorCode) {
  auto fail = [errorCode](const char *code) -> std::optional<QXPictureDictionary> {
    if (errorCode)
      *errorCode = QString::fromLatin1(code);
    return std::nullopt;
  };
  const QDir volume(volumeFolder);
  // An empty path is rejected explicitly, because a QDir built from an empty string means the
  // current folder.
  if (volumeFolder.isEmpty() || !volume.exists())
    return fail("E-VV3");
  QXPictureDictionary pictures;
  // System is included so that special files are listed and then fail below instead of being
  // silently skipped. A subfolder also fails the whole volume.
  const QFileInfoList items = volume.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
  for (const QFileInfo &item : items) {
    QFile file(item.filePath());
    if (item.isDir() || !file.open(QIODevice::ReadOnly))
      return fail("E-VV1");
    // Only the first 500,000 bytes are decoded. A larger file is cut off, and decoding it may then
    // fail with E-VV4.
    const QByteArray bytes = file.read(kMaxPictureBytes);
    if (file.error() != QFileDevice::NoError)
      return fail("E-VV1");
    // The reader takes GIF and JPEG alike, whatever the name says.
    QImage picture = QImage::fromData(bytes);
    if (picture.isNull())
      return fail("E-VV4");
    pictures.SetValue(item.fileName(), picture);
  }
  return pictures;
}

QXPictureDictionary GetPictureDictForVVolume(const QString &volumeFolder) {
  static std::optional<QXPictureDictionary> builtIn;
  const bool isBuiltIn = volumeFolder == BuiltInPictureVolume();
  if (isBuiltIn && builtIn)
    return *builtIn;

  QString code;
  std::optional<QXPictureDictionary> pictures = ReadPictureVolume(volumeFolder, &code);
  if (!pictures) {
    const QString message = QStringLiteral("Problem unpacking ressource data. Shutting down [%1]").arg(code);
    QXMessageBox::Request request;
    request.text = message;
    request.icon = QXMessageBox::Request::Icon::Critical;
    (void)QXMessageBox::Show(request);
    // The program cannot draw its reports without the pictures.
    std::exit(EXIT_FAILURE);
  }
  // Only a successful read of the built-in volume is cached. Any other folder is read anew on
  // every call.
  if (isBuiltIn)
    builtIn = pictures;
  return *pictures;
}

} // namespace QXTools
