// The Reports tab: which reports a run counts.
#include "project/wProjectWindow.h"

#include "app/shared/QXForm.h"
#include "app/shared/QXFormLayout.h"
#include "engine/QXReportProperty.h"
#include "engine/QXWebAnalyser.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

using namespace QXForm;

// Ten report boxes, two buttons and three group labels, each control found later by its name
// string. The Visitors and ResolveIPs boxes carry no kChecked flag, so they start unticked while
// the other eight report boxes start ticked.
const Control kReportsControls[] = {
    {"StaticText22", Kind::Label, {42, 62, 274, 20}, L | T, "Base reports"},
    {"RequestsReportCheckBox",
     Kind::CheckBox,
     {65, 92, 309, 20},
     L | T,
     "Requested Pages Report",
     "Which pages were requested how often?",
     kChecked},
    {"SitesReportCheckBox",
     Kind::CheckBox,
     {65, 124, 309, 20},
     L | T,
     "Sites Report",
     "Which site were accessed how often?",
     kChecked},
    {"StaticText25", Kind::Label, {42, 156, 274, 20}, L | T, "Technical reports"},
    {"BrowserReportCheckBox",
     Kind::CheckBox,
     {65, 188, 309, 20},
     L | T,
     "Browser-Type Report",
     "Which browsers used your visitors?",
     kChecked},
    {"ResultsCodesReportCheckBox",
     Kind::CheckBox,
     {65, 220, 345, 20},
     L | T,
     "Technical HTTP Report [HHTP result, HTTP Command]",
     nullptr,
     kChecked},
    {"StaticText24", Kind::Label, {42, 252, 274, 20}, L | T, "Marketing reports"},
    {"ReferrersReportCheckBox",
     Kind::CheckBox,
     {65, 284, 224, 20},
     L | T,
     "Referring Site Report",
     "Who visited your sites?",
     kChecked},
    {"SearchEnginesReportCheckBox",
     Kind::CheckBox,
     {410, 284, 554, 20},
     L | T | R,
     "Search Engine Report",
     "Which search engines forwarded to your site?",
     kChecked},
    {"VisitorsReportCheckBox", Kind::CheckBox, {65, 316, 253, 20}, L | T, "Visitor IP-Address Report"},
    {"ResolveIPsCheckBox",
     Kind::CheckBox,
     {410, 316, 554, 20},
     L | T | R,
     "Resolved Visitor Report",
     "Check to see FQDNS (fully qulified domain names) for web site users"},
    {"TimeReportCheckBox",
     Kind::CheckBox,
     {65, 348, 309, 20},
     L | T,
     "Timely Distribution Report [e.g. Day, Month,...]",
     "How much traffic happened when?",
     kChecked},
    {"VisitorPathAnalysisCheckBox",
     Kind::CheckBox,
     {65, 380, 309, 20},
     L | T,
     "Click Stream Report",
     nullptr,
     kChecked},
    {"BevelButton28", Kind::Button, {42, 476, 90, 22}, L | B, "Check all"},
    {"BevelButton29", Kind::Button, {144, 476, 90, 22}, L | B, "Uncheck all"},
};

} // namespace

// Pairs each box's name with its member field, its toggle handler and its analyser property, so
// setup, saving and loading all walk one list. For example, with referrers stored off and search
// engines stored on, loading referrers clears search engines through its handler, and the later
// search-engines row sets it back on.
std::span<const wProjectWindow::ReportBox> wProjectWindow::ReportBoxTable() {
  // A box a coupling unchecks comes after the box it depends on, so a loaded value wins.
  static const ReportBox kBoxes[] = {
      {"BrowserReportCheckBox", &wProjectWindow::BrowserReportCheckBox, &wProjectWindow::BrowserReportCheckBox_Action,
       QXReportProperty::kBrowsersReport},
      {"ReferrersReportCheckBox", &wProjectWindow::ReferrersReportCheckBox,
       &wProjectWindow::ReferrersReportCheckBox_Action, QXReportProperty::kReferrersReport},
      {"RequestsReportCheckBox", &wProjectWindow::RequestsReportCheckBox,
       &wProjectWindow::RequestsReportCheckBox_Action, QXReportProperty::kRequestsReport},
      {"ResultsCodesReportCheckBox", &wProjectWindow::ResultsCodesReportCheckBox,
       &wProjectWindow::ResultsCodesReportCheckBox_Action, QXReportProperty::kResultCodesReport},
      {"SearchEnginesReportCheckBox", &wProjectWindow::SearchEnginesReportCheckBox,
       &wProjectWindow::SearchEnginesReportCheckBox_Action, QXReportProperty::kSearchEnginesReport},
      {"SitesReportCheckBox", &wProjectWindow::SitesReportCheckBox, &wProjectWindow::SitesReportCheckBox_Action,
       QXReportProperty::kSitesReport},
      {"TimeReportCheckBox", &wProjectWindow::TimeReportCheckBox, &wProjectWindow::TimeReportCheckBox_Action,
       QXReportProperty::kTimeReport},
      {"VisitorsReportCheckBox", &wProjectWindow::VisitorsReportCheckBox,
       &wProjectWindow::VisitorsReportCheckBox_Action, QXReportProperty::kVisitorsReport},
      {"VisitorPathAnalysisCheckBox", &wProjectWindow::VisitorPathAnalysisCheckBox,
       &wProjectWindow::VisitorPathAnalysisCheckBox_Action, QXReportProperty::kVisitorPathAnalysis},
      {"ResolveIPsCheckBox", &wProjectWindow::ResolveIPsCheckBox, &wProjectWindow::ResolveIPsCheckBox_Action,
       QXReportProperty::kResolveAddresses},
  };
  // The array is a function-local static, so the returned span stays valid for the whole run.
  return kBoxes;
}

