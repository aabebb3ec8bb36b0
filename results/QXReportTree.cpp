/*
 * Turns the chart catalogue's rows into report tree rows for one result. Roots are the rows
 * parented to the root and children are the rows parented to a folder ID; each row is kept only
 * when its condition holds against the result's base dictionaries from `QXChartSource::BaseDict`.
 * A row marked one-per-key instead expands into one row per key of its dictionary, with IDs
 * counted down from the row's ID and the key's bytes kept as the section.
 */
#include "results/QXReportTree.h"

#include "model/QXAnalysisResult.h"
#include "results/QXChartCatalogue.h"
#include "results/QXChartSource.h"

#include <algorithm>
#include <climits>

namespace QXReportTree {

namespace {

bool HasKeys(const QXCountDictRef &dict) {
  return dict && dict->Count() > 0;
}

// HasEntry needs the dictionary to hold the row's derivation filter text. NoRow and OnePerKey
// never show as fixed rows, and any other value gives false.
bool IsShown(const QXAnalysisResult &result, const QXChartCatalogueRow &row) {
  switch (row.shown) {
  case QXRowCondition::Always:
    return true;
  case QXRowCondition::HasKeys:
    return HasKeys(QXChartSource::BaseDict(result, row.conditionSource));
  case QXRowCondition::HasEntry: {
    const QXCountDictRef dict = QXChartSource::BaseDict(result, row.conditionSource);
    return dict && QXAnalysisResult::HasDictEntry(*dict, QString::fromLatin1(row.derivationFilter));
  }
  case QXRowCondition::NoRow:
  case QXRowCondition::OnePerKey:
    return false;
  }
  return false;
}

// -1 - i for special sections and -1000 - i for locations. Special sections past the 999th
// keep -999, so they never enter the location range; their key tells them apart.
int32_t SectionID(int32_t first, int index) {
  // The difference is taken in 64 bits, so a large index cannot wrap. For example, index 3 gives
  // the first ID minus 3. From the special first ID the result is held one above kFirstLocationID;
  // any other first is clamped only at INT32_MIN.
  const int64_t id = int64_t(first) - index;
  if (first == QXChartCatalogue::kFirstSpecialID)
    return int32_t(std::max<int64_t>(id, QXChartCatalogue::kFirstLocationID + 1));
  return int32_t(std::max<int64_t>(id, INT32_MIN));
}

QXReportTreeRow FixedRow(const QXChartCatalogueRow &row) {
  return QXReportTreeRow{QXChartKey{row.id, {}}, QString::fromLatin1(row.rowText), row.folder};
}

} // namespace

std::vector<QXReportTreeRow> Roots(const QXAnalysisResult &result) {
  std::vector<QXReportTreeRow> rows;
  // Only rows with a text and a condition that holds become roots; OnePerKey rows never do,
  // because `IsShown` is false for them.
  for (const QXChartCatalogueRow &row : QXChartCatalogue::Rows())
    if (row.parent == QXChartCatalogue::kRoot && row.rowText && IsShown(result, row))
      rows.push_back(FixedRow(row));
  return rows;
}

std::vector<QXReportTreeRow> Children(const QXAnalysisResult &result, int32_t folderID) {
  std::vector<QXReportTreeRow> rows;
  for (const QXChartCatalogueRow &row : QXChartCatalogue::Rows()) {
    if (row.parent != folderID)
      continue;
    if (row.shown != QXRowCondition::OnePerKey) {
      if (row.rowText && IsShown(result, row))
        rows.push_back(FixedRow(row));
      continue;
    }
    // One row per key of the folder's dictionary, each keeping its key.
    const QXCountDictRef dict = QXChartSource::BaseDict(result, row.conditionSource);
    // A result without this dictionary adds no per-key rows, but the folder's fixed rows are still
    // listed.
    if (!dict)
      continue;
    // One buffer serves every key; each key's bytes are copied into the row's own section string.
    std::string buffer;
    for (int i = 0; i < dict->Count(); ++i) {
      // Per-key rows keep the default folder flag of false, so they never open further.
      QXReportTreeRow child;
      child.key.id = SectionID(row.id, i);
      child.key.section = std::string(dict->KeyAsBytes(i, buffer));
      child.text = dict->KeyText(i);
      rows.push_back(std::move(child));
    }
  }
  return rows;
}

} // namespace QXReportTree
