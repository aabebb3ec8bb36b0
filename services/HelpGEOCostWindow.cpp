/*
 * Shows a fixed-size tool window that lists account plans and prices as static text, with one
 * button that hands a prepared mail to the mail client. The constructor builds every control from
 * the kForm table. It then finds two controls again by their table names to restyle the heading
 * and connect the button, so a renamed table entry must be renamed in both places. Event_Open runs
 * last, once the controls exist. Keys go first to the shared standard-event handler.
 */
#include "services/HelpGEOCostWindow.h"

#include "app/shared/QXForm.h"
#include "app/shared/QXMailTo.h"
#include "app/shared/QXStandardEvent.h"
#include "app/shared/QXToolsWindows.h"
#include "app/shared/QXWindowLook.h"
#include "platform/UrlOpener.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

namespace {

// The designed size. The constructor fixes the window to it, the table's places are laid out for
// it, and Event_Open centres by half of it (292 by 187 after integer division).
constexpr int kWidth = 585;
constexpr int kHeight = 374;
const QString kPostfix = QStringLiteral("HelpGEOWindow");

// The two columns face each other line by line.
const char kPlanColumn[] = "Demo Account\n"
                           "100 retrievals\n"
                           "\n"
                           "20K Plan\n"
                           "20,000 retrievals \n"
                           "\n"
                           "50K Plan\n"
                           "50,000 retrievals \n"
                           "\n"
                           "100K Plan\n"
                           "100,000 retrievals \n"
                           "\n"
                           "3M Plan\n"
                           "Up to 5,000 retrievals a day, 3 Month\n";

const char kPriceColumn[] = "Free (you may order 1 free account)\n"
                            "To be used within 1 month\n"
                            "\n"
                            "25.00 EUR\n"
                            "Timely unlimited\n"
                            "\n"
                            "45.00 EUR\n"
                            "Timely unlimited\n"
                            "\n"
                            "80.00 EUR\n"
                            "Timely unlimited\n"
                            "\n"
                            "300.00 EUR\n"
                            "Limited to 3 month";

using namespace QXForm;

// Places are x, y, width, height in the 585 by 374 window. Both columns start at y 96 and are 224
// high, so their lines stay level, with a 20-pixel gap between x 282 and x 302.
const Control kForm[] = {
    {"StaticText1", Kind::Label, {20, 14, 545, 22}, L | T, "GEO Information Pricing"},
    {"Separator1", Kind::Separator, {20, 42, 545, 4}},
    {"StaticText2", Kind::Label, {20, 96, 262, 224}, L | T, kPlanColumn, nullptr, kRightAligned | kTopAligned},
    {"StaticText3", Kind::Label, {302, 96, 263, 224}, L | T, kPriceColumn, nullptr, kTopAligned | kBold},
    {"StaticText4",
     Kind::Label,
     {20, 54, 545, 34},
     L | T,
     "You may select from the following account plans. Special plans are available on request.",
     nullptr,
     kWordWrap},
    {"BevelButton1", Kind::Button, {405, 334, 160, 24}, L | T, "Request Special Plan"},
    {"StaticText5", Kind::Label, {20, 336, 360, 20}, L | T, "Plus applicable taxes for certain countries."},
};

} // namespace

QString HelpGEOCostWindow::SalesAddress() {
  return QStringLiteral("sales@kolvane.com");
}

QUrl HelpGEOCostWindow::SpecialPlanMail() {
  return QXMailTo::Compose(SalesAddress(), QStringLiteral("Request_Special_Plan"));
}

HelpGEOCostWindow::HelpGEOCostWindow()
    : QWidget(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                           Qt::CustomizeWindowHint) {
  setObjectName(QStringLiteral("HelpGEOCostWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Help : Account Plans"));
  setFixedSize(kWidth, kHeight);
  QXWindowLook::SetPixelFont(this, 12);

  QXForm::CreateAll(this, QSize(kWidth, kHeight), kForm);
  // Only the heading gets 14 pixels, derived from the window's 12-pixel font.
  QXForm::Child<QLabel>(this, "StaticText1")->setFont(QXWindowLook::PixelFont(font(), 14));
  connect(QXForm::Child<QPushButton>(this, "BevelButton1"), &QPushButton::clicked, this,
          &HelpGEOCostWindow::BevelButton1_Action);
  Event_Open();
}

void HelpGEOCostWindow::Event_Open() {
  // Centred over the window in front, when no place is stored.
  const QWidget *front = QApplication::activeWindow();
  // Tries the active window's frame first, then the primary screen's available area, then a
  // rectangle of the window's own size at the origin. Example: a front frame at 100,100 sized 800
  // by 600 has centre 499,399, so the window moves to 207,212.
  const QRect over = front ? front->frameGeometry()
                           : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                               : QRect(0, 0, kWidth, kHeight));
  move(over.center() - QPoint(kWidth / 2, kHeight / 2));
  // Keyed by kPostfix and called after the move, so a stored place replaces the centred one.
  QXTools::RememberWindowPlace(this, kPostfix, QXTools::WindowPlace::PositionAndSize);
}

void HelpGEOCostWindow::BevelButton1_Action() {
  UrlOpener::open(SpecialPlanMail());
}

// A true result from HandleStandardEvent consumes the key; otherwise QWidget's default handling
// runs.
void HelpGEOCostWindow::keyPressEvent(QKeyEvent *event) {
  if (QXStandardEvent::HandleStandardEvent(this, *event))
    return;
  QWidget::keyPressEvent(event);
}