void wProjectWindow::SetupReportsTab(QWidget *page) {
  // The controls must exist before Child can find them by name below.
  QXForm::CreateAll(page, *myFormLayout, kReportsControls);
  for (const ReportBox &box : ReportBoxTable()) {
    QCheckBox *control = Child<QCheckBox>(box.name);
    // Fills the window's pointer field for this box; every handler and Write/LoadReportsTab read
    // these fields, so this must run before any of them.
    this->*box.box = control;
    // toggled is emitted for setChecked calls too when the state really changes, so loading and
    // the two buttons also pass through these handlers.
    connect(control, &QCheckBox::toggled, this, box.action);
  }
  // The two buttons are not in ReportBoxTable, so they are wired here by name.
  connect(Child<QPushButton>("BevelButton28"), &QPushButton::clicked, this, &wProjectWindow::BevelButton28_Action);
  connect(Child<QPushButton>("BevelButton29"), &QPushButton::clicked, this, &wProjectWindow::BevelButton29_Action);
}

void wProjectWindow::WriteReportsTab() {
  // Copies every box's tick to its property; the boxes themselves keep no separate state.
  for (const ReportBox &box : ReportBoxTable())
    myAnalyser->SetReportProperty(box.property, (this->*box.box)->isChecked());
}

void wProjectWindow::LoadReportsTab() {
  // A box whose stored value equals its current tick emits no toggled signal, so its handler does
  // not run.
  for (const ReportBox &box : ReportBoxTable())
    (this->*box.box)->setChecked(myAnalyser->GetReportPropertyBoolean(box.property));
}

QList<QCheckBox *> wProjectWindow::ReportBoxes() const {
  // The same ten boxes as ReportBoxTable, in on-screen order, with search engines before referrers
  // and visitors before resolving.
  return {RequestsReportCheckBox,      SitesReportCheckBox,        BrowserReportCheckBox,   ResultsCodesReportCheckBox,
          SearchEnginesReportCheckBox, VisitorsReportCheckBox,     ReferrersReportCheckBox, TimeReportCheckBox,
          ResolveIPsCheckBox,          VisitorPathAnalysisCheckBox};
}

void wProjectWindow::RequestsReportCheckBox_Action() {
  // This box has no coupling, so its handler only passes the change on; the handlers for Sites,
  // Browser, ResultsCodes, SearchEngines, ResolveIPs, Time and VisitorPath do the same.
  UpdatedReportSettings();
}

void wProjectWindow::SitesReportCheckBox_Action() {
  UpdatedReportSettings();
}

void wProjectWindow::BrowserReportCheckBox_Action() {
  UpdatedReportSettings();
}

void wProjectWindow::ResultsCodesReportCheckBox_Action() {
  UpdatedReportSettings();
}

void wProjectWindow::ReferrersReportCheckBox_Action() {
  // Search engines are found among the referrers.
  if (!ReferrersReportCheckBox->isChecked())
    SearchEnginesReportCheckBox->setChecked(false);
  // When search engines was ticked, unticking it above runs its own handler first, so the change
  // is passed on twice. Ticking referrers again leaves search engines unticked.
  UpdatedReportSettings();
}

void wProjectWindow::SearchEnginesReportCheckBox_Action() {
  UpdatedReportSettings();
}

void wProjectWindow::VisitorsReportCheckBox_Action() {
  // Addresses are resolved for the visitors report.
  if (!VisitorsReportCheckBox->isChecked())
    ResolveIPsCheckBox->setChecked(false);
  // Runs after the ResolveIPs handler when the line above changed that box.
  UpdatedReportSettings();
}

void wProjectWindow::ResolveIPsCheckBox_Action() {
  UpdatedReportSettings();
}

void wProjectWindow::TimeReportCheckBox_Action() {
  UpdatedReportSettings();
}

void wProjectWindow::VisitorPathAnalysisCheckBox_Action() {
  UpdatedReportSettings();
}

void wProjectWindow::BevelButton28_Action() {
  // Each box that changes synchronises through its own handler.
  for (QCheckBox *box : ReportBoxes())
    box->setChecked(true);
}

void wProjectWindow::BevelButton29_Action() {
  // Search engines and ResolveIPs each stand next to their partner in this walk. When Visitors is
  // unticked it clears ResolveIPs, so the later setChecked(false) on ResolveIPs changes nothing
  // and fires nothing. Search engines is cleared before referrers, so the referrers handler finds
  // it already off.
  for (QCheckBox *box : ReportBoxes())
    box->setChecked(false);
}
