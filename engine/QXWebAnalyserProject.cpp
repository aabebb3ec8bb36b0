// The project file: the report settings written as a property list, with the five lists of the
// project as sub-dictionaries of Base64 texts.
#include "engine/QXWebAnalyser.h"

#include "app/shared/QXDictionary.h"
#include "app/shared/QXFileRef.h"
#include "app/shared/QXTools.h"
#include "app/shared/QXToolsFormat.h"
#include "app/shared/XMLDictionary.h"
#include "engine/QXReportProperty.h"
#include "model/QXMatchPattern.h"

#include <QByteArray>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace {

const QString kExURLPatterns = QStringLiteral("exURLPatterns");
const QString kExReferrerPatterns = QStringLiteral("exReferrerPatterns");
const QString kIncludedServers = QStringLiteral("includedServers");
const QString kLogFiles = QStringLiteral("logFiles");
const QString kSpecialPatterns = QStringLiteral("mySpecialPatterns");

// Base64 (RFC 2045 alphabet and padding) in lines of 76 characters.
QString base64Lines(const QByteArray &bytes) {
  const QByteArray encoded = bytes.toBase64();
  QString text;
  text.reserve(encoded.size() + encoded.size() / 76);
  for (qsizetype i = 0; i < encoded.size(); i += 76) {
    if (i > 0)
      text += QLatin1Char('\n');
    text += QString::fromLatin1(encoded.mid(i, 76));
  }
  return text;
}

// Line breaks and blanks are ignored; anything else outside the alphabet makes the text unusable.
std::optional<QByteArray> decodeBase64(const QXValue &value) {
  if (!value.IsText())
    return std::nullopt;
  QByteArray compact = value.ToText().toLatin1();
  compact.removeIf([](char c) { return c == '\n' || c == '\r' || c == ' ' || c == '\t'; });
  auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded)
    return std::nullopt;
  return *decoded;
}

