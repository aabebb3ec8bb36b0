/*
 * Runs a print job through the page-setup and print dialogs and gives the job a painter that works
 * in points. StartJob makes a high-resolution printer, then either applies the layout read back
 * from the application's page-setup string or first asks the page-setup dialog and keeps what it
 * accepts. AskPrint then shows the print dialog and, once it is accepted, calls the job's drawing
 * function and finally its finished callback. Tests may replace either dialog through handlers
 * kept in function-local statics. The drawing helpers expect a painter begun with BeginPoints, so
 * sizes, fonts and positions are all in points.
 */
#include "app/shared/QXPrinting.h"

#include "app/shared/QXAppServices.h"
#include "platform/PageSetupString.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextLayout>

#include <memory>

namespace QXPrinting {

namespace {

// Empty until SetDialogHandlers fills it; an empty handler makes callers fall back to the real
// dialog.
DialogHandler &PageSetupHandler() {
  static DialogHandler handler;
  return handler;
}

DialogHandler &PrintHandler() {
  static DialogHandler handler;
  return handler;
}

// The dialog deletes itself once closed, and done runs from its finished signal after open() has
// returned. So whatever done uses must be held by copy in the callback, not by reference to the
// caller's locals.
void ShowDialog(QDialog *dialog, const std::function<void(bool)> &done) {
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(dialog, &QDialog::finished, dialog, [done](int result) { done(result == QDialog::Accepted); });
  dialog->open();
}

void RealPageSetup(QPrinter &printer, QWidget *, std::function<void(bool)> done) {
  // Qt's own page-setup dialog (the one on Linux) hands the paper, orientation and margins
  // chosen to the printer only when it runs in exec(). It has no parent window: a window
  // closed while the dialog runs would take the dialog along, and exec() does not survive that.
  bool accepted = false;
  {
    QPageSetupDialog dialog(&printer);
    dialog.setObjectName(QStringLiteral("PageSetupDialog"));
    accepted = dialog.exec() == QDialog::Accepted;
  }
  // Called at once, after the dialog has gone, unlike the print dialog's callback, which comes
  // later.
  done(accepted);
}

void RealPrint(QPrinter &printer, QWidget *parent, std::function<void(bool)> done) {
  auto *dialog = new QPrintDialog(&printer, parent);
  dialog->setObjectName(QStringLiteral("PrintDialog"));
  ShowDialog(dialog, done);
}

// Printer and callbacks are shared pointers because the print dialog may finish after StartJob has
// returned; the lambda's copies keep them alive until done runs.
void AskPrint(const std::shared_ptr<QPrinter> &printer, QWidget *parent,
              const std::shared_ptr<std::function<void(QPrinter &)>> &print,
              const std::shared_ptr<std::function<void()>> &finished) {
  // The conditional yields a temporary handler in either case; binding it to a const reference
  // keeps it alive for the rest of this function.
  const DialogHandler &handler = PrintHandler() ? PrintHandler() : DialogHandler(RealPrint);
  // The layout is read before the dialog runs, so a custom paper that the dialog replaces can be
  // put back afterwards.
  const QPageLayout chosen = printer->pageLayout();
  handler(*printer, parent, [printer, print, finished, chosen](bool accepted) {
    // The print dialog offers the named paper sizes only: it puts a custom size chosen in the
    // page setup back to its default paper. The paper chosen is the paper printed on.
    if (accepted && chosen.pageSize().id() == QPageSize::Custom &&
        !printer->pageLayout().pageSize().isEquivalentTo(chosen.pageSize()))
      (void)printer->setPageLayout(chosen);
    // The job draws only when the dialog was accepted and a drawing function was given; finished
    // runs whether or not it was.
    if (accepted && *print)
      (*print)(*printer);
    if (*finished)
      (*finished)();
  });
}

} // namespace

// There is no kept layout when there are no application services or when the stored string is
// empty.
std::optional<QPageLayout> KeptLayout() {
  QXAppServices *services = QXAppServices::Get();
  if (!services)
    return std::nullopt;
  const QString setup = services->GetPrinterSetupString();
  if (setup.isEmpty())
    return std::nullopt;
  return PageSetupString::toLayout(setup);
}

void SetDialogHandlers(DialogHandler pageSetup, DialogHandler print) {
  PageSetupHandler() = std::move(pageSetup);
  PrintHandler() = std::move(print);
}

void StartJob(QWidget *parent, std::function<void(QPrinter &)> print, std::function<void()> finished) {
  // A high-resolution printer draws at the device's full resolution; BeginPoints scales that
  // resolution down to points.
  auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
  auto printShared = std::make_shared<std::function<void(QPrinter &)>>(std::move(print));
  auto finishedShared = std::make_shared<std::function<void()>>(std::move(finished));
  // When a kept layout exists, the page setup is skipped and the job goes straight to the print
  // dialog.
  if (const auto kept = KeptLayout()) {
    printer->setPageLayout(*kept);
    AskPrint(printer, parent, printShared, finishedShared);
    return;
  }
  const DialogHandler &handler = PageSetupHandler() ? PageSetupHandler() : DialogHandler(RealPageSetup);
  // The QPointer turns null if the parent window is deleted while the page setup runs. hadParent
  // tells that case apart from a job started without any parent.
  QPointer<QWidget> parentAlive = parent;
  handler(*printer, parent,
          [printer, parentAlive, hadParent = parent != nullptr, printShared, finishedShared](bool accepted) {
            // A cancelled page setup, or a parent closed meanwhile, ends the job, but finished
            // still runs so the caller can clean up.
            if (!accepted || (hadParent && !parentAlive)) {
              if (*finishedShared)
                (*finishedShared)();
              return;
            }
            // The accepted layout is stored only when it converts to a non-empty string; once
            // stored, later jobs skip the page setup.
            const QString setup = PageSetupString::fromLayout(printer->pageLayout());
            if (QXAppServices *services = QXAppServices::Get(); services && !setup.isEmpty())
              services->SetPrinterSetupString(setup);
            AskPrint(printer, parentAlive, printShared, finishedShared);
          });
}

bool BeginPoints(QPainter &painter, QPrinter &printer) {
  if (!painter.begin(&printer))
    return false;
  // Example: at 600 dpi the scale is 600 / 72 ≈ 8.33, so 72 units span 600 device pixels, one
  // inch.
  const qreal scale = qreal(printer.resolution()) / 72.0;
  painter.scale(scale, scale);
  return true;
}

QSizeF PageSize(const QPrinter &printer) {
  // The paint rectangle leaves out the margins, so with the painter's origin at its top left the W
  // and H returned are the area that can be drawn on.
  return printer.pageLayout().paintRect(QPageLayout::Point).size();
}

void SetFont(QPainter &painter, const QString &family, qreal size, bool bold) {
  QFont font = QApplication::font();
  if (!family.isEmpty())
    font.setFamily(family);
  // A pixel size is in the painter's units, which are points here; a point size would be
  // scaled by the printer's resolution once more.
  font.setPixelSize(qMax(1, qRound(size)));
  font.setBold(bold);
  painter.setFont(font);
}

// Text that fits on one line and holds no newline is drawn directly at the baseline; any other
// text goes through a wrapping layout.
void DrawString(QPainter &painter, const QString &text, qreal left, qreal baseline, qreal wrapWidth) {
  const QFontMetricsF metrics(painter.font(), painter.device());
  if (metrics.horizontalAdvance(text) <= wrapWidth && !text.contains(QLatin1Char('\n'))) {
    painter.drawText(QPointF(left, baseline), text);
    return;
  }
  QString laidOut = text;
  // QTextLayout breaks lines at U+2028, so each newline becomes a forced line break.
  laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
  QTextLayout layout(laidOut, painter.font(), painter.device());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  // Lines are stacked from y = 0 at the layout's own top, each one placed below the previous
  // line's height.
  qreal y = 0;
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid())
      break;
    line.setLineWidth(wrapWidth);
    line.setPosition(QPointF(0, y));
    y += line.height();
  }
  layout.endLayout();
  // The layout is drawn from its top edge, so it is raised by the first line's ascent. Example:
  // baseline 100 and ascent 9 put the top at 91, which puts the first baseline at 100.
  const qreal ascent = layout.lineCount() > 0 ? layout.lineAt(0).ascent() : metrics.ascent();
  layout.draw(&painter, QPointF(left, baseline - ascent));
}

qreal StringWidth(const QPainter &painter, const QString &text) {
  return QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(text);
}

qreal LineHeight(const QPainter &painter) {
  return QFontMetricsF(painter.font(), painter.device()).height();
}

} // namespace QXPrinting
