#pragma once

#include <QList>
#include <QStringList>
#include <QTreeWidget>
#include <QUrl>

class QLabel;

/// A list box of the project window: several rows can be selected, odd rows are light blue
/// under the selection highlight, the standard keys come first, and column 0 may be edited in
/// place. A list can take dropped files and folders.
class ProjectListBox : public QTreeWidget {
  Q_OBJECT
public:
  /// Texts in column 0 that the user ends an edit of arrive through `cellEdited`.
  explicit ProjectListBox(QWidget *parent = nullptr);

  /// Takes dropped files and folders; a drop arrives through `filesDropped`.
  void SetAcceptsFileDrops(bool on);
  /// The help text that lies over the list while it has no rows.
  void SetHelpText(QLabel *help) { myHelp = help; }
  QLabel *HelpText() const { return myHelp; }
  /// Shows the help text exactly while the list has no rows.
  void UpdateHelpText();

  /// Adds a row whose column 0 holds `text` and carries `tag`; `editable` makes that cell
  /// editable in place.
  QTreeWidgetItem *AddRow(const QStringList &cells, const QVariant &tag = QVariant(), bool editable = false);
  /// The tag of a row's column 0.
  QVariant RowTag(int row) const;
  /// The selected rows in ascending order.
  QList<int> SelectedRows() const;
  /// Opens column 0 of `row` for editing.
  void EditCell(int row);
  /// Whether a cell's editor is open.
  bool IsEditing() const { return state() == EditingState; }

  static constexpr int kTagRole = Qt::UserRole;

signals:
  /// The user ended an edit of a cell; the model holds the new text. Emitted while the editor
  /// commits: a receiver must not rebuild the list before returning.
  void cellEdited(int row, int column);
  /// The local files and folders dropped, in drag order; emitted only when the first dragged
  /// item is a local file or folder. Items after it that are not are left out.
  void filesDropped(const QList<QUrl> &urls);

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dropEvent(QDropEvent *event) override;

private:
  bool myAcceptsFiles = false;
  QLabel *myHelp = nullptr;
};
