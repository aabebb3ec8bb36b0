#pragma once

#include "model/QXCountDict.h"

#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QTreeWidget;
class QXWebAnalyser;
class ResultWindow;

/// A details window: one report's dictionary listed in full with a filter. A plain stand-in
/// until the detail views bring the full window. It deletes itself when closed and outlives the
/// results window that opened it.
class QXDetaiLView : public QWidget {
  Q_OBJECT
public:
  QXDetaiLView();

  /// Keeps both; titles the window "Details - " and the report title when there is one.
  void SetAnalyzerAndParent(std::shared_ptr<QXWebAnalyser> analyser, ResultWindow *owner);
  /// Lists `myResutsDict` under the filter field's text.
  void UpdateView();

  /// The dictionary listed; assigned by the opener before `UpdateView`.
  QXCountDictRef myResutsDict;
  std::shared_ptr<QXWebAnalyser> myAnalyzer;
  ResultWindow *myResultWindow = nullptr;
  QLabel *InfoField = nullptr;

private:
  QLineEdit *myFilterField = nullptr;
  QTreeWidget *myListBox = nullptr;
};
