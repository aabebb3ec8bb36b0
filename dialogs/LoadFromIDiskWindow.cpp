/*
 * Runs a window that lists the files of a remote folder and copies a chosen one into a new
 * temporary file for a project window. The form's controls come from the kForm table through
 * QXForm::CreateAll and are then looked up by name and wired to handlers. Listing and copying are
 * asynchronous QXWebDAV steps chained by callbacks: Connect mounts, lists and unmounts; Copy or a
 * double click mounts when needed, copies, hands the file on and unmounts what it mounted.
 * SetWorking brackets every step, and myWorking blocks new steps and button updates until the step
 * ends.
 */
#include "dialogs/LoadFromIDiskWindow.h"

#include "app/shared/QXAppServices.h"
#include "app/shared/QXFileRef.h"
#include "app/shared/QXForm.h"
#include "app/shared/QXMessageBox.h"
#include "app/shared/QXPreferenceStore.h"
#include "app/shared/QXProgressWheel.h"
#include "app/shared/QXStandardEvent.h"
#include "app/shared/QXToolsWindows.h"
#include "app/shared/QXWindowLook.h"
#include "dialogs/QXLogfileTarget.h"
#include "dialogs/QXWebDAV.h"
#include "platform/CommandRegistry.h"
#include "platform/FtpAddress.h"
#include "platform/NativeFile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace {

// The name part under which RememberWindowPlace keeps the window's position.
const QString kPostfix = QStringLiteral("WDL");
// Preference keys for the last address of each disk type and for the popup row.
const QString kFTPNameKey = QStringLiteral("PlovarMac_FTPNameDefault");
const QString kIDiskNameKey = QStringLiteral("Jorvel_iDiskNameDefault");
const QString kFTPTypeKey = QStringLiteral("PlovarMac_FTPType");

// The size of the form the places below are given in.
constexpr int kFormWidth = 576;
// The window adds the menu bar's height to this when it sizes itself.
constexpr int kFormHeight = 296;

using namespace QXForm;

// In the order the controls are created.
const Control kForm[] = {
    {"IDiskListBox", Kind::Widget, {20, 46, 536, 198}, L | T | R | B, "", nullptr, kDisabled, Make<QListWidget>},
    {"ReloadButton", Kind::Button, {466, 14, 90, 20}, T | R, "Connect", nullptr, kDisabled},
    {"OpenButton", Kind::Button, {466, 256, 90, 20}, R | B, "Copy", nullptr, kDisabled | kDefault},
    {"CancelButton", Kind::Button, {364, 256, 90, 20}, R | B, "Close"},
    {"IDiskNameField", Kind::LineEdit, {161, 13, 293, 21}, L | T | R},
    {"IDiskTypePopup", Kind::Popup, {20, 14, 134, 20}, 0, "FTP"},
    {"MainProgressBar", Kind::Widget, {20, 260, 16, 16}, L | B, "", nullptr, kHidden, Make<QXProgressWheel>},
};

// Shown when no temporary file can be made for the chosen remote name.
const QString kCopyFailedText =
    QStringLiteral("Cconnected to the network resource, but failed to copy your file.\n\nPlease try again or forward "
                   "a problem report to your provider or kolvane.");

// Lets the window paint a row's background before the list draws the row as usual.
class RowBackgroundDelegate : public QStyledItemDelegate {
public:
  // The delegate is parented to the list, so it lives no longer than the list, which is a child of
  // the window it points to.
  RowBackgroundDelegate(LoadFromIDiskWindow *window, QObject *parent) : QStyledItemDelegate(parent), myWindow(window) {}
  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    // The window paints first; a true result would skip the standard drawing, while false lets the
    // row be drawn over the painted background.
    if (!myWindow->IDiskListBox_CellBackgroundPaint(painter, index.row(), option.rect))
      QStyledItemDelegate::paint(painter, option, index);
  }

private:
  LoadFromIDiskWindow *myWindow;
};

// The temporary file a remote file is copied into: the platform's temporary name, "-" and the
// remote name, made exclusively, so nothing planted in the shared temporary folder is followed or
// replaced. Null when the name cannot be part of a local name or the file cannot be made.
QXFileRefRef makeLocalFile(const QString &remoteName) {
  // Names that FtpAddress::IsBareName rejects get no local file at all.
  if (!FtpAddress::IsBareName(remoteName))
    return nullptr;
  const QString path =
      NativeFile::CreateNew(QDir::tempPath(), QStringLiteral("PlovarMac-"), QLatin1Char('-') + remoteName).path;
  // CreateNew reports failure with an empty path.
  return path.isEmpty() ? nullptr : QXFileRef::Create(path);
}

} // namespace

