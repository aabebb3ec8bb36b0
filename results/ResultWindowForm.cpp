// The form of the results window: its controls, built from one table.
#include "results/ResultWindow.h"

#include "app/shared/QXFormLayout.h"
#include "app/shared/QXPlainLabel.h"
#include "app/shared/QXSeparator.h"
#include "app/shared/QXTargetedCMMenu.h"
#include "app/shared/QXWindowLook.h"
#include "charts/QXChartingCanvas.h"
#include "details/QXWayPointCanvas.h"
#include "results/QXPopupListModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QTreeWidget>

#include <array>

namespace {

enum class Kind {
  ContextMenu,
  PagePanel,
  EditField,
  Slider,
  ScrollBar,
  StaticText,
  PopupMenu,
  CheckBox,
  ListBox,
  HSeparator,
  VSeparator,
  WayPointCanvas,
  ChartingCanvas,
  Rectangle,
};

// Styles of a control.
enum Style : unsigned {
  kRightAligned = 1 << 0,
  kCentred = 1 << 1,
  kBold = 1 << 2,
  kItalic = 1 << 3,
  kMultiLine = 1 << 4,
  kDefaultSize = 1 << 5, // the application's text size instead of 12
  kDisabled = 1 << 6,
  kGrey = 1 << 7,
};

constexpr int kWindow = -1;
constexpr int L = QXFormLayout::kLeft;
constexpr int T = QXFormLayout::kTop;
constexpr int R = QXFormLayout::kRight;
constexpr int B = QXFormLayout::kBottom;

struct FormControl {
  const char *name;
  Kind kind;
  int place; // kWindow, or the page of MainPagePanel
  int left, top, width, height;
  int anchors;
  const char *text;
  unsigned style;
  const char *help;
};

// Help tags: paragraphs are separated by an empty line.
const char *const kFilterHelp = "Filter\n\nAdd a value to narrow down the listed results.";
const char *const kSkippedHelp =
    "Skipped entries.\n\nEntry are skipped\n\n- if the server had been excluded\n- the URL had been excluded";
const char *const kPagesHelp =
    "Pages of the selected site.\n\n"
    "This control lists pages of the server selected using the 'Domain' or 'Other' control.\n\n"
    "Each entry is postfixed with the number of previous and next URLs found. For example:\n\n"
    "   http://www.example.com/index.html [10 / 20]\n\n"
    "means, that visitors came from 10 other pages before this page and visitors moved along to 20 other pages "
    "after this page.\n\n"
    "The higher the numbers are, the more people moved from some pages through this page to other pages.";
const char *const kSitesHelp =
    "Names of your web-sites.\n\n"
    "This control is filled and enabled, if your log-file contained the name of your webs-ite. \n\n"
    "Note: Some log-file formats do not contain the names of your server(s).\n\n";
const char *const kExitPagesHelp =
    "Exit pages of the selected site.\n\n"
    "This control lists pages of the server selected using the 'Domain' or 'Other' control.\n\n"
    "Each entry is postfixed with the number of previous and next URLs found. For example:\n\n"
    "   http://www.example.com/index.html [10 / 20]\n\n"
    "means, that visitors came from 10 other pages before this page and no user moved along to other pages of "
    "your web-site.\n\n"
    "Pages listed by this control should probably be modified by the website maintainer, since visitors left the "
    "website at these pages.";
const char *const kHelpPathText = "\n\n\n\nNo page select.\n\n"
                                  "Please select a page get visualize details.\n\n"
                                  "A click stream is the way a visitor moved along through your site.\n\n"
                                  "Given a specific page, this chart explains, from which other page a user came "
                                  "from and to which page he moved.";
const char *const kMapHelp = "Drag and drop enabled.\n\n"
                             "Drop it on another application's window to insert this graphics.\n"
                             "Drop it on the desktop to prepare a graphics-clipping.\n\n"
                             "Click on the top-centered URL to open the URL in your default browser.\n";
const char *const kChartHelp = "Report chart.\n\n"
                               "Drag this graphics and drop it on another application's window  to insert it. Or "
                               "drop it on the desktop to prepare a graphics-clipping.\n\n"
                               "Further details are available through a contextual menu.";

// clang-format off
const std::array<FormControl, 41> kForm{{
  {"theQXTargetedCMMenu", Kind::ContextMenu, kWindow, 0, 0, 0, 0, 0, "", 0, nullptr},
  {"MainPagePanel", Kind::PagePanel, kWindow, 190, 0, 584, 583, L | T | R | B, "", 0, nullptr},
  {"MainFilterField", Kind::EditField, 2, 437, 561, 333, 20, L | R | B, "", 0, kFilterHelp},
  {"MainSlider", Kind::Slider, 2, 198, 563, 100, 16, L | B, "", 0, "Bar width chooser"},
  {"MainHScrollBar", Kind::ScrollBar, 2, 190, 543, 584, 16, L | R | B, "", 0, nullptr},
  {"StaticText12", Kind::StaticText, 0, 371, 15, 156, 20, L | T, "Hits", kRightAligned, nullptr},
  {"StaticText25", Kind::StaticText, 0, 625, 20, 97, 20, L | T, "Traffic", kRightAligned, nullptr},
  {"HitsField", Kind::StaticText, 0, 371, 47, 156, 25, L | T, "-", kRightAligned, nullptr},
  {"BytesField", Kind::StaticText, 0, 582, 52, 140, 20, L | T, "-", kRightAligned, nullptr},
  {"StaticText28", Kind::StaticText, 0, 196, 164, 120, 20, L | T, "Evaluation Interval", kRightAligned, nullptr},
  {"FirstLogdateField", Kind::StaticText, 0, 328, 164, 327, 20, L | T | R, "-", 0, nullptr},
  {"SkippedHitsField", Kind::StaticText, 0, 371, 84, 156, 20, L | T, "-", kRightAligned, nullptr},
  {"SkippedBytesField", Kind::StaticText, 0, 582, 84, 140, 20, L | T, "-", kRightAligned, nullptr},
  {"StaticText35", Kind::StaticText, 0, 196, 50, 120, 20, L | T, "Accounted", kRightAligned, nullptr},
  {"GrandTotalHitsField", Kind::StaticText, 0, 406, 129, 121, 25, L | T, "-", kRightAligned | kBold, nullptr},
  {"GrandTotalBytesField", Kind::StaticText, 0, 611, 130, 111, 22, L | T, "-", kRightAligned | kBold, nullptr},
  {"StaticText38", Kind::StaticText, 0, 196, 132, 120, 20, L | T, "Grand Total", kRightAligned | kBold, nullptr},
  {"StaticText39", Kind::StaticText, 0, 196, 84, 120, 20, L | T, "Skipped", kRightAligned, kSkippedHelp},
  {"WayPointPopup", Kind::PopupMenu, 1, 262, 46, 230, 20, L | T | R, "", kDisabled, kPagesHelp},
  {"StaticText21", Kind::StaticText, 1, 196, 15, 54, 20, L | T, "Site", kRightAligned, nullptr},
  {"WayPointOwnDomainsPopup", Kind::PopupMenu, 1, 262, 14, 230, 20, L | T | R, "", 0, kSitesHelp},
  {"StaticText22", Kind::StaticText, 1, 196, 46, 54, 20, L | T, "Page", kRightAligned, nullptr},
  {"StaticText23", Kind::StaticText, 1, 504, 45, 75, 20, T | R, "Exit Pages", kRightAligned, nullptr},
  {"WayPointExitPopup", Kind::PopupMenu, 1, 591, 45, 170, 20, T | R, "", kDisabled, kExitPagesHelp},
  {"PathUseRelativeCheckBox", Kind::CheckBox, 1, 190, 555, 246, 20, L | B, "Use relative histogram sizing", 0,
   nullptr},
  {"ReportListBox", Kind::ListBox, kWindow, 1, -1, 191, 418, L | T | B, "", 0, nullptr},
  {"Separator1", Kind::HSeparator, 0, 190, 116, 582, 4, L | T | R, "", 0, nullptr},
  {"Separator2", Kind::HSeparator, 0, 190, 196, 582, 4, L | T | R, "", 0, nullptr},
  {"StaticText1", Kind::StaticText, 0, 196, 212, 120, 20, L | T, "Report Title", kRightAligned, nullptr},
  {"StaticText2", Kind::StaticText, 0, 202, 263, 114, 20, L | T, "Report Description", kRightAligned, nullptr},
  {"TitleField", Kind::StaticText, 0, 328, 216, 424, 38, L | T | R, "dfg", kMultiLine, nullptr},
  {"DescriptionField", Kind::StaticText, 0, 328, 266, 424, 299, L | T | R | B, "dfg", kMultiLine, nullptr},
  {"HelpPathCanvas", Kind::StaticText, 1, 225, 91, 516, 415, L | T | R | B, kHelpPathText,
   kMultiLine | kCentred | kGrey, nullptr},
  {"WayPointCanvas", Kind::WayPointCanvas, 1, 190, 91, 583, 447, L | T | R | B, "", 0, kMapHelp},
  {"MainChartingCanvas", Kind::ChartingCanvas, 2, 190, 0, 584, 543, L | T | R | B, "", 0, kChartHelp},
  {"StaticText40", Kind::StaticText, 2, 393, 561, 44, 20, L | B, "Filter", kDefaultSize, nullptr},
  {"Separator3", Kind::VSeparator, 2, 190, 0, 3, 416, L | T | B, "", 0, nullptr},
  {"Rectangle1", Kind::Rectangle, kWindow, 0, 418, 191, 167, L | B, "", 0, nullptr},
  {"HelpInfoBox", Kind::StaticText, kWindow, 6, 437, 178, 144, L | B, "Select a list item to show help.",
   kMultiLine | kItalic | kDefaultSize, nullptr},
  {"Separator4", Kind::VSeparator, kWindow, 190, -2, 2, 585, L | T | B, "", 0, nullptr},
  {"Separator5", Kind::HSeparator, kWindow, 0, 416, 191, 5, L | B, "", 0, nullptr},
}};
// clang-format on

constexpr QSize kDesignSize(774, 585);

QWidget *MakeControl(const FormControl &c, QWidget *parent) {
  switch (c.kind) {
  case Kind::ContextMenu:
    return nullptr;
  case Kind::PagePanel:
    return new QStackedWidget(parent);
  case Kind::EditField:
    return new QLineEdit(parent);
  case Kind::Slider: {
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(20, 100);
    slider->setValue(50);
    slider->setSingleStep(1);
    slider->setPageStep(10);
    slider->setTracking(true);
    return slider;
  }
  case Kind::ScrollBar: {
    auto *bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setSingleStep(1);
    bar->setPageStep(20);
    bar->setTracking(false);
    bar->setFocusPolicy(Qt::StrongFocus);
    return bar;
  }
  case Kind::StaticText: {
    // Report titles, descriptions and log texts are shown as they are, never as markup.
    auto *label = new QXPlainLabel(QString::fromLatin1(c.text), parent);
    const Qt::Alignment vertical = (c.style & kMultiLine) ? Qt::AlignTop : Qt::AlignVCenter;
    label->setAlignment(((c.style & kRightAligned) ? Qt::AlignRight
                         : (c.style & kCentred)    ? Qt::AlignHCenter
                                                   : Qt::AlignLeft) |
                        vertical);
    label->setWordWrap((c.style & kMultiLine) != 0);
    if (c.style & kGrey) {
      QPalette pal = label->palette();
      pal.setColor(QPalette::WindowText, QColor(102, 103, 103));
      label->setPalette(pal);
    }
    return label;
  }
  case Kind::PopupMenu:
    return new QComboBox(parent);
  case Kind::CheckBox:
    return new QCheckBox(QString::fromLatin1(c.text), parent);
  case Kind::ListBox: {
    auto *tree = new QTreeWidget(parent);
    tree->setColumnCount(1);
    tree->setHeaderHidden(true);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tree->setAttribute(Qt::WA_MacShowFocusRect, false);
    tree->setDragEnabled(false);
    // Double clicks open and close folders through the window's handler.
    tree->setExpandsOnDoubleClick(false);
    // Every cell is drawn on the tree's own blue-grey; the selection is highlighted over it.
    QPalette pal = tree->palette();
    pal.setColor(QPalette::Base, QColor(0xE5, 0xEC, 0xF5));
    pal.setColor(QPalette::AlternateBase, QColor(0xE5, 0xEC, 0xF5));
    tree->setPalette(pal);
    return tree;
  }
  case Kind::HSeparator:
  case Kind::VSeparator:
    return new QXSeparator(c.kind == Kind::HSeparator ? Qt::Horizontal : Qt::Vertical, parent);
  case Kind::WayPointCanvas: {
    auto *map = new QXWayPointCanvas(parent);
    map->setFocusPolicy(Qt::NoFocus);
    return map;
  }
  case Kind::ChartingCanvas: {
    auto *canvas = new QXChartingCanvas(parent);
    canvas->setFocusPolicy(Qt::NoFocus);
    return canvas;
  }
  case Kind::Rectangle: {
    auto *box = new QFrame(parent);
    box->setFrameShape(QFrame::Box);
    box->setLineWidth(1);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Window, QColor(0xCE, 0xCE, 0xCE));
    pal.setColor(QPalette::WindowText, QColor(0xCE, 0xCE, 0xCE));
    box->setPalette(pal);
    box->setAutoFillBackground(true);
    return box;
  }
  }
  return nullptr;
}

} // namespace

