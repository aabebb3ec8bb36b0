#pragma once

#include "app/shared/QXSingleWindow.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QUrl;

/// "Keep Me Informed": name, company, e-mail address, three ratings and the intended use,
/// handed to the user's mail client as a prepared mail to the maker. One window, made on first
/// use (`Instance`, empty and not shown); closing it discards what was entered, only its place
/// is kept.
class KeepMeInformedWindow : public QWidget, public QXSingleWindow<KeepMeInformedWindow> {
  Q_OBJECT
  friend QXSingleWindow;

public: /// The maker's mailbox for these mails.
  static QString SoftwareAddress();

  /// The body of the mail for the entries as they stand.
  QString MailBody() const;
  /// The mailto: URL "Prepare Email" hands over.
  QUrl Mail() const;

  void PushButton1_Action();
  void PushButton2_Action();

private:
  KeepMeInformedWindow();
  void Event_Open();

  QLineEdit *NameField;
  QLineEdit *CompanyField;
  QLineEdit *EmailField;
  QComboBox *GUIPopup;
  QComboBox *EOUField;
  QComboBox *FunctionalityIPopup;
  QComboBox *UsecasePopup;
};
