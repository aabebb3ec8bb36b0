/*
 * Builds, queries and serialises the codec's XML node tree. AppendChild and InsertBefore take
 * ownership of a child and set its parent pointer. Write walks the tree recursively, escaping
 * through AppendEscaped, and ToString collects the result into one string. Parse hands the bytes
 * or text to QXXmlReader, which builds the tree.
 */
#include "app/shared/QXXmlNode.h"

#include "app/shared/QXXmlReader.h"

#include <QByteArray>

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

// A repeated name replaces the value in place, so the attribute keeps its first position in the
// written tag.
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
  // Counts this node and each ancestor that is an element: a root element under a document gives
  // 1, and its child gives 2.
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
  // With assertions off, a reference node that is not a child leaves the new node appended at the
  // end.
  assert(false && "InsertBefore: reference node is not a child");
  return AppendChild(std::move(child));
}

namespace {

// Escapes text for content (attribute = false) or a double-quoted attribute value, leaving
// out characters XML 1.0 cannot represent at all (controls, unpaired surrogates).
void AppendEscaped(QString &out, const QString &text, bool attribute) {
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    // A valid surrogate pair is copied as both units. A lone surrogate falls to the default case,
    // where IsXmlChar refuses it and it is dropped.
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
    // A literal carriage return would read back as a line feed, since the reader normalises line
    // ends; the reference keeps it.
    case '\r':
      out += QLatin1String("&#13;");
      break;
    // Quote, line feed and tab are escaped only in attributes: the value is double-quoted, and the
    // reader turns each literal white-space character of a value into a blank.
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
      if (QXXmlNode::IsXmlChar(c.unicode()))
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
    // A childless element is written as a self-closing tag, as in <a x="1"/>.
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
    // The space between target and data is written only when there is data, so an instruction
    // without data reads back as <?name?>.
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

QXXmlNode::Ptr QXXmlNode::Parse(const QByteArray &bytes) {
  // Bytes that cannot be decoded give null, and nothing is parsed.
  const std::optional<QString> text = QXXmlReader::Decode(bytes);
  return text ? QXXmlReader::Read(*text) : nullptr;
}

QXXmlNode::Ptr QXXmlNode::Parse(const QString &text) {
  return QXXmlReader::Read(text);
}
