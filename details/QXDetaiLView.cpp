/*
 * A details window that lists a results dictionary in a tree view, narrowed by a filter field, and
 * prints the listed rows. The constructor builds the controls from a fixed form table, installs
 * the menu, shows the window and passes its placement to Event_Open. SetAnalyzerAndParent then
 * supplies the analyser, the bar pictures and the title. Every filter edit runs UpdateView, which
 * rebuilds the model from myResutsDict and the filter text. Printing goes through
 * QXPrinting::StartJob into DoStartPrinting(QPrinter&), and PrintAll prints the model's listed
 * rows page by page, each page drawn by PrintListBoxUsingDictAndFilter.
 */
#include "details/QXDetaiLView.h"

#include "app/shared/QXBeep.h"
#include "app/shared/QXForm.h"
#include "app/shared/QXPrinting.h"
#include "app/shared/QXStandardEvent.h"
#include "app/shared/QXToolsPictures.h"
#include "app/shared/QXToolsTruncate.h"
#include "app/shared/QXToolsWindows.h"
#include "app/shared/QXWindowLook.h"
#include "details/QXDetailItemDelegate.h"
#include "details/QXDetailListModel.h"
#include "details/QXDetailPrintLayout.h"
#include "details/QXWebAddress.h"
#include "engine/QXReportProperty.h"
#include "engine/QXWebAnalyser.h"
#include "model/QXCountDict.h"
#include "platform/CommandRegistry.h"
#include "platform/UrlOpener.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QTreeView>

namespace {

const QString kPostfix = QStringLiteral("winDetailView");
// Design size of the form: the control rectangles below share its 674 by 450 space, and the list
// fills it from y 40 down.
constexpr QSize kFormSize(674, 450);
constexpr QSize kFormMinimum(500, 400);

using namespace QXForm;

// setupControls finds these controls again by name, so the names here and there must match.
const Control kForm[] = {
    {"InfoField", Kind::Label, {20, 11, 328, 20}, L | T},
    {"StaticText14", Kind::Label, {360, 11, 41, 20}, T | R, "Filter"},
    {"MainFilterField", Kind::LineEdit, {413, 11, 241, 20}, T | R},
    {"MainListBox", Kind::Widget, {0, 40, 674, 410}, L | T | R | B, "", nullptr, 0, Make<QTreeView>},
};

} // namespace

QXDetaiLView::QXDetaiLView(QWidget *parent) : QMainWindow(parent, Qt::Window) {
  setObjectName(QStringLiteral("QXDetaiLView"));
  // The window deletes itself when closed, which is why printing holds it through a QPointer.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Details"));
  QXWindowLook::SetBackground(this);
  // The form's size is the content's; the menu bar comes on top of it.
  const int bar = CommandRegistry::instance().installMenuBar(this) ? menuBar()->sizeHint().height() : 0;
  setupControls();
  // The bar's height is added so that the content area keeps the form's 674 by 450 size and its
  // 500 by 400 minimum.
  setMinimumSize(kFormMinimum.width(), kFormMinimum.height() + bar);
  setMaximumSize(32000, 32000);
  resize(kFormSize.width(), kFormSize.height() + bar);
  AddMenuHandlers();
  show();
  Event_Open();
}

QXDetaiLView::~QXDetaiLView() = default;

