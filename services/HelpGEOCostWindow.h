#pragma once

#include "services/QXFormBuilder.h"

#include <QWidget>

class QUrl;

/// "Help : Account Plans": the plans and prices of the location service as fixed text, and
/// "Request Special Plan", which hands a mail to the maker's sales address to the mail client.
/// A floating window, one at a time, made on first use.
class HelpGEOCostWindow : public QWidget {
  Q_OBJECT
public:
  /// The open window, or a new one (not shown), placed over the window in front.
  static HelpGEOCostWindow *Instance();
  /// The maker's mailbox for location-service requests.
  static QString SalesAddress();
  /// The mailto: URL "Request Special Plan" hands over.
  static QUrl SpecialPlanMail();

  void BevelButton1_Action();

protected:
  void keyPressEvent(QKeyEvent *event) override;

private:
  HelpGEOCostWindow();
  void Event_Open();

  QXFormBuilder myForm;
};
