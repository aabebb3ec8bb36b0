/*
 * Creates the standard controls of a form as children of one window. Each control is named and
 * handed to the window's QXFormLayout with its designed place and anchored edges. Every factory
 * goes through the Place template into Add, so naming and placement happen in one spot, and each
 * control is returned for wiring. The constructor gives the window the 12-pixel font, which new
 * controls inherit unless given their own.
 */
#include "services/QXFormBuilder.h"

#include "app/shared/QXPlainLabel.h"
#include "app/shared/QXSeparator.h"
#include "app/shared/QXWindowLook.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

QXFormBuilder::QXFormBuilder(QWidget *window, QSize designedSize)
    : myWindow(window), myLayout(new QXFormLayout(window, designedSize)) {
  myWindow->setFont(Font(12));
}

// Built from QApplication::font, not from the window's font, so the result does not depend on a
// font already set on the window.
QFont QXFormBuilder::Font(int pixels, bool bold, bool italic) {
  return QXWindowLook::PixelFont(QApplication::font(), pixels, bold, italic);
}

void QXFormBuilder::Add(QWidget *control, const char *name, const QRect &place, int edges) {
  // The object name is what lookups by name later match against.
  control->setObjectName(QString::fromLatin1(name));
  myLayout->Place(control, place, edges);
}

QLabel *QXFormBuilder::Label(const char *name, const QString &text, const QRect &place, int edges,
                             Qt::Alignment alignment) {
  auto *label = new QXPlainLabel(text, myWindow);
  // Vertical centring is always added to the caller's horizontal alignment.
  label->setAlignment(alignment | Qt::AlignVCenter);
  return Place(label, name, place, edges);
}

QLineEdit *QXFormBuilder::LineEdit(const char *name, const QRect &place, int edges) {
  return Place(new QLineEdit(myWindow), name, place, edges);
}

QPlainTextEdit *QXFormBuilder::TextArea(const char *name, const QRect &place, int edges) {
  auto *text = new QPlainTextEdit(myWindow);
  text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab moves on to the next control, as in the other fields of a form.
  text->setTabChangesFocus(true);
  return Place(text, name, place, edges);
}

QPushButton *QXFormBuilder::Button(const char *name, const QString &text, const QRect &place, int edges) {
  auto *button = new QPushButton(text, myWindow);
  // Without auto-default, giving the button focus does not make it the default button for Return.
  button->setAutoDefault(false);
  return Place(button, name, place, edges);
}

QCheckBox *QXFormBuilder::CheckBox(const char *name, const QString &text, const QRect &place, int edges) {
  return Place(new QCheckBox(text, myWindow), name, place, edges);
}

QComboBox *QXFormBuilder::Popup(const char *name, const QStringList &rows, const QRect &place, int edges) {
  auto *popup = new QComboBox(myWindow);
  // On the still empty combo box, the first row becomes the current one.
  popup->addItems(rows);
  return Place(popup, name, place, edges);
}

QFrame *QXFormBuilder::Separator(const char *name, const QRect &place, int edges) {
  return Place(new QXSeparator(Qt::Horizontal, myWindow), name, place, edges);
}