LoadFromIDiskWindow::LoadFromIDiskWindow() : QMainWindow(nullptr) {
  // Closing deletes the window, so closeEvent is the last place a running step can be stopped.
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("LoadFromIDiskWindow"));
  setWindowTitle(QStringLiteral("Retrieve Logfiles"));
  CommandRegistry::instance().installMenuBar(this);
  CreateControls();
  // Without this the menu bar would take height from the form, whose controls are placed for
  // kFormHeight.
  const int barHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
  resize(kFormWidth, kFormHeight + barHeight);
  Open();
}

void LoadFromIDiskWindow::CreateControls() {
  myForm = new QWidget(this);
  myForm->setObjectName(QStringLiteral("LoadFromIDiskForm"));
  QXWindowLook::SetPixelFont(myForm, 12);
  setCentralWidget(myForm);
  myForm->resize(kFormWidth, kFormHeight);
  QXForm::CreateAll(myForm, QSize(kFormWidth, kFormHeight), kForm);
  myIDisk = new QXWebDAV(this);

  // Each lookup uses a name from kForm, so a renamed entry must be renamed here too.
  IDiskListBox = QXForm::Child<QListWidget>(myForm, "IDiskListBox");
  IDiskListBox->setSelectionMode(QAbstractItemView::SingleSelection);
  IDiskListBox->setItemDelegate(new RowBackgroundDelegate(this, IDiskListBox));
  connect(IDiskListBox, &QListWidget::itemSelectionChanged, this, &LoadFromIDiskWindow::IDiskListBox_Change);
  connect(IDiskListBox, &QListWidget::itemDoubleClicked, this, &LoadFromIDiskWindow::IDiskListBox_DoubleClick);

  ReloadButton = QXForm::Child<QPushButton>(myForm, "ReloadButton");
  connect(ReloadButton, &QPushButton::clicked, this, &LoadFromIDiskWindow::ReloadButton_Action);
  // Return presses the default button and Escape "Close" (keyPressEvent).
  OpenButton = QXForm::Child<QPushButton>(myForm, "OpenButton");
  connect(OpenButton, &QPushButton::clicked, this, &LoadFromIDiskWindow::OpenButton_Action);
  CancelButton = QXForm::Child<QPushButton>(myForm, "CancelButton");
  connect(CancelButton, &QPushButton::clicked, this, &LoadFromIDiskWindow::CancelButton_Action);

  IDiskNameField = QXForm::Child<QLineEdit>(myForm, "IDiskNameField");
  // Key presses in the address field are routed through eventFilter to IDiskNameField_KeyDown.
  IDiskNameField->installEventFilter(this);
  connect(IDiskNameField, &QLineEdit::textChanged, this, &LoadFromIDiskWindow::IDiskNameField_TextChange);

  IDiskTypePopup = QXForm::Child<QComboBox>(myForm, "IDiskTypePopup");
  connect(IDiskTypePopup, &QComboBox::currentIndexChanged, this, &LoadFromIDiskWindow::IDiskTypePopup_Change);

  MainProgressBar = QXForm::Child<QXProgressWheel>(myForm, "MainProgressBar");

  // The keyboard walks the form from the top left, not in the order of creation, and the
  // address field has the focus: it is the one input a new window can take.
  QWidget::setTabOrder(IDiskTypePopup, IDiskNameField);
  QWidget::setTabOrder(IDiskNameField, ReloadButton);
  QWidget::setTabOrder(ReloadButton, IDiskListBox);
  QWidget::setTabOrder(IDiskListBox, CancelButton);
  QWidget::setTabOrder(CancelButton, OpenButton);
  IDiskNameField->setFocus();
}

void LoadFromIDiskWindow::Open() {
  QXTools::RememberWindowPlace(this, kPostfix, QXTools::WindowPlace::PositionOnly);
  // The field is still empty here, so Reload starts disabled; a stored address set below enables
  // it again through textChanged.
  ReloadButton->setEnabled(!IDiskNameField->text().isEmpty());
  // Set before the stored address is loaded, so the text change that loading causes is stored
  // under the FTP key.
  myIDisk->SetDiskType(QXWebDAV::kDiskTypeFTP);
  QXPreferenceStore *prefs = QXAppServices::Preferences();
  if (!prefs)
    return;
  // Setting the text runs IDiskNameField_TextChange, which updates the buttons and stores the
  // address again, without password.
  if (prefs->HasProperty(kFTPNameKey))
    IDiskNameField->setText(prefs->GetProperty(kFTPNameKey).ToText());
  if (prefs->HasProperty(kFTPTypeKey)) {
    // A stored row the popup does not have is ignored.
    const int32_t row = prefs->GetProperty(kFTPTypeKey).ToInteger();
    // A stored row that differs from the current one emits currentIndexChanged, which switches the
    // disk type through DiskTypeChanged.
    if (row >= 0 && row < IDiskTypePopup->count())
      IDiskTypePopup->setCurrentIndex(row);
  }
}