void QXDetaiLView::setupControls() {
  myForm = new QWidget(this);
  myForm->setObjectName(QStringLiteral("DetailForm"));
  myForm->setFont(QXWindowLook::PixelFont(font(), 12));
  setCentralWidget(myForm);
  QXForm::CreateAll(myForm, kFormSize, kForm);

  InfoField = QXForm::Child<QLabel>(myForm, "InfoField");
  myFilterLabel = QXForm::Child<QLabel>(myForm, "StaticText14");
  myFilterField = QXForm::Child<QLineEdit>(myForm, "MainFilterField");
  connect(myFilterField, &QLineEdit::textChanged, this, [this] { MainFilterField_TextChange(); });

  myModel = new QXDetailListModel(this);
  myListBox = QXForm::Child<QTreeView>(myForm, "MainListBox");
  myListBox->setModel(myModel);
  // The delegate asks the analyser each time it is used; without an analyser, the logarithmic
  // setting counts as false.
  myListBox->setItemDelegate(new QXDetailItemDelegate(
      myBarPictures, [this] { return myAnalyzer && myAnalyzer->GetLogarithmicScaleValue(); }, myListBox));
  myListBox->setUniformRowHeights(true);
  myListBox->setRootIsDecorated(false);
  myListBox->setExpandsOnDoubleClick(false);
  myListBox->setSelectionMode(QAbstractItemView::SingleSelection);
  myListBox->setSelectionBehavior(QAbstractItemView::SelectRows);
  myListBox->setTextElideMode(Qt::ElideNone);
  QHeaderView *header = myListBox->header();
  header->setStretchLastSection(false);
  // Column 0 takes the spare width, while columns 1 and 2 stay at 100 and 50 pixels.
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  header->setSectionResizeMode(1, QHeaderView::Fixed);
  header->setSectionResizeMode(2, QHeaderView::Fixed);
  header->resizeSection(1, 100);
  header->resizeSection(2, 50);
  // No sort until the user clicks a heading: rows come in dictionary order.
  header->setSortIndicator(-1, Qt::AscendingOrder);
  myListBox->setSortingEnabled(true);
  connect(myListBox, &QTreeView::doubleClicked, this, [this] { MainListBox_DoubleClick(); });
  connect(myListBox, &QTreeView::expanded, this, [this](const QModelIndex &index) { MainListBox_ExpandRow(index); });
  connect(myListBox, &QTreeView::collapsed, this, [this](const QModelIndex &index) { MainListBox_CollapseRow(index); });
}

void QXDetaiLView::Event_Open() {
  QXTools::RememberWindowPlace(this, kPostfix, QXTools::WindowPlace::PositionAndSize);
}

void QXDetaiLView::AddMenuHandlers() {
  CommandRegistry::instance().bindWindow(this, QStringLiteral("FilePrint"), [this](int) { (void)_FilePrint_Action(); });
}

// Always returns false; the binding ignores the result.
bool QXDetaiLView::_FilePrint_Action() {
  DoStartPrinting();
  return false;
}

void QXDetaiLView::SetAnalyzerAndParent(std::shared_ptr<QXWebAnalyser> analyser, QWidget *parent) {
  myAnalyzer = std::move(analyser);
  myResultWindow = parent;
  // InitPictures repaints myListBox, so setupControls must have run first, as the constructor
  // ensures.
  InitPictures();
  const QString title = myAnalyzer ? myAnalyzer->GetReportProperty(QXReportProperty::kTitle) : QString();
  // Without a title, the window keeps its plain title.
  if (!title.isEmpty())
    setWindowTitle(QStringLiteral("Details - ") + title);
}

void QXDetaiLView::InitPictures() {
  InitPictures(QXTools::GetPictureDictForVVolume());
}

void QXDetaiLView::InitPictures(const QXPictureDictionary &pictures) {
  myBarPictures = QXDetailBarPictures(pictures);
  myListBox->viewport()->update();
}

void QXDetaiLView::UpdateView() {
  myModel->SetContents(myResutsDict, myFilterField->text());
  // Expand markers appear only in the two-level form; a two-level list is never disabled here.
  myListBox->setRootIsDecorated(myModel->IsTwoLevel());
  // Only the message row of a flat list disables the list.
  if (!myModel->IsTwoLevel())
    myListBox->setEnabled(!myModel->IsMessageOnly());
}

void QXDetaiLView::MainFilterField_TextChange() {
  UpdateView();
}

void QXDetaiLView::MainListBox_ExpandRow(const QModelIndex &folder) {
  // Only valid top-level rows inside the model's row count are expanded.
  if (folder.isValid() && !folder.parent().isValid() && folder.row() < myModel->rowCount())
    myModel->ExpandFolder(folder);
}

void QXDetaiLView::MainListBox_CollapseRow(const QModelIndex &folder) {
  myModel->CollapseFolder(folder);
}

void QXDetaiLView::MainListBox_DoubleClick() {
  // With single selection, only the first selected row's first column is read.
  const QModelIndexList selected = myListBox->selectionModel()->selectedRows(0);
  if (selected.isEmpty())
    return;
  const QString text = selected.constFirst().data(Qt::DisplayRole).toString();
  // Entries are log data: only a well-formed web address goes to the browser.
  if (const std::optional<QUrl> url = QXWebAddress::Parse(text)) {
    UrlOpener::open(*url);
    return;
  }
  QXBeep::Beep();
}

void QXDetaiLView::keyPressEvent(QKeyEvent *event) {
  // Standard key handling goes first; only unhandled keys reach QMainWindow.
  if (QXStandardEvent::HandleStandardEvent(this, *event))
    return;
  QMainWindow::keyPressEvent(event);
}

