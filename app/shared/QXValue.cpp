/*
 * Implements the conversions, accessors, equality and hashing of QXValue, a variant that holds one
 * kind of payload at a time. The reference constructors store only non-null references, so a null
 * dictionary, array, data or file reference leaves myData as it was default-initialised. The To…
 * conversions read numbers from texts through LeadingNumber. Kinds without a meaningful conversion
 * give 0, false or an empty text, and the typed accessors return a default when the kind differs.
 */
#include "app/shared/QXValue.h"

#include "app/shared/QXArray.h"
#include "app/shared/QXDictionary.h"
#include "app/shared/QXFileRef.h"

#include <QHash>

#include <cmath>
#include <limits>

QXValue::QXValue(QXDictionaryRef v) {
  if (v)
    myData = std::move(v);
}
QXValue::QXValue(QXArrayRef v) {
  if (v)
    myData = std::move(v);
}
QXValue::QXValue(QXDataRef v) {
  if (v)
    myData = std::move(v);
}
QXValue::QXValue(QXFileRefRef v) {
  if (v)
    myData = std::move(v);
}

// The decimal number at the start of a text: optional blanks, sign, digits, fraction.
static double LeadingNumber(const QString &text) {
  // "  -12.5abc" reads -12.5, "3e" reads 3 because an exponent needs a digit, and ".5" reads 0.5.
  // "abc", "-" and "." each read 0.
  const QByteArray bytes = text.trimmed().toLatin1();
  qsizetype i = 0;
  const qsizetype n = bytes.size();
  if (i < n && (bytes[i] == '-' || bytes[i] == '+'))
    ++i;
  const qsizetype digitsStart = i;
  while (i < n && bytes[i] >= '0' && bytes[i] <= '9')
    ++i;
  if (i < n && bytes[i] == '.') {
    ++i;
    while (i < n && bytes[i] >= '0' && bytes[i] <= '9')
      ++i;
  }
  if (i == digitsStart || (i == digitsStart + 1 && bytes[digitsStart] == '.'))
    return 0.0;
  if (i < n && (bytes[i] == 'e' || bytes[i] == 'E')) {
    qsizetype j = i + 1;
    if (j < n && (bytes[j] == '-' || bytes[j] == '+'))
      ++j;
    if (j < n && bytes[j] >= '0' && bytes[j] <= '9') {
      while (j < n && bytes[j] >= '0' && bytes[j] <= '9')
        ++j;
      i = j;
    }
  }
  // Only the checked prefix is handed to strtod, so the tail of the text never affects the result.
  // "1e999" overflows to infinity, which SaturatingInt32 then clamps.
  return std::strtod(bytes.left(i).constData(), nullptr);
}

