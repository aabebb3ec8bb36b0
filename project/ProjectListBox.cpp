/*
 * Makes a QTreeWidget a flat, multi-select list for the project window's tabs. Rows may carry a
 * tag in a custom role of column 0. An item delegate installs QXLineFieldBound on line-edit
 * editors and emits cellEdited after each committed edit. File drops stay off until
 * SetAcceptsFileDrops turns them on and are accepted only when the first URL is a local file;
 * filesDropped then gets every local-file URL. Keys go first to QXStandardEvent, and plus and
 * minus are left to the window.
 */
#include "project/ProjectListBox.h"

#include "app/shared/QXLineFieldBound.h"
#include "app/shared/QXStandardEvent.h"
#include "app/shared/QXWindowLook.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QStyledItemDelegate>
#include <QUrl>

namespace {

// Tells the list when the user has committed an edit.
class EditDelegate : public QStyledItemDelegate {
public:
  // The list is the parent, so the delegate is deleted with it.
  explicit EditDelegate(ProjectListBox *list) : QStyledItemDelegate(list), myList(list) {}
  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto *field = qobject_cast<QLineEdit *>(editor))
      QXLineFieldBound::Install(field);
    return editor;
  }
  void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override {
    // Emitted after the model holds the new value, so handlers read the edited text.
    QStyledItemDelegate::setModelData(editor, model, index);
    emit myList->cellEdited(index.row(), index.column());
  }

private:
  ProjectListBox *myList;
};

// Only the first URL decides; web URLs dragged along with it are filtered out on drop.
bool FirstIsLocalFile(const QMimeData *mime) {
  return mime && mime->hasUrls() && !mime->urls().isEmpty() && mime->urls().constFirst().isLocalFile();
}

} // namespace

ProjectListBox::ProjectListBox(QWidget *parent) : QTreeWidget(parent) {
  // No expand indentation and uniform row heights, since the rows have no children.
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Cells edit by double-click, click on a selected row or the edit key, but only in rows AddRow
  // made editable.
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                  QAbstractItemView::EditKeyPressed);
  setAlternatingRowColors(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Base, Qt::white);
  pal.setColor(QPalette::AlternateBase, QColor(225, 235, 255));
  setPalette(pal);
  QXWindowLook::SetPixelFont(this, 12);
  // Columns cannot be reordered by dragging their headers.
  header()->setSectionsMovable(false);
  setItemDelegate(new EditDelegate(this));
}

void ProjectListBox::SetAcceptsFileDrops(bool on) {
  myAcceptsFiles = on;
  setAcceptDrops(on);
  // Drag events arrive at the viewport, so it must accept drops as well as the widget; DropOnly
  // refuses drags out of the list.
  viewport()->setAcceptDrops(on);
  setDropIndicatorShown(false);
  setDragDropMode(on ? QAbstractItemView::DropOnly : QAbstractItemView::NoDragDrop);
}

void ProjectListBox::UpdateHelpText() {
  // myHelp may be null; when set, it shows only while the list is empty, and callers must call
  // this after changing rows.
  if (myHelp)
    myHelp->setVisible(topLevelItemCount() == 0);
}

QTreeWidgetItem *ProjectListBox::AddRow(const QStringList &cells, const QVariant &tag, bool editable) {
  auto *item = new QTreeWidgetItem(cells);
  // An invalid tag is not stored, and RowTag then returns an invalid QVariant.
  if (tag.isValid())
    item->setData(0, kTagRole, tag);
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (editable)
    flags |= Qt::ItemIsEditable;
  item->setFlags(flags);
  addTopLevelItem(item);
  return item;
}

QVariant ProjectListBox::RowTag(int row) const {
  const QTreeWidgetItem *item = topLevelItem(row);
  // A row out of range has no item and gives an invalid QVariant.
  return item ? item->data(0, kTagRole) : QVariant();
}

QList<int> ProjectListBox::SelectedRows() const {
  QList<int> rows;
  // Rows come out in ascending order whatever order they were selected in.
  for (int row = 0; row < topLevelItemCount(); ++row)
    if (topLevelItem(row)->isSelected())
      rows << row;
  return rows;
}

void ProjectListBox::EditCell(int row) {
  if (QTreeWidgetItem *item = topLevelItem(row)) {
    // The row is made current and scrolled into view before its first column is opened for
    // editing; a row out of range does nothing.
    setCurrentItem(item);
    scrollToItem(item);
    editItem(item, 0);
  }
}

void ProjectListBox::keyPressEvent(QKeyEvent *event) {
  if (QXStandardEvent::HandleStandardEvent(this, *event))
    return;
  // The window steps through its tabs with "+" and "-".
  if (state() != EditingState && (event->text() == QLatin1String("+") || event->text() == QLatin1String("-"))) {
    // An ignored key event goes on to the parent widget.
    event->ignore();
    return;
  }
  QTreeWidget::keyPressEvent(event);
}

void ProjectListBox::dragEnterEvent(QDragEnterEvent *event) {
  if (myAcceptsFiles && FirstIsLocalFile(event->mimeData()))
    event->acceptProposedAction();
  else
    event->ignore();
}

// Repeats the check on every move so the drop cursor stays right across the list.
void ProjectListBox::dragMoveEvent(QDragMoveEvent *event) {
  if (myAcceptsFiles && FirstIsLocalFile(event->mimeData()))
    event->acceptProposedAction();
  else
    event->ignore();
}

void ProjectListBox::dropEvent(QDropEvent *event) {
  if (!myAcceptsFiles || !FirstIsLocalFile(event->mimeData())) {
    event->ignore();
    return;
  }
  QList<QUrl> files;
  // URLs that are not local files are dropped without notice.
  for (const QUrl &url : event->mimeData()->urls())
    if (url.isLocalFile())
      files << url;
  event->acceptProposedAction();
  emit filesDropped(files);
}