void QXDetaiLView::DoStartPrinting() {
  QPointer<QXDetaiLView> self = this;
  QXPrinting::StartJob(this, [self](QPrinter &printer) {
    // The window may have been closed while a dialog was open.
    if (self)
      self->DoStartPrinting(printer);
  });
}

void QXDetaiLView::DoStartPrinting(QPrinter &printer) {
  QPainter g;
  // A painter that cannot begin on the printer prints nothing.
  if (!QXPrinting::BeginPoints(g, printer))
    return;
  const QSizeF page = QXPrinting::PageSize(printer);
  (void)PrintAll(g, QSize(int(page.width()), int(page.height())), [&printer] { return printer.newPage(); });
}

// Each page call returns the row where the next page starts; a new page is requested only while
// rows remain, and a failed request ends the job. Returns the number of pages drawn, which is 0
// for an empty list.
int QXDetaiLView::PrintAll(QPainter &g, QSize pageSize, const std::function<bool()> &newPage) {
  const std::vector<QModelIndex> rows = myModel->ListedRows();
  const int count = int(rows.size());
  int pages = 0;
  for (int row = 0; row < count;) {
    row = PrintListBoxUsingDictAndFilter(g, pageSize, rows, row);
    ++pages;
    if (row < count && !newPage())
      break;
  }
  return pages;
}

// Draws one page from row start and returns the row after its last. The three columns are drawn in
// turn, each followed by a white fill from the next column's left edge less 10, so any text
// running past a column is covered before the next column draws.
int QXDetaiLView::PrintListBoxUsingDictAndFilter(QPainter &g, QSize pageSize, const std::vector<QModelIndex> &rows,
                                                 int start) {
  using L = QXDetailPrintLayout;
  const int W = pageSize.width();
  const int H = pageSize.height();
  g.save();
  g.setPen(Qt::black);

  QXPrinting::SetFont(g, QString(), L::kTitleSize);
  const QString title = InfoField->text();
  // Right-aligned at the page's right edge.
  g.drawText(QPointF(int(W - QXPrinting::StringWidth(g, title)), L::kTitleBaseline), title);
  g.drawLine(QPointF(0, L::kRuleY), QPointF(W, L::kRuleY));

  QXPrinting::SetFont(g, QString(), L::kTableTextSize);
  const qreal textHeight = QXPrinting::LineHeight(g);
  // An empty text wrapped at W - 50 measures as one line.
  const qreal emptyHeight =
      QFontMetricsF(g.font(), g.device()).boundingRect(QRectF(0, 0, W - 50, 0), Qt::TextWordWrap, QString()).height();
  const double top = L::TableTop(textHeight, emptyHeight);
  const double pitch = L::RowPitch(textHeight);
  // The layout helpers give the table top, the row pitch and the end row (exclusive) that this
  // page height allows.
  const int end = L::PageEnd(start, int(rows.size()), top, pitch, H);
  const int c1 = L::EntryColumn(W);
  const int c2 = L::HitsColumn(W);
  // Row start sits one pitch below the table top, and each later row one pitch further down.
  auto baseline = [&](int row) { return top + (row - start + 1) * pitch; };

  for (int row = start; row < end; ++row) {
    const QString entry = rows[size_t(row)].data(Qt::DisplayRole).toString();
    // Each entry is cut to end 10 pixels short of c1, where the white fill below starts.
    g.drawText(QPointF(0, baseline(row)), QXTools::TruncateStrict(g, entry, c1 - 10));
  }
  g.fillRect(QRectF(c1 - 10, top, W - (c1 - 10), H - top), Qt::white);
  for (int row = start; row < end; ++row) {
    const QString hits = L::PrintedHits(rows[size_t(row)].siblingAtColumn(1).data(Qt::DisplayRole).toString());
    // Hit counts are right-aligned to end 10 pixels short of c2.
    g.drawText(QPointF(int(c2 - 10 - QXPrinting::StringWidth(g, hits)), baseline(row)), hits);
  }
  g.fillRect(QRectF(c2 - 10, top, W - (c2 - 10), H - top), Qt::white);
  for (int row = start; row < end; ++row) {
    // Printed bars use the plain fraction, whatever the logarithmic setting.
    const double f = rows[size_t(row)].data(QXDetailListModel::FractionRole).toDouble();
    // Each bar's top is its row baseline less the bar height, so the bar stands on the baseline.
    myBarPictures.DrawPrintedBar(g, W, c2, int(baseline(row) - myBarPictures.Height()), f);
  }
  g.restore();
  // PrintAll passes this back as the next page's start.
  return end;
}
