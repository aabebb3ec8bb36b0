/*
 * Prints one run's report on a QPrinter: a cover, an optional description page, a table of
 * contents and one chart page for each ID of the catalogue's printed list, in that order. Each
 * chart's data comes from the shared `QXChartSource` under a key with an empty section. One chart
 * model is cleared, refilled and drawn for every chart page. Page numbers in the contents assume
 * this same order, so `FirstChartPage`, `ContentsEntries` and `DoStartPrinting` must agree on
 * which pages come before the charts.
 */
#include "results/QXReportPrinter.h"

#include "app/shared/QXAppServices.h"
#include "app/shared/QXPrinting.h"
#include "charts/chartingPicture.h"
#include "results/QXChartCatalogue.h"
#include "results/QXChartSource.h"

#include <QDateTime>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>

#include <algorithm>
#include <cmath>

using QXPrinting::DrawString;
using QXPrinting::LineHeight;
using QXPrinting::SetFont;
using QXPrinting::StringWidth;

QXReportPrinter::QXReportPrinter(QXChartSource &source, Report report, std::unique_ptr<chartingPicture> chartModel,
                                 const QFont &chartFont)
    : mySource(source), myReport(std::move(report)), myChartModel(std::move(chartModel)), myChartFont(chartFont) {
  // An empty report font keeps the family of the font passed in.
  if (!myReport.font.isEmpty())
    myChartFont.setFamily(myReport.font);
}

QXReportPrinter::~QXReportPrinter() = default;

int QXReportPrinter::FirstChartPage() const {
  // The cover is page 1, the description (when there is one) page 2, then the contents. Without a
  // description the contents are page 2 and the first chart page is 3.
  return myReport.description.isEmpty() ? 3 : 4;
}

// A section's page is the first chart page plus the position of its first chart in the printed
// list. For example, with first page 4 and that chart at index 2, the entry reads 6. A section
// whose first chart is 0 or is not printed gets no entry.
std::vector<std::pair<QString, int>> QXReportPrinter::ContentsEntries(int firstChartPage) {
  std::vector<std::pair<QString, int>> entries;
  const auto charts = QXChartCatalogue::PrintedCharts();
  for (const auto &section : QXChartCatalogue::ContentsSections()) {
    const auto at = std::find(charts.begin(), charts.end(), section.firstChart);
    if (section.firstChart == 0 || at == charts.end())
      continue;
    entries.emplace_back(QString::fromLatin1(section.title), firstChartPage + int(at - charts.begin()));
  }
  return entries;
}

bool QXReportPrinter::DoStartPrinting(QPrinter &printer) {
  QPainter g;
  // When painting cannot begin, nothing is drawn and false is returned.
  if (!QXPrinting::BeginPoints(g, printer))
    return false;
  const QSizeF page = QXPrinting::PageSize(printer);
  PrintStartPage(g, page);
  if (!myReport.description.isEmpty()) {
    // A new page is started before each page except the cover, so the print does not open with a
    // blank page.
    printer.newPage();
    PrintDescriptionPage(g, page);
  }
  printer.newPage();
  PrintIndexPage(g, page, FirstChartPage());
  for (const int32_t id : QXChartCatalogue::PrintedCharts()) {
    printer.newPage();
    // Chart pages are drawn in the printed list's order, the same order `ContentsEntries` counts
    // them in.
    const QXChartDataRef data = mySource.Get(QXChartKey{id, {}});
    PrintChartingCanvasUsingDictAndFilter(g, page, id, data, myReport.filter);
  }
  // Ending the painter decides the success that is returned.
  return g.end();
}

