/*
 * Converts a QPageLayout to semicolon-separated key=value fields and back. fromLayout writes the
 * size key (or Custom), the width and height in the size's own unit, the orientation, the margin
 * unit and the four margins. toLayout gathers the fields into a hash and checks each one. It then
 * rebuilds the page size, keeping a named size only when its measures match, and rejects the
 * result unless the layout kept the margins. The two unit tables give the short names used in both
 * directions.
 */
#include "platform/PageSetupString.h"

#include <QHash>
#include <QLocale>
#include <QMarginsF>
#include <QPageSize>
#include <QSizeF>
#include <QStringList>

#include <array>
#include <utility>

namespace PageSetupString {

namespace {

// Units of the margins; lookups are linear, so the order of entries does not matter.
const std::array<std::pair<QPageLayout::Unit, const char *>, 6> kLayoutUnits{{
    {QPageLayout::Millimeter, "mm"},
    {QPageLayout::Point, "pt"},
    {QPageLayout::Inch, "in"},
    {QPageLayout::Pica, "pica"},
    {QPageLayout::Didot, "didot"},
    {QPageLayout::Cicero, "cicero"},
}};

const std::array<std::pair<QPageSize::Unit, const char *>, 6> kSizeUnits{{
    {QPageSize::Millimeter, "mm"},
    {QPageSize::Point, "pt"},
    {QPageSize::Inch, "in"},
    {QPageSize::Pica, "pica"},
    {QPageSize::Didot, "didot"},
    {QPageSize::Cicero, "cicero"},
}};

// A unit missing from the table gives an empty name, which toLayout rejects when reading it back.
template <typename E, size_t N> QString unitName(const std::array<std::pair<E, const char *>, N> &table, E unit) {
  for (const auto &[u, name] : table)
    if (u == unit)
      return QString::fromLatin1(name);
  return QString();
}

// Case-sensitive exact match; empty or unknown text gives nullopt.
template <typename E, size_t N>
std::optional<E> unitFromName(const std::array<std::pair<E, const char *>, N> &table, const QString &name) {
  for (const auto &[u, n] : table)
    if (name == QLatin1String(n))
      return u;
  return std::nullopt;
}

// Shortest digits that parse back to the same double in the C locale, e.g. 12.5 gives "12.5" and
// 210 gives "210".
QString number(qreal v) {
  return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

std::optional<qreal> parseNumber(const QString &text) {
  bool ok = false;
  const qreal v = text.toDouble(&ok);
  if (!ok)
    return std::nullopt;
  return v;
}

} // namespace

QString fromLayout(const QPageLayout &layout) {
  const QPageSize size = layout.pageSize();
  const QSizeF definition = size.definitionSize();
  const QMarginsF m = layout.margins();
  QStringList parts;
  // Custom sizes are marked by that word, because their key does not identify their measures.
  parts << QStringLiteral("size=") + (size.id() == QPageSize::Custom ? QStringLiteral("Custom") : size.key());
  parts << QStringLiteral("width=") + number(definition.width());
  parts << QStringLiteral("height=") + number(definition.height());
  // The unit width and height are given in, e.g. mm for A4.
  parts << QStringLiteral("sizeUnit=") + unitName(kSizeUnits, size.definitionUnits());
  parts << QStringLiteral("orientation=") + (layout.orientation() == QPageLayout::Landscape
                                                 ? QStringLiteral("landscape")
                                                 : QStringLiteral("portrait"));
  parts << QStringLiteral("unit=") + unitName(kLayoutUnits, layout.units());
  // Left, top, right, bottom: the order QMarginsF's constructor takes in toLayout.
  parts << QStringLiteral("margins=") + number(m.left()) + QLatin1Char(',') + number(m.top()) + QLatin1Char(',') +
               number(m.right()) + QLatin1Char(',') + number(m.bottom());
  return parts.join(QLatin1Char(';'));
}

std::optional<QPageLayout> toLayout(const QString &text) {
  QHash<QString, QString> fields;
  // Empty text or a trailing ';' yields an empty part with no '=' and is rejected; eq <= 0 also
  // rejects an empty key. Values may contain '='. For a repeated key the last one wins, and
  // unknown keys are read by nothing.
  for (const QString &part : text.split(QLatin1Char(';'))) {
    const qsizetype eq = part.indexOf(QLatin1Char('='));
    if (eq <= 0)
      return std::nullopt;
    fields.insert(part.left(eq), part.mid(eq + 1));
  }
  const auto width = parseNumber(fields.value(QStringLiteral("width")));
  const auto height = parseNumber(fields.value(QStringLiteral("height")));
  const auto sizeUnit = unitFromName(kSizeUnits, fields.value(QStringLiteral("sizeUnit")));
  const auto unit = unitFromName(kLayoutUnits, fields.value(QStringLiteral("unit")));
  const QString orientation = fields.value(QStringLiteral("orientation"));
  // A missing field splits into one element, so the size check below fails.
  const QStringList margins = fields.value(QStringLiteral("margins")).split(QLatin1Char(','));
  if (!width || !height || !sizeUnit || !unit || margins.size() != 4 ||
      (orientation != QLatin1String("portrait") && orientation != QLatin1String("landscape")))
    return std::nullopt;
  std::array<qreal, 4> m{};
  for (int i = 0; i < 4; ++i) {
    const auto v = parseNumber(margins.at(i));
    if (!v)
      return std::nullopt;
    m[size_t(i)] = *v;
  }

  // A named size is rebuilt from its id so it keeps its name; anything else from its measures.
  const QString key = fields.value(QStringLiteral("size"));
  QPageSize size;
  // A default QPageSize is invalid, so the loop runs until an id's key matches; Custom is skipped,
  // so "Custom" never matches.
  for (int id = 0; id <= int(QPageSize::LastPageSize) && !size.isValid(); ++id) {
    const auto pid = QPageSize::PageSizeId(id);
    if (pid != QPageSize::Custom && QPageSize::key(pid) == key)
      size = QPageSize(pid);
  }
  // A named size survives only with identical measures: A4 with width=210, height=297 and mm stays
  // A4, whereas width=200 gives a custom size. ExactMatch keeps Qt from snapping it to a standard
  // size.
  if (!size.isValid() || size.definitionSize() != QSizeF(*width, *height) || size.definitionUnits() != *sizeUnit)
    size = QPageSize(QSizeF(*width, *height), *sizeUnit, QString(), QPageSize::ExactMatch);
  // Rejects measures Qt cannot use, such as a zero width.
  if (!size.isValid())
    return std::nullopt;
  QPageLayout layout(size, orientation == QLatin1String("landscape") ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(m[0], m[1], m[2], m[3]), *unit);
  // Any difference between the margins the layout holds and the parsed ones rejects the text, so
  // no margins are returned altered.
  if (layout.margins() != QMarginsF(m[0], m[1], m[2], m[3]))
    return std::nullopt; // margins outside the page
  return layout;
}

} // namespace PageSetupString
