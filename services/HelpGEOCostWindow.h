#pragma once

#include "app/shared/QXSingleWindow.h"

#include <QWidget>

class QUrl;

/// "Help : Account Plans": the plans and prices of the location service as fixed text, and
/// "Request Special Plan", which hands a mail to the maker's sales address to the mail client.
/// A floating window, one at a time, made on first use (`Instance`: not shown, placed over the
/// window in front).
class HelpGEOCostWindow : public QWidget, public QXSingleWindow<HelpGEOCostWindow> {
  Q_OBJECT
  friend QXSingleWindow;

public: /// The maker's mailbox for location-service requests.
  static QString SalesAddress();
  /// The mailto: URL "Request Special Plan" hands over.
  static QUrl SpecialPlanMail();

  void BevelButton1_Action();

protected:
  void keyPressEvent(QKeyEvent *event) override;

private:
  HelpGEOCostWindow();
  void Event_Open();
};
