#include "tests/support/PdfText.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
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

std::vector<QSizeF> PdfText::MediaBoxes(const QString &pdf) {
  QFile file(pdf);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  // Page dictionaries are written uncompressed; only the content streams are packed.
  static const QRegularExpression box(
      QStringLiteral("/MediaBox\\s*\\[\\s*([-0-9.]+)\\s+([-0-9.]+)\\s+([-0-9.]+)\\s+([-0-9.]+)\\s*\\]"));
  const QString text = QString::fromLatin1(file.readAll());
  std::vector<QSizeF> sizes;
  for (const QRegularExpressionMatch &m : box.globalMatch(text))
    sizes.emplace_back(m.captured(3).toDouble() - m.captured(1).toDouble(),
                       m.captured(4).toDouble() - m.captured(2).toDouble());
  return sizes;
}
