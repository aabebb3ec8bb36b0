#pragma once

#include <QDialog>

#include <initializer_list>

class QPlainTextEdit;
class QPushButton;
class QXFormLayout;
class QXFormPost;
class QXProgressWheel;

/// What the feedback and bug-report forms share: a fixed 547 x 377 dialog on a light grey
/// ground with "Close" (Escape) and "Send" (Return) at the bottom right, a progress wheel at
/// the top left, and the form post that "Send" starts. While a post runs both buttons are
/// disabled, the wheel turns and the form refuses to close with a beep; the outcome is told in
/// a message box. The form's own fields are the subclass's.
class QXReportDialog : public QDialog {
  Q_OBJECT
public:
  /// Send pressed: posts the fields the subclass sets.
  void PushButton1_Action();
  /// Close pressed: closes the form.
  void mCloseButton_Action();

  void reject() override;

protected:
  QXReportDialog(const char *name, const QString &title);

  /// Sets the form's fields on `post`, in their order.
  virtual void SetFields(QXFormPost &post) = 0;

  /// The keyboard order of the form: its input fields in `fields`' order, then "Close" and
  /// "Send". The first field has the focus when the form opens, so typing starts there.
  void SetFieldOrder(std::initializer_list<QWidget *> fields);

  void closeEvent(QCloseEvent *event) override;

  /// Places the subclass's controls in the form.
  QXFormLayout *myFormLayout;
  QPlainTextEdit *MessageField = nullptr;

private:
  void PostDone(bool sent);

  QPushButton *PushButton1;
  QPushButton *mCloseButton;
  QXProgressWheel *ChasingArrows1;
  QXFormPost *myPost = nullptr;
};