// A list position written by the program is a non-negative decimal number. The digits without
// leading zeros order positions of any length without converting them.
std::optional<QString> positionDigits(const QXValue &key) {
  if (!key.IsText() && !key.IsInteger())
    return std::nullopt;
  if (key.IsInteger())
    return key.ToInteger() < 0 ? std::nullopt : std::optional<QString>(QString::number(key.ToInteger()));
  const QString text = key.ToText();
  if (text.isEmpty())
    return std::nullopt;
  for (QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
      return std::nullopt;
  qsizetype first = 0;
  while (first + 1 < text.size() && text[first] == QLatin1Char('0'))
    ++first;
  return text.mid(first);
}

// The decoded values of a list sub-dictionary in ascending order of their positions. Entries
// with another key or a value that is no Base64 text are left out, and so are empty values
// unless `keepEmpty`, so the list is compact whatever positions a file names.
std::vector<QByteArray> orderedListData(const QXDictionaryRef &dict, bool keepEmpty) {
  struct Item {
    QString digits;
    QByteArray data;
  };
  std::vector<Item> items;
  if (!dict)
    return {};
  for (const auto &[key, value] : *dict) {
    auto digits = positionDigits(key);
    if (!digits)
      continue;
    auto data = decodeBase64(value);
    if (!data || (data->isEmpty() && !keepEmpty))
      continue;
    items.push_back({std::move(*digits), std::move(*data)});
  }
  std::stable_sort(items.begin(), items.end(), [](const Item &a, const Item &b) {
    if (a.digits.size() != b.digits.size())
      return a.digits.size() < b.digits.size();
    return a.digits < b.digits;
  });
  std::vector<QByteArray> out;
  out.reserve(items.size());
  for (auto &item : items)
    out.push_back(std::move(item.data));
  return out;
}

// The id a settings key stands for, when the key is the canonical decimal text of an int32.
std::optional<int32_t> integerIdOfKey(const QXValue &key) {
  if (!key.IsText())
    return std::nullopt;
  const QString text = key.ToText();
  bool ok = false;
  const int32_t id = text.toInt(&ok, 10);
  if (!ok || QString::number(id) != text)
    return std::nullopt;
  return id;
}

QXDictionaryRef subDictionary(const QXDictionaryRef &settings, const QString &key) {
  return settings->Value(QXValue(key)).Dictionary();
}

// What a project file holds, decoded: the settings with integer ids, and each list the file has.
struct ProjectContents {
  QXDictionaryRef settings;
  std::optional<QStringList> exURL, exReferrer, servers;
  std::optional<std::vector<QXFileRefRef>> logFiles;
  std::optional<std::vector<std::shared_ptr<QXMatchPattern>>> patterns;
};

// The one decoding of a read project file.
ProjectContents decodeProject(const QXDictionaryRef &loaded) {
  ProjectContents project;
  // Ids arrive as decimal texts; they become integer ids so a later save writes each once.
  project.settings = QXDictionary::Create();
  for (const auto &[key, value] : *loaded) {
    if (auto id = integerIdOfKey(key))
      project.settings->SetValue(QXValue(int(*id)), value);
    else
      project.settings->SetValue(key, value);
  }
  const QXDictionaryRef &settings = project.settings;
  // A filter list keeps its empty entries as the user left them; they match nothing.
  if (auto dict = subDictionary(settings, kExURLPatterns))
    project.exURL = QXWebAnalyser::MapDictToArray(dict, /*keepEmpty=*/true);
  if (auto dict = subDictionary(settings, kExReferrerPatterns))
    project.exReferrer = QXWebAnalyser::MapDictToArray(dict, /*keepEmpty=*/true);
  if (auto dict = subDictionary(settings, kIncludedServers))
    project.servers = QXWebAnalyser::MapDictToArray(dict, /*keepEmpty=*/true);
  if (auto dict = subDictionary(settings, kLogFiles))
    project.logFiles = QXWebAnalyser::MapDictToFolderItemArray(dict);
  if (auto dict = subDictionary(settings, kSpecialPatterns)) {
    project.patterns.emplace();
    for (const QString &text : QXWebAnalyser::MapDictToArray(dict)) {
      auto pattern = std::make_shared<QXMatchPattern>();
      // A document that does not parse gives a pattern that applies to nothing.
      (void)pattern->InitWithXMLString(text);
      project.patterns->push_back(std::move(pattern));
    }
  }
  return project;
}

QString grouped(qsizetype number) {
  return QXTools::Format(double(number), QStringLiteral("#,##0"));
}

// The texts as a message names them: the first few with their lengths, and how many more.
QString describeLongTexts(const std::vector<QXWebAnalyser::LongText> &texts) {
  constexpr size_t kNamed = 5;
  QStringList parts;
  for (size_t i = 0; i < texts.size() && i < kNamed; ++i)
    parts << QStringLiteral("%1 (%2 characters)").arg(texts[i].what, grouped(texts[i].length));
  QString described = parts.join(QStringLiteral(", "));
  if (texts.size() > kNamed)
    described += QStringLiteral(" and %1 more").arg(grouped(qsizetype(texts.size() - kNamed)));
  return described;
}

// A settings key as a user knows it.
QString settingName(const QXValue &key) {
  const std::optional<int32_t> id = key.IsInteger() ? std::optional<int32_t>(key.ToInteger()) : integerIdOfKey(key);
  if (id) {
    switch (*id) {
    case QXReportProperty::kTitle:
      return QStringLiteral("the report title");
    case QXReportProperty::kDescription:
      return QStringLiteral("the report description");
    case QXReportProperty::kPeriodStart:
      return QStringLiteral("the start of the period");
    case QXReportProperty::kPeriodEnd:
      return QStringLiteral("the end of the period");
    default:
      return QStringLiteral("report setting %1").arg(*id);
    }
  }
  const QString name = key.ToText();
  return QStringLiteral("the setting \"%1\"")
      .arg(name.size() > 40 ? QXTools::LeftWhole(name, 39) + QChar(0x2026) : name);
}

// Calls `onLong(what, text)` for each text of the project longer than the bound, in the order
// of the window's tabs, naming it as the user knows it; a text it returns replaces that text.
template <typename OnLong> void forEachLongText(QXWebAnalyser &a, OnLong &&onLong) {
  constexpr qsizetype bound = QXWebAnalyser::kMaxProjectTextLength;
  std::vector<std::pair<QXValue, QString>> settings; // replaced once the walk is over
  for (const auto &[key, value] : *a.myReportSettings) {
    if (!value.IsText() || value.ToText().size() <= bound)
      continue;
    if (std::optional<QString> cut = onLong(settingName(key), value.ToText()))
      settings.emplace_back(key, *cut);
  }
  for (const auto &[key, cut] : settings)
    a.myReportSettings->SetValue(key, QXValue(cut));
  for (size_t i = 0; i < a.myLogFiles.size(); ++i) {
    const QXFileRefRef &file = a.myLogFiles[i];
    if (!file || file->Path().size() <= bound)
      continue;
    if (std::optional<QString> cut = onLong(QStringLiteral("log file %1").arg(i + 1), file->Path()))
      a.myLogFiles[i] = QXFileRef::Create(*cut);
  }
  const auto list = [&](QStringList &texts, const QString &name) {
    for (qsizetype i = 0; i < texts.size(); ++i)
      if (texts[i].size() > bound)
        if (std::optional<QString> cut = onLong(name.arg(i + 1), texts[i]))
          texts[i] = *cut;
  };
  list(a.myIncludeServers, QStringLiteral("included server %1"));
  list(a.myExReferers, QStringLiteral("referrer exclusion %1"));
  list(a.myExURLpattern, QStringLiteral("URL exclusion %1"));
  for (size_t i = 0; i < a.mySpecialPatterns.size(); ++i) {
    QXMatchPattern *pattern = a.mySpecialPatterns[i].get();
    if (!pattern)
      continue;
    QString name, section, expression, result;
    bool requests = false, referrers = false, browsers = false;
    pattern->GetValues(name, section, expression, result, requests, referrers, browsers);
    bool changed = false;
    for (auto [text, part] : {std::pair{&name, "name"}, std::pair{&section, "section"},
                              std::pair{&expression, "pattern"}, std::pair{&result, "result"}}) {
      if (text->size() <= bound)
        continue;
      if (std::optional<QString> cut =
              onLong(QStringLiteral("the %1 of special pattern %2").arg(QLatin1String(part)).arg(i + 1), *text)) {
        *text = *cut;
        changed = true;
      }
    }
    if (changed)
      pattern->SetValues(name, section, expression, result, requests, referrers, browsers);
  }
}

} // namespace

