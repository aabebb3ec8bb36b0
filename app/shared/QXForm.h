#pragma once

#include "app/shared/QXFormLayout.h"

#include <QObject>
#include <QRect>
#include <QString>

#include <span>

class QWidget;

/// A window's form as a table of its controls, one row per control, read like the form
/// itself: name, kind, designed place, the form edges it follows, text and help tag. A form's
/// file writes its table after `using namespace QXForm`.
namespace QXForm {

enum class Kind {
  /// Plain text, never markup; left-aligned and vertically centred unless its style says
  /// otherwise.
  Label,
  /// The right-aligned label before a field: a text wider than the place widens it to the
  /// left, so the text is never cut.
  Caption,
  LineEdit,
  /// A plain-text field of several lines; Tab moves on to the next control.
  TextEdit,
  /// A popup menu whose rows are the lines of the text.
  Popup,
  CheckBox,
  /// A push button, never the default button unless its style says so.
  Button,
  /// The sunken line between groups of controls; horizontal unless its style says otherwise.
  Separator,
  /// The centred dark grey text over an empty list; clicks and drops pass through it.
  HelpText,
  /// A control the row's `make` creates.
  Widget,
};

enum Style : unsigned {
  kHidden = 1 << 0,
  kDisabled = 1 << 1,
  /// A ticked check box.
  kChecked = 1 << 2,
  /// The button Return presses.
  kDefault = 1 << 3,
  kRightAligned = 1 << 4,
  kCentred = 1 << 5,
  kTopAligned = 1 << 6,
  kWordWrap = 1 << 7,
  /// A text of several lines, from the top of its place.
  kMultiLine = kTopAligned | kWordWrap,
  kBold = 1 << 8,
  kItalic = 1 << 9,
  /// The application's text size instead of the form's.
  kDefaultSize = 1 << 10,
  /// Grey text.
  kGrey = 1 << 11,
  /// A vertical separator.
  kVertical = 1 << 12,
  /// A text field whose vertical scroll bar is always shown.
  kScrollBar = 1 << 13,
};

/// The edges a control follows, as the tables write them.
inline constexpr int L = QXFormLayout::kLeft, T = QXFormLayout::kTop, R = QXFormLayout::kRight,
                     B = QXFormLayout::kBottom;

struct Control {
  const char *name;
  Kind kind;
  /// Left, top, width, height in form coordinates, also on the pages of a panel.
  QRect place;
  /// `QXFormLayout::Edge` values.
  int edges = L | T;
  /// Caption or initial text (UTF-8); lines end in "\n".
  const char *text = "";
  /// Help tag (UTF-8); null for none.
  const char *tip = nullptr;
  /// `Style` values.
  unsigned style = 0;
  /// Makes the control of a `Kind::Widget` row on its parent.
  QWidget *(*make)(QWidget *parent) = nullptr;
  /// The name of the page that holds the control, made by an earlier row; null: the widget
  /// the table is created on.
  const char *page = nullptr;
};

/// A `make` for a control that needs nothing but its parent.
template <typename W> QWidget *Make(QWidget *parent) {
  return new W(parent);
}

/// Creates the control of `row` on `parent` (or on the page of `parent` the row names),
/// named, styled and placed by `layout` as the row says.
QWidget *Create(QWidget *parent, QXFormLayout &layout, const Control &row);
/// Creates the controls of `rows` in their order, which is also the keyboard order.
void CreateAll(QWidget *parent, QXFormLayout &layout, std::span<const Control> rows);
/// Gives `form` a layout for its designed size and creates the controls of `rows` on it; the
/// layout, owned by the form, places the controls made later too.
QXFormLayout *CreateAll(QWidget *form, QSize designed, std::span<const Control> rows);

/// The control of that name on `form`; every name a form table gives exists.
template <typename T> T *Child(const QObject *form, const char *name) {
  T *child = form->findChild<T *>(QLatin1String(name));
  Q_ASSERT_X(child, "QXForm::Child", name);
  return child;
}

} // namespace QXForm
