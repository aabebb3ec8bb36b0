// The GEO tab: the options of the location service. Each option goes to the analyser when its
// control changes; the tab's inputs are built disabled and nothing enables their master box.
#include "project/wProjectWindow.h"

#include "app/shared/QXForm.h"
#include "app/shared/QXFormLayout.h"
#include "app/shared/QXValue.h"
#include "engine/QXWebAnalyser.h"
#include "services/GEOAccountRequestWindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace QXForm;

// Every control here except the explanatory text and the separator is created with kDisabled.
const Control kGEOControls[] = {
    {"RetrieveLogServInfoCheckBox",
     Kind::CheckBox,
     {37, 57, 887, 20},
     L | T | R,
     "Retrieve location based information (Requires Internet Connection)",
     nullptr,
     kDisabled},
    {"StaticText19", Kind::Label, {51, 89, 113, 20}, L | T, "LocServ Account", nullptr, kDisabled},
    {"LocServAccountField", Kind::LineEdit, {173, 89, 762, 22}, L | T | R, "", nullptr, kDisabled},
    {"StaticText20",
     Kind::Label,
     {51, 123, 229, 20},
     L | T,
     "Limit of location resolutions per run",
     nullptr,
     kDisabled},
    {"StaticText21", Kind::Label, {75, 155, 113, 20}, L | T, "Maximum calls", nullptr, kDisabled},
    {"LovServMaximumField", Kind::LineEdit, {200, 155, 735, 21}, L | T | R, "100", nullptr, kDisabled},
    {"RestrictLocServCheckBox",
     Kind::CheckBox,
     {51, 187, 851, 18},
     L | T | R,
     "Restrict location resolution based on pattern",
     nullptr,
     kDisabled},
    {"StaticText23", Kind::Label, {75, 217, 113, 20}, L | T, "Pattern", nullptr, kDisabled},
    {"LocServRestrictPatternField", Kind::LineEdit, {200, 217, 735, 22}, L | T | R, ".com,.jp", nullptr, kDisabled},
    {"StaticText30",
     Kind::Label,
     {31, 277, 904, 125},
     L | T | R,
     "The location service maps IP-addresses of your visitors to country, state and city.\n\nTo use the location "
     "service, you need to sign up with Kolvane. Once you signed up, we will create an account for you, which will be "
     "used by PlovarMac.\n\nIn general, we are able to compute city, state and country of your visitors, though we "
     "can't guarantee exact mapping for each and any visitor - due to technical restrictions.\n\n",
     nullptr,
     kMultiLine},
    {"BevelButton24",
     Kind::Button,
     {37, 476, 149, 22},
     L | B,
     "Request Account...",
     "Requests an account for GEO reports",
     kDisabled},
    {"Separator1", Kind::Separator, {31, 251, 904, 24}, L | T | R},
};

} // namespace

// Four controls are kept in members for the slots; the account field only gets the standard keys
// and no change handler.
void wProjectWindow::SetupGEOTab(QWidget *page) {
  QXForm::CreateAll(page, *myFormLayout, kGEOControls);
  RetrieveLogServInfoCheckBox = Child<QCheckBox>("RetrieveLogServInfoCheckBox");
  RestrictLocServCheckBox = Child<QCheckBox>("RestrictLocServCheckBox");
  LovServMaximumField = Child<QLineEdit>("LovServMaximumField");
  LocServRestrictPatternField = Child<QLineEdit>("LocServRestrictPatternField");
  for (const char *field : {"LocServAccountField", "LovServMaximumField", "LocServRestrictPatternField"})
    TakeStandardKeys(Child<QLineEdit>(field));

  // Each keystroke in either field sends the field's current text to the analyser.
  connect(LovServMaximumField, &QLineEdit::textChanged, this, &wProjectWindow::LovServMaximumField_TextChange);
  connect(LocServRestrictPatternField, &QLineEdit::textChanged, this,
          &wProjectWindow::LocServRestrictPatternField_TextChange);
  connect(RestrictLocServCheckBox, &QCheckBox::toggled, this, &wProjectWindow::RestrictLocServCheckBox_Action);
  connect(RetrieveLogServInfoCheckBox, &QCheckBox::toggled, this, &wProjectWindow::RetrieveLogServInfoCheckBox_Action);
  connect(Child<QPushButton>("BevelButton24"), &QPushButton::clicked, this, &wProjectWindow::BevelButton24_Action);
}

void wProjectWindow::LovServMaximumField_TextChange() {
  // The number the text starts with (0 for none), saturated at the 32-bit limits.
  myAnalyser->SetLocServMaximum(QXValue(LovServMaximumField->text()).ToInteger());
}

// Sends the pattern on every edit, whatever the state of RestrictLocServCheckBox.
void wProjectWindow::LocServRestrictPatternField_TextChange() {
  myAnalyser->SetLocServFilter(LocServRestrictPatternField->text());
}

// Checked sends the pattern field's current text, unchecked sends an empty string.
void wProjectWindow::RestrictLocServCheckBox_Action() {
  myAnalyser->SetLocServFilter(RestrictLocServCheckBox->isChecked() ? LocServRestrictPatternField->text() : QString());
}

void wProjectWindow::RetrieveLogServInfoCheckBox_Action() {
  myAnalyser->DoResolveLocations(RetrieveLogServInfoCheckBox->isChecked());
}

// Shows the window returned by GEOAccountRequestWindow::Instance.
void wProjectWindow::BevelButton24_Action() {
  GEOAccountRequestWindow::Instance()->show();
}
