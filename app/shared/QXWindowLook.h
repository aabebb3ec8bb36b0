#pragma once

#include <QFont>

class QWidget;

/// The look the windows share: a plain light grey background and the system font at a pixel
/// size (the forms were drawn for the system font at 12 pixels).
class QXWindowLook {
public:
  /// The grey of window backgrounds, 0xRRGGBB.
  static constexpr unsigned kGrey = 0xE3E3E3;

  /// Fills the window's background with the colour 0xRRGGBB.
  static void SetBackground(QWidget *window, unsigned rgb = kGrey);
  /// `font` at `pixels` pixels.
  static QFont PixelFont(QFont font, int pixels);
  /// `font` at `pixels` pixels, bold and italic as asked.
  static QFont PixelFont(QFont font, int pixels, bool bold, bool italic = false);
  /// Gives the widget its font at `pixels` pixels.
  static void SetPixelFont(QWidget *widget, int pixels);
  /// A dialog's look: the grey background and the font at 12 pixels.
  static void SetDialogLook(QWidget *dialog);
};
