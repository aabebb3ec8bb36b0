#pragma once

#include "app/shared/QXSheet.h"
#include "app/shared/QXSingleWindow.h"
#include "dialogs/QXPredefinedPatterns.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QXWebAnalyser;

/// The picker of predefined special patterns, window-modal on its project window: one check
/// box per category. "Add Selected" and "Add All" append the rows of the ticked categories to
/// the analyser it was given; every button closes it and calls back the window that showed it
/// last. A closed picker is gone, so ticks are never remembered. `Instance(window)` gives the
/// open picker, moved onto `window`, or a new one on `window` with nothing ticked and no
/// analyser.
class SpecialPatternSelectWindow : public QDialog,
                                   public QXSingleWindow<SpecialPatternSelectWindow, &QXSheet::MoveOnto> {
  Q_OBJECT
  friend QXSingleWindow;

public:
  /// The analyser that receives the patterns; held until the picker closes.
  void SetAnalyzer(std::shared_ptr<QXWebAnalyser> analyser);
  /// Shows the picker window-modal on its window and returns at once; `whenDone` runs once a
  /// button closed it (replacing the call-back of an earlier show).
  void ShowModal(std::function<void()> whenDone = {});
  /// Appends the rows of every ticked category to the analyser (nothing without one).
  void HandleSelects();

  void PushButton1_Action();
  void PushButton2_Action();
  void PushButton3_Action();

  static constexpr int kWidth = 480;
  static constexpr int kHeight = 344;

private:
  explicit SpecialPatternSelectWindow(QWidget *window);
  void CreateControls();
  void Finish(int result);

  std::shared_ptr<QXWebAnalyser> myAnalyer;
  std::function<void()> myWhenDone;
  /// The check box of each category, by category.
  std::array<QCheckBox *, QXPredefinedPatterns::kCategoryCount> myCheckBoxes{};
};
