/*
 * Builds the floating Preferences window, which has five tab pages and one live setting: the
 * kUseGrowl checkbox, read from and written to the global preference store. The constructor sets
 * up the QXFormLayout first, then the tabs and the Save and Cancel buttons, then SetupPages. After
 * that it enables the checkbox and loads its value, in that order, because both steps need
 * myUseGrowl to exist. Save writes the checkbox and closes the window. Cancel, Escape and the
 * window's own close discard the change. The window deletes itself on close.
 */
#include "app/PlovarPrefsWindow.h"

#include "app/shared/QXAppServices.h"
#include "app/shared/QXFormLayout.h"
#include "app/shared/QXGrowl.h"
#include "app/shared/QXPlainLabel.h"
#include "app/shared/QXPreferenceStore.h"
#include "app/shared/QXSeparator.h"
#include "app/shared/QXStandardEvent.h"
#include "platform/UrlOpener.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>

namespace {

constexpr int kWidth = 541;
constexpr int kHeight = 333;
const QString kUseGrowl = QStringLiteral("useGrowl");

// The edges a control follows when the window is resized.
constexpr int kStay = QXFormLayout::kLeft | QXFormLayout::kTop;
constexpr int kWiden = QXFormLayout::kLeft | QXFormLayout::kTop | QXFormLayout::kRight;
constexpr int kGrow = QXFormLayout::kAll;
constexpr int kWidenAtBottom = QXFormLayout::kLeft | QXFormLayout::kRight | QXFormLayout::kBottom;
constexpr int kCorner = QXFormLayout::kRight | QXFormLayout::kBottom;

// One two-column line of a fixed list; both fields are Latin-1 text shown as they are.
struct Row {
  const char *first;
  const char *second;
};

const Row kRobotURLs[] = {
    {"Inktomi", "inktomisearch.com"}, {"Google US", "google.com"},    {"Google DE", "google.de"},
    {"Google CH", "google.ch"},       {"Looksmart", "looksmart.com"},
};

const Row kRobotAgents[] = {
    {"MSN Bot", "msnbot"},
    {"InternetSeer", "internetseer.com"},
    {"NaverBot", "NaverBot-1.0"},
    {"GoogleBot 2.1", "GoogleBot/2.1"},
    {"XENU Link Sleuth", "Xenu Link Sleuth 1.2e"},
    {"CFNetwok", "CFNetwork/1.1"},
    {"Yahoo", "Yahoo-MMCrawler/3.x"},
    {"FAST WebCrawler", "FAST-WebCrawler/3.x"},
    {"OpenFind", "OpenFind data gatherer, Openbot/3.0+"},
    {"iGetter", "iGetter/1.5"},
    {"Mnogosearch", "Mnogosearch-3.1.21"},
    {"Scooter", "Scotter/3.3"},
    {"IS Archiver", "is_archiver"},
    {"IconSurf Facicons", "IconSurf/2.0 favicon finder"},
    {"Heritrix", "os-heritrix/0.10.0"},
    {"IconSurf Favicon Monitor ", "IconSurf/2.0 favicon monitor"},
    {"FindLinks", "findlinks/0.82"},
    {"Mediapartners Google", "Mediapartners-Google/2.1"},
    {"Seekbot", "Seekbot/1.0"},
    {"IBM Bot", "http://www.almaden.ibm.com/cs/crawler  [c01]"},
    {"CNET Snoop", "CNET_Snoop/1.0"},
    {"Dumbot", "Dumbot"},
};

const Row kDialin[] = {
    {"T-Interconnect ", "*.t-ipconnect.de"},
    {"Quicknet", "quicknet.nl"},
    {"PacBell", "pacbell.net"},
    {"Tele2", "tele2.net"},
    {"ComCast", "comcast.net"},
    {"T-Dialin", "t-dialin.net"},
    {"TechTelnet", "techtelnet.net"},
    {"Noos", "noos.fr"},
    {"Tele DK", "tele.dk"},
    {"ATTBI", "attbi.com"},
    {"TW-Telecom", "twtelecom.net"},
    {"Verizon", "verizon.net"},
    {"Inter-Net", "inter.net"},
    {"PPPool", "pppool.de"},
};

QString GrowlSite() {
  return QStringLiteral("http://growl.info/");
}

QStringList Headings(const char *a, const char *b) {
  return {QString::fromLatin1(a), QString::fromLatin1(b)};
}

// Builds one read-only two-column list on `page` from a fixed table; N is the table's length, so
// every table row becomes one list row in table order.
template <size_t N>
QTreeWidget *FixedList(QWidget *page, const char *name, const QStringList &headings, const Row (&rows)[N]) {
  auto *list = new QTreeWidget(page);
  list->setObjectName(QString::fromLatin1(name));
  list->setColumnCount(2);
  list->setHeaderLabels(headings);
  list->setRootIsDecorated(false);
  for (const Row &row : rows)
    new QTreeWidgetItem(list, {QString::fromLatin1(row.first), QString::fromLatin1(row.second)});
  // The first column fits its longest entry, so no name is cut short.
  list->resizeColumnToContents(0);
  // Adds 12 pixels of space after the widest entry so the second column does not start flush
  // against it.
  list->setColumnWidth(0, list->columnWidth(0) + 12);
  // The lists only show the tables; disabling them leaves no selection or editing to handle.
  list->setEnabled(false);
  return list;
}

// Gives each label an object name so it can be found by name, like the other named controls.
QLabel *Label(QWidget *page, const char *name, const QString &text) {
  auto *label = new QXPlainLabel(text, page);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

} // namespace

// Qt::Tool makes this a floating tool window with no parent; WA_DeleteOnClose means every close
// destroys it, so a later Instance builds it afresh.
PlovarPrefsWindow::PlovarPrefsWindow() : QWidget(nullptr, Qt::Tool) {
  setObjectName(QStringLiteral("PlovarPrefsWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Preferences"));
  setMinimumSize(kWidth, kHeight);
  resize(kWidth, kHeight);
  // The form layout has to exist before any control is placed; it takes the designed size so it
  // can later work out edge distances from it.
  myLayout = new QXFormLayout(this, QSize(kWidth, kHeight));

  myTabs = new QTabWidget(this);
  myTabs->setObjectName(QStringLiteral("TabPanel1"));
  myLayout->Place(myTabs, QRect(20, 14, 501, 267), kGrow);

  auto *save = new QPushButton(QStringLiteral("Save"), this);
  save->setObjectName(QStringLiteral("PushButton1"));
  // As the default button, Save answers Return when the focused control does not use the key
  // itself.
  save->setDefault(true);
  myLayout->Place(save, QRect(452, 293, 69, 20), kCorner);
  connect(save, &QPushButton::clicked, this, &PlovarPrefsWindow::PushButton1_Action);

  auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("PushButton2"));
  myLayout->Place(cancel, QRect(371, 293, 69, 20), kCorner);
  connect(cancel, &QPushButton::clicked, this, &PlovarPrefsWindow::PushButton2_Action);

