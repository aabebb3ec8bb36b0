#pragma once

#include "app/shared/QXForm.h"
#include "app/shared/QXSingleWindow.h"
#include "app/shared/QXValue.h"
#include "dialogs/QXLogfileTarget.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>
#include <span>
#include <vector>

class AnalysisRunner;
class ProjectListBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QXFormLayout;
class QXWebAnalyser;

/// The editor of one project: its settings on nine tabs, kept in step with the project's
/// analyser, the project file commands and the run command. Any number may be open; the one
/// made at start-up is the shared instance that `Instance()` returns while it is open
/// (otherwise it makes a new one, which becomes the shared one).
///
/// Each tab's code lives in a file of its own (wProjectWindow<Tab>.cpp); the table of tabs
/// names, for each tab, the functions that build its controls, write them into the analyser and
/// load them back, so the synchronisation visits every tab.
class wProjectWindow : public QMainWindow, public QXLogfileTarget, public QXSingleWindow<wProjectWindow> {
  Q_OBJECT
public:
  /// A new untitled project window, built and shown.
  wProjectWindow();
  ~wProjectWindow() override;

  /// The tabs of `MainTabPanel`, by the panel's value.
  enum Tab {
    kGeneralTab,
    kLogfilesTab,
    kServersTab,
    kReferrersTab,
    kURLsTab,
    kGEOTab,
    kTimeTab,
    kSpecialTab,
    kReportsTab
  };
  static constexpr int kTabCount = 9;

  // --- project files and commands ---
  /// Asks for a project file ("application/plovarproject") and opens it; a cancelled dialog
  /// changes nothing. The result is whether a file was opened.
  bool DoFileOpen();
  /// Reads `file` into the project, then makes it this window's file, remembers it as
  /// "lastFileOpened" and names the window after it. A file that cannot be read changes
  /// nothing but shows its message. No file: nothing happens. The result is whether it loaded.
  bool DoFileOpen(const QXFileRefRef &file);
  /// Writes the project to `file` (".prp" appended when missing) and, when that succeeded,
  /// makes it this window's file and names the window after it. No file: nothing happens.
  bool DoFileSaveAs(QXFileRefRef file);
  /// Shows the window and brings it to the front.
  void Show();
  /// The run command: synchronises, then runs the analysis on a worker thread at the priority of
  /// the chosen run style. Refused, with a beep, while a run of this project is starting or going;
  /// a typed period date that names no real day, or a period whose end lies before its start, is
  /// told and nothing runs.
  void RunAnalysis();
  /// The run this window started that has not ended yet, or null.
  AnalysisRunner *CurrentRun() const;
  /// Shows the one remote-log window, serving this project window from now on.
  void showIDiskChooserWindow();

  // --- synchronisation ---
  /// Writes every setting the window shows into the analyser, then `LoadReportSettings`.
  void UpdatedReportSettings();
  /// Puts the analyser's settings into the controls and rebuilds the lists.
  void LoadReportSettings();

  // --- log files ---
  void AddNewLogfile();
  /// "Add File..." in the local web server's log folder; nothing reaches it from the form.
  void AddSpecialNewLogfile();
  void AddNewLogfilesFromFolder();
  /// Adds one file through `AddRealLogfiles`; none: nothing.
  void AddRealLogfile(const QXFileRefRef &file) override;
  /// Hands the files to the analyser, drops duplicates and rebuilds the list.
  void AddRealLogfiles(const std::vector<QXFileRefRef> &files);
  /// Adds the dropped local items: files as they are, folders by their direct items. Items
  /// whose paths are no valid UTF-8 are told of as skipped.
  void AddDroppedItems(const QList<QUrl> &urls);
  void DeleteLogfileUsingIndex();
  void UpdateLogFileList();

  // --- filter lists ---
  void UpdateIncludeServerList();
  void UpdateExRefererList();
  void UpdateExURLPatternList();
  void DeleteIncludeServerList();
  void DeleteExReferrersList();
  void DeleteExURLPatternList();
  void DeleteAllIncludeServerList();
  void DeleteAllExReferrersList();
  void DeleteAllExURLPatternList();
  void AddExURLPatternDefaults();
  /// The description of a stored URL pattern ("General pattern" for an unknown one).
  static QString DescribeURLPattern(const QString &pattern);

