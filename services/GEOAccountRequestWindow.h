#pragma once

#include "app/shared/QXSingleWindow.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QUrl;

/// "GEO Account Request Form": a request for a location-service account (plan, upgrade of an
/// existing account, name and e-mail, company and address, comments), handed to the user's
/// mail client as a prepared mail to the maker's sales address. "Submit Request" is enabled
/// once the name and the company hold text. One window, made on first use (`Instance`, empty
/// and not shown); the project window's "Request Account..." button opens it with
/// `Instance()->show()`.
class GEOAccountRequestWindow : public QWidget, public QXSingleWindow<GEOAccountRequestWindow> {
  Q_OBJECT
  friend QXSingleWindow;

public:
  /// The body of the mail for the entries as they stand.
  QString MailBody() const;
  /// The mailto: URL "Submit Request" hands over.
  QUrl Mail() const;

  void SubmitButton_Action();
  void NameField_TextChange();
  void CompanyField_TextChange();
  void BevelButton11_Action();
  void UpdateControls();

protected:
  void keyPressEvent(QKeyEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  GEOAccountRequestWindow();
  void SetupBindings();
  void Event_Open();

  QPushButton *SubmitButton;
  QComboBox *AccountTypePopupMenu;
  QCheckBox *UpgradeCheckBox;
  QLineEdit *NameField;
  QPlainTextEdit *CompanyField;
  QPlainTextEdit *CommentField;
  QLineEdit *EditField1;
};