// Clamps before casting, because converting an out-of-range double to int32_t is undefined. 3e9
// gives 2147483647, -1e300 gives the minimum and NaN gives 0. In-range values truncate toward
// zero: 2.9 gives 2 and -2.9 gives -2.
int32_t QXValue::SaturatingInt32(double d) {
  if (std::isnan(d))
    return 0;
  if (d >= double(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  if (d <= double(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  return int32_t(d);
}

int32_t QXValue::ToInteger() const {
  switch (kind()) {
  case Kind::Integer:
    return std::get<int32_t>(myData);
  case Kind::Double:
    return SaturatingInt32(std::get<double>(myData));
  case Kind::Boolean:
    return std::get<bool>(myData) ? 1 : 0;
  case Kind::Text:
    return SaturatingInt32(LeadingNumber(std::get<QString>(myData)));
  case Kind::Color:
    return int32_t(std::get<QXColor>(myData).rgb);
  case Kind::Nothing:
  case Kind::Date:
  case Kind::Dictionary:
  case Kind::Array:
  case Kind::Data:
  case Kind::FileRef:
    break;
  }
  return 0;
}

double QXValue::ToDouble() const {
  switch (kind()) {
  case Kind::Integer:
    return std::get<int32_t>(myData);
  case Kind::Double:
    return std::get<double>(myData);
  case Kind::Boolean:
    return std::get<bool>(myData) ? 1.0 : 0.0;
  case Kind::Text:
    return LeadingNumber(std::get<QString>(myData));
  case Kind::Nothing:
  case Kind::Date:
  case Kind::Color:
  case Kind::Dictionary:
  case Kind::Array:
  case Kind::Data:
  case Kind::FileRef:
    break;
  }
  return 0.0;
}

bool QXValue::ToBoolean() const {
  switch (kind()) {
  case Kind::Boolean:
    return std::get<bool>(myData);
  case Kind::Integer:
    return std::get<int32_t>(myData) != 0;
  case Kind::Double:
    return std::get<double>(myData) != 0.0;
  case Kind::Text: {
    const QString &t = std::get<QString>(myData);
    // "TRUE" and "0.5x" are true; "yes" and "0" are false.
    return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || LeadingNumber(t) != 0.0;
  }
  case Kind::Nothing:
  case Kind::Date:
  case Kind::Color:
  case Kind::Dictionary:
  case Kind::Array:
  case Kind::Data:
  case Kind::FileRef:
    break;
  }
  return false;
}

QString QXValue::ToText() const {
  switch (kind()) {
  case Kind::Text:
    return std::get<QString>(myData);
  case Kind::Integer:
    return QString::number(std::get<int32_t>(myData));
  case Kind::Double:
    // Uses the shortest form that reads back as the same double: 0.1 gives "0.1" and 1e20 gives
    // "1e+20".
    return QString::number(std::get<double>(myData), 'g', QLocale::FloatingPointShortest);
  case Kind::Boolean:
    return std::get<bool>(myData) ? QStringLiteral("True") : QStringLiteral("False");
  case Kind::Date:
    return std::get<QDateTime>(myData).toString(Qt::ISODate);
  case Kind::Color:
    // Only the low 24 bits are printed, as six upper-case hex digits: rgb 0xFF00FF80 gives
    // "#00FF80".
    return QStringLiteral("#%1").arg(std::get<QXColor>(myData).rgb & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
  case Kind::Nothing:
  case Kind::Dictionary:
  case Kind::Array:
  case Kind::Data:
  case Kind::FileRef:
    break;
  }
  return QString();
}

QDateTime QXValue::ToDate() const { return IsDate() ? std::get<QDateTime>(myData) : QDateTime(); }
QXColor QXValue::ToColor() const { return IsColor() ? std::get<QXColor>(myData) : QXColor{}; }

QXDictionaryRef QXValue::Dictionary() const { return IsDictionary() ? std::get<QXDictionaryRef>(myData) : nullptr; }
QXArrayRef QXValue::Array() const { return IsArray() ? std::get<QXArrayRef>(myData) : nullptr; }
QXDataRef QXValue::Data() const { return IsData() ? std::get<QXDataRef>(myData) : nullptr; }
QXFileRefRef QXValue::FileRef() const { return IsFileRef() ? std::get<QXFileRefRef>(myData) : nullptr; }

// Values are equal only when their kinds match and the payloads compare equal with that type's own
// ==.
bool operator==(const QXValue &a, const QXValue &b) { return a.myData == b.myData; }

size_t QXValue::Hash() const {
  // The kind index, scaled by a fixed constant, is mixed into every hash. Equal payload bits of
  // different kinds, such as Integer 1 and Boolean true, therefore usually hash apart.
  const size_t k = size_t(myData.index()) * 0x9E3779B97F4A7C15ull;
  switch (kind()) {
  case Kind::Nothing:
    return k;
  // Texts and integers are keys that files choose (project ids come from texts): they hash with
  // the process's random seed, so that no file can make its keys collide.
  case Kind::Integer:
    return k ^ qHash(std::get<int32_t>(myData), QHashSeed::globalSeed());
  case Kind::Double:
    return k ^ std::hash<double>()(std::get<double>(myData));
  case Kind::Date:
    return k ^ std::hash<qint64>()(std::get<QDateTime>(myData).toMSecsSinceEpoch());
  case Kind::Text:
    return k ^ qHash(std::get<QString>(myData), QHashSeed::globalSeed());
  case Kind::Boolean:
    return k ^ size_t(std::get<bool>(myData));
  case Kind::Color:
    return k ^ std::get<QXColor>(myData).rgb;
  case Kind::Dictionary:
    // Reference kinds hash the address of the referenced object, not its contents.
    return k ^ std::hash<void *>()(std::get<QXDictionaryRef>(myData).get());
  case Kind::Array:
    return k ^ std::hash<void *>()(std::get<QXArrayRef>(myData).get());
  case Kind::Data:
    return k ^ std::hash<void *>()(std::get<QXDataRef>(myData).get());
  case Kind::FileRef:
    return k ^ std::hash<void *>()(std::get<QXFileRefRef>(myData).get());
  }
  // Reached only if kind() returns a value outside the listed enumerators.
  return k;
}
