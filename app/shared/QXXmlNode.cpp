#include "app/shared/QXXmlNode.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <cassert>
#include <optional>

bool QXXmlNode::HasAttribute(const QString &name) const {
  for (const auto &attribute : myAttributes)
    if (attribute.first == name)
      return true;
  return false;
}

QString QXXmlNode::Attribute(const QString &name) const {
  for (const auto &attribute : myAttributes)
    if (attribute.first == name)
      return attribute.second;
  return QString();
}

void QXXmlNode::SetAttribute(const QString &name, const QString &value) {
  for (auto &attribute : myAttributes)
    if (attribute.first == name) {
      attribute.second = value;
      return;
    }
  myAttributes.emplace_back(name, value);
}

QXXmlNode *QXXmlNode::FirstElement() const {
  for (const Ptr &child : myChildren)
    if (child->IsElement())
      return child.get();
  return nullptr;
}

int QXXmlNode::Depth() const {
  int depth = 0;
  for (const QXXmlNode *n = this; n; n = n->myParent)
    if (n->IsElement())
      ++depth;
  return depth;
}

QXXmlNode *QXXmlNode::AppendChild(Ptr child) {
  assert(child && !child->myParent && "appending a node that already has a parent");
  child->myParent = this;
  myChildren.push_back(std::move(child));
  return myChildren.back().get();
}

QXXmlNode *QXXmlNode::InsertBefore(Ptr child, const QXXmlNode *before) {
  assert(child && !child->myParent && "inserting a node that already has a parent");
  // Searched from the end: the codec inserts before the node it has just appended.
  auto it = myChildren.end();
  while (it != myChildren.begin()) {
    --it;
    if (it->get() == before) {
      child->myParent = this;
      return myChildren.insert(it, std::move(child))->get();
    }
  }
  assert(false && "InsertBefore: reference node is not a child");
  return AppendChild(std::move(child));
}

namespace {

bool IsXmlChar(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// Escapes text for content (attribute = false) or a double-quoted attribute value, leaving
// out characters XML 1.0 cannot represent at all (controls, unpaired surrogates).
void AppendEscaped(QString &out, const QString &text, bool attribute) {
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
      out += c;
      out += text[++i];
      continue;
    }
    switch (c.unicode()) {
    case '&':
      out += QLatin1String("&amp;");
      break;
    case '<':
      out += QLatin1String("&lt;");
      break;
    case '>':
      out += QLatin1String("&gt;");
      break;
    case '\r':
      out += QLatin1String("&#13;");
      break;
    case '"':
      out += attribute ? QLatin1String("&quot;") : QLatin1String("\"");
      break;
    case '\n':
      out += attribute ? QLatin1String("&#10;") : QLatin1String("\n");
      break;
    case '\t':
      out += attribute ? QLatin1String("&#9;") : QLatin1String("\t");
      break;
    default:
      if (IsXmlChar(c.unicode()))
        out += c;
      break;
    }
  }
}

} // namespace

void QXXmlNode::Write(QString &out) const {
  switch (myType) {
  case Type::Document:
    out += QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    for (const Ptr &child : myChildren)
      child->Write(out);
    return;
  case Type::Element:
    out += QLatin1Char('<');
    out += myName;
    for (const auto &attribute : myAttributes) {
      out += QLatin1Char(' ');
      out += attribute.first;
      out += QLatin1String("=\"");
      AppendEscaped(out, attribute.second, /*attribute=*/true);
      out += QLatin1Char('"');
    }
    if (myChildren.empty()) {
      out += QLatin1String("/>");
      return;
    }
    out += QLatin1Char('>');
    for (const Ptr &child : myChildren)
      child->Write(out);
    out += QLatin1String("</");
    out += myName;
    out += QLatin1Char('>');
    return;
  case Type::Text:
    AppendEscaped(out, myValue, /*attribute=*/false);
    return;
  case Type::CData:
    out += QLatin1String("<![CDATA[");
    out += myValue;
    out += QLatin1String("]]>");
    return;
  case Type::Comment:
    out += QLatin1String("<!--");
    out += myValue;
    out += QLatin1String("-->");
    return;
  case Type::ProcessingInstruction:
    out += QLatin1String("<?");
    out += myName;
    if (!myValue.isEmpty()) {
      out += QLatin1Char(' ');
      out += myValue;
    }
    out += QLatin1String("?>");
    return;
  }
}

