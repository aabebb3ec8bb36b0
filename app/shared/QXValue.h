#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <variant>

class QXDictionary;
class QXArray;
class QXFileRef;

/// A 24-bit RGB colour, red in the high byte.
struct QXColor {
  uint32_t rgb = 0;
  friend bool operator==(QXColor, QXColor) = default;
};

using QXDictionaryRef = std::shared_ptr<QXDictionary>;
using QXArrayRef = std::shared_ptr<QXArray>;
using QXDataRef = std::shared_ptr<QByteArray>;
using QXFileRefRef = std::shared_ptr<QXFileRef>;

/// The variant of dictionaries, preferences, project files and report properties: nothing, a
/// 32-bit integer, a double, a date, a text, a boolean, a colour, or an object shared by
/// reference (dictionary, ordered collection, byte buffer, file reference).
/// Equality: same kind and same value; objects are equal only when they are the same object.
class QXValue {
public:
  enum class Kind { Nothing, Integer, Double, Date, Text, Boolean, Color, Dictionary, Array, Data, FileRef };

  QXValue() = default;
  QXValue(int v) : myData(int32_t(v)) {}
  QXValue(double v) : myData(v) {}
  QXValue(bool v) : myData(v) {}
  QXValue(const QString &v) : myData(v) {}
  QXValue(QString &&v) : myData(std::move(v)) {}
  /// UTF-8 text.
  QXValue(const char *utf8) : myData(QString::fromUtf8(utf8)) {}
  QXValue(const QDateTime &v) : myData(v) {}
  QXValue(QXColor v) : myData(v) {}
  QXValue(QXDictionaryRef v);
  QXValue(QXArrayRef v);
  QXValue(QXDataRef v);
  QXValue(QXFileRefRef v);
  // No implicit conversions from other integer or pointer types.
  QXValue(long) = delete;
  QXValue(unsigned) = delete;
  QXValue(const void *) = delete;

  Kind kind() const { return Kind(myData.index()); }
  bool IsNothing() const { return kind() == Kind::Nothing; }
  bool IsInteger() const { return kind() == Kind::Integer; }
  bool IsDouble() const { return kind() == Kind::Double; }
  bool IsNumber() const { return IsInteger() || IsDouble(); }
  bool IsText() const { return kind() == Kind::Text; }
  bool IsBoolean() const { return kind() == Kind::Boolean; }
  bool IsDate() const { return kind() == Kind::Date; }
  bool IsColor() const { return kind() == Kind::Color; }
  bool IsDictionary() const { return kind() == Kind::Dictionary; }
  bool IsArray() const { return kind() == Kind::Array; }
  bool IsData() const { return kind() == Kind::Data; }
  bool IsFileRef() const { return kind() == Kind::FileRef; }
  bool IsObject() const { return kind() >= Kind::Dictionary; }

  /// Integer: the value; double: truncated toward zero (saturating); boolean: 0/1;
  /// text: the decimal number at its start; anything else 0.
  int32_t ToInteger() const;
  /// Number: the value; boolean: 0/1; text: the number at its start; anything else 0.
  double ToDouble() const;
  /// Boolean: the value; number: non-zero; text: "true" (any case) or a non-zero number;
  /// anything else false.
  bool ToBoolean() const;
  /// Text: the value; integer: decimal; double: shortest round-trip form; boolean "True" or
  /// "False"; date: ISO 8601; colour: "#RRGGBB"; nothing and objects: empty.
  QString ToText() const;
  QDateTime ToDate() const;
  QXColor ToColor() const;

  /// The object, or null when the value holds another kind.
  QXDictionaryRef Dictionary() const;
  QXArrayRef Array() const;
  QXDataRef Data() const;
  QXFileRefRef FileRef() const;

  /// Truncates toward zero and saturates at the 32-bit limits; NaN gives 0.
  static int32_t SaturatingInt32(double d);

  friend bool operator==(const QXValue &a, const QXValue &b);
  size_t Hash() const;

private:
  std::variant<std::monostate, int32_t, double, QDateTime, QString, bool, QXColor, QXDictionaryRef, QXArrayRef,
               QXDataRef, QXFileRefRef>
      myData;
};

struct QXValueHash {
  size_t operator()(const QXValue &v) const { return v.Hash(); }
};
