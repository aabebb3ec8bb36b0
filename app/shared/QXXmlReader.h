#pragma once

#include "app/shared/QXXmlNode.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

class QByteArray;

/// The one reading of an XML document into a node tree. It parses exactly the characters it is
/// given and refuses, where it meets them, what no dictionary document holds: an internal DTD
/// subset (so nothing is ever declared), a document type declaration anywhere but before the root
/// element, a reference to any entity but the five predefined ones, an element nested deeper than
/// `QXXmlNode::kMaxDepth`, a start tag of more than `QXXmlNode::kMaxAttributes` attributes, and a
/// character XML cannot hold (a lone surrogate, a control character). Nothing is expanded or
/// fetched, and time and memory grow in proportion to the text.
class QXXmlReader {
public:
  /// The characters of a document's bytes. A byte-order mark or a UTF-16/32 '<' decides the
  /// encoding; else the XML declaration's encoding (UTF-8, UTF-16, UTF-32 and ISO-8859-1 read by
  /// Qt, every other name by ICU); else UTF-8. Nothing when the encoding is unknown, when bytes
  /// are not valid in it (nothing is replaced by U+FFFD; in UTF-32 a unit that is no character),
  /// or when the bytes end inside a character.
  static std::optional<QString> Decode(const QByteArray &bytes);
  /// The document; null when the text is not a well-formed document or is refused. An encoding
  /// the text's XML declaration names is not looked at: the text is characters already.
  static QXXmlNode::Ptr Read(QStringView text);

private:
  explicit QXXmlReader(QString text) : myText(std::move(text)) {}

  bool ReadDocument(QXXmlNode &document);
  bool ReadDeclaration(QString *encoding);
  bool ReadDocumentType();
  /// A comment or an instruction outside the root element, and whether it was read; nothing
  /// when neither starts here.
  std::optional<bool> ReadMiscellany(QXXmlNode &document);
  bool ReadComment(QXXmlNode &parent);
  bool ReadInstruction(QXXmlNode &parent);
  bool ReadCData(QXXmlNode &parent);
  /// A start tag; `element` is the new element, `empty` tells `<name/>`.
  bool ReadStartTag(QXXmlNode &parent, QXXmlNode *&element, bool &empty);
  bool ReadEndTag(const QXXmlNode &element);
  bool ReadCharData(QXXmlNode &parent);
  bool ReadAttributeValue(QString &value);
  /// A reference after its '&', appended to `out`.
  bool ReadReference(QString &out);
  /// A name, or an empty view when none starts here.
  QStringView ReadName();
  /// The name as a text, shared with earlier elements of that name.
  QString SharedName(QStringView name);
  /// A text in quotes, into `value` when given; `publicId` holds it to a public identifier's
  /// characters.
  bool ReadQuoted(QString *value, bool publicId = false);
  bool ReadEq();
  bool SkipSpace();
  bool Skip(QStringView literal);
  bool At(QStringView literal) const;
  QChar Peek(qsizetype ahead = 0) const;

  QString myText;
  qsizetype myPos = 0;
  std::vector<QString> myNames;
};
