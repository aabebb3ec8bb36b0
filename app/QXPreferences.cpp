/*
 * Keeps the application's preferences as a dictionary in memory, mirrored in one XML property-list
 * file. Setters and HasProperty merge the file into memory first and save the whole dictionary
 * afterwards. Getters read memory only. Load marks a file it could not read as refused; the next
 * Save renames that file aside to ".bad" before writing a new one. If the dictionary cannot be
 * created, every method returns early.
 */
#include "app/QXPreferences.h"

#include "app/shared/QXFileRef.h"
#include "app/shared/QXMessageBox.h"
#include "app/shared/QXProblemReport.h"
#include "app/shared/XMLDictionary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>

QXPreferences::QXPreferences() {
  Constructor();
}

QXPreferences::QXPreferences(const QString &folder) : myFolderOverride(folder) {
  Constructor();
}

QXPreferences::~QXPreferences() = default;

QString QXPreferences::FileName() {
  return QStringLiteral("org.plovarmac.PlovarMac.plist");
}

QString QXPreferences::NotFound() {
  return QStringLiteral("- not found - ");
}

void QXPreferences::Message(const QString &text) const {
  QXMessageBox::Request request;
  request.title = QStringLiteral("PlovarMac");
  request.text = text;
  request.icon = QXMessageBox::Request::Icon::Warning;
  (void)QXMessageBox::Show(request);
}

QString QXPreferences::FilePath() const {
  const QString folder = myFolderOverride.isEmpty()
                             ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                             : myFolderOverride;
  if (folder.isEmpty())
    return QString();
  return QDir(folder).filePath(FileName());
}

void QXPreferences::Constructor() {
  myProperties = QXDictionary::Create();
  if (!myProperties) {
    QXProblemReport::Report(QStringLiteral("The application failed to request new memory from your system."),
                            QStringLiteral("Location P/C"), QStringLiteral("P/C"));
    return;
  }
  // First run or a refused file: Load fails, Save writes the current dictionary (setting a refused
  // file aside), and a second Load checks that the new file reads back.
  if (!Load() && Save())
    (void)Load();
}

QXValue QXPreferences::GetProperty(const QString &key) const {
  // A missing key gives the marker text, not an empty value, so callers can tell it apart from a
  // stored empty string.
  if (!myProperties || !myProperties->HasKey(key))
    return NotFound();
  return myProperties->Value(key);
}

void QXPreferences::SetProperty(const QString &key, const QXValue &value) {
  if (!myProperties)
    return;
  (void)Load();
  myProperties->SetValue(key, value);
  (void)Save();
}

bool QXPreferences::HasProperty(const QString &key) {
  if (!myProperties)
    return false;
  (void)Load();
  return myProperties->HasKey(key);
}

QString QXPreferences::FilePathOrSay() const {
  const QString path = FilePath();
  if (path.isEmpty())
    Message(QStringLiteral("Sorry, couldn't find your preferences folder"));
  return path;
}

bool QXPreferences::Load() {
  if (!myProperties)
    return false;
  const QString path = FilePathOrSay();
  if (path.isEmpty())
    return false;
  if (!QFileInfo::exists(path)) {
    // A missing file is not refused: nothing exists to keep aside, and Save writes a new one.
    myFileRefused = false;
    return false;
  }
  const bool read = XMLDictionary::LoadXML(myProperties, QXFileRef(path), kMaxFileBytes);
  // A file that is there but unreadable or not an accepted document is kept aside before the
  // next save replaces it.
  myFileRefused = !read;
  return read;
}

bool QXPreferences::Save() {
  if (!myProperties)
    return false;
  const QString path = FilePathOrSay();
  if (path.isEmpty())
    return false;
  const QFileInfo info(path);
  if (!QDir().mkpath(info.absolutePath())) {
    Message(QStringLiteral("Sorry, failed to create a preference file"));
    return false;
  }
  if (myFileRefused && QFileInfo::exists(path)) {
    const QString aside = path + QStringLiteral(".bad");
    // An older ".bad" copy is removed first so that the rename can take its name.
    QFile::remove(aside);
    if (!QFile::rename(path, aside)) {
      // Writing over a file that could not be kept aside would lose what the user had.
      Message(QStringLiteral("Sorry, 'Save Preferences' error"));
      return false;
    }
  }
  // Cleared before writing, so a failed write does not set the same file aside a second time.
  myFileRefused = false;
  // Written only as the start-up reads it back, so a save never makes the next start set the
  // file aside.
  const bool written = XMLDictionary::SaveXML(myProperties, QXFileRef(path), /*plist=*/true, kMaxFileBytes) ==
                       XMLDictionary::SaveResult::Saved;
  if (!written && !myWriteFailureShown) {
    // Once per object: window moves would otherwise raise the box again and again.
    myWriteFailureShown = true;
    Message(QStringLiteral("Sorry, 'Save Preferences' error"));
  }
  return written;
}

void QXPreferences::SetColorProperty(const QString &key, QXColor color) {
  if (!myProperties)
    return;
  (void)Load();
  const uint32_t rgb = color.rgb;
  // Stored as three decimal channels, for example rgb 0x3366CC gives "51-102-204".
  myProperties->SetValue(key,
                         QStringLiteral("%1-%2-%3").arg((rgb >> 16) & 0xFF).arg((rgb >> 8) & 0xFF).arg(rgb & 0xFF));
  (void)Save();
}

QXColor QXPreferences::GetColorProperty(const QString &key) const {
  if (!myProperties || !myProperties->HasKey(key))
    return QXColor{0xFFFFFF};
  const QStringList fields = myProperties->Value(key).ToText().split(QLatin1Char('-'));
  // Missing fields count as 0 and each channel is clamped to 0–255, so "300-5" gives 0xFF0500.
  auto component = [&](int i) -> uint32_t {
    const int32_t v = i < fields.size() ? QXValue(fields.at(i)).ToInteger() : 0;
    return uint32_t(std::clamp(v, 0, 255));
  };
  return QXColor{(component(0) << 16) | (component(1) << 8) | component(2)};
}

void QXPreferences::SetDefaultProperty(const QString &key, const QXValue &value) {
  (void)Load();
  if (!HasProperty(key))
    SetProperty(key, value);
}

void QXPreferences::SetDefaultColorProperty(const QString &key, QXColor color) {
  (void)Load();
  if (!HasProperty(key))
    SetColorProperty(key, color);
}
