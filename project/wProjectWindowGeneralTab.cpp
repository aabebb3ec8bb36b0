// The General tab: report title and description, result-list size, time zone, print font and
// bar scale.
#include "project/wProjectWindow.h"

#include "app/shared/QXBoundedTextEdit.h"
#include "app/shared/QXDictionary.h"
#include "app/shared/QXForm.h"
#include "app/shared/QXFormLayout.h"
#include "app/shared/QXTools.h"
#include "engine/QXReportProperty.h"
#include "engine/QXWebAnalyser.h"
#include "project/ProjectForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextOption>

namespace {

using namespace QXForm;

// Longer than any word that fits the description field's width.
constexpr qsizetype kLongWord = 1000;

bool HasLongWord(const QString &text) {
  qsizetype run = 0;
  for (QChar c : text) {
    run = c.isSpace() ? 0 : run + 1;
    if (run > kLongWord)
      return true;
  }
  return false;
}

// The description holds no longer a text than the title field, and thus a project, holds.
QWidget *MakeDescriptionField(QWidget *parent) {
  auto *field = new QXBoundedTextEdit(parent);
  field->SetMaxLength(int(QXWebAnalyser::kMaxProjectTextLength));
  field->setTabChangesFocus(true);
  return field;
}

const Control kGeneralControls[] = {
    {"StaticText1", Kind::Caption, {49, 57, 113, 20}, L | T, "Report Title"},
    {"ReportTitleField",
     Kind::LineEdit,
     {174, 58, 761, 20},
     L | T | R,
     "Sample report title",
     "Enter a name for this report (e.g. ACME Corp Marketing report)"},
    {"StaticText2", Kind::Caption, {49, 89, 113, 19}, L | T, "Description"},
    {"ReportDescriptionField",
     Kind::Widget,
     {174, 90, 761, 271},
     L | T | R | B,
     "",
     "Enter a description for this report",
     0,
     MakeDescriptionField},
    {"StaticText6", Kind::Caption, {49, 379, 113, 20}, L | B, "Result List Detail"},
    {"ResultCountCheckBox", Kind::Popup, {174, 378, 761, 22}, L | R | B, "", nullptr, kDisabled},
    {"StaticText16", Kind::Caption, {49, 413, 113, 20}, L | B, "Server's Time Zone"},
    {"LocalTimePopupMenu",
     Kind::Popup,
     {174, 412, 761, 22},
     L | R | B,
     "",
     "Since your web and your local computer may 'live' in different time zones, define your local zone using "
     "this control"},
    {"StaticText26", Kind::Caption, {40, 447, 122, 20}, L | B, "Print Font"},
    {"FontPopupMenu", Kind::Popup, {174, 445, 761, 22}, L | R | B},
    {"StaticText28", Kind::Caption, {31, 479, 131, 20}, L | B, "Size of Bars", nullptr, kHidden},
    {"LogarithmicScaleCheckBox",
     Kind::CheckBox,
     {174, 479, 790, 20},
     L | B,
     "Use logarithmic scale",
     "Enable to use logarithmic scaled bars.\n\nThis setting makes long bars shorter and short bars longer. Thus, "
     "bar chars will look better, if some entries are very long and others are very short",
     kHidden},
};

// Rows of the result-list size; the last tag is "2000", as stored projects hold it.
struct ResultCountRow {
  const char *text;
  const char *tag;
};
constexpr ResultCountRow kResultCountRows[] = {
    {"Top 10 entries", "10"},
    {"Top 100 entries", "100"},
    {"Top 1000 entries", "1000"},
    {"Top 20000 entries", "2000"},
};

// Fonts whose names occur in this text are offered first.
const QString kPreferredFonts = QStringLiteral("Aria | Helvetica | Courier | Lucida Grande | Times | Times New Roman");

} // namespace

void wProjectWindow::SetupGeneralTab(QWidget *page) {
  QXForm::CreateAll(page, *myFormLayout, kGeneralControls);
  ReportTitleField = Child<QLineEdit>("ReportTitleField");
  ReportDescriptionField = Child<QPlainTextEdit>("ReportDescriptionField");
  ResultCountCheckBox = Child<QComboBox>("ResultCountCheckBox");
  LocalTimePopupMenu = Child<QComboBox>("LocalTimePopupMenu");
  FontPopupMenu = Child<QComboBox>("FontPopupMenu");
  LogarithmicScaleCheckBox = Child<QCheckBox>("LogarithmicScaleCheckBox");

  TakeStandardKeys(ReportTitleField);
  TakeStandardKeys(ReportDescriptionField);
  connect(ReportTitleField, &QLineEdit::textChanged, this, &wProjectWindow::ReportTitleField_TextChange);
  connect(ReportDescriptionField, &QPlainTextEdit::textChanged, this,
          &wProjectWindow::ReportDescriptionField_TextChange);
  connect(ResultCountCheckBox, &QComboBox::currentIndexChanged, this, &wProjectWindow::ResultCountCheckBox_Change);
  connect(FontPopupMenu, &QComboBox::currentIndexChanged, this, &wProjectWindow::FontPopupMenu_Change);
  connect(LogarithmicScaleCheckBox, &QCheckBox::toggled, this, &wProjectWindow::LogarithmicScaleCheckBox_Action);
}

