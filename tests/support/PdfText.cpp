#include "tests/support/PdfText.h"

#include <QProcess>
#include <QStandardPaths>

bool PdfText::Available() {
  return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

QStringList PdfText::Pages(const QString &pdf, const QStringList &options) {
  QProcess tool;
  tool.start(QStringLiteral("pdftotext"), options + QStringList{pdf, QStringLiteral("-")});
  if (!tool.waitForFinished(20000))
    return {};
  QStringList pages = QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\f'));
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
    pages.removeLast();
  return pages;
}

QStringList PdfText::Lines(const QString &page) {
  QStringList lines;
  for (QString line : page.split(QLatin1Char('\n'))) {
    line = line.simplified();
    if (!line.isEmpty())
      lines << line;
  }
  return lines;
}

std::vector<QStringList> PdfText::PageLines(const QString &pdf) {
  std::vector<QStringList> result;
  for (const QString &page : Pages(pdf))
    result.push_back(Lines(page));
  return result;
}

QString PdfText::PageSize(const QString &pdf) {
  QProcess tool;
  tool.start(QStringLiteral("pdfinfo"), {pdf});
  if (!tool.waitForFinished(20000))
    return {};
  for (const QString &line : QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\n')))
    if (line.startsWith(QLatin1String("Page size:")))
      return line.mid(10).trimmed();
  return {};
}
