#include "project/ProjectForm.h"

#include "app/shared/QXFormLayout.h"
#include "app/shared/QXPlainLabel.h"
#include "app/shared/QXWindowLook.h"
#include "project/ProjectListBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace ProjectForm {

namespace {

QLabel *MakeLabel(QWidget *parent, const QString &text, Qt::Alignment align) {
  auto *label = new QXPlainLabel(text, parent);
  label->setAlignment(align | Qt::AlignVCenter);
  return label;
}

QWidget *MakeWidget(QWidget *parent, const Control &row) {
  const QString text = QString::fromUtf8(row.text);
  switch (row.kind) {
  case Kind::Label:
    return MakeLabel(parent, text, Qt::AlignRight);
  case Kind::Heading:
    return MakeLabel(parent, text, Qt::AlignLeft);
  case Kind::LineEdit:
    return new QLineEdit(text, parent);
  case Kind::TextEdit: {
    auto *edit = new QPlainTextEdit(text, parent);
    edit->setTabChangesFocus(true);
    return edit;
  }
  case Kind::Popup:
    return new QComboBox(parent);
  case Kind::CheckBox: {
    auto *box = new QCheckBox(text, parent);
    box->setChecked(row.flags & kChecked);
    return box;
  }
  case Kind::Button: {
    auto *button = new QPushButton(text, parent);
    button->setAutoDefault(false);
    return button;
  }
  case Kind::List:
    return new ProjectListBox(parent);
  case Kind::HelpText: {
    auto *help = new QXPlainLabel(text, parent);
    help->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    help->setWordWrap(true);
    QXWindowLook::SetPixelFont(help, 12);
    QPalette pal = help->palette();
    pal.setColor(QPalette::WindowText, QColor(63, 63, 63));
    help->setPalette(pal);
    help->setAttribute(Qt::WA_TransparentForMouseEvents);
    return help;
  }
  }
  return nullptr;
}

} // namespace

QWidget *Create(QWidget *parent, QXFormLayout &layout, const Control &row) {
  QWidget *widget = MakeWidget(parent, row);
  widget->setObjectName(QString::fromLatin1(row.name));
  if (row.tip)
    widget->setToolTip(QString::fromUtf8(row.tip));
  if (row.flags & kDisabled)
    widget->setEnabled(false);
  if (row.flags & kHidden)
    widget->setVisible(false);
  QRect place = row.place;
  if (row.kind == Kind::Label) {
    // A right-aligned label that the font makes wider than its field grows to the left, so
    // its text is never cut.
    const int needed = widget->fontMetrics().horizontalAdvance(QString::fromUtf8(row.text)) + 2;
    if (needed > place.width())
      place.setLeft(qMax(0, place.right() + 1 - needed));
  }
  layout.Place(widget, place, row.edges);
  return widget;
}

void CreateAll(QWidget *parent, QXFormLayout &layout, std::span<const Control> rows) {
  for (const Control &row : rows)
    Create(parent, layout, row);
}

void SetTextIfChanged(QLineEdit *field, const QString &text) {
  if (field->text() == text)
    return;
  const int caret = field->cursorPosition();
  field->setText(text);
  field->setCursorPosition(qMin(caret, int(text.size())));
}

void SetTextIfChanged(QPlainTextEdit *field, const QString &text) {
  if (field->toPlainText() == text)
    return;
  const int caret = field->textCursor().position();
  field->setPlainText(text);
  QTextCursor cursor = field->textCursor();
  cursor.setPosition(qMin(caret, int(field->document()->characterCount() - 1)));
  field->setTextCursor(cursor);
}

} // namespace ProjectForm
