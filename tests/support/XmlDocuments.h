#pragma once

// Hostile XML documents shared by the tests of the dictionary reader, the project file and the
// preference file.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QtEndian>

#include <initializer_list>

namespace xmldocs {

/// UTF-32 units, any value, as bytes: ASCII `before`, the `units`, then ASCII `after`, with a
/// byte-order mark first when `mark`.
inline QByteArray Utf32(const QByteArray &before, std::initializer_list<quint32> units, const QByteArray &after,
                        bool bigEndian, bool mark = true) {
  QList<quint32> all;
  if (mark)
    all << 0xFEFF;
  for (char c : before)
    all << quint32(uchar(c));
  all << QList<quint32>(units);
  for (char c : after)
    all << quint32(uchar(c));
  QByteArray out(all.size() * 4, '\0');
  for (qsizetype i = 0; i < all.size(); ++i)
    bigEndian ? qToBigEndian(all[i], out.data() + 4 * i) : qToLittleEndian(all[i], out.data() + 4 * i);
  return out;
}

/// ` a0="" a1="" …`: `count` attributes; `numbered` gives each its index as value.
inline QByteArray Attributes(int count, bool numbered = false) {
  QByteArray text;
  for (int i = 0; i < count; ++i)
    text += " a" + QByteArray::number(i) + "=\"" + (numbered ? QByteArray::number(i) : QByteArray()) + "\"";
  return text;
}

/// A start tag of `count` attributes, named a0, a1, …
inline QByteArray StartTag(const QByteArray &name, int count) {
  return "<" + name + Attributes(count) + ">";
}

/// Markup hidden behind a lone surrogate in an instruction, `<?p X>`: a reading that takes X for
/// a character sees one instruction running on to the `?>` of a later `<?q ?>`, one that takes
/// it for "?" sees `<?p ?>` and reads what follows as markup.
enum class Hidden {
  /// A document type declaring an entity, before the root.
  TypeBeforeTheRoot,
  /// The same inside the root element.
  TypeInsideTheRoot,
  /// A value's start tag of many attributes.
  CrowdedTag,
  /// Nothing hidden, no lone surrogate: the document reads, with "k" = "v".
  Nothing,
};

/// A property list (`plist`) or xmldict document with that markup and one entry "k", whose value
/// is the entity ("expanded") or "v"; a crowded tag has `attributes` attributes.
inline QString HiddenMarkupDocument(Hidden what, bool plist, int attributes = 50000) {
  const QString surrogate(QChar(char16_t(0xD800)));
  const QString hiding = QStringLiteral("<?p ") + surrogate + QStringLiteral(">");
  const QString type = QStringLiteral("<!DOCTYPE x [<!ENTITY e \"expanded\">]>");
  const QString ending = QStringLiteral("<?q ?>");
  QString before, inside, value = QStringLiteral("<string>&e;</string>");
  switch (what) {
  case Hidden::TypeBeforeTheRoot:
    before = hiding + type + ending;
    break;
  case Hidden::TypeInsideTheRoot:
    inside = hiding + type + ending;
    break;
  case Hidden::CrowdedTag:
    inside = hiding;
    value = QStringLiteral("<string") + QString::fromLatin1(Attributes(attributes)) + QStringLiteral(">") + ending +
            QStringLiteral("v</string>");
    break;
  case Hidden::Nothing:
    value = QStringLiteral("<string>v</string>");
    break;
  }
  const QString entry = QStringLiteral("<key>k</key>") + value;
  if (plist)
    return before + QStringLiteral("<plist version=\"1.0\">") + inside + QStringLiteral("<dict>") + entry +
           QStringLiteral("</dict></plist>\n");
  return before + QStringLiteral("<xmldict version=\"1.1\">") + inside + entry + QStringLiteral("</xmldict>\n");
}

/// Encodings a lone surrogate survives decoding in.
enum class SurrogateEncoding { Utf16, Utf32, Utf7, Cesu8 };

/// The document's bytes in the encoding, with an XML declaration (or byte-order mark) that names
/// it; each lone surrogate is written as that encoding writes the code unit. The other
/// characters must be ASCII.
inline QByteArray Encoded(const QString &document, SurrogateEncoding encoding) {
  QByteArray out;
  switch (encoding) {
  case SurrogateEncoding::Utf16:
    out = "\xFF\xFE";
    for (QChar c : QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>") + document)
      out += char(c.unicode() & 0xFF), out += char(c.unicode() >> 8);
    return out;
  case SurrogateEncoding::Utf32:
    out = QByteArray("\x00\x00\xFE\xFF", 4);
    for (QChar c : QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-32\"?>") + document)
      out += QByteArray(2, '\0') + char(c.unicode() >> 8) + char(c.unicode() & 0xFF);
    return out;
  case SurrogateEncoding::Utf7:
    out = "<?xml version=\"1.0\" encoding=\"UTF-7\"?>";
    for (QChar c : document) {
      if (!c.isSurrogate()) {
        out += char(c.unicode());
        continue;
      }
      // 16 bits in three Base64 digits, the last two bits zero.
      const char *digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
      const unsigned u = c.unicode();
      out += '+';
      out += digits[u >> 10];
      out += digits[(u >> 4) & 0x3F];
      out += digits[(u << 2) & 0x3F];
      out += '-';
    }
    return out;
  case SurrogateEncoding::Cesu8:
    out = "<?xml version=\"1.0\" encoding=\"CESU-8\"?>";
    for (QChar c : document) {
      const unsigned u = c.unicode();
      if (!c.isSurrogate()) {
        out += char(u);
        continue;
      }
      out += char(0xE0 | (u >> 12));
      out += char(0x80 | ((u >> 6) & 0x3F));
      out += char(0x80 | (u & 0x3F));
    }
    return out;
  }
  return out;
}

} // namespace xmldocs
