// The click-stream page of the results window.
#include "results/ResultWindow.h"

#include "details/QXWayPointCanvas.h"
#include "model/QXAnalysisResult.h"
#include "results/QXClickStreams.h"
#include "results/QXPopupListModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

namespace {

// Rows replaced without a selection, and without running the popup's handler: the model's
// reset would otherwise select the first row on its own.
template <typename Fill> void Refill(QComboBox *popup, Fill fill) {
  const QSignalBlocker blocker(popup);
  fill();
  popup->setCurrentIndex(-1);
}

} // namespace

const QXClickStreams::SiteLists &ResultWindow::SiteLists() {
  // The result never changes, so its site lists are made once, on first use.
  if (!mySiteLists)
    mySiteLists = std::make_unique<QXClickStreams::SiteLists>(QXClickStreams::SitesOf(*myAnalysisResult));
  return *mySiteLists;
}

void ResultWindow::ConfigurePAForOwnDomains() {
  if (!myAnalysisResult)
    return;
  Refill(myWayPointOwnDomainsPopup, [&] { mySitesModel->SetSites(SiteLists().own); });
  ResetPageLists();
}

void ResultWindow::ConfigurePAForExternalDomains() {
  if (!myAnalysisResult)
    return;
  Refill(myWayPointOwnDomainsPopup, [&] { mySitesModel->SetSites(SiteLists().external); });
  ResetPageLists();
}

void ResultWindow::ResetPageLists() {
  for (QComboBox *list : {myWayPointPopup, myWayPointExitPopup}) {
    const QSignalBlocker blocker(list);
    list->setCurrentIndex(-1);
  }
  myWayPointCanvas->ShowWayPoint(nullptr);
  UpdateHelpPathVisibility();
}

void ResultWindow::UpdateHelpPathVisibility() {
  myHelpPathCanvas->setVisible(myWayPointPopup->currentIndex() < 0 && myWayPointExitPopup->currentIndex() < 0);
}

void ResultWindow::WayPointOwnDomainsPopup_Change() {
  const int row = myWayPointOwnDomainsPopup->currentIndex();
  if (row < 0 || mySitesModel->TextAt(row).isEmpty())
    return;
  FillPagesPopUp(mySitesModel->SiteAt(row));
}

void ResultWindow::FillPagesPopUp(const std::string &site) {
  // The empty site is the unnamed one, listed under a name of its own.
  if (!myAnalysisResult || !myAnalysisResult->myPathAnalyzer)
    return;
  QXClickStreams::PageLists lists = QXClickStreams::PagesForSite(*myAnalysisResult->myPathAnalyzer, site);
  const bool hasPages = !lists.pages.empty();
  const bool hasExits = !lists.exits.empty();
  Refill(myWayPointPopup, [&] { myPagesModel->SetPages(std::move(lists.pages)); });
  Refill(myWayPointExitPopup, [&] { myExitsModel->SetPages(std::move(lists.exits)); });
  myWayPointPopup->setEnabled(hasPages);
  // Selected by code, the first page is shown at once through the popup's handler.
  if (hasPages)
    myWayPointPopup->setCurrentIndex(0);
  myWayPointExitPopup->setEnabled(hasExits);
  if (!hasPages && hasExits)
    myWayPointExitPopup->setCurrentIndex(0);
}

void ResultWindow::ShowPage(QComboBox *list, QComboBox *other) {
  const int row = list->currentIndex();
  auto *model = static_cast<QXPopupListModel *>(list->model());
  if (row < 0 || model->TextAt(row).isEmpty())
    return;
  other->setCurrentIndex(-1);
  UpdateHelpPathVisibility();
  myWayPointCanvas->ShowWayPoint(model->NodeAt(row));
}

void ResultWindow::WayPointPopup_Change() {
  ShowPage(myWayPointPopup, myWayPointExitPopup);
}

void ResultWindow::WayPointExitPopup_Change() {
  ShowPage(myWayPointExitPopup, myWayPointPopup);
}

void ResultWindow::PathUseRelativeCheckBox_Action() {
  myWayPointCanvas->SetRelativeHistoSizing(myPathUseRelativeCheckBox->isChecked());
}
