/*
 * Builds an XML node tree from a dictionary value and reads such a tree back into one. On the way
 * out, ExportXML makes the document and root, and ParseStorage walks the storages recursively
 * through StorageCount, StorageKey and StorageValue. For each entry it appends a `key` element and
 * then a typed element, and IndentNode lays out the whitespace. ExportXMLString adds the document
 * type, and SaveXML encodes the text, reads it back through LoadXML, and only then replaces the
 * file. On the way in, LoadXML checks the root and its version, and ParseXML pairs each `key` with
 * the next element, turning that element into a value through ReadValue. Allocation failures are
 * reported with a location code.
 */
#include "app/shared/XMLDictionary.h"

#include "app/shared/QXArray.h"
#include "app/shared/QXDictionary.h"
#include "app/shared/QXFileRef.h"
#include "app/shared/QXProblemReport.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <new>

namespace {

// Used as the first character of every indentation text and after the inserted document type, so
// written documents have LF line ends.
const QLatin1Char theLineEnd('\n');
constexpr qsizetype kBase64LineLength = 45;

QString MemoryReason() {
  return QStringLiteral("The application failed to request new memory from your system.");
}

// Reports an allocation failure at a location and passes it on.
template <typename F> auto Reporting(const char *location, F &&make) {
  // The failure is rethrown, so ExportXML's outer handler also reports it under XD/EXX and returns
  // null.
  try {
    return make();
  } catch (const std::bad_alloc &) {
    QXProblemReport::ReportLocation(MemoryReason(), QString::fromLatin1(location));
    throw;
  }
}

// Not part of the node tree; ExportXMLString inserts this text into the serialized document.
QString DocumentType(bool plist) {
  return plist ? QStringLiteral("<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
                                "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">")
               : QStringLiteral("<!DOCTYPE xmldict PUBLIC \"-//Tildesoft//DTD XMLDICT 1.1//EN\" "
                                "\"http://www.tildesoft.com/DTDs/XMLDictionary-1.1.dtd\">");
}

// "-#.0##############": no grouping, 1 to 15 fractional digits, rounded at the fifteenth.
QString FormatReal(double value) {
  // Fixed notation of the largest finite double needs 309 integer digits, a sign, a point and 15
  // fractional digits, which is 326 characters, so this buffer holds every finite value.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 15);
  const char *end = result.ptr;
  // Infinity and NaN come out as letters with no trailing zeros, so trimming only applies to
  // finite values.
  if (result.ec == std::errc() && std::isfinite(value)) {
    // Trailing zeros are dropped but one digit is always kept after the point: 2.5 gives
    // "2.500000000000000" and then "2.5", while 3.0 stops at "3.0".
    while (end[-1] == '0' && end[-2] != '.')
      --end;
  }
  return QString::fromLatin1(buffer, end - buffer);
}

// The decimal number at the start of a text (after blanks): optional minus sign, digits,
// optional decimal point and digits; 0 when the text does not start with a number.
double NumericValue(QStringView text) {
  // Example: "  -12.50abc" collects "-12.50" and gives -12.5; "abc", "" or a lone "-" have no
  // digits and give 0.
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t') || text[i] == QLatin1Char('\n') ||
                   text[i] == QLatin1Char('\r')))
    ++i;
  std::string ascii;
  if (i < n && text[i] == QLatin1Char('-'))
    ascii += text[i++].toLatin1();
  bool digits = false;
  // Only ASCII digits are collected, because the text goes to std::from_chars, which reads nothing
  // else.
  for (; i < n && text[i].isDigit() && text[i].unicode() < 128; ++i, digits = true)
    ascii += text[i].toLatin1();
  if (i < n && text[i] == QLatin1Char('.')) {
    ascii += '.';
    for (++i; i < n && text[i].unicode() >= '0' && text[i].unicode() <= '9'; ++i, digits = true)
      ascii += text[i].toLatin1();
  }
  if (!digits)
    return 0.0;
  double value = 0.0;
  const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value, std::chars_format::fixed);
  // With no exponent allowed, out of range means either a huge integer part or a fraction below
  // the smallest double. A nonzero digit before the point, or a number with no point at all, picks
  // infinity; "-0.000…1" gives -0.0.
  if (result.ec == std::errc::result_out_of_range) {
    // Too large: infinity; too small: zero, both with the sign.
    const bool negative = ascii[0] == '-';
    const size_t firstDigit = ascii.find_first_not_of("-0.");
    const bool large = firstDigit != std::string::npos && firstDigit < ascii.find('.');
    value = large ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
  }
  return value;
}