void ResultWindow::setupControls() {
  auto *form = new QWidget(this);
  form->setObjectName(QStringLiteral("ResultWindowForm"));
  setCentralWidget(form);
  // Every rectangle is in window coordinates, also for the controls on the panel's pages.
  auto *formLayout = new QXFormLayout(form, kDesignSize);
  QWidget *pages[3] = {};

  const QFont textFont = QXWindowLook::PixelFont(font(), 12);

  for (const FormControl &c : kForm) {
    if (c.kind == Kind::ContextMenu) {
      myCMMenu = new QXTargetedCMMenu(this);
      myCMMenu->setObjectName(QLatin1String(c.name));
      continue;
    }
    QWidget *parent = c.place == kWindow ? form : pages[c.place];
    QWidget *control = MakeControl(c, parent);
    control->setObjectName(QLatin1String(c.name));
    if (c.help)
      control->setToolTip(QString::fromLatin1(c.help));
    if (c.style & kDisabled)
      control->setEnabled(false);
    if (!(c.style & kDefaultSize)) {
      QFont f = textFont;
      f.setBold((c.style & kBold) != 0);
      control->setFont(f);
    } else if (c.style & kItalic) {
      QFont f = control->font();
      f.setItalic(true);
      control->setFont(f);
    }
    if (c.kind == Kind::PagePanel) {
      auto *panel = static_cast<QStackedWidget *>(control);
      for (int i = 0; i < 3; ++i) {
        pages[i] = new QWidget(panel);
        pages[i]->setObjectName(QStringLiteral("MainPagePanelPage%1").arg(i));
        panel->addWidget(pages[i]);
      }
      panel->setCurrentIndex(0);
    }
    formLayout->Place(control, QRect(c.left, c.top, c.width, c.height), c.anchors);
  }

  const auto find = [this]<typename T>(T *&field, const char *name) {
    field = findChild<T *>(QLatin1String(name));
    Q_ASSERT_X(field, "ResultWindow::setupControls", name);
  };
  find(myMainPagePanel, "MainPagePanel");
  find(myMainFilterField, "MainFilterField");
  find(myMainSlider, "MainSlider");
  find(myMainHScrollBar, "MainHScrollBar");
  find(myHitsField, "HitsField");
  find(myBytesField, "BytesField");
  find(mySkippedHitsField, "SkippedHitsField");
  find(mySkippedBytesField, "SkippedBytesField");
  find(myGrandTotalHitsField, "GrandTotalHitsField");
  find(myGrandTotalBytesField, "GrandTotalBytesField");
  find(myFirstLogdateField, "FirstLogdateField");
  find(myTitleField, "TitleField");
  find(myDescriptionField, "DescriptionField");
  find(myWayPointPopup, "WayPointPopup");
  find(myWayPointOwnDomainsPopup, "WayPointOwnDomainsPopup");
  find(myWayPointExitPopup, "WayPointExitPopup");
  find(myPathUseRelativeCheckBox, "PathUseRelativeCheckBox");
  find(myReportListBox, "ReportListBox");
  find(myHelpPathCanvas, "HelpPathCanvas");
  find(myWayPointCanvas, "WayPointCanvas");
  find(myMainChartingCanvas, "MainChartingCanvas");
  find(myHelpInfoBox, "HelpInfoBox");

  // The help text lies over the map, where it can be read while no page is shown.
  myHelpPathCanvas->raise();
  myHelpPathCanvas->setAttribute(Qt::WA_TransparentForMouseEvents);

  // Popups are backed by models, so thousands of pages fill in one step.
  myPagesModel = new QXPopupListModel(this);
  mySitesModel = new QXPopupListModel(this);
  myExitsModel = new QXPopupListModel(this);
  myWayPointPopup->setModel(myPagesModel);
  myWayPointOwnDomainsPopup->setModel(mySitesModel);
  myWayPointExitPopup->setModel(myExitsModel);
  for (QComboBox *popup : {myWayPointPopup, myWayPointOwnDomainsPopup, myWayPointExitPopup}) {
    popup->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    popup->setCurrentIndex(-1);
  }

  connect(myMainFilterField, &QLineEdit::textChanged, this, &ResultWindow::MainFilterField_TextChange);
  connect(myMainSlider, &QSlider::valueChanged, this, &ResultWindow::MainSlider_ValueChanged);
  connect(myMainHScrollBar, &QScrollBar::valueChanged, this, &ResultWindow::MainHScrollBar_ValueChanged);
  connect(myWayPointPopup, &QComboBox::currentIndexChanged, this, &ResultWindow::WayPointPopup_Change);
  connect(myWayPointOwnDomainsPopup, &QComboBox::currentIndexChanged, this,
          &ResultWindow::WayPointOwnDomainsPopup_Change);
  connect(myWayPointExitPopup, &QComboBox::currentIndexChanged, this, &ResultWindow::WayPointExitPopup_Change);
  connect(myPathUseRelativeCheckBox, &QCheckBox::clicked, this, &ResultWindow::PathUseRelativeCheckBox_Action);
  connect(myReportListBox, &QTreeWidget::itemSelectionChanged, this, &ResultWindow::ReportListBox_Change);
  connect(myReportListBox, &QTreeWidget::itemExpanded, this, &ResultWindow::ReportListBox_ExpandRow);
  connect(myReportListBox, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *row) {
    // Children exist only while their folder is open; they are built anew at each expansion. A
    // selected child leaves no selection behind (the view would move it to the folder).
    for (QTreeWidgetItem *item = myReportListBox->currentItem(); item; item = item->parent()) {
      if (item->parent() != row)
        continue;
      const QSignalBlocker blocker(myReportListBox);
      myReportListBox->clearSelection();
      myReportListBox->setCurrentItem(nullptr);
      break;
    }
    qDeleteAll(row->takeChildren());
  });
  connect(myReportListBox, &QTreeWidget::itemDoubleClicked, this, &ResultWindow::ReportListBox_DoubleClick);
}
