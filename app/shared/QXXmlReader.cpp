#include "app/shared/QXXmlReader.h"

#include <QByteArray>
#include <QStringConverter>
#include <QtEndian>

#include <unicode/ucnv.h>

#include <algorithm>

namespace {

bool IsSpace(QChar c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool IsNameStart(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || (c >= 0xC0 && c <= 0xD6) ||
         (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
         (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
         (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
         (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(char32_t c) {
  return IsNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 || (c >= 0x300 && c <= 0x36F) ||
         (c >= 0x203F && c <= 0x2040);
}

bool IsPublicIdChar(QChar c) {
  const char16_t u = c.unicode();
  if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9'))
    return true;
  return u == ' ' || u == '\n' || QStringView(u"-'()+,./:=?;!*#@$_%").contains(c);
}

int DigitValue(QChar c, int base) {
  const char16_t u = c.unicode();
  int value = -1;
  if (u >= '0' && u <= '9')
    value = u - '0';
  else if (u >= 'a' && u <= 'f')
    value = u - 'a' + 10;
  else if (u >= 'A' && u <= 'F')
    value = u - 'A' + 10;
  return value < base ? value : -1;
}

void AppendCodePoint(QString &out, char32_t c) {
  if (c > 0xFFFF) {
    out += QChar(QChar::highSurrogate(c));
    out += QChar(QChar::lowSurrogate(c));
  } else {
    out += QChar(char16_t(c));
  }
}

// The text with its line ends as XML reads them (CR LF and a lone CR become LF); nothing when
// it holds a character XML cannot (a lone surrogate, a control character, U+FFFE, U+FFFF).
std::optional<QString> NormalisedText(QStringView text) {
  QString out;
  out.reserve(text.size());
  const qsizetype n = text.size();
  qsizetype run = 0; // start of the characters not yet copied
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = text[i].unicode();
    if (c >= 0x20 && c < 0xD800)
      continue;
    if (c == '\t' || c == '\n' || (c >= 0xE000 && c <= 0xFFFD))
      continue;
    if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
      ++i;
      continue;
    }
    if (c != '\r')
      return std::nullopt;
    out += text.sliced(run, i - run);
    out += QLatin1Char('\n');
    if (i + 1 < n && text[i + 1] == u'\n')
      ++i;
    run = i + 1;
  }
  out += text.sliced(run);
  return out;
}

// Whether every four bytes of UTF-32 are a character: no surrogate, nothing past U+10FFFF.
// Qt's decoders put those units through as other characters.
bool HoldsOnlyCharacters(const QByteArray &bytes, bool bigEndian) {
  const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
  for (qsizetype i = 0; i + 4 <= bytes.size(); i += 4) {
    const char32_t unit = bigEndian ? qFromBigEndian<quint32>(data + i) : qFromLittleEndian<quint32>(data + i);
    if (unit > 0x10FFFF || (unit >= 0xD800 && unit <= 0xDFFF))
      return false;
  }
  return true;
}

// The characters of `bytes` read by one of Qt's own decoders; nothing when a byte sequence is
// not valid in `encoding` (it would have become U+FFFD) or the bytes end inside a character.
std::optional<QString> QtDecoded(QStringConverter::Encoding encoding, const QByteArray &bytes) {
  // Qt's UTF-16 and UTF-32 decoders put U+FFFD for the bytes of a cut unit without an error.
  switch (encoding) {
  case QStringConverter::Utf16:
  case QStringConverter::Utf16LE:
  case QStringConverter::Utf16BE:
    if (bytes.size() % 2 != 0)
      return std::nullopt;
    break;
  case QStringConverter::Utf32:
  case QStringConverter::Utf32LE:
  case QStringConverter::Utf32BE: {
    if (bytes.size() % 4 != 0)
      return std::nullopt;
    // Without a byte-order mark Qt's UTF-32 is little-endian.
    const bool bigEndian = encoding == QStringConverter::Utf32BE ||
                           (encoding == QStringConverter::Utf32 && bytes.startsWith(QByteArray("\0\0\xFE\xFF", 4)));
    if (!HoldsOnlyCharacters(bytes, bigEndian))
      return std::nullopt;
    break;
  }
  default:
    break;
  }
  // Stateless: bytes left over at the end, a character cut off, count as an error too.
  QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
  QString text = decoder(bytes);
  if (decoder.hasError())
    return std::nullopt;
  return text;
}

// Whether HZ bytes end inside a character: after a lone "~", or after the first byte of a
// two-byte character. ICU's HZ decoder drops such bytes without an error.
bool EndsInsideHZCharacter(const QByteArray &bytes) {
  bool wide = false; // between "~{" and "~}"
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '~') {
      if (i + 1 == bytes.size())
        return true;
      const char next = bytes[++i];
      if (next == '{')
        wide = true;
      else if (next == '}')
        wide = false;
      continue;
    }
    // In the wide mode a byte of 0x21 to 0x7E starts a pair; other bytes stand alone.
    if (wide && bytes[i] >= 0x21 && bytes[i] <= 0x7E && ++i == bytes.size())
      return true;
  }
  return false;
}

// The characters of `bytes` read by ICU's converter of the encoding `name`; nothing when ICU
// knows no such encoding, when a byte sequence is not valid in it, or when the bytes end inside
// a character. The bytes are read to their end: a converter that holds a character back until
// it sees the next one gives it up there.
std::optional<QString> IcuDecoded(const char *name, const QByteArray &bytes) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter *converter = ucnv_open(name, &status);
  if (status != U_ZERO_ERROR && status != U_AMBIGUOUS_ALIAS_WARNING) {
    ucnv_close(converter);
    return std::nullopt;
  }
  status = U_ZERO_ERROR;
  ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  // ICU's HZ converter drops a character cut off at the end without an error.
  const bool refused = U_FAILURE(status) || (ucnv_getType(converter) == UCNV_HZ && EndsInsideHZCharacter(bytes));
  QString text;
  qsizetype length = 0;
  const char *source = bytes.constData();
  const char *const sourceEnd = source + bytes.size();
  while (!refused) {
    text.resize(std::max<qsizetype>(2 * text.size(), bytes.size() + 16));
    auto *const start = reinterpret_cast<UChar *>(text.data());
    UChar *target = start + length;
    ucnv_toUnicode(converter, &target, start + text.size(), &source, sourceEnd, nullptr, true, &status);
    length = target - start;
    if (status != U_BUFFER_OVERFLOW_ERROR)
      break;
    status = U_ZERO_ERROR;
  }
  ucnv_close(converter);
  if (refused || U_FAILURE(status))
    return std::nullopt;
  text.truncate(length);
  return text;
}

} // namespace

std::optional<QString> QXXmlReader::Decode(const QByteArray &bytes) {
  if (std::optional<QStringConverter::Encoding> detected = QStringConverter::encodingForData(bytes, u'<'))
    return QtDecoded(*detected, bytes);
  // Without a mark the declaration stands in ASCII bytes; its encoding name decides.
  QString encoding;
  const qsizetype end = bytes.startsWith("<?xml") ? bytes.indexOf("?>") : -1;
  if (end >= 0) {
    QXXmlReader declaration(QString::fromLatin1(bytes.left(end + 2)));
    if (IsSpace(declaration.Peek(5)) && !declaration.ReadDeclaration(&encoding))
      encoding.clear();
  }
  if (encoding.isEmpty())
    return QtDecoded(QStringConverter::Utf8, bytes);
  // The names of UTF-8, UTF-16, UTF-32 and ISO-8859-1 go to Qt's own decoders, as a decoder
  // made from the name would take them; every other name goes to ICU.
  const QByteArray name = encoding.toLatin1();
  if (const std::optional<QStringConverter::Encoding> own = QStringConverter::encodingForName(name.constData()))
    return QtDecoded(*own, bytes);
  return IcuDecoded(name.constData(), bytes);
}

QXXmlNode::Ptr QXXmlReader::Read(QStringView text) {
  std::optional<QString> normalised = NormalisedText(text);
  if (!normalised)
    return nullptr;
  QXXmlReader reader(std::move(*normalised));
  QXXmlNode::Ptr document = QXXmlNode::CreateDocument();
  if (!reader.ReadDocument(*document))
    return nullptr;
  return document;
}

bool QXXmlReader::ReadDocument(QXXmlNode &document) {
  if (Peek() == QChar::ByteOrderMark)
    ++myPos;
  if (At(u"<?xml") && IsSpace(Peek(5)) && !ReadDeclaration(nullptr))
    return false;

  // Before the root: white space, comments, instructions and one document type declaration.
  bool typeSeen = false;
  for (;;) {
    SkipSpace();
    if (const std::optional<bool> read = ReadMiscellany(document)) {
      if (!*read)
        return false;
    } else if (At(u"<!DOCTYPE")) {
      if (typeSeen || !ReadDocumentType())
        return false;
      typeSeen = true;
    } else {
      break;
    }
  }

  // The root element and its content, without recursion: `current` is the open element.
  if (Peek() != u'<')
    return false;
  QXXmlNode *current = nullptr;
  bool empty = false;
  if (!ReadStartTag(document, current, empty))
    return false;
  int depth = 1;
  if (empty)
    current = nullptr;
  while (current) {
    if (myPos >= myText.size())
      return false;
    if (myText[myPos] != u'<') {
      if (!ReadCharData(*current))
        return false;
      continue;
    }
    const QChar next = Peek(1);
    bool read = false;
    if (next == u'/') {
      read = ReadEndTag(*current);
      current = --depth > 0 ? current->Parent() : nullptr;
    } else if (next == u'?') {
      read = ReadInstruction(*current);
    } else if (At(u"<!--")) {
      read = ReadComment(*current);
    } else if (At(u"<![CDATA[")) {
      read = ReadCData(*current);
    } else if (next != u'!') {
      // Empty elements count too: no element of any kind stands deeper than the bound.
      QXXmlNode *element = nullptr;
      read = depth < QXXmlNode::kMaxDepth && ReadStartTag(*current, element, empty);
      if (read && !empty) {
        current = element;
        ++depth;
      }
    }
    // Any other "<!" is a declaration or a document type: nothing is declared in content.
    if (!read)
      return false;
  }

  // After the root: white space, comments and instructions.
  for (;;) {
    SkipSpace();
    if (myPos == myText.size())
      return true;
    const std::optional<bool> read = ReadMiscellany(document);
    if (!read || !*read)
      return false;
  }
}

std::optional<bool> QXXmlReader::ReadMiscellany(QXXmlNode &document) {
  if (At(u"<!--"))
    return ReadComment(document);
  if (At(u"<?"))
    return ReadInstruction(document);
  return std::nullopt;
}

bool QXXmlReader::ReadDeclaration(QString *encoding) {
  // "<?xml" S "version" Eq "1.n" (S "encoding" Eq name)? (S "standalone" Eq yes|no)? S? "?>"
  myPos += 5;
  QString value;
  if (!SkipSpace() || !Skip(u"version") || !ReadEq() || !ReadQuoted(&value))
    return false;
  if (value.size() < 3 || !value.startsWith(u"1.") ||
      !std::all_of(value.begin() + 2, value.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
    return false;
  bool spaced = SkipSpace();
  if (spaced && Skip(u"encoding")) {
    if (!ReadEq() || !ReadQuoted(&value) || value.isEmpty())
      return false;
    for (qsizetype i = 0; i < value.size(); ++i) {
      const char16_t c = value[i].unicode();
      const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      if (!letter && (i == 0 || !((c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-')))
        return false;
    }
    if (encoding)
      *encoding = value;
    spaced = SkipSpace();
  }
  if (spaced && Skip(u"standalone")) {
    if (!ReadEq() || !ReadQuoted(&value) || (value != u"yes" && value != u"no"))
      return false;
    SkipSpace();
  }
  return Skip(u"?>");
}

bool QXXmlReader::ReadDocumentType() {
  // "<!DOCTYPE" S name (S external identifier)? S? ">". A '[' would open an internal subset,
  // where entities, elements and attribute lists are declared: refused.
  myPos += 9;
  if (!SkipSpace() || ReadName().isEmpty())
    return false;
  if (SkipSpace()) {
    const bool isPublic = Skip(u"PUBLIC");
    if (isPublic || Skip(u"SYSTEM")) {
      if (!SkipSpace() || !ReadQuoted(nullptr, isPublic))
        return false;
      if (isPublic && (!SkipSpace() || !ReadQuoted(nullptr)))
        return false;
      SkipSpace();
    }
  }
  return Skip(u">");
}

bool QXXmlReader::ReadQuoted(QString *value, bool publicId) {
  const QChar quote = Peek();
  if (quote != u'"' && quote != u'\'')
    return false;
  const qsizetype end = myText.indexOf(quote, myPos + 1);
  if (end < 0)
    return false;
  if (publicId) {
    for (qsizetype i = myPos + 1; i < end; ++i)
      if (!IsPublicIdChar(myText[i]))
        return false;
  }
  if (value)
    *value = myText.mid(myPos + 1, end - myPos - 1);
  myPos = end + 1;
  return true;
}

bool QXXmlReader::ReadComment(QXXmlNode &parent) {
  // A comment ends at its first "--", which must be followed by '>'.
  const qsizetype start = myPos + 4;
  const qsizetype dashes = myText.indexOf(u"--", start);
  if (dashes < 0 || dashes + 2 >= myText.size() || myText[dashes + 2] != u'>')
    return false;
  parent.AppendChild(QXXmlNode::CreateComment(myText.mid(start, dashes - start)));
  myPos = dashes + 3;
  return true;
}

bool QXXmlReader::ReadInstruction(QXXmlNode &parent) {
  myPos += 2;
  const QStringView target = ReadName();
  // "xml" in any case is the declaration, which stands only at the very start.
  if (target.isEmpty() || target.compare(u"xml", Qt::CaseInsensitive) == 0)
    return false;
  QString data;
  if (!Skip(u"?>")) {
    if (!SkipSpace())
      return false;
    const qsizetype end = myText.indexOf(u"?>", myPos);
    if (end < 0)
      return false;
    data = myText.mid(myPos, end - myPos);
    myPos = end + 2;
  }
  parent.AppendChild(QXXmlNode::CreateProcessingInstruction(target.toString(), data));
  return true;
}

bool QXXmlReader::ReadCData(QXXmlNode &parent) {
  const qsizetype start = myPos + 9;
  const qsizetype end = myText.indexOf(u"]]>", start);
  if (end < 0)
    return false;
  parent.AppendChild(QXXmlNode::CreateCData(myText.mid(start, end - start)));
  myPos = end + 3;
  return true;
}

bool QXXmlReader::ReadStartTag(QXXmlNode &parent, QXXmlNode *&element, bool &empty) {
  ++myPos;
  const QStringView name = ReadName();
  if (name.isEmpty())
    return false;
  QXXmlNode::Ptr node = QXXmlNode::CreateElement(SharedName(name));
  int count = 0;
  for (;;) {
    const bool spaced = SkipSpace();
    if (Skip(u">")) {
      empty = false;
      break;
    }
    if (Skip(u"/>")) {
      empty = true;
      break;
    }
    // The bound comes before the pairwise search for a repeat, so a tag costs a small constant
    // per character.
    if (!spaced || ++count > QXXmlNode::kMaxAttributes)
      return false;
    const QString attribute = SharedName(ReadName());
    QString value;
    if (attribute.isEmpty() || !ReadEq() || !ReadAttributeValue(value) || node->HasAttribute(attribute))
      return false;
    node->myAttributes.emplace_back(attribute, std::move(value));
  }
  element = parent.AppendChild(std::move(node));
  return true;
}

bool QXXmlReader::ReadEndTag(const QXXmlNode &element) {
  myPos += 2;
  if (ReadName() != element.Name())
    return false;
  SkipSpace();
  return Skip(u">");
}

bool QXXmlReader::ReadCharData(QXXmlNode &parent) {
  QString text;
  const qsizetype n = myText.size();
  while (myPos < n) {
    const qsizetype start = myPos;
    while (myPos < n && myText[myPos] != u'<' && myText[myPos] != u'&' && myText[myPos] != u']')
      ++myPos;
    text += QStringView(myText).sliced(start, myPos - start);
    if (myPos == n || myText[myPos] == u'<')
      break;
    if (myText[myPos] == u'&') {
      ++myPos;
      if (!ReadReference(text))
        return false;
    } else {
      // "]]>" ends a CDATA section and stands in no text.
      if (At(u"]]>"))
        return false;
      text += u']';
      ++myPos;
    }
  }
  parent.AppendChild(QXXmlNode::CreateText(text));
  return true;
}

bool QXXmlReader::ReadAttributeValue(QString &value) {
  const QChar quote = Peek();
  if (quote != u'"' && quote != u'\'')
    return false;
  ++myPos;
  for (;;) {
    if (myPos >= myText.size())
      return false;
    const QChar c = myText[myPos];
    if (c == quote) {
      ++myPos;
      return true;
    }
    if (c == u'<')
      return false;
    if (c == u'&') {
      ++myPos;
      if (!ReadReference(value))
        return false;
      continue;
    }
    // Every white-space character of a value reads as a blank; references keep theirs.
    value += IsSpace(c) ? QChar(u' ') : c;
    ++myPos;
  }
}

bool QXXmlReader::ReadReference(QString &out) {
  if (Skip(u"#")) {
    const int base = Skip(u"x") ? 16 : 10;
    char32_t code = 0;
    int digits = 0;
    for (int digit; (digit = DigitValue(Peek(), base)) >= 0; ++myPos, ++digits) {
      code = code * char32_t(base) + char32_t(digit);
      if (code > 0x10FFFF)
        return false;
    }
    if (digits == 0 || !Skip(u";") || !QXXmlNode::IsXmlChar(code))
      return false;
    AppendCodePoint(out, code);
    return true;
  }
  // Only the predefined entities exist: no document declares one.
  const QStringView name = ReadName();
  if (!Skip(u";"))
    return false;
  if (name == u"lt")
    out += u'<';
  else if (name == u"gt")
    out += u'>';
  else if (name == u"amp")
    out += u'&';
  else if (name == u"apos")
    out += u'\'';
  else if (name == u"quot")
    out += u'"';
  else
    return false;
  return true;
}

QStringView QXXmlReader::ReadName() {
  // Reads one code point; the text holds only whole surrogate pairs.
  auto codePoint = [this](qsizetype at, int &units) -> char32_t {
    if (at >= myText.size())
      return 0;
    const QChar c = myText[at];
    if (c.isHighSurrogate() && at + 1 < myText.size()) {
      units = 2;
      return QChar::surrogateToUcs4(c, myText[at + 1]);
    }
    units = 1;
    return c.unicode();
  };
  const qsizetype start = myPos;
  int units = 0;
  char32_t c = codePoint(myPos, units);
  if (!IsNameStart(c))
    return QStringView();
  do {
    myPos += units;
    c = codePoint(myPos, units);
  } while (IsNameChar(c));
  return QStringView(myText).sliced(start, myPos - start);
}

QString QXXmlReader::SharedName(QStringView name) {
  // A document uses few element names, so most elements need no text of their own; a few
  // dozen are looked through.
  constexpr size_t kSharedNames = 32;
  if (name.isEmpty())
    return QString();
  for (const QString &known : myNames)
    if (known == name)
      return known;
  QString text = name.toString();
  if (myNames.size() < kSharedNames)
    myNames.push_back(text);
  return text;
}

bool QXXmlReader::ReadEq() {
  SkipSpace();
  if (!Skip(u"="))
    return false;
  SkipSpace();
  return true;
}

bool QXXmlReader::SkipSpace() {
  const qsizetype start = myPos;
  while (myPos < myText.size() && IsSpace(myText[myPos]))
    ++myPos;
  return myPos > start;
}

bool QXXmlReader::Skip(QStringView literal) {
  if (!At(literal))
    return false;
  myPos += literal.size();
  return true;
}

bool QXXmlReader::At(QStringView literal) const {
  return QStringView(myText).sliced(myPos).startsWith(literal);
}

QChar QXXmlReader::Peek(qsizetype ahead) const {
  return myPos + ahead < myText.size() ? myText[myPos + ahead] : QChar();
}
