#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

/// The one way windows show a message box. Texts are always plain text (they may hold file
/// names and log data). Tests install a handler that answers without a dialog.
class QXMessageBox {
public:
  struct Request {
    QWidget *parent = nullptr;
    QString title;
    QString text;
    /// Shown under the text; empty for none.
    QString informativeText;
    /// Button texts, left to right as the platform orders them; empty means one "OK".
    QStringList buttons;
    /// Index of the button that Return presses.
    int defaultButton = 0;
    /// Index of the button that Escape presses; -1 when Escape does nothing.
    int escapeButton = -1;
    /// The box's objectName, so tests can tell boxes apart.
    QString objectName;
    enum class Icon { None, Information, Warning, Critical, Question } icon = Icon::None;
  };
  /// Answers a request in place of a dialog: the index of the chosen button.
  using Handler = std::function<int(const Request &)>;

  /// Shows the box modally and returns the index of the chosen button (the escape button, or
  /// the default one when there is none, if the box is closed otherwise).
  static int Show(const Request &request);
  /// A box with the text and one "OK" button.
  static void Message(QWidget *parent, const QString &text, const QString &objectName = QString());

  /// Installs a handler that answers every box (tests); an empty handler restores the dialogs.
  static void SetHandler(Handler handler);
};
