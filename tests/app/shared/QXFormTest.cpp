/*
 * Tests of QXForm, which builds a form's controls from a table of Control rows, each naming the
 * control, its kind, its place in the designed form, the edges it follows, text, tooltip, flags,
 * and optionally a factory and a parent page. The helpers put a form of the designed 300 x 200
 * size in a shown window and read back positions in form coordinates, also through pages. The
 * tests check what each kind of row makes, fonts from style flags, captions widening to the left,
 * anchoring when the form grows, tab order from table order and placement on pages of a stacked
 * panel.
 */
#include "app/shared/QXForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace {

using namespace QXForm;

// The size every row's place refers to; growth is measured from it.
constexpr QSize kDesigned(300, 200);

// The control's place in form coordinates, also for a control sitting on a page inside a panel.
QRect InForm(const QWidget *form, const QWidget *control) {
  return QRect(control->mapTo(form, QPoint(0, 0)), control->size());
}

// A panel of two pages, "PanelPage0" and "PanelPage1", placed like any control.
QWidget *MakePanel(QWidget *parent) {
  // The page object names are what a row's page field refers to.
  auto *panel = new QStackedWidget(parent);
  for (int i = 0; i < 2; ++i) {
    auto *page = new QWidget(panel);
    page->setObjectName(QStringLiteral("PanelPage%1").arg(i));
    panel->addWidget(page);
  }
  return panel;
}

// A form of its designed size in a shown window, with the controls of `rows`.
struct Form {
  // window is declared before widget, so it exists when the form widget is created as its child
  // and owned by it.
  explicit Form(std::span<const Control> rows) : widget(*new QWidget(&window)) {
    widget.resize(kDesigned);
    CreateAll(&widget, kDesigned, rows);
    window.resize(kDesigned);
    window.show();
  }
  template <typename T> T *Find(const char *name) { return Child<T>(&widget, name); }
  QWidget window;
  QWidget &widget;
};

// Fields by position: name, kind, place, edges, text, tooltip, flags and factory; the Notes row
// takes the defaults for everything after its place.
const Control kKinds[] = {
    {"Plain", Kind::Label, {10, 10, 80, 20}, L | T, "<b>a & b</b>"},
    {"RightTop", Kind::Label, {10, 40, 80, 40}, L | T, "x", nullptr, kRightAligned | kTopAligned},
    {"Centred", Kind::Label, {10, 90, 80, 40}, L | T, "x", nullptr, kCentred | kMultiLine},
    {"Name", Kind::LineEdit, {100, 10, 80, 20}, L | T, "given"},
    {"Notes", Kind::TextEdit, {100, 40, 80, 40}},
    {"Log", Kind::TextEdit, {100, 90, 80, 40}, L | T, "first\nsecond", nullptr, kScrollBar},
    {"Rows", Kind::Popup, {190, 10, 80, 20}, L | T, "one\ntwo\tthree\nfour"},
    {"NoRows", Kind::Popup, {190, 40, 80, 20}},
    {"Ticked", Kind::CheckBox, {190, 70, 80, 20}, L | T, "Tick", nullptr, kChecked},
    {"Plain Button", Kind::Button, {190, 100, 40, 20}, L | T, "Go"},
    {"Default", Kind::Button, {240, 100, 40, 20}, L | T, "OK", "Press me", kDefault | kDisabled},
    {"Line", Kind::Separator, {10, 140, 200, 4}},
    {"Bar", Kind::Separator, {220, 130, 4, 60}, L | T, "", nullptr, kVertical | kHidden},
    {"Help", Kind::HelpText, {10, 150, 200, 40}, L | T, "Drop files here"},
    {"List", Kind::Widget, {230, 150, 60, 40}, L | T, "", nullptr, 0, Make<QListWidget>},
};