void LoadFromIDiskWindow::SetProjectWindow(QWidget *projectWindow) {
  myProjectWindow = projectWindow;
}

bool LoadFromIDiskWindow::eventFilter(QObject *watched, QEvent *event) {
  if (watched == IDiskNameField && event->type() == QEvent::KeyPress)
    return IDiskNameField_KeyDown(static_cast<QKeyEvent *>(event));
  return QMainWindow::eventFilter(watched, event);
}

void LoadFromIDiskWindow::keyPressEvent(QKeyEvent *event) {
  const int key = event->key();
  // Return or Enter without modifiers is consumed here even when Copy is disabled; Escape is
  // handled the same way for Close.
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
    if (OpenButton->isEnabled())
      OpenButton->click();
    return;
  }
  if (key == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    if (CancelButton->isEnabled())
      CancelButton->click();
    return;
  }
  // Other keys go to QXStandardEvent first; only keys it leaves reach QMainWindow.
  if (QXStandardEvent::HandleStandardEvent(this, *event))
    return;
  QMainWindow::keyPressEvent(event);
}

void LoadFromIDiskWindow::ApplyEnablingRule() {
  // While a step runs, the buttons keep the state SetWorking gave them.
  if (myWorking)
    return;
  const bool named = !IDiskNameField->text().isEmpty();
  ReloadButton->setEnabled(named);
  // Copy needs both an address and a selected row.
  OpenButton->setEnabled(named && !IDiskListBox->selectedItems().isEmpty());
}

void LoadFromIDiskWindow::SetWorking(bool working, bool copying) {
  if (working) {
    // Held in a QPointer, so a focus widget destroyed during the step is simply not refocused.
    myFocusBeforeWork = QApplication::focusWidget();
    myWorking = true;
    MainProgressBar->show();
    for (QWidget *input :
         std::initializer_list<QWidget *>{IDiskNameField, IDiskTypePopup, IDiskListBox, ReloadButton, OpenButton})
      input->setEnabled(false);
    // Close stays usable during a listing, which closeEvent can abort, but not during a copy.
    CancelButton->setEnabled(!copying);
    return;
  }
  myWorking = false;
  MainProgressBar->hide();
  IDiskNameField->setEnabled(true);
  IDiskTypePopup->setEnabled(true);
  IDiskListBox->setEnabled(IDiskListBox->count() > 0);
  CancelButton->setEnabled(true);
  // Called after myWorking is cleared, since it returns at once while the flag is set.
  ApplyEnablingRule();
  if (myFocusBeforeWork && myFocusBeforeWork->isEnabled() && isActiveWindow())
    myFocusBeforeWork->setFocus();
}

void LoadFromIDiskWindow::IDiskNameField_TextChange() {
  ApplyEnablingRule();
  QXPreferenceStore *prefs = QXAppServices::Preferences();
  if (!prefs)
    return;
  // Stored at once, but never with a password.
  const QString stored = FtpAddress::WithoutPassword(IDiskNameField->text());
  // The key follows the current disk type; any other type stores nothing.
  if (myIDisk->GetDiskType() == QXWebDAV::kDiskTypeFTP)
    prefs->SetProperty(kFTPNameKey, stored);
  else if (myIDisk->GetDiskType() == QXWebDAV::kDiskTypeIDisk)
    prefs->SetProperty(kIDiskNameKey, stored);
}

bool LoadFromIDiskWindow::IDiskNameField_KeyDown(QKeyEvent *event) {
  // Runs before the key changes the text, so the rule sees the old text; textChanged applies it
  // again afterwards.
  ApplyEnablingRule();
  IDiskNameField->update();
  return QXStandardEvent::HandleStandardEvent(IDiskNameField, *event);
}

void LoadFromIDiskWindow::IDiskListBox_Change() {
  ApplyEnablingRule();
}

void LoadFromIDiskWindow::IDiskListBox_DoubleClick() {
  DoLoadFromDisk();
}