void QXReportPrinter::PrintStartPage(QPainter &g, QSizeF page) const {
  const qreal W = page.width();
  // The title block starts at the page's vertical middle, truncated to a whole point.
  const qreal Y = std::trunc(page.height() / 2);
  const QXAppServices *services = QXAppServices::Get();
  // The logo goes in the top right corner, 20 points in from the right edge, only when services
  // exist and give a non-null pixmap.
  if (const QPixmap *logo = services ? services->GetAppLogo() : nullptr; logo && !logo->isNull())
    g.drawPixmap(QPointF(W - 20 - logo->width(), 0), *logo);
  g.setPen(Qt::black);
  SetFont(g, myReport.font, 18);
  DrawString(g, myReport.title.isEmpty() ? QStringLiteral("Website Report") : myReport.title, 20, Y);
  // Each line height is read after its font is set, so every line sits one line of the font before
  // it lower: the 18-point title first, then the two 12-point lines.
  const qreal line18 = LineHeight(g);
  SetFont(g, myReport.font, 12);
  const QString appName = services ? services->GetAppName() : QStringLiteral("PlovarMac");
  DrawString(g, QStringLiteral("Generated using ") + appName + QStringLiteral(" for OS X"), 20, Y + line18);
  const qreal line12 = LineHeight(g);
  DrawString(
      g, QStringLiteral("Report as of ") + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
      20, Y + line18 + line12);
}

void QXReportPrinter::PrintDescriptionPage(QPainter &g, QSizeF page) const {
  if (myReport.description.isEmpty())
    return;
  const qreal W = page.width();
  const qreal Y = std::trunc(page.height() / 2);
  g.setPen(Qt::black);
  SetFont(g, myReport.font, 18);
  // The heading sits 40 points above the page's middle and the description at the middle.
  DrawString(g, QStringLiteral("Report Description"), 20, Y - 40, W - 50);
  SetFont(g, myReport.font, 14);
  DrawString(g, myReport.description, 20, Y, W - 50);
}

void QXReportPrinter::PrintIndexPage(QPainter &g, QSizeF page, int firstChartPage) const {
  const qreal W = page.width();
  g.setPen(Qt::black);
  SetFont(g, myReport.font, 28);
  const QString heading = QStringLiteral("Table of Contents");
  // The heading's right edge meets the page's right edge: its x is W minus its width.
  DrawString(g, heading, std::trunc(W - StringWidth(g, heading)), 100);
  g.drawLine(QPointF(0, 110), QPointF(W, 110));
  // Entries start below the rule by one 28-point line plus 40 points.
  qreal y = 110 + LineHeight(g) + 40;
  SetFont(g, myReport.font, 14);
  for (const auto &[title, number] : ContentsEntries(firstChartPage)) {
    DrawString(g, title, 20, y);
    const QString digits = QString::number(number);
    // Each page number ends 20 points from the right edge, and every entry moves down one 14-point
    // line.
    DrawString(g, digits, std::trunc(W - StringWidth(g, digits) - 20), y);
    y += LineHeight(g);
  }
}

void QXReportPrinter::PrintChartingCanvasUsingDictAndFilter(QPainter &g, QSizeF page, int32_t chartID,
                                                            const QXChartDataRef &data, const QString &filter) const {
  const qreal W = page.width();
  const qreal H = page.height();
  g.setPen(Qt::black);
  SetFont(g, myReport.font, 18);
  const QString title = QXChartCatalogue::GetTitleForChart(chartID);
  DrawString(g, title, std::trunc(W - StringWidth(g, title)), 50);
  g.drawLine(QPointF(0, 60), QPointF(W, 60));
  SetFont(g, myReport.font, 12);
  // The chart starts under the rule after a 20-point gap and one 12-point line, and is at most 400
  // points high. For example, with a line of 15: top is 95, a page 700 high gives height 400, and
  // a page 200 high gives 105.
  const qreal top = 60 + 20 + LineHeight(g);
  const qreal height = std::trunc(std::min<qreal>(400, H - top));
  // A page too short for a chart keeps its title and rule only.
  if (height <= 0 || !myChartModel)
    return;
  DrawChart(g, QRectF(0, top, W - 10, height), title, data, filter);
}

void QXReportPrinter::DrawChart(QPainter &g, const QRectF &area, const QString &title, const QXChartDataRef &data,
                                const QString &filter) const {
  chartingPicture &model = *myChartModel;
  // The model is cleared first, so a page whose key charts nothing carries no entries from the
  // page before.
  model.clearValues();
  if (data)
    model.SetTableValues(data, data->ChartOrder(filter), QXColor{0xFF0000});
  model.title = title;
  // Every printed chart starts at its own first entry, whatever the screen is scrolled to.
  model.DrawInto(g, area, myChartFont, 0);
}