TEST(QXForm, MakesEachKindAsItsRowSays) {
  Form form(kKinds);
  for (const Control &row : kKinds) {
    SCOPED_TRACE(row.name);
    QWidget *control = form.Find<QWidget>(row.name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->parentWidget(), &form.widget);
    // Each row makes one direct child of the form, at its place in form coordinates.
    EXPECT_EQ(InForm(&form.widget, control), row.place);
  }

  auto *plain = form.Find<QLabel>("Plain");
  EXPECT_EQ(plain->textFormat(), Qt::PlainText); // log texts may hold markup characters
  EXPECT_EQ(plain->text(), QStringLiteral("<b>a & b</b>"));
  // With no alignment flag a label is left-aligned, vertically centred and not wrapped.
  EXPECT_EQ(plain->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
  EXPECT_FALSE(plain->wordWrap());
  EXPECT_EQ(form.Find<QLabel>("RightTop")->alignment(), Qt::AlignRight | Qt::AlignTop);
  EXPECT_EQ(form.Find<QLabel>("Centred")->alignment(), Qt::AlignHCenter | Qt::AlignTop);
  EXPECT_TRUE(form.Find<QLabel>("Centred")->wordWrap());

  EXPECT_EQ(form.Find<QLineEdit>("Name")->text(), QStringLiteral("given"));
  auto *notes = form.Find<QPlainTextEdit>("Notes");
  EXPECT_TRUE(notes->tabChangesFocus());
  EXPECT_EQ(notes->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  auto *log = form.Find<QPlainTextEdit>("Log");
  EXPECT_EQ(log->toPlainText(), QStringLiteral("first\nsecond"));
  EXPECT_EQ(log->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

  auto *rows = form.Find<QComboBox>("Rows");
  ASSERT_EQ(rows->count(), 3);
  // A popup's text is split on line ends into items, tabs stay inside an item, the first item is
  // selected, and empty text gives no items.
  EXPECT_EQ(rows->itemText(1), QStringLiteral("two\tthree"));
  EXPECT_EQ(rows->currentIndex(), 0);
  EXPECT_EQ(form.Find<QComboBox>("NoRows")->count(), 0);

  EXPECT_TRUE(form.Find<QCheckBox>("Ticked")->isChecked());
  auto *plainButton = form.Find<QPushButton>("Plain Button");
  EXPECT_FALSE(plainButton->isDefault());
  // Plain buttons are not auto-default either, so Return goes only to the button marked default.
  EXPECT_FALSE(plainButton->autoDefault());
  auto *defaultButton = form.Find<QPushButton>("Default");
  EXPECT_TRUE(defaultButton->isDefault());
  EXPECT_FALSE(defaultButton->isEnabled());
  EXPECT_EQ(defaultButton->toolTip(), QStringLiteral("Press me"));

  EXPECT_EQ(form.Find<QFrame>("Line")->frameShape(), QFrame::HLine);
  EXPECT_EQ(form.Find<QFrame>("Bar")->frameShape(), QFrame::VLine);
  EXPECT_TRUE(form.Find<QFrame>("Bar")->isHidden());
  auto *help = form.Find<QLabel>("Help");
  // The help text lets mouse events pass through to whatever lies beneath it.
  EXPECT_TRUE(help->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_TRUE(help->wordWrap());
  EXPECT_NE(form.Find<QListWidget>("List"), nullptr);
}

TEST(QXForm, FontsFollowTheStyle) {
  const Control rows[] = {
      {"Form", Kind::Label, {0, 0, 50, 20}},
      {"Bold", Kind::Label, {0, 20, 50, 20}, L | T, "", nullptr, kBold},
      {"Italic", Kind::Label, {0, 40, 50, 20}, L | T, "", nullptr, kItalic},
      {"Application", Kind::Label, {0, 60, 50, 20}, L | T, "", nullptr, kDefaultSize | kItalic},
  };
  QWidget widget;
  QFont twelve = QApplication::font();
  twelve.setPixelSize(12);
  // The form's 12 px font is what rows without kDefaultSize inherit.
  widget.setFont(twelve);
  CreateAll(&widget, kDesigned, rows);

  const QFont form = Child<QLabel>(&widget, "Form")->font();
  EXPECT_EQ(form.pixelSize(), 12);
  EXPECT_FALSE(form.bold());
  const QFont bold = Child<QLabel>(&widget, "Bold")->font();
  EXPECT_EQ(bold.pixelSize(), 12);
  EXPECT_TRUE(bold.bold());
  EXPECT_FALSE(bold.italic());
  EXPECT_TRUE(Child<QLabel>(&widget, "Italic")->font().italic());
  const QFont application = Child<QLabel>(&widget, "Application")->font();
  // kDefaultSize switches to the application font in size while keeping the other style flags.
  EXPECT_EQ(application.pointSizeF(), QApplication::font().pointSizeF());
  EXPECT_EQ(application.pixelSize(), QApplication::font().pixelSize());
  EXPECT_TRUE(application.italic());
}

TEST(QXForm, ACaptionTooNarrowForItsTextWidensToTheLeft) {
  const QString text = QStringLiteral("A caption much wider than its place");
  const QFontMetrics metrics(QApplication::font());
  // Two pixels over the text's advance is the width a caption needs.
  const int needed = metrics.horizontalAdvance(text) + 2;
  struct Row {
    const char *name;
    QRect place;
    QRect expected;
  };
  // "Widens" keeps its right edge at 229 (200 + 30 - 1) and moves its left edge out: with needed
  // at 150, the caption becomes x 80, width 150.
  const Row cases[] = {
      {"Fits", {10, 10, needed + 20, 20}, {10, 10, needed + 20, 20}},
      {"Widens", {200, 40, 30, 20}, {229 - needed + 1, 40, needed, 20}},
      // Never beyond the form's left edge.
      {"AtTheEdge", {0, 70, 30, 20}, {0, 70, 30, 20}},
  };
  QWidget widget;
  widget.resize(kDesigned);
  QXFormLayout layout(&widget, kDesigned);
  const QByteArray utf8 = text.toUtf8();
  for (const Row &row : cases) {
    SCOPED_TRACE(row.name);
    // All captions share one layout; each comes out right-aligned whatever its width.
    QWidget *caption = Create(&widget, layout, {row.name, Kind::Caption, row.place, L | T, utf8.constData()});
    EXPECT_EQ(caption->geometry(), row.expected);
    EXPECT_EQ(static_cast<QLabel *>(caption)->alignment(), Qt::AlignRight | Qt::AlignVCenter);
  }
}

TEST(QXForm, ControlsFollowTheirEdgesAndKeepTheTableOrderForTheKeyboard) {
  struct Row {
    Control control;
    QRect grown; // the place after the form grew by 40 x 30
  };
  // With growth of 40 x 30: L|T stays, L|T|R widens from 50 to 90, R|B moves by (40, 30), and all
  // four edges grow both ways.
  const Row cases[] = {
      {{"Stays", Kind::LineEdit, {10, 10, 50, 20}, L | T}, {10, 10, 50, 20}},
      {{"Widens", Kind::LineEdit, {10, 40, 50, 20}, L | T | R}, {10, 40, 90, 20}},
      {{"Moves", Kind::LineEdit, {200, 150, 50, 20}, R | B}, {240, 180, 50, 20}},
      {{"Grows", Kind::LineEdit, {70, 70, 100, 60}, L | T | R | B}, {70, 70, 140, 90}},
  };
  std::vector<Control> rows;
  for (const Row &row : cases)
    rows.push_back(row.control);
  Form form(rows);
  form.widget.resize(kDesigned + QSize(40, 30));
  for (const Row &row : cases) {
    SCOPED_TRACE(row.control.name);
    EXPECT_EQ(form.Find<QWidget>(row.control.name)->geometry(), row.grown);
  }

  QStringList order;
  // Walks the focus chain from the first control back round to the window, skipping unnamed
  // widgets; the order must equal the table order.
  for (QWidget *w = form.Find<QWidget>("Stays"); w != &form.window; w = w->nextInFocusChain())
    if (!w->objectName().isEmpty())
      order << w->objectName();
  EXPECT_EQ(order, (QStringList{QStringLiteral("Stays"), QStringLiteral("Widens"), QStringLiteral("Moves"),
                                QStringLiteral("Grows")}));
}

TEST(QXForm, ARowOnAPageSitsThereAndIsPlacedInFormCoordinates) {
  const Control rows[] = {
      {"Panel", Kind::Widget, {100, 50, 200, 150}, L | T | R | B, "", nullptr, 0, MakePanel},
      {"OnFirst", Kind::LineEdit, {120, 60, 50, 20}, L | T, "", nullptr, 0, nullptr, "PanelPage0"},
      {"OnSecond", Kind::Button, {250, 170, 40, 20}, R | B, "Go", nullptr, 0, nullptr, "PanelPage1"},
      {"OnForm", Kind::Label, {10, 10, 50, 20}},
  };
  Form form(rows);
  auto *panel = form.Find<QStackedWidget>("Panel");
  EXPECT_EQ(form.Find<QLineEdit>("OnFirst")->parentWidget(), panel->widget(0));
  EXPECT_EQ(form.Find<QPushButton>("OnSecond")->parentWidget(), panel->widget(1));
  EXPECT_EQ(form.Find<QLabel>("OnForm")->parentWidget(), &form.widget);
  EXPECT_EQ(InForm(&form.widget, form.Find<QLineEdit>("OnFirst")), QRect(120, 60, 50, 20));

  form.widget.resize(kDesigned + QSize(20, 10));
  panel->setCurrentIndex(1);
  // The form grew by 20 x 10 and the panel with it, so the R|B button on the second page moves
  // from (250, 170) to (270, 180).
  EXPECT_EQ(InForm(&form.widget, form.Find<QPushButton>("OnSecond")), QRect(270, 180, 40, 20));
}

} // namespace