// Times are written in UTC, and milliseconds appear only when nonzero, so 12:00:00.250 keeps
// ".250" while 12:00:00.000 writes none.
QString DateText(const QDateTime &date) {
  const QDateTime utc = date.toUTC();
  return utc.time().msec() ? utc.toString(Qt::ISODateWithMs) : utc.toString(Qt::ISODate);
}

// Reads hex digits after an optional '#' up to the first non-hex character, keeping the last six.
// "#1a2B3c" gives 0x1A2B3C, "1234567" gives 0x234567, and an empty text gives 0.
QXColor ColorValue(QString text) {
  text = text.trimmed();
  if (text.startsWith(QLatin1Char('#')))
    text.remove(0, 1);
  uint32_t rgb = 0;
  for (QChar c : text) {
    // Upper-case letters are folded to lower case so a single lower-case digit table serves both;
    // non-ASCII characters stop the scan.
    const int digit = c.unicode() < 128 ? QByteArrayView("0123456789abcdef").indexOf(char(c.toLower().unicode())) : -1;
    if (digit < 0)
      break;
    rgb = ((rgb << 4) | uint32_t(digit)) & 0xFFFFFFu;
  }
  return QXColor{rgb};
}

// The Base64 of the bytes in lines of 45 characters.
void AppendBase64Lines(QXXmlNode &element, const QByteArray &bytes, int level) {
  // Each line gets its own indentation at the element's level. For example, 40 bytes make 56
  // Base64 characters, written as one line of 45 and one of 11; empty bytes add no line.
  const QByteArray base64 = bytes.toBase64();
  for (qsizetype at = 0; at < base64.size(); at += kBase64LineLength) {
    QXXmlNode *line =
        element.AppendChild(QXXmlNode::CreateText(QString::fromLatin1(base64.mid(at, kBase64LineLength))));
    XMLDictionary::IndentNode(*line, level, false);
  }
}

// The address of the shared dictionary or collection is what the visited set records; any other
// value yields null, so ParseStorage writes nothing for it.
const void *StorageIdentity(const QXValue &storage) {
  if (const QXDictionaryRef d = storage.Dictionary())
    return d.get();
  if (const QXArrayRef a = storage.Array())
    return a.get();
  return nullptr;
}

// `known` is set false only for an element name that matches none below; ParseXML then stores
// nothing. An invalid date is still known and is stored as nothing.
QXValue ReadValue(const QString &name, const QXXmlNode &element, bool *known) {
  *known = true;
  if (name == QLatin1String("string"))
    return XMLDictionary::NodeContents(element);
  // Integers go through the same decimal parse as reals before being saturated to 32 bits, so the
  // element text "12.9" is parsed as the number 12.9.
  if (name == QLatin1String("integer"))
    return int(QXValue::SaturatingInt32(NumericValue(XMLDictionary::NodeContents(element))));
  if (name == QLatin1String("real"))
    return NumericValue(XMLDictionary::NodeContents(element));
  if (name == QLatin1String("true"))
    return true;
  if (name == QLatin1String("false"))
    return false;
  if (name == QLatin1String("null"))
    return QXValue();
  if (name == QLatin1String("date")) {
    const QDateTime date = QDateTime::fromString(XMLDictionary::NodeContents(element).trimmed(), Qt::ISODateWithMs);
    return date.isValid() ? QXValue(date) : QXValue();
  }
  if (name == QLatin1String("data"))
    return std::make_shared<QByteArray>(QByteArray::fromBase64(XMLDictionary::NodeContents(element).toLatin1()));
  if (name == QLatin1String("file"))
    return QXFileRef::Resolve(QByteArray::fromBase64(XMLDictionary::NodeContents(element).toLatin1()));
  if (name == QLatin1String("color"))
    return ColorValue(XMLDictionary::NodeContents(element));
  *known = false;
  return QXValue();
}

} // namespace

