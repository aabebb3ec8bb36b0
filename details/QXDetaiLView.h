#pragma once

#include "details/QXDetailBarPictures.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QModelIndex;
class QPainter;
class QPrinter;
class QTreeView;
class QXCountDict;
class QXDetailListModel;
class QXPictureDictionary;
class QXAnalysisResult;

/// The details window: one count dictionary of a finished run as a list of entries with their
/// hits and bars (a two-level dictionary as folders), narrowed by a filter, printable. Every
/// details command opens a new one; it keeps its dictionary and stays open when the results
/// window that opened it closes.
class QXDetaiLView : public QMainWindow {
  Q_OBJECT
public:
  /// Creates and shows the window, its place and size restored under "winDetailView". It
  /// deletes itself when closed.
  explicit QXDetaiLView(QWidget *parent = nullptr);
  ~QXDetaiLView() override;

  /// Keeps the run's result in place of the analyser (its report title and logarithmic scale
  /// are those of the run, whatever the project does later) and the results window, takes the
  /// bar pictures, and titles the window "Details - " + the report title when there is one.
  void SetAnalyzerAndParent(std::shared_ptr<const QXAnalysisResult> result, QWidget *parent);
  /// Refills the list from `myResutsDict` and the filter text.
  void UpdateView();
  /// Takes the bar pictures from the built-in picture volume.
  void InitPictures();
  /// Takes the bar pictures from `pictures`; bars are plain when one is missing.
  void InitPictures(const QXPictureDictionary &pictures);

  /// Runs one print job of the list as it stands (page setup when none is stored, then the
  /// print dialog).
  void DoStartPrinting();
  /// Prints the list on an accepted printer, in points.
  void DoStartPrinting(QPrinter &printer);
  /// Prints every listed row onto pages of `pageSize` (points) through `g`; `newPage` starts
  /// the next page and returns false when it could not. Returns the number of pages.
  int PrintAll(QPainter &g, QSize pageSize, const std::function<bool()> &newPage);
  /// Draws the page that begins with listed row `start` of `rows`; returns the row after the
  /// page's last.
  int PrintListBoxUsingDictAndFilter(QPainter &g, QSize pageSize, const std::vector<QModelIndex> &rows, int start);

  /// The dictionary listed; set by the opener before `UpdateView`, never replaced by the window.
  std::shared_ptr<const QXCountDict> myResutsDict;
  /// The result of the run whose dictionary is listed.
  std::shared_ptr<const QXAnalysisResult> myAnalysisResult;
  /// The results window that opened this one; read by nothing.
  QPointer<QWidget> myResultWindow;
  QXDetailBarPictures myBarPictures;
  /// The static text above the list: the opener writes the details title into it; printing
  /// takes it as the page title.
  QLabel *InfoField = nullptr;

  // Handlers.
  void MainFilterField_TextChange();
  void MainListBox_DoubleClick();
  void MainListBox_ExpandRow(const QModelIndex &folder);
  void MainListBox_CollapseRow(const QModelIndex &folder);
  bool _FilePrint_Action();

  QXDetailListModel *Model() const { return myModel; }

protected:
  void keyPressEvent(QKeyEvent *event) override;

private:
  void setupControls();
  void AddMenuHandlers();
  void Event_Open();

  QWidget *myForm = nullptr;
  QLabel *myFilterLabel = nullptr;
  QLineEdit *myFilterField = nullptr;
  QTreeView *myListBox = nullptr;
  QXDetailListModel *myModel = nullptr;
};
