// The form of the results window: its controls, built from one table.
#include "results/ResultWindow.h"

#include "app/shared/QXForm.h"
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

namespace {

using namespace QXForm;

// The pages of MainPagePanel: the summary, the click-stream map and the chart.
const char *const kSummary = "MainPagePanelPage0";
// Object names of the panel's pages; each kForm row that names one of them is placed on that page,
// and rows with no page name go on the form itself.
const char *const kMap = "MainPagePanelPage1";
const char *const kChart = "MainPagePanelPage2";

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
// Shown by HelpPathCanvas, which UpdateHelpPathVisibility keeps visible only while neither the
// page popup nor the exit popup has a selection. The leading empty lines push the centred text
// down the label.
const char *const kHelpPathText = "\n\n\n\nNo page select.\n\n"
                                  "Please select a page get visualize details.\n\n"
                                  "A click stream is the way a visitor moved along through your site.\n\n"
                                  "Given a specific page, this chart explains, from which other page a user came "
                                  "from and to which page he moved.";
// kMapHelp is the help tag of WayPointCanvas and kChartHelp that of MainChartingCanvas.
const char *const kMapHelp = "Drag and drop enabled.\n\n"
                             "Drop it on another application's window to insert this graphics.\n"
                             "Drop it on the desktop to prepare a graphics-clipping.\n\n"
                             "Click on the top-centered URL to open the URL in your default browser.\n";
const char *const kChartHelp = "Report chart.\n\n"
                               "Drag this graphics and drop it on another application's window  to insert it. Or "
                               "drop it on the desktop to prepare a graphics-clipping.\n\n"
                               "Further details are available through a contextual menu.";

// The order of the loop fixes the page indices: 0 for the summary, 1 for the click-stream map, 2
// for the chart. ReportListBox_Change selects pages by these indices and treats index 2 as the
// chart page. The panel starts on the summary.
QWidget *MakePagePanel(QWidget *parent) {
  auto *panel = new QStackedWidget(parent);
  for (const char *page : {kSummary, kMap, kChart}) {
    auto *widget = new QWidget(panel);
    widget->setObjectName(QLatin1String(page));
    panel->addWidget(widget);
  }
  panel->setCurrentIndex(0);
  return panel;
}

// MainSlider_ValueChanged passes the value straight to SetBarWidth, so bar widths run from 20 to
// 100 and start at 50. With tracking on, every step of a drag redraws the chart.
QWidget *MakeSlider(QWidget *parent) {
  auto *slider = new QSlider(Qt::Horizontal, parent);
  slider->setRange(20, 100);
  slider->setValue(50);
  slider->setSingleStep(1);
  slider->setPageStep(10);
  slider->setTracking(true);
  return slider;
}

// Tracking is off, so valueChanged, and with it SetLeftShift in MainHScrollBar_ValueChanged, fires
// once when a drag ends rather than at each step. Strong focus lets the keyboard scroll the chart.
QWidget *MakeScrollBar(QWidget *parent) {
  auto *bar = new QScrollBar(Qt::Horizontal, parent);
  bar->setRange(0, 100);
  bar->setValue(0);
  bar->setSingleStep(1);
  bar->setPageStep(20);
  bar->setTracking(false);
  bar->setFocusPolicy(Qt::StrongFocus);
  return bar;
}

// Single selection lets ReportListBox_Change take the first selected item as the only one.
QWidget *MakeReportList(QWidget *parent) {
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

QWidget *MakeWayPointCanvas(QWidget *parent) {
  auto *map = new QXWayPointCanvas(parent);
  map->setFocusPolicy(Qt::NoFocus);
  return map;
}

QWidget *MakeChartingCanvas(QWidget *parent) {
  auto *canvas = new QXChartingCanvas(parent);
  canvas->setFocusPolicy(Qt::NoFocus);
  return canvas;
}

// The grey box behind the help box. Auto-fill is needed for the frame to paint its Window colour.
// WindowText uses the same grey, so the box's outline blends into its fill.
QWidget *MakeRectangle(QWidget *parent) {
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

// Rectangles are in window coordinates, also for the controls on the panel's pages.
// clang-format off
const Control kForm[] = {
  {"MainPagePanel", Kind::Widget, {190, 0, 584, 583}, L | T | R | B, "", nullptr, 0, MakePagePanel},
  {"MainFilterField", Kind::LineEdit, {437, 561, 333, 20}, L | R | B, "", kFilterHelp, 0, nullptr, kChart},
  {"MainSlider", Kind::Widget, {198, 563, 100, 16}, L | B, "", "Bar width chooser", 0, MakeSlider, kChart},
  {"MainHScrollBar", Kind::Widget, {190, 543, 584, 16}, L | R | B, "", nullptr, 0, MakeScrollBar, kChart},
  {"StaticText12", Kind::Label, {371, 15, 156, 20}, L | T, "Hits", nullptr, kRightAligned, nullptr, kSummary},
  {"StaticText25", Kind::Label, {625, 20, 97, 20}, L | T, "Traffic", nullptr, kRightAligned, nullptr, kSummary},
  {"HitsField", Kind::Label, {371, 47, 156, 25}, L | T, "-", nullptr, kRightAligned, nullptr, kSummary},
  {"BytesField", Kind::Label, {582, 52, 140, 20}, L | T, "-", nullptr, kRightAligned, nullptr, kSummary},
  {"StaticText28", Kind::Label, {196, 164, 120, 20}, L | T, "Evaluation Interval", nullptr, kRightAligned, nullptr,
   kSummary},
  {"FirstLogdateField", Kind::Label, {328, 164, 327, 20}, L | T | R, "-", nullptr, 0, nullptr, kSummary},
  {"SkippedHitsField", Kind::Label, {371, 84, 156, 20}, L | T, "-", nullptr, kRightAligned, nullptr, kSummary},
  {"SkippedBytesField", Kind::Label, {582, 84, 140, 20}, L | T, "-", nullptr, kRightAligned, nullptr, kSummary},
  {"StaticText35", Kind::Label, {196, 50, 120, 20}, L | T, "Accounted", nullptr, kRightAligned, nullptr, kSummary},
  {"GrandTotalHitsField", Kind::Label, {406, 129, 121, 25}, L | T, "-", nullptr, kRightAligned | kBold, nullptr,
   kSummary},
  {"GrandTotalBytesField", Kind::Label, {611, 130, 111, 22}, L | T, "-", nullptr, kRightAligned | kBold, nullptr,
   kSummary},
  {"StaticText38", Kind::Label, {196, 132, 120, 20}, L | T, "Grand Total", nullptr, kRightAligned | kBold, nullptr,
   kSummary},
  {"StaticText39", Kind::Label, {196, 84, 120, 20}, L | T, "Skipped", kSkippedHelp, kRightAligned, nullptr, kSummary},
  {"WayPointPopup", Kind::Popup, {262, 46, 230, 20}, L | T | R, "", kPagesHelp, kDisabled, nullptr, kMap},
  {"StaticText21", Kind::Label, {196, 15, 54, 20}, L | T, "Site", nullptr, kRightAligned, nullptr, kMap},
  {"WayPointOwnDomainsPopup", Kind::Popup, {262, 14, 230, 20}, L | T | R, "", kSitesHelp, 0, nullptr, kMap},
  {"StaticText22", Kind::Label, {196, 46, 54, 20}, L | T, "Page", nullptr, kRightAligned, nullptr, kMap},
  {"StaticText23", Kind::Label, {504, 45, 75, 20}, T | R, "Exit Pages", nullptr, kRightAligned, nullptr, kMap},
  {"WayPointExitPopup", Kind::Popup, {591, 45, 170, 20}, T | R, "", kExitPagesHelp, kDisabled, nullptr, kMap},
  {"PathUseRelativeCheckBox", Kind::CheckBox, {190, 555, 246, 20}, L | B, "Use relative histogram sizing", nullptr, 0,
   nullptr, kMap},
  {"ReportListBox", Kind::Widget, {1, -1, 191, 418}, L | T | B, "", nullptr, 0, MakeReportList},
  {"Separator1", Kind::Separator, {190, 116, 582, 4}, L | T | R, "", nullptr, 0, nullptr, kSummary},
  {"Separator2", Kind::Separator, {190, 196, 582, 4}, L | T | R, "", nullptr, 0, nullptr, kSummary},
  {"StaticText1", Kind::Label, {196, 212, 120, 20}, L | T, "Report Title", nullptr, kRightAligned, nullptr, kSummary},
  {"StaticText2", Kind::Label, {202, 263, 114, 20}, L | T, "Report Description", nullptr, kRightAligned, nullptr,
   kSummary},
  {"TitleField", Kind::Label, {328, 216, 424, 38}, L | T | R, "dfg", nullptr, kMultiLine, nullptr, kSummary},
  {"DescriptionField", Kind::Label, {328, 266, 424, 299}, L | T | R | B, "dfg", nullptr, kMultiLine, nullptr, kSummary},
  {"HelpPathCanvas", Kind::Label, {225, 91, 516, 415}, L | T | R | B, kHelpPathText, nullptr,
   kMultiLine | kCentred | kGrey, nullptr, kMap},
  {"WayPointCanvas", Kind::Widget, {190, 91, 583, 447}, L | T | R | B, "", kMapHelp, 0, MakeWayPointCanvas, kMap},
  {"MainChartingCanvas", Kind::Widget, {190, 0, 584, 543}, L | T | R | B, "", kChartHelp, 0, MakeChartingCanvas,
   kChart},
  {"StaticText40", Kind::Label, {393, 561, 44, 20}, L | B, "Filter", nullptr, kDefaultSize, nullptr, kChart},
  {"Separator3", Kind::Separator, {190, 0, 3, 416}, L | T | B, "", nullptr, kVertical, nullptr, kChart},
  {"Rectangle1", Kind::Widget, {0, 418, 191, 167}, L | B, "", nullptr, 0, MakeRectangle},
  {"HelpInfoBox", Kind::Label, {6, 437, 178, 144}, L | B, "Select a list item to show help.", nullptr,
   kMultiLine | kItalic | kDefaultSize},
  {"Separator4", Kind::Separator, {190, -2, 2, 585}, L | T | B, "", nullptr, kVertical},
  {"Separator5", Kind::Separator, {0, 416, 191, 5}, L | B},
};
// clang-format on

constexpr QSize kDesignSize(774, 585);

} // namespace

// Fills every control pointer field, which stays null until this runs. setupChartView dereferences
// myMainChartingCanvas, myMainHScrollBar and myCMMenu, so it can only run after this.
void ResultWindow::setupControls() {
  auto *form = new QWidget(this);
  form->setObjectName(QStringLiteral("ResultWindowForm"));
  setCentralWidget(form);
  // The context menu belongs to the window; setupChartView hands it to the chart view.
  myCMMenu = new QXTargetedCMMenu(this);
  myCMMenu->setObjectName(QStringLiteral("theQXTargetedCMMenu"));
  QXWindowLook::SetPixelFont(form, 12);
  // Each row of kForm becomes a control on the form, its rectangle taken in the 774 by 585 design
  // space.
  QXForm::CreateAll(form, kDesignSize, kForm);

  // T is deduced from the field's own pointer type, so each field is looked up as a child of its
  // declared class. The name must match the control's name in kForm.
  const auto find = [this]<typename T>(T *&field, const char *name) { field = QXForm::Child<T>(this, name); };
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
  // Clicks and drags pass through the help text to the way-point canvas beneath it.
  myHelpPathCanvas->setAttribute(Qt::WA_TransparentForMouseEvents);

  // Popups are backed by models, so thousands of pages fill in one step.
  myPagesModel = new QXPopupListModel(this);
  mySitesModel = new QXPopupListModel(this);
  myExitsModel = new QXPopupListModel(this);
  // ShowPage static_casts a popup's model to QXPopupListModel; that cast holds only because of
  // these three setModel calls.
  myWayPointPopup->setModel(myPagesModel);
  myWayPointOwnDomainsPopup->setModel(mySitesModel);
  myWayPointExitPopup->setModel(myExitsModel);
  // Sizing to a minimum contents length stops a popup from widening to its longest page name.
  // Starting at index -1 leaves nothing selected before the first fill, so the help text shows on
  // the map.
  for (QComboBox *popup : {myWayPointPopup, myWayPointOwnDomainsPopup, myWayPointExitPopup}) {
    popup->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    popup->setCurrentIndex(-1);
  }

  // textChanged fires on each keystroke; each one filters the prepared report again.
  connect(myMainFilterField, &QLineEdit::textChanged, this, &ResultWindow::MainFilterField_TextChange);
  connect(myMainSlider, &QSlider::valueChanged, this, &ResultWindow::MainSlider_ValueChanged);
  connect(myMainHScrollBar, &QScrollBar::valueChanged, this, &ResultWindow::MainHScrollBar_ValueChanged);
  // currentIndexChanged also fires for indices set by code. FillPagesPopUp relies on this to show
  // the first page, while Refill and ResetPageLists block it.
  connect(myWayPointPopup, &QComboBox::currentIndexChanged, this, &ResultWindow::WayPointPopup_Change);
  connect(myWayPointOwnDomainsPopup, &QComboBox::currentIndexChanged, this,
          &ResultWindow::WayPointOwnDomainsPopup_Change);
  connect(myWayPointExitPopup, &QComboBox::currentIndexChanged, this, &ResultWindow::WayPointExitPopup_Change);
  // clicked fires only on user activation, not when the check state is set by code.
  connect(myPathUseRelativeCheckBox, &QCheckBox::clicked, this, &ResultWindow::PathUseRelativeCheckBox_Action);
  // A selection that is cleared also lands here; ReportListBox_Change ignores an empty selection.
  connect(myReportListBox, &QTreeWidget::itemSelectionChanged, this, &ResultWindow::ReportListBox_Change);
  // Folder children are built lazily, at each expansion.
  connect(myReportListBox, &QTreeWidget::itemExpanded, this, &ResultWindow::ReportListBox_ExpandRow);
  connect(myReportListBox, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *row) {
    // Children exist only while their folder is open; they are built anew at each expansion. A
    // selected child leaves no selection behind (the view would move it to the folder).
    for (QTreeWidgetItem *item = myReportListBox->currentItem(); item; item = item->parent()) {
      // The walk climbs every ancestor, so a selected grandchild of the collapsed row counts too.
      if (item->parent() != row)
        continue;
      // With signals blocked, ReportListBox_Change does not run, so the page and chart of the
      // former selection stay shown.
      const QSignalBlocker blocker(myReportListBox);
      myReportListBox->clearSelection();
      myReportListBox->setCurrentItem(nullptr);
      break;
    }
    // The children are deleted only after the selection is cleared, so the tree never keeps a
    // deleted item as its current one.
    qDeleteAll(row->takeChildren());
  });
  // Because the tree does not expand on double click itself, this handler is the only thing a
  // double click does.
  connect(myReportListBox, &QTreeWidget::itemDoubleClicked, this, &ResultWindow::ReportListBox_DoubleClick);
}
