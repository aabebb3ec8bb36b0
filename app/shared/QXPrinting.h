#pragma once

#include <QPageLayout>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

class QPainter;
class QPrinter;
class QWidget;

/// Printing shared by every window that prints: the application's page-setup string, the
/// page-setup and print dialogs, and a painter that draws in points, so a page prints the same
/// on any printer resolution and to PDF.
namespace QXPrinting {

/// The kept page layout: the application's page-setup string read back; none when there is
/// none or it cannot be read.
std::optional<QPageLayout> KeptLayout();

/// Shows a dialog for the printer and reports whether the user accepted it.
using DialogHandler = std::function<void(QPrinter &printer, QWidget *parent, std::function<void(bool accepted)> done)>;
/// Replaces the page-setup and print dialogs (tests answer them at once); empty handlers
/// restore the real dialogs: a modal page setup without a parent window, and a window-modal
/// print dialog.
void SetDialogHandlers(DialogHandler pageSetup, DialogHandler print);

/// A print command: the kept page layout, or, when there is none, the page-setup dialog whose
/// accepted layout is kept for every later job; then the print dialog. When the user accepts
/// it, `print` draws the job on the printer. `finished` runs last in every case, also when a
/// dialog was cancelled.
void StartJob(QWidget *parent, std::function<void(QPrinter &)> print, std::function<void()> finished = {});

/// Begins painting on the printer with one unit per point (1/72 inch) and the origin at the
/// printable area's top left. False when the printer cannot be painted on.
[[nodiscard]] bool BeginPoints(QPainter &painter, QPrinter &printer);
/// The printable area's size in points: the W and H of the pages drawn.
QSizeF PageSize(const QPrinter &printer);

/// A font of the family (the application's font when it is empty) at `size` units.
void SetFont(QPainter &painter, const QString &family, qreal size, bool bold = false);
/// Draws text with its first baseline at `baseline`, wrapped at `wrapWidth` units (on words,
/// or anywhere within a word longer than a line).
void DrawString(QPainter &painter, const QString &text, qreal left, qreal baseline, qreal wrapWidth = 20000);
/// The width of the text on one line in the painter's font.
qreal StringWidth(const QPainter &painter, const QString &text);
/// The height of one line in the painter's font.
qreal LineHeight(const QPainter &painter);

} // namespace QXPrinting
