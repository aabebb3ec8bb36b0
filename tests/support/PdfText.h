#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

/// The text of a PDF as pdftotext (poppler-utils) lays it out.
class PdfText {
public:
  /// Whether pdftotext is installed.
  static bool Available();
  /// The text of each page; empty when the tool fails.
  static QStringList Pages(const QString &pdf, const QStringList &options = {QStringLiteral("-layout")});
  /// A page's non-empty lines with runs of blanks made one.
  static QStringList Lines(const QString &page);
  /// The lines of each page, as `Lines` gives them.
  static std::vector<QStringList> PageLines(const QString &pdf);
  /// The first page's size as pdfinfo (poppler-utils) gives it, "300 x 400 pts"; empty when the
  /// tool fails.
  static QString PageSize(const QString &pdf);
  /// Each page's size in points, read from the file's own /MediaBox entries (no tool needed);
  /// empty when the file cannot be read.
  static std::vector<QSizeF> MediaBoxes(const QString &pdf);
};
