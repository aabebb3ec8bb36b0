#pragma once

#include <QString>

#include <memory>
#include <utility>
#include <vector>

class QByteArray;
class QXmlStreamReader;

/// A small XML node tree: the document object of the XML dictionary codec. Nodes own their
/// children; a node's parent pointer is valid while the parent lives.
class QXXmlNode {
public:
  enum class Type { Document, Element, Text, CData, Comment, ProcessingInstruction };
  using Ptr = std::unique_ptr<QXXmlNode>;

  /// Element nesting beyond this depth is refused by the parser (and by the codec's writer, so
  /// that it never writes what it cannot read back).
  static constexpr int kMaxDepth = 256;
  /// A start tag with more attributes than this is refused by the parser. The reader checks a
  /// tag's attributes for repeats pair by pair; 64 keeps that to at most 2,016 name comparisons
  /// for a tag of at least 320 characters, a small constant per byte. The dictionary formats
  /// write one attribute, on the root element.
  static constexpr int kMaxAttributes = 64;

  static Ptr CreateDocument() { return Ptr(new QXXmlNode(Type::Document, QString(), QString())); }
  static Ptr CreateElement(const QString &name) { return Ptr(new QXXmlNode(Type::Element, name, QString())); }
  static Ptr CreateText(const QString &text) { return Ptr(new QXXmlNode(Type::Text, QString(), text)); }
  static Ptr CreateCData(const QString &text) { return Ptr(new QXXmlNode(Type::CData, QString(), text)); }
  static Ptr CreateComment(const QString &text) { return Ptr(new QXXmlNode(Type::Comment, QString(), text)); }
  static Ptr CreateProcessingInstruction(const QString &target, const QString &data) {
    return Ptr(new QXXmlNode(Type::ProcessingInstruction, target, data));
  }

  /// Parses a document; null when it is not well-formed, nests elements deeper than
  /// `kMaxDepth`, has a start tag with more than `kMaxAttributes` attributes, declares anything
  /// (a document type declaration with an internal subset, a second one, one anywhere but
  /// before the root element, or an entity, element, attribute-list or notation declaration
  /// anywhere), or refers to any entity but the five predefined ones (external entities and
  /// DTDs are never fetched). Refusal comes before anything is expanded, and reading takes time
  /// in proportion to the text. The bytes form lets a byte-order mark or the XML declaration
  /// decide the encoding, and refuses bytes that are not valid in it.
  static Ptr Parse(const QByteArray &bytes);
  static Ptr Parse(const QString &text);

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
  QXXmlNode *LastChild() const { return myChildren.empty() ? nullptr : myChildren.back().get(); }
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
  QXXmlNode(Type type, QString name, QString value)
      : myType(type), myName(std::move(name)), myValue(std::move(value)) {}
  void Write(QString &out) const;
  static Ptr ParseFrom(QXmlStreamReader &reader);

  Type myType;
  QString myName;
  QString myValue;
  std::vector<std::pair<QString, QString>> myAttributes;
  std::vector<Ptr> myChildren;
  QXXmlNode *myParent = nullptr;
};
