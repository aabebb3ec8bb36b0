/*
 * Gives Qt widgets the shared window look: a palette background colour, and the widget's own font
 * resized to a pixel size. SetDialogLook combines both, at 12 pixels on the grey.
 */
#include "app/shared/QXWindowLook.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

void QXWindowLook::SetBackground(QWidget *window, unsigned rgb) {
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window, QColor::fromRgb(rgb));
  window->setPalette(palette);
  // Makes Qt fill the widget with the palette's Window colour before painting it.
  window->setAutoFillBackground(true);
}

QFont QXWindowLook::PixelFont(QFont font, int pixels) {
  font.setPixelSize(pixels);
  return font;
}

QFont QXWindowLook::PixelFont(QFont font, int pixels, bool bold, bool italic) {
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

void QXWindowLook::SetPixelFont(QWidget *widget, int pixels) {
  widget->setFont(PixelFont(widget->font(), pixels));
}

void QXWindowLook::SetDialogLook(QWidget *dialog) {
  SetPixelFont(dialog, 12);
  SetBackground(dialog);
}
