/*
 * Splits the printed details table into pages, each found by PageEnd from the previous page's end,
 * and formats the printed hits text.
 */
#include "details/QXDetailPrintLayout.h"

#include "app/shared/QXToolsFormat.h"
#include "app/shared/QXValue.h"

// Example: tableTop 100, pitch 15 and pageHeight 200 give a limit of 150; baselines 115, 130 and
// 145 fit, 160 breaks, and start + 4 is returned.
int QXDetailPrintLayout::PageEnd(int start, int rowCount, double tableTop, double pitch, int pageHeight) {
  const double limit = pageHeight - kBottomMargin;
  int row = start;
  int k = 0;
  while (row < rowCount) {
    ++k;
    ++row;
    if (tableTop + k * pitch > limit)
      break;
  }
  return row;
}

std::vector<int> QXDetailPrintLayout::PageStarts(int rowCount, double tableTop, double pitch, int pageHeight) {
  std::vector<int> starts;
  for (int row = 0; row < rowCount; row = PageEnd(row, rowCount, tableTop, pitch, pageHeight))
    starts.push_back(row);
  return starts;
}

QString QXDetailPrintLayout::PrintedHits(const QString &screenText) {
  const double value = QXValue(screenText).ToDouble();
  if (value == 0)
    return screenText;
  return QXTools::Format(value, QStringLiteral("###,###,###,###"));
}
