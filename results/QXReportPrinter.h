#pragma once

#include "results/QXChartData.h"

#include <QFont>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class QPainter;
class QPrinter;
class QRectF;
class QXChartSource;
class chartingPicture;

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
  /// `chartModel` draws every chart page (its settings are kept, its entries replaced); texts
  /// of the charts use `chartFont`'s family. Without a model the pages have no charts.
  QXReportPrinter(QXChartSource &source, Report report, std::unique_ptr<chartingPicture> chartModel,
                  const QFont &chartFont);
  ~QXReportPrinter();

  /// Draws every page on the printer; false when it cannot be painted on.
  [[nodiscard]] bool DoStartPrinting(QPrinter &printer);

  void PrintStartPage(QPainter &g, QSizeF page) const;
  void PrintDescriptionPage(QPainter &g, QSizeF page) const;
  void PrintIndexPage(QPainter &g, QSizeF page, int firstChartPage) const;
  void PrintChartingCanvasUsingDictAndFilter(QPainter &g, QSizeF page, int32_t chartID, const QXChartDataRef &data,
                                             const QString &filter) const;

  /// The number of the first chart page: 3, or 4 after a description page.
  int FirstChartPage() const;
  /// The sections of the table of contents with the page of each one's first chart; sections
  /// without a printed page are left out.
  static std::vector<std::pair<QString, int>> ContentsEntries(int firstChartPage);

private:
  /// Lays a chart out at the area's size from its first entry and draws it there.
  void DrawChart(QPainter &g, const QRectF &area, const QString &title, const QXChartDataRef &data,
                 const QString &filter) const;

  QXChartSource &mySource;
  Report myReport;
  std::unique_ptr<chartingPicture> myChartModel;
  QFont myChartFont;
};
