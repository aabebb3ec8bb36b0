#pragma once

#include "app/shared/QXForm.h"
#include "project/ProjectListBox.h"

class QLineEdit;
class QPlainTextEdit;
class QString;

/// Rows and chores the tabs of the project window's form share.
namespace ProjectForm {

/// The row of a tab's list, which fills the tab above its buttons.
constexpr QXForm::Control ListRow(const char *name, const char *tip = nullptr) {
  using namespace QXForm;
  return {name, Kind::Widget, {37, 58, 898, 400}, L | T | R | B, "", tip, 0, Make<ProjectListBox>};
}

/// Writes the text only when it differs, so no change is signalled for the same text, and
/// keeps the caret where it was.
void SetTextIfChanged(QLineEdit *field, const QString &text);
void SetTextIfChanged(QPlainTextEdit *field, const QString &text);

} // namespace ProjectForm