void wProjectWindow::WriteGeneralTab() {
  myAnalyser->SetReportProperty(QXReportProperty::kTitle, ReportTitleField->text());
  myAnalyser->SetReportProperty(QXReportProperty::kDescription, ReportDescriptionField->toPlainText());
  myAnalyser->SetLogarithmicScaleValue(LogarithmicScaleCheckBox->isChecked());
  myAnalyser->SetReportProperty(QXReportProperty::kResultCount, ResultCountCheckBox->currentData().toString());
  // The separator row carries no font.
  bool isFont = false;
  const int font = FontPopupMenu->currentData().toInt(&isFont);
  if (FontPopupMenu->currentIndex() >= 0 && isFont)
    myAnalyser->SetFontIndex(font);
}

void wProjectWindow::LoadGeneralTab() {
  ProjectForm::SetTextIfChanged(ReportTitleField, myAnalyser->GetReportProperty(QXReportProperty::kTitle));
  const QString description = QXTools::LeftWhole(myAnalyser->GetReportProperty(QXReportProperty::kDescription),
                                                 QXWebAnalyser::kMaxProjectTextLength);
  if (ReportDescriptionField->toPlainText() != description) {
    // Word wrap takes Qt time quadratic in the length of a word wider than the field, and such
    // a word is broken anywhere in either mode; so a text that holds one wraps anywhere.
    ReportDescriptionField->setWordWrapMode(HasLongWord(description) ? QTextOption::WrapAnywhere
                                                                     : QTextOption::WrapAtWordBoundaryOrAnywhere);
    ProjectForm::SetTextIfChanged(ReportDescriptionField, description);
  }
  // A stored value that is no row's tag (a boolean, an older text) keeps the row shown.
  const QString count = myAnalyser->GetReportProperty(QXReportProperty::kResultCount);
  for (int row = 0; row < ResultCountCheckBox->count(); ++row)
    if (ResultCountCheckBox->itemData(row).toString() == count) {
      ResultCountCheckBox->setCurrentIndex(row);
      break;
    }
}

void wProjectWindow::FillResultCountRows() {
  ResultCountCheckBox->clear();
  for (const ResultCountRow &row : kResultCountRows)
    ResultCountCheckBox->addItem(QString::fromLatin1(row.text), QString::fromLatin1(row.tag));
  ResultCountCheckBox->setCurrentIndex(1);
}

void wProjectWindow::FillTimeZoneRows() {
  LocalTimePopupMenu->clear();
  if (const QXDictionaryRef zones = myAnalyser->GetTimeDict())
    for (const auto &[key, value] : *zones)
      LocalTimePopupMenu->addItem(key.ToText() + QStringLiteral("  ") + value.ToText());
  LocalTimePopupMenu->setCurrentIndex(0);
}

void wProjectWindow::ReportTitleField_TextChange() {
  UpdatedReportSettings();
}

void wProjectWindow::ReportDescriptionField_TextChange() {
  // The field cuts what an edit would add beyond the longest text a project keeps before it adds
  // it, as the title field does at its maximum length, so every change here fits.
  UpdatedReportSettings();
}

void wProjectWindow::ReportDescriptionField_Open() {
  ProjectForm::SetTextIfChanged(ReportDescriptionField,
                                QStringLiteral("Use this field to add a report description to printed reports. "
                                               "\n\nClear this field to hide the report description page in printed "
                                               "reports."));
}

void wProjectWindow::ResultCountCheckBox_Change() {
  UpdatedReportSettings();
}

void wProjectWindow::FontPopupMenu_Open() {
  FontPopupMenu->clear();
  FontPopupMenu->insertSeparator(0);
  const QStringList families = QFontDatabase::families();
  for (int i = 0; i < int(families.size()); ++i) {
    const QString &name = families[i];
    if (!name.isEmpty() && kPreferredFonts.contains(name))
      FontPopupMenu->insertItem(0, name, i);
    else
      FontPopupMenu->addItem(name, i);
  }
  FontPopupMenu->setCurrentIndex(0);
  // With no preferred font installed the first row is the separator: take the first font.
  if (!FontPopupMenu->itemData(0).isValid() && FontPopupMenu->count() > 1)
    FontPopupMenu->setCurrentIndex(1);
  const int lucida = FontPopupMenu->findText(QStringLiteral("Lucida Grande"), Qt::MatchExactly);
  if (lucida >= 0)
    FontPopupMenu->setCurrentIndex(lucida);
}

void wProjectWindow::FontPopupMenu_Change() {
  UpdatedReportSettings();
}

void wProjectWindow::LogarithmicScaleCheckBox_Action() {
  UpdatedReportSettings();
}
