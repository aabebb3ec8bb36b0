/*
 * Builds the fixed-size About window from labels, a separator and a logo canvas placed at fixed
 * coordinates, then fills in the version line and restores the window's remembered place. Clicks
 * reach the window through an event filter that AddLabel installs on every label it creates. A
 * press on StaticText2 or StaticText4 opens the matching web address through UrlOpener. The canvas
 * draws nothing itself: it hands each paint to Canvas1_Paint, which scales the logo held by the
 * App.
 */
#include "app/AboutWindow.h"

#include "app/App.h"
#include "app/shared/QXAppServices.h"
#include "app/shared/QXPlainLabel.h"
#include "app/shared/QXSeparator.h"
#include "app/shared/QXStandardEvent.h"
#include "app/shared/QXToolsWindows.h"
#include "app/shared/QXWindowLook.h"
#include "platform/AppVersion.h"
#include "platform/UrlOpener.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

namespace {

// The logo canvas; its drawing is the window's Canvas1_Paint.
class LogoCanvas : public QWidget {
public:
  // myWindow is also the Qt parent, so the canvas is deleted with the window and never outlives
  // the pointer it keeps.
  LogoCanvas(AboutWindow *window) : QWidget(window), myWindow(window) {}

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter g(this);
    myWindow->Canvas1_Paint(g, size());
  }

private:
  AboutWindow *myWindow;
};

} // namespace

// Example: 1, 2, 3 and 45 give v 1.2.3 [build 45].
QString AboutWindow::VersionLine(int major, int minor, int bug, int nonRelease) {
  return QStringLiteral("v %1.%2.%3 [build %4]").arg(major).arg(minor).arg(bug).arg(nonRelease);
}

QString AboutWindow::MakerSiteURL() {
  QXAppServices *services = QXAppServices::Get();
  // The fixed address is used only when no services object is installed. When the installed
  // services are the App, its GetServerURL has already stripped every trailing slash, so the
  // appended slash leaves exactly one.
  return (services ? services->GetServerURL() : QStringLiteral("https://www.kolvane.com")) + QLatin1Char('/');
}

QString AboutWindow::GrowlSiteURL() {
  return QStringLiteral("http://growl.info/");
}

AboutWindow::AboutWindow() {
  setObjectName(QStringLiteral("AboutWindow"));
  // The window is deleted when closed, so the label pointers it holds are valid only while it is
  // open.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("About"));
  setFixedSize(302, 288);

  auto *canvas = new LogoCanvas(this);
  canvas->setObjectName(QStringLiteral("Canvas1"));
  canvas->setGeometry(100, 14, 100, 100);

  AddLabel("StaticText1", QStringLiteral("PlovarMac"), QRect(20, 126, 260, 20), true);
  // This text is a placeholder; StaticText5_Open, called at the end of the constructor, overwrites
  // it with the version line.
  myVersion = AddLabel("StaticText5", QStringLiteral("PlovarMac"), QRect(20, 151, 260, 20), true);
  myNotice = AddLabel("StaticText2", QStringLiteral("Copyright \u00A9 kolvane. All rights reserved.\nwww.kolvane.com"),
                      QRect(10, 183, 270, 37), false);
  // The pointing cursor marks the two labels that eventFilter turns into links.
  myNotice->setCursor(Qt::PointingHandCursor);

  auto *separator = new QXSeparator(Qt::Horizontal, this);
  separator->setObjectName(QStringLiteral("Separator1"));
  separator->setGeometry(20, 232, 260, 4);

  myGrowl = AddLabel("StaticText4", QStringLiteral("Supports ") + GrowlSiteURL(), QRect(20, 248, 260, 20), false);
  QPalette palette = myGrowl->palette();
  palette.setColor(QPalette::WindowText, QColor(255, 25, 0));
  myGrowl->setPalette(palette);
  myGrowl->setCursor(Qt::PointingHandCursor);

  // Called only after myVersion exists, because it writes into that label.
  StaticText5_Open();
  QXTools::RememberWindowPlace(this, QStringLiteral("AboutWindow"), QXTools::WindowPlace::PositionAndSize);
}

QLabel *AboutWindow::AddLabel(const char *name, const QString &text, const QRect &place, bool bold) {
  auto *label = new QXPlainLabel(text, this);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setGeometry(place);
  label->setFont(QXWindowLook::PixelFont(label->font(), 12, bold));
  // Routing every label through eventFilter is how the two link labels learn of mouse presses.
  label->installEventFilter(this);
  return label;
}

void AboutWindow::Canvas1_Paint(QPainter &g, const QSize &size) {
  App *app = App::Instance();
  // Instance is null outside the App's lifetime, and a null logo would draw nothing, so both cases
  // leave the canvas blank.
  if (!app || app->myAppLogo.isNull())
    return; // no logo: the canvas stays empty
  const QPixmap &logo = app->myAppLogo;
  g.setRenderHint(QPainter::SmoothPixmapTransform);
  // The whole source rectangle is stretched onto the canvas. For example, the 128-pixel built-in
  // logo is scaled down onto the 100 by 100 canvas, smoothed by the render hint.
  g.drawPixmap(QRect(QPoint(0, 0), size), logo, QRect(0, 0, logo.width(), logo.height()));
}

bool AboutWindow::StaticText2_MouseDown() {
  UrlOpener::open(QUrl(MakerSiteURL()));
  // Both click handlers return false; eventFilter ignores the result either way.
  return false;
}

bool AboutWindow::StaticText4_MouseDown() {
  UrlOpener::open(QUrl(GrowlSiteURL()));
  return false;
}

void AboutWindow::StaticText5_Open() {
  const AppVersionInfo v = AppVersion::info();
  myVersion->setText(VersionLine(v.major, v.minor, v.bug, v.nonRelease));
}

void AboutWindow::keyPressEvent(QKeyEvent *event) {
  // Keys that the standard-event helper handles stop here; all others go to QWidget's default
  // handling.
  if (QXStandardEvent::HandleStandardEvent(this, *event))
    return;
  QWidget::keyPressEvent(event);
}

bool AboutWindow::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::MouseButtonPress) {
    if (watched == myNotice)
      StaticText2_MouseDown();
    else if (watched == myGrowl)
      StaticText4_MouseDown();
  }
  // The press is not consumed: after the page is opened, the event still goes on to the label.
  return QWidget::eventFilter(watched, event);
}
