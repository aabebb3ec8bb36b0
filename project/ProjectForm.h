#pragma once

#include "app/shared/QXFormLayout.h"

#include <QRect>
#include <QString>

#include <span>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

/// The controls of the project window's form, built from tables of rows that read like the
/// form itself, and the small chores every tab shares. A tab's file writes its tables after
/// `using namespace ProjectForm`.
namespace ProjectForm {

enum class Kind {
  /// A right-aligned label.
  Label,
  /// A left-aligned label (group headings).
  Heading,
  LineEdit,
  /// An edit field of several lines.
  TextEdit,
  Popup,
  CheckBox,
  /// A push or bevel button; never the default button.
  Button,
  /// A `ProjectListBox`.
  List,
  /// The centred dark grey text over an empty list; clicks and drops pass through it.
  HelpText,
};

enum Flag : unsigned { kHidden = 1, kDisabled = 2, kChecked = 4 };

/// The edges a control follows, as the tables write them.
inline constexpr int L = QXFormLayout::kLeft, T = QXFormLayout::kTop, R = QXFormLayout::kRight,
                     B = QXFormLayout::kBottom;

struct Control {
  const char *name;
  Kind kind;
  /// Left, top, width, height in form coordinates.
  QRect place;
  /// `QXFormLayout::Edge` values.
  int edges;
  /// Caption or initial text (UTF-8); lines end in "\n".
  const char *text = "";
  /// Help tag; null for none.
  const char *tip = nullptr;
  unsigned flags = 0;
};

/// Creates the control on `parent`, named and placed as its row says.
QWidget *Create(QWidget *parent, QXFormLayout &layout, const Control &row);
void CreateAll(QWidget *parent, QXFormLayout &layout, std::span<const Control> rows);

/// Writes the text only when it differs, so no change is signalled for the same text, and
/// keeps the caret where it was.
void SetTextIfChanged(QLineEdit *field, const QString &text);
void SetTextIfChanged(QPlainTextEdit *field, const QString &text);

} // namespace ProjectForm
