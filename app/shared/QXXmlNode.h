#pragma once

#include <QString>

#include <memory>
#include <utility>
#include <vector>

class QByteArray;

/// A small XML node tree: the document object of the XML dictionary codec. Nodes own their
/// children; a node's parent pointer is valid while the parent lives.
class QXXmlNode {
public:
  enum class Type { Document, Element, Text, CData, Comment, ProcessingInstruction };
  using Ptr = std::unique_ptr<QXXmlNode>;

  /// Element nesting beyond this depth is refused by the parser (and by the codec's writer, so
  /// that it never writes what it cannot read back).
  static constexpr int kMaxDepth = 256;
  /// A start tag with more attributes than this is refused by the reader, before it searches
  /// the tag for a repeated one: at most 2,016 name comparisons for a tag of at least 320
  /// characters, a small constant per character. The dictionary formats write one attribute, on
  /// the root element.
  static constexpr int kMaxAttributes = 64;

  static Ptr CreateDocument() { return Ptr(new QXXmlNode(Type::Document, QString(), QString())); }
  static Ptr CreateElement(const QString &name) { return Ptr(new QXXmlNode(Type::Element, name, QString())); }
  static Ptr CreateText(const QString &text) { return Ptr(new QXXmlNode(Type::Text, QString(), text)); }
  static Ptr CreateCData(const QString &text) { return Ptr(new QXXmlNode(Type::CData, QString(), text)); }
  static Ptr CreateComment(const QString &text) { return Ptr(new QXXmlNode(Type::Comment, QString(), text)); }
  static Ptr CreateProcessingInstruction(const QString &target, const QString &data) {
    return Ptr(new QXXmlNode(Type::ProcessingInstruction, target, data));
  }

  /// Parses a document with `QXXmlReader`; null when it is not well-formed or is refused (a
  /// declaration of any kind, a document type declaration anywhere but before the root, an entity
  /// but the five predefined ones, nesting deeper than `kMaxDepth`, a start tag with more than
  /// `kMaxAttributes` attributes, a lone surrogate or other character XML cannot hold). The
  /// bytes form lets a byte-order mark or the XML declaration decide the encoding, and refuses
  /// bytes that are not valid in it.
  static Ptr Parse(const QByteArray &bytes);
  static Ptr Parse(const QString &text);
  /// Whether XML can hold the character: not a control character but tab and line ends, not a
  /// surrogate, U+FFFE or U+FFFF.
  static bool IsXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
  }

  Type NodeType() const { return myType; }
  bool IsElement() const { return myType == Type::Element; }
  /// Element name, or the target of a processing instruction.
  const QString &Name() const { return myName; }
  /// Text of a text, CDATA or comment node; data of a processing instruction.
  const QString &Value() const { return myValue; }

  bool HasAttribute(const QString &name) const;
  /// The attribute's value; empty when it is missing.
  QString Attribute(const QString &name) const;
  void SetAttribute(const QString &name, const QString &value);

  QXXmlNode *Parent() const { return myParent; }
  int ChildCount() const { return int(myChildren.size()); }
  QXXmlNode *Child(int index) const { return myChildren.at(size_t(index)).get(); }
  /// The first element child (of a document: its root element); null when there is none.
  QXXmlNode *FirstElement() const;
  /// Element depth: 1 for a root element, 0 for a document or a node without parent element.
  int Depth() const;

  /// Appends the child and returns it.
  QXXmlNode *AppendChild(Ptr child);
  /// Inserts the child directly before `before`, which must be a child of this node.
  QXXmlNode *InsertBefore(Ptr child, const QXXmlNode *before);

  /// The node's XML text. A document starts with the XML declaration (no line end after it)
  /// and continues with its children. Characters that XML 1.0 cannot hold are left out, and a
  /// carriage return in text is written as a character reference, so the text reads back.
  QString ToString() const;

private:
  friend class QXXmlReader;

  QXXmlNode(Type type, QString name, QString value)
      : myType(type), myName(std::move(name)), myValue(std::move(value)) {}
  void Write(QString &out) const;

  Type myType;
  QString myName;
  QString myValue;
  std::vector<std::pair<QString, QString>> myAttributes;
  std::vector<Ptr> myChildren;
  QXXmlNode *myParent = nullptr;
};