QString QXXmlNode::ToString() const {
  QString out;
  Write(out);
  return out;
}

QXXmlNode::Ptr QXXmlNode::ParseFrom(QXmlStreamReader &reader) {
  // Prefixed names are kept as written; the dictionary formats use no namespaces.
  reader.setNamespaceProcessing(false);
  QXXmlNode::Ptr document = QXXmlNode::CreateDocument();
  QXXmlNode *current = document.get();
  int depth = 0;
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
    case QXmlStreamReader::StartElement: {
      if (++depth > QXXmlNode::kMaxDepth)
        return nullptr;
      QXXmlNode::Ptr element = QXXmlNode::CreateElement(reader.qualifiedName().toString());
      // The reader refuses a repeated attribute, so each is appended without a search.
      const QXmlStreamAttributes attributes = reader.attributes();
      element->myAttributes.reserve(size_t(attributes.size()));
      for (const QXmlStreamAttribute &attribute : attributes)
        element->myAttributes.emplace_back(attribute.qualifiedName().toString(), attribute.value().toString());
      current = current->AppendChild(std::move(element));
      break;
    }
    case QXmlStreamReader::EndElement:
      current = current->Parent();
      --depth;
      break;
    case QXmlStreamReader::Characters:
      if (current == document.get())
        break; // whitespace around the root element
      if (reader.isCDATA()) {
        current->AppendChild(QXXmlNode::CreateCData(reader.text().toString()));
      } else {
        QXXmlNode *last = current->LastChild();
        // Adjacent runs (split at references) form one text node.
        if (last && last->NodeType() == QXXmlNode::Type::Text)
          last->myValue += reader.text();
        else
          current->AppendChild(QXXmlNode::CreateText(reader.text().toString()));
      }
      break;
    case QXmlStreamReader::Comment:
      current->AppendChild(QXXmlNode::CreateComment(reader.text().toString()));
      break;
    case QXmlStreamReader::ProcessingInstruction:
      current->AppendChild(QXXmlNode::CreateProcessingInstruction(reader.processingInstructionTarget().toString(),
                                                                  reader.processingInstructionData().toString()));
      break;
    case QXmlStreamReader::EntityReference:
      // Any entity but the predefined ones (no document here declares one): never fetched, refused.
      return nullptr;
    case QXmlStreamReader::NoToken:
    case QXmlStreamReader::Invalid:
    case QXmlStreamReader::StartDocument:
    case QXmlStreamReader::EndDocument:
    case QXmlStreamReader::DTD:
      break;
    }
  }
  if (reader.hasError() || depth != 0 || !document->FirstElement())
    return nullptr;
  return document;
}