// Writer

void XMLDictionary::IndentNode(QXXmlNode &node, int level, bool container) {
  // The text is a line end followed by `level` tabs, with a negative level treated as 0; level 2
  // gives "\n\t\t". Without a parent the node is left unchanged, its last child included.
  QString text(1 + qsizetype(std::max(level, 0)), QLatin1Char('\t'));
  text[0] = theLineEnd;
  QXXmlNode *parent = node.Parent();
  if (!parent)
    return;
  parent->InsertBefore(QXXmlNode::CreateText(text), &node);
  if (container)
    node.AppendChild(QXXmlNode::CreateText(text));
}

int XMLDictionary::StorageCount(const QXValue &storage) {
  if (const QXDictionaryRef d = storage.Dictionary())
    return d->Count();
  if (const QXArrayRef a = storage.Array())
    return a->Count();
  return 0;
}

QXValue XMLDictionary::StorageKey(const QXValue &storage, int index) {
  const QXDictionaryRef d = storage.Dictionary();
  if (!d || index < 0 || index >= d->Count())
    return QXValue();
  return d->Key(index);
}

QXValue XMLDictionary::StorageValue(const QXValue &storage, int index) {
  if (const QXDictionaryRef d = storage.Dictionary())
    return index >= 0 && index < d->Count() ? d->ValueAt(index) : QXValue();
  // Collection items are fetched at index + 1, so enumeration index 0 reads item 1.
  if (const QXArrayRef a = storage.Array())
    return a->Item(index + 1);
  return QXValue();
}

void XMLDictionary::ParseStorage(const QXValue &storage, QXXmlNode &node, bool plist) {
  VisitedList visited;
  (void)ParseStorage(storage, node, visited, 1, plist);
}