  SetupPages();
  // Enable first and load second: the loaded checked state is shown even when the checkbox is
  // disabled.
  UseGrowlCheckBox_Open();
  Event_Open();
}

void PlovarPrefsWindow::SetupPages() {
  // Notifications
  auto *notifications = new QWidget;
  myTabs->addTab(notifications, QStringLiteral("Notifications"));
  myUseGrowl = new QCheckBox(QStringLiteral("Enable Growl"), notifications);
  myUseGrowl->setObjectName(QStringLiteral("UseGrowlCheckBox"));
  myLayout->Place(myUseGrowl, QRect(48, 50, 445, 20), kStay);
  auto *separator = new QXSeparator(Qt::Horizontal, notifications);
  separator->setObjectName(QStringLiteral("Separator1"));
  // The separator and the controls below it follow the bottom edge, so the block of text under it
  // stays at the foot of the page when the window grows.
  myLayout->Place(separator, QRect(37, 189, 467, 4), kWidenAtBottom);
  QLabel *explanation = Label(notifications, "StaticText8",
                              QStringLiteral("To enable Growl, a global Mac OS X  notification system, you need to "
                                             "install Growl and growlnotify."));
  explanation->setWordWrap(true);
  explanation->setToolTip(QStringLiteral(
      "Using Growl, PlovarMac opens a Growl notification window, as soon as a background report is ready."));
  myLayout->Place(explanation, QRect(34, 205, 473, 32), kWidenAtBottom);
  // The link's text is the address itself; StaticText9_MouseDown opens whatever the label shows.
  myGrowlLink = Label(notifications, "StaticText9", GrowlSite());
  QPalette blue = myGrowlLink->palette();
  blue.setColor(QPalette::WindowText, QColor(0, 128, 255));
  myGrowlLink->setPalette(blue);
  myGrowlLink->setCursor(Qt::PointingHandCursor);
  // A plain label sends no click signal, so this window filters its events and turns a mouse press
  // into a call to open the link.
  myGrowlLink->installEventFilter(this);
  myLayout->Place(myGrowlLink, QRect(37, 243, 456, 20), kWidenAtBottom);

  // Personal
  auto *personal = new QWidget;
  myTabs->addTab(personal, QStringLiteral("Personal"));
  myLayout->Place(Label(personal, "StaticText2", QStringLiteral("Company")), QRect(48, 50, 100, 20), kStay);
  auto *company = new QPlainTextEdit(QStringLiteral("E.g. ACME Ltd.\n23423 New York"), personal);
  company->setObjectName(QStringLiteral("EditField1"));
  // The Personal page only shows sample text; every field is disabled and nothing on it is saved.
  company->setEnabled(false);
  myLayout->Place(company, QRect(160, 49, 333, 72), kWiden);
  myLayout->Place(Label(personal, "StaticText3", QStringLiteral("Name")), QRect(48, 134, 100, 20), kStay);
  auto *name = new QLineEdit(QStringLiteral("E.g. Web Service Department"), personal);
  name->setObjectName(QStringLiteral("EditField2"));
  name->setEnabled(false);
  myLayout->Place(name, QRect(160, 133, 333, 21), kWiden);
  myLayout->Place(Label(personal, "StaticText4", QStringLiteral("Copyright Notice")), QRect(48, 167, 100, 20), kStay);
  auto *notice = new QPlainTextEdit(QStringLiteral("E.g. This report is propety of ACME Ltd. and may only be used "
                                                   "by the customer, who's name appears in the report.\n\n"),
                                    personal);
  notice->setObjectName(QStringLiteral("EditField3"));
  notice->setEnabled(false);
  myLayout->Place(notice, QRect(160, 166, 333, 97), kGrow);

  // Robots URLs
  auto *robotURLs = new QWidget;
  myTabs->addTab(robotURLs, QStringLiteral("Robots URLs"));
  myLayout->Place(FixedList(robotURLs, "ListBox1", Headings("Name", "URL"), kRobotURLs), QRect(48, 50, 445, 181),
                  kGrow);
  myLayout->Place(
      Label(robotURLs, "StaticText7", QStringLiteral("Plovar retrieves updates of robot URLs automatically.")),
      QRect(53, 243, 435, 20), kWidenAtBottom);

  // Robot User-Agents
  auto *agents = new QWidget;
  myTabs->addTab(agents, QStringLiteral("Robot User-Agents"));
  myLayout->Place(FixedList(agents, "ListBox3", Headings("Name", "User Agent String"), kRobotAgents),
                  QRect(48, 50, 445, 181), kGrow);
  myLayout->Place(
      Label(agents, "StaticText6", QStringLiteral("Plovar retrieves updates of robot user-agent IDs automatically.")),
      QRect(53, 243, 435, 20), kWidenAtBottom);

  // Dialin
  auto *dialin = new QWidget;
  myTabs->addTab(dialin, QStringLiteral("Dialin"));
  myLayout->Place(FixedList(dialin, "ListBox2", Headings("Owner", "URL"), kDialin), QRect(48, 50, 445, 181), kGrow);
  myLayout->Place(
      Label(dialin, "StaticText5", QStringLiteral("Plovar retrieves updates of dialin-providers automatically.")),
      QRect(48, 243, 445, 20), kWidenAtBottom);

  // The window always opens on the Notifications page, whatever tab was shown last time.
  myTabs->setCurrentIndex(0);
}