QXDictionaryRef QXWebAnalyser::MapArrayToDict(const QStringList &list) {
  auto dict = QXDictionary::Create();
  for (int i = 0; i < int(list.size()); ++i)
    dict->SetValue(QXValue(i), QXValue(base64Lines(list[i].toUtf8())));
  return dict;
}

QStringList QXWebAnalyser::MapDictToArray(const QXDictionaryRef &dict, bool keepEmpty) {
  QStringList list;
  for (const QByteArray &data : orderedListData(dict, keepEmpty)) {
    // A text's own leading U+FEFF is a character of it, not a byte-order mark to drop.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    list.append(decoder(data));
  }
  return list;
}

QXDictionaryRef QXWebAnalyser::MapFolderItemArrayToDict(const std::vector<QXFileRefRef> &files) {
  auto dict = QXDictionary::Create();
  int position = 0;
  for (const auto &file : files) {
    // An empty entry has no saved data; its position is taken by the next file.
    if (!file)
      continue;
    dict->SetValue(QXValue(position++), QXValue(base64Lines(file->SavedData())));
  }
  return dict;
}

std::vector<QXFileRefRef> QXWebAnalyser::MapDictToFolderItemArray(const QXDictionaryRef &dict) {
  std::vector<QXFileRefRef> files;
  for (const QByteArray &data : orderedListData(dict, /*keepEmpty=*/false)) {
    // The saved data is the absolute path; a file deleted since stays in the list.
    const QString path = QString::fromUtf8(data);
    if (!QFileInfo(path).isAbsolute() || path.contains(QChar(0)))
      continue;
    files.push_back(QXFileRef::Create(path));
  }
  return files;
}

