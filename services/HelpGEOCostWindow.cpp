#include "services/HelpGEOCostWindow.h"

#include "app/shared/QXMailTo.h"
#include "app/shared/QXStandardEvent.h"
#include "app/shared/QXToolsWindows.h"
#include "platform/UrlOpener.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

namespace {

constexpr int kWidth = 585;
constexpr int kHeight = 374;
const QString kPostfix = QStringLiteral("HelpGEOWindow");

// The two columns face each other line by line.
const char16_t kPlanColumn[] = u"Demo Account\n"
                               u"100 retrievals\n"
                               u"\n"
                               u"20K Plan\n"
                               u"20,000 retrievals \n"
                               u"\n"
                               u"50K Plan\n"
                               u"50,000 retrievals \n"
                               u"\n"
                               u"100K Plan\n"
                               u"100,000 retrievals \n"
                               u"\n"
                               u"3M Plan\n"
                               u"Up to 5,000 retrievals a day, 3 Month\n";

const char16_t kPriceColumn[] = u"Free (you may order 1 free account)\n"
                                u"To be used within 1 month\n"
                                u"\n"
                                u"25.00 EUR\n"
                                u"Timely unlimited\n"
                                u"\n"
                                u"45.00 EUR\n"
                                u"Timely unlimited\n"
                                u"\n"
                                u"80.00 EUR\n"
                                u"Timely unlimited\n"
                                u"\n"
                                u"300.00 EUR\n"
                                u"Limited to 3 month";

} // namespace

HelpGEOCostWindow *HelpGEOCostWindow::Instance() {
  static QPointer<HelpGEOCostWindow> theWindow;
  if (!theWindow)
    theWindow = new HelpGEOCostWindow();
  return theWindow;
}

QString HelpGEOCostWindow::SalesAddress() {
  return QStringLiteral("sales@kolvane.com");
}

QUrl HelpGEOCostWindow::SpecialPlanMail() {
  return QXMailTo::Compose(SalesAddress(), QStringLiteral("Request_Special_Plan"));
}

HelpGEOCostWindow::HelpGEOCostWindow()
    : QWidget(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                           Qt::CustomizeWindowHint),
      myForm(this, QSize(kWidth, kHeight)) {
  setObjectName(QStringLiteral("HelpGEOCostWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Help : Account Plans"));
  setFixedSize(kWidth, kHeight);

  QLabel *heading = myForm.Label("StaticText1", QStringLiteral("GEO Information Pricing"), QRect(20, 14, 545, 22));
  heading->setFont(QXFormBuilder::Font(14));
  myForm.Separator("Separator1", QRect(20, 42, 545, 4));
  QLabel *plans = myForm.Label("StaticText2", QString::fromUtf16(kPlanColumn), QRect(20, 96, 262, 224),
                               QXFormBuilder::kLeft | QXFormBuilder::kTop, Qt::AlignRight);
  plans->setAlignment(Qt::AlignRight | Qt::AlignTop);
  QLabel *prices = myForm.Label("StaticText3", QString::fromUtf16(kPriceColumn), QRect(302, 96, 263, 224));
  prices->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  prices->setFont(QXFormBuilder::Font(12, /*bold=*/true));
  QLabel *intro = myForm.Label("StaticText4",
                               QStringLiteral("You may select from the following account plans. Special plans are "
                                              "available on request."),
                               QRect(20, 54, 545, 34));
  intro->setWordWrap(true);
  auto *request = myForm.Button("BevelButton1", QStringLiteral("Request Special Plan"), QRect(405, 334, 160, 24));
  connect(request, &QPushButton::clicked, this, &HelpGEOCostWindow::BevelButton1_Action);
  myForm.Label("StaticText5", QStringLiteral("Plus applicable taxes for certain countries."), QRect(20, 336, 360, 20));
  Event_Open();
}

void HelpGEOCostWindow::Event_Open() {
  // Centred over the window in front, when no place is stored.
  const QWidget *front = QApplication::activeWindow();
  const QRect over = front ? front->frameGeometry()
                           : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                               : QRect(0, 0, kWidth, kHeight));
  move(over.center() - QPoint(kWidth / 2, kHeight / 2));
  QXTools::RememberWindowPlace(this, kPostfix, QXTools::WindowPlace::PositionAndSize);
}

void HelpGEOCostWindow::BevelButton1_Action() {
  UrlOpener::open(SpecialPlanMail());
}

void HelpGEOCostWindow::keyPressEvent(QKeyEvent *event) {
  if (QXStandardEvent::HandleStandardEvent(this, *event))
    return;
  QWidget::keyPressEvent(event);
}
