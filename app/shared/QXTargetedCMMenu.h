#pragma once

#include <QMenu>
#include <QString>

class QXTarget;

/// A context menu of text rows that hands the chosen row to its target; the row "Help" shows
/// `myHelpEntry` in the quick help window instead (nothing when that text is empty).
class QXTargetedCMMenu : public QMenu {
  Q_OBJECT
public:
  explicit QXTargetedCMMenu(QWidget *parent = nullptr);

  /// The help text shown for the "Help" row; written directly by the owning window.
  QString myHelpEntry;

  /// Replaces the target. The target is not owned and must outlive its use by this menu.
  void SetTarget(QXTarget *target) { myTarget = target; }
  QXTarget *Target() const { return myTarget; }

  void AddRow(const QString &text);
  void DeleteAllRows();
  int RowCount() const;
  /// Shows the menu at the mouse pointer; the choice arrives later through `Action`.
  void Open();

  /// The chosen row's text, exactly as the row shows it.
  void Action(const QString &item);

private:
  QXTarget *myTarget = nullptr;
};
