#pragma once

#include "results/QXChartData.h"

#include <QSizeF>
#include <QString>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class QPainter;
class QPrinter;
class QRectF;
class QXChartSource;

/// The printed report of one run: a cover, a description page when the report has a
/// description, a table of contents and one chart page for each report of a fixed list. Pages
/// are drawn in points; W and H are the printable area's size.
class QXReportPrinter {
public:
  struct Report {
    QString title;
    QString description;
    /// The print font's family; the application's font when empty.
    QString font;
    /// The chart page's filter text; it applies to every report but the time reports.
    QString filter;
  };
  /// Draws the chart of one report into `area` (in the page's units): its title and entries.
  using ChartDrawer = std::function<void(QPainter &painter, const QRectF &area, const QString &title,
                                         const QXChartData &data, const std::vector<int> &entries)>;

  QXReportPrinter(QXChartSource &source, Report report, ChartDrawer drawChart);

  /// Draws every page on the printer; false when it cannot be painted on.
  [[nodiscard]] bool DoStartPrinting(QPrinter &printer);

  void PrintStartPage(QPainter &g, QSizeF page) const;
  void PrintDescriptionPage(QPainter &g, QSizeF page) const;
  void PrintIndexPage(QPainter &g, QSizeF page, int firstChartPage) const;
  void PrintChartingCanvasUsingDictAndFilter(QPainter &g, QSizeF page, int32_t chartID, const QXChartData *data,
                                             const QString &filter) const;

  /// The number of the first chart page: 3, or 4 after a description page.
  int FirstChartPage() const;
  /// The sections of the table of contents with the page of each one's first chart; sections
  /// without a printed page are left out.
  static std::vector<std::pair<QString, int>> ContentsEntries(int firstChartPage);

private:
  QXChartSource &mySource;
  Report myReport;
  ChartDrawer myDrawChart;
};