  // --- control handlers ---
  void MainTabPanel_Change();
  void RunAnalysisButton_Action();
  void LogLineEndingsPopupMenu_Change();
  void ReportTitleField_TextChange();
  void ReportDescriptionField_TextChange();
  void ReportDescriptionField_Open();
  void ResultCountCheckBox_Change();
  void FontPopupMenu_Open();
  void FontPopupMenu_Change();
  void LogarithmicScaleCheckBox_Action();
  void RequestsReportCheckBox_Action();
  void SitesReportCheckBox_Action();
  void BrowserReportCheckBox_Action();
  void ResultsCodesReportCheckBox_Action();
  void ReferrersReportCheckBox_Action();
  void SearchEnginesReportCheckBox_Action();
  void VisitorsReportCheckBox_Action();
  void ResolveIPsCheckBox_Action();
  void TimeReportCheckBox_Action();
  void VisitorPathAnalysisCheckBox_Action();
  void BevelButton28_Action();
  void BevelButton29_Action();
  void LogFilesListBox_Change();
  void BevelButton1_Action();
  void BevelButton16_Action();
  void BevelButton19_Action();
  void BevelButton18_Action();
  void IncludeServerListBox_CellAction(int row, int column);
  void IncludeServerListBox_Change();
  void ExReferersListBox_CellAction(int row, int column);
  void ExReferersListBox_Change();
  void ExURLPatternListBox_CellAction(int row, int column);
  void ExURLPatternListBox_Change();
  void BevelButton21_Action();
  void BevelButton36_Action();
  void BevelButton37_Action();
  void BevelButton38_Action();
  void BevelButton20_Action();
  void BevelButton30_Action();
  void BevelButton31_Action();

  // --- special patterns ---
  /// Rebuilds the special-pattern list from the analyser's patterns.
  void UpdateSpecialPatternList();
  /// Removes the patterns of the selected rows of `list`, by their places in the list.
  void DeleteSpecialPatternUsingIndex(ProjectListBox *list);
  void SpecialListBox_CellClick();
  void SpecialListBox_Change();
  void BevelButton32_Action();
  void BevelButton33_Action();
  void BevelButton34_Action();

  // --- period and location ---
  /// Ties the enabling of the Time and GEO controls to their check boxes.
  void SetupBindings();
  void CheckBox11_Action();
  void StartTimeField_TextChange();
  void EndTimeField_TextChange();
  void BevelButton15_Action();
  void BevelButton14_Action();
  void BevelButton40_Action();
  void BevelButton41_Action();
  void BevelButton44_Action();
  void BevelButton45_Action();
  void BevelButton42_Action();
  void BevelButton43_Action();
  void LovServMaximumField_TextChange();
  void LocServRestrictPatternField_TextChange();
  void RestrictLocServCheckBox_Action();
  void RetrieveLogServInfoCheckBox_Action();
  void BevelButton24_Action();

  /// While true, `UpdatedReportSettings` writes nothing: from construction to the end of
  /// opening, and while `LoadReportSettings` fills the controls.
  bool myDoNotSaveSettingChange = true;
  /// The project file; null for an untitled project.
  QXFileRefRef myCurrentFile;
  /// The project's analyser, made with the window before its controls.
  std::shared_ptr<QXWebAnalyser> myAnalyser;

