/*
 * Turns a form's table of rows into widgets. Each row becomes a widget of its kind and gets its
 * object name, tip, enabled and visible state and font from its style bits, then goes to the
 * layout, which stores the designed place and applies it. `CreateAll` walks the rows in table
 * order, and its second overload first makes the layout as a child of the form. A row that names a
 * page is created on the child an earlier row already made, so page rows must follow the row that
 * creates their page.
 */
#include "app/shared/QXForm.h"

#include "app/shared/QXLineFieldBound.h"
#include "app/shared/QXPlainLabel.h"
#include "app/shared/QXSeparator.h"
#include "app/shared/QXWindowLook.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace QXForm {

namespace {

// Right wins over centred: `kRightAligned | kCentred | kTopAligned` gives `AlignRight | AlignTop`,
// and a style of 0 gives `AlignLeft | AlignVCenter`.
Qt::Alignment LabelAlignment(unsigned style) {
  const Qt::Alignment horizontal = (style & kRightAligned) ? Qt::AlignRight
                                   : (style & kCentred)    ? Qt::AlignHCenter
                                                           : Qt::AlignLeft;
  return horizontal | ((style & kTopAligned) ? Qt::AlignTop : Qt::AlignVCenter);
}

void SetTextColour(QWidget *widget, const QColor &colour) {
  QPalette pal = widget->palette();
  pal.setColor(QPalette::WindowText, colour);
  widget->setPalette(pal);
}

QLabel *MakeLabel(QWidget *parent, const QString &text, unsigned style) {
  auto *label = new QXPlainLabel(text, parent);
  label->setAlignment(LabelAlignment(style));
  if (style & kWordWrap)
    label->setWordWrap(true);
  if (style & kGrey)
    SetTextColour(label, QColor(102, 103, 103));
  return label;
}

QWidget *MakeControl(QWidget *parent, const Control &row) {
  const QString text = QString::fromUtf8(row.text);
  switch (row.kind) {
  case Kind::Label:
    return MakeLabel(parent, text, row.style);
  case Kind::Caption:
    // A caption only adds right alignment, so the row's own `kTopAligned`, wrap and grey bits
    // still apply.
    return MakeLabel(parent, text, row.style | kRightAligned);
  case Kind::LineEdit: {
    auto *field = new QLineEdit(text, parent);
    QXLineFieldBound::Install(field);
    return field;
  }
  case Kind::TextEdit: {
    auto *edit = new QPlainTextEdit(text, parent);
    edit->setTabChangesFocus(true);
    if (row.style & kScrollBar)
      edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return edit;
  }
  case Kind::Popup: {
    auto *popup = new QComboBox(parent);
    // Without this check an empty text would split into one empty string, giving the popup a blank
    // row.
    if (!text.isEmpty())
      popup->addItems(text.split(QLatin1Char('\n')));
    return popup;
  }
  case Kind::CheckBox: {
    auto *box = new QCheckBox(text, parent);
    box->setChecked(row.style & kChecked);
    return box;
  }
  case Kind::Button: {
    auto *button = new QPushButton(text, parent);
    // Turning off auto-default keeps a focused button from taking Return in a dialog, so only a
    // `kDefault` row becomes the default button.
    button->setAutoDefault(false);
    if (row.style & kDefault)
      button->setDefault(true);
    return button;
  }
  case Kind::Separator:
    return new QXSeparator((row.style & kVertical) ? Qt::Vertical : Qt::Horizontal, parent);
  case Kind::HelpText: {
    auto *help = new QXPlainLabel(text, parent);
    help->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    help->setWordWrap(true);
    QXWindowLook::SetPixelFont(help, 12);
    SetTextColour(help, QColor(63, 63, 63));
    help->setAttribute(Qt::WA_TransparentForMouseEvents);
    return help;
  }
  case Kind::Widget:
    // A `Widget` row must have `make`; in debug builds the assertion reports the row's name.
    Q_ASSERT_X(row.make, "QXForm::Create", row.name);
    return row.make(parent);
  }
  // Reached only for a `kind` value outside the enumeration.
  return nullptr;
}

void SetFont(QWidget *control, unsigned style) {
  // Without any font bits, the control never gets `setFont` and keeps inheriting its parent's
  // font.
  if (!(style & (kBold | kItalic | kDefaultSize)))
    return;
  QFont font = (style & kDefaultSize) ? QApplication::font() : control->font();
  if (style & kBold)
    font.setBold(true);
  if (style & kItalic)
    font.setItalic(true);
  control->setFont(font);
}

} // namespace

QWidget *Create(QWidget *parent, QXFormLayout &layout, const Control &row) {
  // `Child` asserts that the page exists, so it must have been created by an earlier row.
  if (row.page)
    parent = Child<QWidget>(parent, row.page);
  QWidget *control = MakeControl(parent, row);
  control->setObjectName(QString::fromLatin1(row.name));
  if (row.tip)
    control->setToolTip(QString::fromUtf8(row.tip));
  if (row.style & kDisabled)
    control->setEnabled(false);
  if (row.style & kHidden)
    control->setVisible(false);
  SetFont(control, row.style);
  QRect place = row.place;
  // A caption whose text is wider than its place grows to the left and keeps its right edge. For
  // example, with place (100, 10, 60, 20), right() is 159; if `needed` is 80, left becomes 160 −
  // 80 = 80, giving a width of 80. The left edge is never moved below 0.
  if (row.kind == Kind::Caption) {
    const int needed = control->fontMetrics().horizontalAdvance(QString::fromUtf8(row.text)) + 2;
    if (needed > place.width())
      place.setLeft(qMax(0, place.right() + 1 - needed));
  }
  layout.Place(control, place, row.edges);
  return control;
}

void CreateAll(QWidget *parent, QXFormLayout &layout, std::span<const Control> rows) {
  for (const Control &row : rows)
    Create(parent, layout, row);
}

QXFormLayout *CreateAll(QWidget *form, QSize designed, std::span<const Control> rows) {
  auto *layout = new QXFormLayout(form, designed);
  CreateAll(form, *layout, rows);
  return layout;
}

} // namespace QXForm