bool XMLDictionary::ParseStorage(const QXValue &storage, QXXmlNode &node, VisitedList &visited, int level, bool plist) {
  const void *identity = StorageIdentity(storage);
  // Checked before anything is appended. Because entries are never removed from `visited`, one
  // object stored in two places is written only the first time.
  if (!identity || !visited.insert(identity).second)
    return true;
  const int count = StorageCount(storage);
  // The children would sit one level below `node`; empty storages are exempt because they add no
  // deeper element.
  if (count > 0 && node.Depth() + 1 > QXXmlNode::kMaxDepth)
    return false;
  for (int index = 0; index < count; ++index) {
    const QXValue key = StorageKey(storage, index);
    // Collections give a nothing key, so their items get no `key` element.
    if (!key.IsNothing()) {
      QXXmlNode *keyElement = node.AppendChild(QXXmlNode::CreateElement(QStringLiteral("key")));
      keyElement->AppendChild(QXXmlNode::CreateText(key.ToText()));
      IndentNode(*keyElement, level, false);
    }
    const QXValue value = StorageValue(storage, index);
    QString name;
    QString text;
    // First the element name and its text are chosen. A plist has no null, color or file element,
    // so those values become `<false/>`.
    switch (value.kind()) {
    case QXValue::Kind::Nothing:
      name = plist ? QStringLiteral("false") : QStringLiteral("null");
      break;
    case QXValue::Kind::Integer:
      name = QStringLiteral("integer");
      text = QString::number(value.ToInteger());
      break;
    case QXValue::Kind::Double:
      name = QStringLiteral("real");
      text = FormatReal(value.ToDouble());
      break;
    case QXValue::Kind::Date:
      name = QStringLiteral("date");
      text = DateText(value.ToDate());
      break;
    case QXValue::Kind::Text:
      name = QStringLiteral("string");
      text = value.ToText();
      break;
    case QXValue::Kind::Boolean:
      name = value.ToBoolean() ? QStringLiteral("true") : QStringLiteral("false");
      break;
    case QXValue::Kind::Color:
      name = plist ? QStringLiteral("false") : QStringLiteral("color");
      if (!plist)
        text = QLatin1Char('#') + QString::number(value.ToColor().rgb & 0xFFFFFFu, 16).toUpper();
      break;
    case QXValue::Kind::Dictionary:
      name = QStringLiteral("dict");
      break;
    case QXValue::Kind::Array:
      name = QStringLiteral("array");
      break;
    case QXValue::Kind::Data:
      name = QStringLiteral("data");
      break;
    case QXValue::Kind::FileRef:
      name = plist ? QStringLiteral("false") : QStringLiteral("file");
      break;
    }
    QXXmlNode *element = node.AppendChild(QXXmlNode::CreateElement(name));
    bool container = false;
    // Then the content is filled in; `container` tells IndentNode to put the end tag on its own
    // indented line.
    switch (value.kind()) {
    case QXValue::Kind::Dictionary:
    case QXValue::Kind::Array:
      container = true;
      // A depth refusal anywhere below aborts the whole export.
      if (!ParseStorage(value, *element, visited, level + 1, plist))
        return false;
      break;
    case QXValue::Kind::Data:
      container = true;
      AppendBase64Lines(*element, *value.Data(), level);
      break;
    case QXValue::Kind::FileRef:
      container = !plist;
      if (!plist)
        AppendBase64Lines(*element, value.FileRef()->SavedData(), level);
      break;
    case QXValue::Kind::Integer:
    case QXValue::Kind::Double:
    case QXValue::Kind::Date:
    case QXValue::Kind::Text:
      element->AppendChild(QXXmlNode::CreateText(text));
      break;
    case QXValue::Kind::Color:
      if (!plist)
        element->AppendChild(QXXmlNode::CreateText(text));
      break;
    case QXValue::Kind::Nothing:
    case QXValue::Kind::Boolean:
      break;
    }
    // Called after the children are appended, so the closing whitespace ends up as the element's
    // last child.
    IndentNode(*element, level, container);
  }
  return true;
}

std::unique_ptr<QXXmlNode> XMLDictionary::ExportXML(const QXDictionaryRef &dictionary, bool plist) {
  // A bad_alloc outside the Reporting steps is reported only under XD/EXX.
  try {
    QXXmlNode::Ptr document = Reporting("XD/EX", [] { return QXXmlNode::CreateDocument(); });
    QXXmlNode *root = Reporting("XD/RO", [&] {
      return document->AppendChild(
          QXXmlNode::CreateElement(plist ? QStringLiteral("plist") : QStringLiteral("xmldict")));
    });
    root->SetAttribute(QStringLiteral("version"), plist ? QStringLiteral("1.0") : QStringLiteral("1.1"));
    QXXmlNode *entries = root;
    if (plist)
      entries = Reporting("XD/DI", [&] { return root->AppendChild(QXXmlNode::CreateElement(QStringLiteral("dict"))); });
    VisitedList visited;
    if (!ParseStorage(QXValue(dictionary), *entries, visited, 1, plist)) {
      QXProblemReport::ReportLocation(QStringLiteral("The dictionary is nested too deeply to be written."),
                                      QStringLiteral("XD/EXX"));
      return nullptr;
    }
    // The root starts a line, and its end tag starts another. In a plist the `dict` also starts a
    // line without tabs, so its entries sit at one tab.
    IndentNode(*root, 0, true);
    if (plist)
      IndentNode(*entries, 0, true);
    // A final line end after the root, so the text ends with LF.
    document->AppendChild(QXXmlNode::CreateText(QString(theLineEnd)));
    return document;
  } catch (const std::bad_alloc &) {
    QXProblemReport::ReportLocation(MemoryReason(), QStringLiteral("XD/EXX"));
    return nullptr;
  }
}