bool QXWebAnalyser::SaveToFile(QXFileRefRef &file) {
  if (!file)
    return false;
  if (!file->Path().endsWith(QStringLiteral(".prp")))
    file = QXFileRef::Create(file->Path() + QStringLiteral(".prp"));

  myReportSettings->SetValue(QXValue(kExURLPatterns), QXValue(MapArrayToDict(myExURLpattern)));
  myReportSettings->SetValue(QXValue(kExReferrerPatterns), QXValue(MapArrayToDict(myExReferers)));
  myReportSettings->SetValue(QXValue(kIncludedServers), QXValue(MapArrayToDict(myIncludeServers)));
  myReportSettings->SetValue(QXValue(kLogFiles), QXValue(MapFolderItemArrayToDict(myLogFiles)));
  QStringList patterns;
  for (const auto &pattern : mySpecialPatterns)
    if (pattern)
      patterns.append(pattern->GetAsXMLString());
  myReportSettings->SetValue(QXValue(kSpecialPatterns), QXValue(MapArrayToDict(patterns)));

  // Each id is written once, under its integer key, with its current value.
  // Result count (3000) stays as the project window last wrote it.
  for (const QXReportProperty::Row &row : QXReportProperty::Table()) {
    const int32_t id = row.id;
    switch (row.form) {
    case QXReportProperty::Form::Switch:
    case QXReportProperty::Form::Boolean: {
      const bool value = GetReportPropertyBoolean(id);
      myReportSettings->Remove(QXValue(QString::number(id)));
      SetReportProperty(id, value);
      break;
    }
    case QXReportProperty::Form::Text: {
      const QString value = GetReportProperty(id);
      myReportSettings->Remove(QXValue(QString::number(id)));
      SetReportProperty(id, value);
      break;
    }
    case QXReportProperty::Form::BooleanThenText:
      break;
    }
  }

  // No text longer than the window holds is written, so every text of a saved project is shown
  // whole when it is opened again.
  std::vector<LongText> longTexts;
  forEachLongText(*this, [&](const QString &what, const QString &text) {
    longTexts.push_back({what, text.size()});
    return std::optional<QString>();
  });
  if (!longTexts.empty()) {
    ShowMessage(QStringLiteral("Could not save to file. A text of a project may hold at most %1 characters, and "
                               "this project holds %2: %3. Nothing was written.")
                    .arg(grouped(kMaxProjectTextLength),
                         longTexts.size() == 1 ? QStringLiteral("a longer one") : QStringLiteral("longer ones"),
                         describeLongTexts(longTexts)));
    return false;
  }

  // The bytes are read back as Open reads them before they replace the file.
  switch (XMLDictionary::SaveXML(myReportSettings, *file, /*plist=*/true, kMaxProjectFileBytes)) {
  case XMLDictionary::SaveResult::Saved:
    return true;
  case XMLDictionary::SaveResult::TooLarge:
    ShowMessage(QStringLiteral("Could not save to file. A project file may hold at most %1 MB, and this project "
                               "needs more; nothing was written.")
                    .arg(kMaxProjectFileBytes >> 20));
    return false;
  case XMLDictionary::SaveResult::NotWritten:
    ShowMessage(QStringLiteral("Could not save to file."));
    return false;
  }
  return false;
}

std::vector<QXWebAnalyser::LongText> QXWebAnalyser::CutLongTexts() {
  std::vector<LongText> cut;
  forEachLongText(*this, [&](const QString &what, const QString &text) {
    cut.push_back({what, text.size()});
    return std::optional<QString>(QXTools::LeftWhole(text, kMaxProjectTextLength));
  });
  return cut;
}

QString QXWebAnalyser::CutLongTextsMessage(const std::vector<LongText> &cut) {
  return (cut.size() == 1 ? QStringLiteral("A text of this project is longer than this window holds (%1 characters), "
                                           "so it shows it cut to that length: %2. The file keeps it whole until "
                                           "you save the project.")
                          : QStringLiteral("Some texts of this project are longer than this window holds (%1 "
                                           "characters), so it shows them cut to that length: %2. The file keeps "
                                           "them whole until you save the project."))
      .arg(grouped(kMaxProjectTextLength), describeLongTexts(cut));
}

bool QXWebAnalyser::LoadFromFile(const QXFileRefRef &file) {
  if (!file)
    return false;
  // Only a regular file is read: not a folder, a FIFO or a device.
  const QFileInfo info(file->Path());
  auto loaded = QXDictionary::Create();
  std::optional<ProjectContents> project;
  if (info.isFile() && XMLDictionary::LoadXML(loaded, *file, kMaxProjectFileBytes))
    project = decodeProject(loaded);
  if (!project) {
    ShowMessage(QStringLiteral("Could not load project"));
    return false;
  }

  // Everything was decoded before anything is replaced.
  myReportSettings = project->settings;
  if (project->exURL)
    myExURLpattern = std::move(*project->exURL);
  if (project->exReferrer)
    myExReferers = std::move(*project->exReferrer);
  if (project->servers)
    myIncludeServers = std::move(*project->servers);
  if (project->logFiles)
    myLogFiles = std::move(*project->logFiles);
  if (project->patterns)
    mySpecialPatterns = std::move(*project->patterns);
  return true;
}
