#pragma once

#include "results/QXChartKey.h"

#include <QString>

#include <vector>

class QXAnalysisResult;

/// One row of the report tree.
struct QXReportTreeRow {
  QXChartKey key;
  QString text;
  bool folder = false;
};

/// The rows of the report tree for one run's result, as the chart catalogue lists them: the
/// roots whose dictionaries have keys, and a folder's children as they are when it opens.
namespace QXReportTree {
std::vector<QXReportTreeRow> Roots(const QXAnalysisResult &result);
/// The children of a folder; none for an ID that is no folder.
std::vector<QXReportTreeRow> Children(const QXAnalysisResult &result, int32_t folderID);
} // namespace QXReportTree