  /// Passes the key presses of an edit field to the standard keyboard commands first.
  void TakeStandardKeys(QWidget *field);

protected:
  void keyPressEvent(QKeyEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  /// One tab of `MainTabPanel`: its caption, the objectName of its page and the functions that
  /// build its controls, write them into the analyser and load them from it (null: none).
  struct TabPage {
    const char *caption;
    const char *pageName;
    void (wProjectWindow::*setup)(QWidget *page);
    void (wProjectWindow::*write)();
    void (wProjectWindow::*load)();
  };
  static std::span<const TabPage> Tabs();

  /// A filter tab's list with its help text and Delete button.
  struct FilterList {
    int tab;
    ProjectListBox *list;
    QLabel *help;
    QPushButton *deleteButton;
    QString helpText;
  };
  const FilterList &Filter(int tab) const;
  void UpdateFilterList(const FilterList &filter);
  void AddFilterEntry(const FilterList &filter);
  void ChangeFilterEntry(const FilterList &filter, int row);
  void DeleteFilterEntries(const FilterList &filter, bool all);
  void UpdateDeleteButton(ProjectListBox *list, QPushButton *button);

  void Constructor();
  void Layout();
  void CreateControls();
  void AddMenuHandlers();
  void Event_Open();
  void Event_EnableMenuItems();
  void StepTab(int by);
  void UpdateRunButton();
  void ApplyLoadedPeriod();
  /// Makes `file` the window's file: remembered as "lastFileOpened" and naming the window.
  void TakeFile(const QXFileRefRef &file);
  void ShowMessage(const QString &text, const char *name);
  /// The one message of a folder walk that skipped items, naming the first (none: a link that
  /// did not resolve), followed by `more`.
  void ShowSkippedItems(const std::optional<QString> &firstName, const QString &more);
  void AddLogfileFromDialog(const QString &title, const QString &folder, bool rememberFolder,
                            const QString &packageReason);

  void SetupGeneralTab(QWidget *page);
  void WriteGeneralTab();
  void LoadGeneralTab();
  void SetupReportsTab(QWidget *page);
  void WriteReportsTab();
  void LoadReportsTab();
  void SetupLogFilesTab(QWidget *page);
  void SetupServersTab(QWidget *page);
  void SetupReferrersTab(QWidget *page);
  void SetupURLsTab(QWidget *page);
  void WriteReferrersTab();
  void SetupFilterTab(QWidget *page, int tab);
  void SetupBottomControls();
  void SetupGEOTab(QWidget *page);
  void SetupTimeTab(QWidget *page);
  void WriteTimeTab();
  void LoadTimeTab();
  /// Writes a preset period (a `QXPeriodPreset::Kind`) around today into the period fields.
  void ApplyPeriodPreset(int kind);
  /// Tells, in one message, each period field whose text, typed or stored, is no date and what
  /// is wrong with it; the result is whether there was none.
  bool CheckPeriodFields();
  void SetupSpecialTab(QWidget *page);
  void FillResultCountRows();
  void FillTimeZoneRows();
  /// The ten report boxes in the order of "Check all".
  QList<QCheckBox *> ReportBoxes() const;
  /// A report box: its objectName, its control, its handler and the report property it shows.
  struct ReportBox {
    const char *name;
    QCheckBox *wProjectWindow::*box;
    void (wProjectWindow::*action)();
    int32_t property;
  };
  /// The ten report boxes in the order they are written and loaded.
  static std::span<const ReportBox> ReportBoxTable();

  /// The control of that name; every name the form tables give exists.
  template <typename T> T *Child(const char *name) const { return QXForm::Child<T>(this, name); }

  QWidget *myFormWidget = nullptr;
  QXFormLayout *myFormLayout = nullptr;
  QPointer<AnalysisRunner> myRunner;
  /// Log files handed over while this window's run reads the analyser's list on its worker
  /// thread (the remote-log window stays usable meanwhile); they join the list when it ends.
  std::vector<QXFileRefRef> myLogfilesAfterRun;
  std::vector<FilterList> myFilters;

  // The window's controls, named as their objectName.
  QTabWidget *MainTabPanel = nullptr;
  QComboBox *LogLineEndingsPopupMenu = nullptr;
  QComboBox *RunStyleChooser = nullptr;
  QPushButton *RunAnalysisButton = nullptr;
  QLineEdit *ReportTitleField = nullptr;
  QPlainTextEdit *ReportDescriptionField = nullptr;
  QComboBox *ResultCountCheckBox = nullptr;
  QComboBox *LocalTimePopupMenu = nullptr;
  QComboBox *FontPopupMenu = nullptr;
  QCheckBox *LogarithmicScaleCheckBox = nullptr;
  QCheckBox *RequestsReportCheckBox = nullptr;
  QCheckBox *SitesReportCheckBox = nullptr;
  QCheckBox *BrowserReportCheckBox = nullptr;
  QCheckBox *ResultsCodesReportCheckBox = nullptr;
  QCheckBox *ReferrersReportCheckBox = nullptr;
  QCheckBox *SearchEnginesReportCheckBox = nullptr;
  QCheckBox *VisitorsReportCheckBox = nullptr;
  QCheckBox *ResolveIPsCheckBox = nullptr;
  QCheckBox *TimeReportCheckBox = nullptr;
  QCheckBox *VisitorPathAnalysisCheckBox = nullptr;
  ProjectListBox *LogFilesListBox = nullptr;
  QPushButton *BevelButton18 = nullptr;
  ProjectListBox *IncludeServerListBox = nullptr;
  ProjectListBox *ExReferersListBox = nullptr;
  ProjectListBox *ExURLPatternListBox = nullptr;
  QCheckBox *CheckBox11 = nullptr;
  QLineEdit *StartTimeField = nullptr;
  QLineEdit *EndTimeField = nullptr;
  QCheckBox *RetrieveLogServInfoCheckBox = nullptr;
  QCheckBox *RestrictLocServCheckBox = nullptr;
  QLineEdit *LovServMaximumField = nullptr;
  QLineEdit *LocServRestrictPatternField = nullptr;
  ProjectListBox *SpecialListBox = nullptr;
  QLabel *HelpSpecialListBox = nullptr;
  QPushButton *BevelButton34 = nullptr;
};