QString XMLDictionary::ExportXMLString(const QXDictionaryRef &dictionary, bool plist) {
  const std::unique_ptr<QXXmlNode> document = ExportXML(dictionary, plist);
  if (!document)
    return QString();
  QString text = document->ToString();
  // The first line end comes no later than the one IndentNode placed before the root, so the
  // document type lands ahead of the root element. If no line end is found, it is appended.
  const qsizetype lineEnd = text.indexOf(theLineEnd);
  const qsizetype at = lineEnd < 0 ? text.size() : lineEnd + 1;
  text.insert(at, DocumentType(plist) + theLineEnd);
  return text;
}

XMLDictionary::SaveResult XMLDictionary::SaveXML(const QXDictionaryRef &dictionary, const QXFileRef &file, bool plist,
                                                 qint64 maxBytes) {
  const QString text = ExportXMLString(dictionary, plist);
  // An empty text only comes from a failed ExportXML, since a built document always holds the
  // root.
  if (text.isEmpty())
    return SaveResult::NotWritten;
  // The cap applies to the UTF-8 bytes, which is what reaches the disk, not to the character
  // count.
  const QByteArray bytes = text.toUtf8();
  if (maxBytes >= 0 && bytes.size() > maxBytes)
    return SaveResult::TooLarge;
  // The reading that opens the file decides: what it would refuse is never written.
  if (!LoadXML(QXDictionary::Create(), bytes))
    return SaveResult::NotWritten;
  // QSaveFile writes to a temporary file and replaces the target only on commit. cancelWriting
  // after a short write leaves the old file in place.
  QSaveFile out(file.Path());
  if (!out.open(QIODevice::WriteOnly))
    return SaveResult::NotWritten;
  if (out.write(bytes) != bytes.size()) {
    out.cancelWriting();
    return SaveResult::NotWritten;
  }
  return out.commit() ? SaveResult::Saved : SaveResult::NotWritten;
}

bool XMLDictionary::SaveXML(const QXDictionaryRef &dictionary, const QXFileRef &file, bool plist) {
  return SaveXML(dictionary, file, plist, -1) == SaveResult::Saved;
}

// Reader

QString XMLDictionary::NodeContents(const QXXmlNode &node) {
  // Used for `key` and scalar elements; a nested element or other non-text child contributes its
  // XML text, not its contents.
  QString contents;
  for (int i = 0, n = node.ChildCount(); i < n; ++i) {
    const QXXmlNode *child = node.Child(i);
    if (child->NodeType() == QXXmlNode::Type::Text)
      contents += child->Value();
    else
      contents += child->ToString();
  }
  return contents;
}

void XMLDictionary::StoreValue(const QXValue &key, const QXValue &value, const QXValue &storage) {
  // A dictionary entry needs a key; a value whose key was never given is dropped.
  if (const QXDictionaryRef d = storage.Dictionary()) {
    if (!key.IsNothing())
      d->SetValue(key, value);
  } else if (const QXArrayRef a = storage.Array()) {
    a->Append(value);
  }
}

QXValue XMLDictionary::StorageByKey(const QXValue &storage, const QXValue &key) {
  const QXDictionaryRef d = storage.Dictionary();
  return d && !key.IsNothing() ? d->Value(key) : QXValue();
}