namespace {

bool IsXmlSpace(QChar c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool IsNameStart(QChar c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u':' || c.unicode() >= 0x80;
}

// The scan below tokenizes the text as the reader does on well-formed text; where they could
// part on other text, the reader stops at an error first. Each function returns the index just
// past the construct that starts at `at`, or -1 to refuse the text.

// Up to the first `end` after `skip` characters: instructions and CDATA sections.
qsizetype PastFirst(QStringView text, qsizetype at, qsizetype skip, QStringView end) {
  const qsizetype found = text.indexOf(end, at + skip);
  return found < 0 ? -1 : found + end.size();
}

// A comment ends at its first "--", which must be followed by '>'.
qsizetype PastComment(QStringView text, qsizetype at) {
  const qsizetype dashes = text.indexOf(u"--", at + 4);
  if (dashes < 0 || dashes + 2 >= text.size() || text[dashes + 2] != u'>')
    return -1;
  return dashes + 3;
}

// A document type declaration up to its '>' outside quoted identifiers. A '[' there opens an
// internal subset; a '<' there is a declaration without one.
qsizetype PastDocumentType(QStringView text, qsizetype at) {
  QChar quote;
  for (qsizetype i = at + 9; i < text.size(); ++i) {
    const QChar c = text[i];
    if (!quote.isNull()) {
      if (c == quote)
        quote = QChar();
    } else if (c == u'"' || c == u'\'') {
      quote = c;
    } else if (c == u'[' || c == u'<') {
      return -1;
    } else if (c == u'>') {
      return i + 1;
    }
  }
  return -1;
}

// A start tag up to its '>' outside quoted values, with one '=' outside them per attribute. A
// '<' belongs in no tag, quoted or not, so no markup can hide in a value the scan misreads.
qsizetype PastStartTag(QStringView text, qsizetype at) {
  QChar quote;
  int attributes = 0;
  for (qsizetype i = at + 1; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'<')
      return -1;
    if (!quote.isNull()) {
      if (c == quote)
        quote = QChar();
    } else if (c == u'"' || c == u'\'') {
      quote = c;
    } else if (c == u'=') {
      if (++attributes > QXXmlNode::kMaxAttributes)
        return -1;
    } else if (c == u'>') {
      return i + 1;
    }
  }
  return -1;
}

qsizetype PastEndTag(QStringView text, qsizetype at) {
  for (qsizetype i = at + 2; i < text.size(); ++i) {
    if (text[i] == u'<')
      return -1;
    if (text[i] == u'>')
      return i + 1;
  }
  return -1;
}

// True when the text declares nothing and no start tag has more than kMaxAttributes
// attributes, in one pass over it. Before the root element only white space, the XML
// declaration, processing instructions, comments and one document type declaration without an
// internal subset may stand; from the root's start tag to the end only text, tags, comments,
// CDATA sections and processing instructions. The reader expands the entities declared in a
// document type declaration wherever it meets one (inside the root element too), so a few
// hundred kilobytes can grow into gigabytes, and it checks each tag's attributes pairwise. No
// file this application writes declares anything. Anything the scan cannot place is refused.
bool DeclaresNothing(QStringView text) {
  const qsizetype n = text.size();
  qsizetype i = n > 0 && text[0] == QChar::ByteOrderMark ? 1 : 0;
  bool typeSeen = false;
  for (;;) {
    while (i < n && IsXmlSpace(text[i]))
      ++i;
    const QStringView rest = text.sliced(i);
    if (rest.startsWith(u"<?")) {
      i = PastFirst(text, i, 2, u"?>");
    } else if (rest.startsWith(u"<!--")) {
      i = PastComment(text, i);
    } else if (rest.startsWith(u"<!DOCTYPE", Qt::CaseInsensitive) && !typeSeen) {
      typeSeen = true;
      i = PastDocumentType(text, i);
    } else if (rest.size() >= 2 && rest[0] == u'<' && IsNameStart(rest[1])) {
      break;
    } else {
      return false;
    }
    if (i < 0)
      return false;
  }
  // From the root's start tag on: text is passed over up to the next '<'.
  while (i >= 0 && i < n) {
    const QStringView rest = text.sliced(i);
    if (rest.startsWith(u"<!--"))
      i = PastComment(text, i);
    else if (rest.startsWith(u"<![CDATA["))
      i = PastFirst(text, i, 9, u"]]>");
    else if (rest.startsWith(u"<!"))
      return false;
    else if (rest.startsWith(u"<?"))
      i = PastFirst(text, i, 2, u"?>");
    else if (rest.startsWith(u"</"))
      i = PastEndTag(text, i);
    else
      i = PastStartTag(text, i);
    if (i < 0)
      return false;
    i = text.indexOf(u'<', i);
  }
  return true;
}

} // namespace

QXXmlNode::Ptr QXXmlNode::Parse(const QByteArray &bytes) {
  // The bytes are decoded here, as the reader would decode them, so that the markup is checked
  // in the very characters the reader parses (an encoding such as UTF-7 hides markup from a
  // look at the bytes). A byte-order mark or a UTF-16/32 '<' decides; else the declaration;
  // else UTF-8.
  std::optional<QStringConverter::Encoding> detected = QStringConverter::encodingForData(bytes, u'<');
  QStringDecoder decoder;
  if (detected) {
    decoder = QStringDecoder(*detected);
  } else {
    QXmlStreamReader declaration(bytes);
    if (declaration.readNext() != QXmlStreamReader::StartDocument)
      return nullptr;
    const QString name = declaration.documentEncoding().toString();
    decoder = name.isEmpty() ? QStringDecoder(QStringConverter::Utf8) : QStringDecoder(name.toLatin1().constData());
  }
  if (!decoder.isValid())
    return nullptr;
  const QString text = decoder(bytes);
  if (decoder.hasError())
    return nullptr;
  return Parse(text);
}

QXXmlNode::Ptr QXXmlNode::Parse(const QString &text) {
  if (!DeclaresNothing(text))
    return nullptr;
  QXmlStreamReader reader(text);
  return ParseFrom(reader);
}