bool LoadFromIDiskWindow::IDiskListBox_CellBackgroundPaint(QPainter *painter, int row, const QRect &rect) {
  // Rows 0, 2, 4 and so on, the first, third and fifth rows, get the light fill.
  if (row % 2 == 0)
    painter->fillRect(rect, QColor(0xED, 0xF3, 0xFE));
  return false;
}

void LoadFromIDiskWindow::IDiskTypePopup_Change() {
  DiskTypeChanged(IDiskTypePopup->currentIndex());
}

void LoadFromIDiskWindow::DiskTypeChanged(int row) {
  // A listing belongs to one disk type, so switching empties and disables the list.
  IDiskListBox->clear();
  IDiskListBox->setEnabled(false);
  // Rows other than 0 and 1 leave the disk type unchanged.
  if (row == 0)
    myIDisk->SetDiskType(QXWebDAV::kDiskTypeFTP);
  else if (row == 1)
    myIDisk->SetDiskType(QXWebDAV::kDiskTypeIDisk);
  if (myIDisk->GetState() == 1)
    myIDisk->UnMountIDisk();
}

void LoadFromIDiskWindow::ReloadButton_Action() {
  UpdateIDIskListing(true);
}

// The argument is ignored; only the popup row whose text is "FTP" lists anything, and never while
// a step runs.
void LoadFromIDiskWindow::UpdateIDIskListing(bool) {
  if (myWorking)
    return;
  if (IDiskTypePopup->currentText() == QLatin1String("FTP"))
    UpdateListFTP();
}

void LoadFromIDiskWindow::UpdateListFTP() {
  SetWorking(true, /*copying=*/false);
  myIDisk->MountIDisk(IDiskNameField->text(), [this] {
    // The listing is requested inside the mount callback, so it starts only once mounting has
    // finished.
    myIDisk->GetFilesListing([this](const QStringList &names) {
      IDiskListBox->clear();
      // Disabled until SetWorking(false), which enables it only when names arrived.
      IDiskListBox->setEnabled(false);
      IDiskListBox->addItems(names);
      // The connection is dropped after each listing, so a later copy mounts again.
      myIDisk->UnMountIDisk();
      SetWorking(false, /*copying=*/false);
    });
  });
}

void LoadFromIDiskWindow::OpenButton_Action() {
  DoLoadFromDisk();
}

void LoadFromIDiskWindow::DoLoadFromDisk() {
  const QList<QListWidgetItem *> selected = IDiskListBox->selectedItems();
  // The guard keeps a double click during a step from starting a second copy.
  if (selected.isEmpty() || myWorking)
    return;
  const QString remoteName = selected.first()->text();
  SetWorking(true, /*copying=*/true);
  // State 0 before the step means this copy mounts and must unmount; otherwise the existing
  // connection is used and left as it is.
  const bool mountedHere = myIDisk->GetState() == 0;
  auto copy = [this, remoteName, mountedHere] {
    // A failed connection has shown its box; there is nothing to copy from.
    if (myIDisk->GetState() == 0) {
      FinishCopy(mountedHere);
      return;
    }
    const QXFileRefRef file = makeLocalFile(remoteName);
    if (!file) {
      QXMessageBox::Message(this, kCopyFailedText, QStringLiteral("CopyFailedBox"));
      FinishCopy(mountedHere);
      return;
    }
    myIDisk->CopyFromDisk(remoteName, file, [this, file, mountedHere](bool copied) {
      if (copied) {
        // A project window that has gone gets nothing, and the copy is not kept.
        if (auto *target = dynamic_cast<QXLogfileTarget *>(myProjectWindow.data()))
          target->AddRealLogfile(file);
        else
          QFile::remove(file->Path());
      }
      // Every path through the copy ends in FinishCopy, which restores the inputs.
      FinishCopy(mountedHere);
    });
  };
  if (mountedHere)
    myIDisk->MountIDisk(IDiskNameField->text(), copy);
  else
    copy();
}

void LoadFromIDiskWindow::FinishCopy(bool mountedHere) {
  // Only a connection this copy opened is unmounted.
  if (mountedHere)
    myIDisk->UnMountIDisk();
  SetWorking(false, /*copying=*/false);
}

void LoadFromIDiskWindow::CancelButton_Action() {
  // close() runs closeEvent, and then the window is deleted.
  close();
}

void LoadFromIDiskWindow::closeEvent(QCloseEvent *event) {
  // A step still running is aborted; a copy in progress leaves no file behind.
  if (myIDisk->GetState() == 1 || myIDisk->IsBusy())
    myIDisk->UnMountIDisk();
  event->accept();
}