void PlovarPrefsWindow::UseGrowlCheckBox_Open() {
  // When QXGrowl reports no notification tool, the user cannot change the setting, but the stored
  // value is still loaded and shown.
  myUseGrowl->setEnabled(QXGrowl().IsGrowlAvailable());
}

void PlovarPrefsWindow::Event_Open() {
  LoadValuesFromDisc();
}

// If there are no app services or no global preferences, nothing is read and the checkbox stays
// unchecked.
void PlovarPrefsWindow::LoadValuesFromDisc() {
  QXAppServices *services = QXAppServices::Get();
  QXPreferenceStore *prefs = services ? services->GetGlobalPreferences() : nullptr;
  if (!prefs)
    return;
  // A missing key is first written as true, so the setting defaults to on and the default is
  // stored from then on.
  if (!prefs->HasProperty(kUseGrowl))
    prefs->SetProperty(kUseGrowl, QXValue(true));
  myUseGrowl->setChecked(prefs->GetProperty(kUseGrowl).ToBoolean());
}

// Only the Save path calls this; with no preference store the change is dropped without a word.
void PlovarPrefsWindow::WriteValuesToDisc() {
  QXAppServices *services = QXAppServices::Get();
  if (QXPreferenceStore *prefs = services ? services->GetGlobalPreferences() : nullptr)
    prefs->SetProperty(kUseGrowl, QXValue(myUseGrowl->isChecked()));
}

void PlovarPrefsWindow::PushButton1_Action() {
  WriteValuesToDisc();
  // close() deletes the window because of WA_DeleteOnClose, so nothing may touch members after
  // this call.
  close();
}

void PlovarPrefsWindow::PushButton2_Action() {
  close();
}

// Returns false so that the press is not treated as used up; eventFilter ignores the result
// anyway.
bool PlovarPrefsWindow::StaticText9_MouseDown() {
  UrlOpener::open(QUrl(myGrowlLink->text()));
  return false;
}

void PlovarPrefsWindow::keyPressEvent(QKeyEvent *event) {
  // Shared window keys are handled first; only keys that go unhandled reach the Save and Cancel
  // shortcuts below.
  if (QXStandardEvent::HandleStandardEvent(this, *event))
    return;
  switch (event->key()) {
  // Return and Enter save and close, Escape closes without saving; any other key goes to the base
  // class.
  case Qt::Key_Return:
  case Qt::Key_Enter:
    PushButton1_Action();
    return;
  case Qt::Key_Escape:
    PushButton2_Action();
    return;
  default:
    QWidget::keyPressEvent(event);
  }
}

bool PlovarPrefsWindow::eventFilter(QObject *watched, QEvent *event) {
  if (watched == myGrowlLink && event->type() == QEvent::MouseButtonPress)
    StaticText9_MouseDown();
  // The event is passed on after the link opens, so the label still gets its normal mouse
  // handling.
  return QWidget::eventFilter(watched, event);
}