void XMLDictionary::ParseXML(const QXXmlNode &node, const QXValue &storage) {
  QXValue pendingKey;
  for (int i = 0, n = node.ChildCount(); i < n; ++i) {
    const QXXmlNode &element = *node.Child(i);
    if (!element.IsElement())
      continue;
    const QString &name = element.Name();
    // A key is taken only when none is pending. In "<key>a</key><key>b</key><string>x</string>"
    // the second `key` counts as an unknown value element and clears the pending key, so "x"
    // arrives keyless and is dropped.
    if (pendingKey.IsNothing() && name == QLatin1String("key")) {
      pendingKey = NodeContents(element);
      continue;
    }
    if (name == QLatin1String("dict")) {
      // A `dict` under an existing dictionary's key merges into it. An `array` always starts
      // fresh, so it replaces any earlier value.
      QXDictionaryRef inner = StorageByKey(storage, pendingKey).Dictionary();
      if (!inner) {
        try {
          inner = QXDictionary::Create();
        } catch (const std::bad_alloc &) {
          QXProblemReport::ReportLocation(MemoryReason(), QStringLiteral("XD/PX1"));
        }
      }
      if (inner)
        ParseXML(element, QXValue(inner));
      StoreValue(pendingKey, QXValue(inner), storage);
    } else if (name == QLatin1String("array")) {
      QXArrayRef items;
      try {
        items = QXArray::Create();
      } catch (const std::bad_alloc &) {
        QXProblemReport::ReportLocation(MemoryReason(), QStringLiteral("XD/PX2"));
      }
      if (items)
        ParseXML(element, QXValue(items));
      StoreValue(pendingKey, QXValue(items), storage);
    } else {
      bool known = false;
      const QXValue value = ReadValue(name, element, &known);
      if (known)
        StoreValue(pendingKey, value, storage);
    }
    pendingKey = QXValue();
  }
}

bool XMLDictionary::LoadXML(const QXDictionaryRef &dictionary, const QXXmlNode &document) {
  if (!dictionary)
    return false;
  // The root is the node itself when it is an element, else the document's first element.
  const QXXmlNode *root = document.NodeType() == QXXmlNode::Type::Element ? &document : document.FirstElement();
  if (!root)
    return false;
  // A version text with no leading number reads as 0 and passes. Versions compare as numbers:
  // "1.10" is accepted for xmldict, while "1.05" is refused for a plist.
  const double version = NumericValue(root->Attribute(QStringLiteral("version")));
  if (root->Name() == QLatin1String("plist")) {
    const QXXmlNode *dict = root->FirstElement();
    if (!dict || dict->Name() != QLatin1String("dict") || version > NumericValue(u"1.0"))
      return false;
    ParseXML(*dict, QXValue(dictionary));
    return true;
  }
  // Any root name other than `plist` is read as xmldict.
  if (version > NumericValue(u"1.1"))
    return false;
  ParseXML(*root, QXValue(dictionary));
  return true;
}

bool XMLDictionary::LoadXML(const QXDictionaryRef &dictionary, const QString &text) {
  QXXmlNode::Ptr document;
  try {
    document = QXXmlNode::Parse(text);
  } catch (const std::bad_alloc &) {
    QXProblemReport::ReportLocation(MemoryReason(), QStringLiteral("XD/LX1"));
    return false;
  }
  // A text the reader refuses gives a null document and so false, without a report.
  return document && LoadXML(dictionary, *document);
}

bool XMLDictionary::LoadXML(const QXDictionaryRef &dictionary, const QByteArray &bytes) {
  QXXmlNode::Ptr document;
  try {
    document = QXXmlNode::Parse(bytes);
  } catch (const std::bad_alloc &) {
    QXProblemReport::ReportLocation(MemoryReason(), QStringLiteral("XD/LX1"));
    return false;
  }
  return document && LoadXML(dictionary, *document);
}

bool XMLDictionary::LoadXML(const QXDictionaryRef &dictionary, const QXFileRef &file, qint64 maxBytes) {
  QFile in(file.Path());
  if (!in.open(QIODevice::ReadOnly))
    return false;
  QByteArray bytes;
  if (maxBytes < 0) {
    bytes = in.readAll();
  } else {
    // One byte beyond the cap tells a file that is too long, also one that grows while read.
    if (in.size() > maxBytes)
      return false;
    bytes = in.read(maxBytes + 1);
    if (bytes.size() > maxBytes)
      return false;
  }
  in.close();
  return LoadXML(dictionary, bytes);
}
