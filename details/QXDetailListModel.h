#pragma once

#include "details/QXDetailFilter.h"
#include "details/QXDetailTable.h"
#include "details/QXFilterSteps.h"

#include <QAbstractItemModel>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QXCountDict;

/// The rows of the details list over one count dictionary: a flat list of entries, or folders
/// whose children are added when a folder is expanded and removed when it is collapsed.
/// Columns: 0 "Entry", 1 "Hits", 2 " " (the bar). Rows are built in one pass over the
/// dictionary; texts are made only for the rows a view asks for.
class QXDetailListModel : public QAbstractItemModel {
  Q_OBJECT
public:
  enum Role {
    /// The bar fraction of the row, a double in (0, 1]; 0 for folders and the message row.
    FractionRole = Qt::UserRole + 1,
    /// The same on the logarithmic scale.
    LogFractionRole,
    /// The row's kind, an int of QXDetailRow::Kind.
    KindRole,
  };

  explicit QXDetailListModel(QObject *parent = nullptr);
  ~QXDetailListModel() override;

  /// Lists `dict` with `filter` (see QXDetailTable): a full rebuild; every folder is closed.
  /// The rows keep the order of the last sort asked for, dictionary order before any. The rows of
  /// the last filters over a flat dictionary are kept: a longer filter tests only the rows of a
  /// filter it holds, and a filter typed again is listed at once.
  void SetContents(std::shared_ptr<const QXCountDict> dict, const QString &filter);
  const std::shared_ptr<const QXCountDict> &Dictionary() const { return myDict; }
  bool IsTwoLevel() const { return myTwoLevel; }
  /// Whether the list holds only the message row.
  bool IsMessageOnly() const;

  /// Adds the filtered children of a folder row (nothing when it has them already).
  void ExpandFolder(const QModelIndex &folder);
  /// Removes a folder's children.
  void CollapseFolder(const QModelIndex &folder);
  bool IsFolderExpanded(const QModelIndex &folder) const;

  /// Every row in list order: each top row, followed by the children of an expanded folder.
  std::vector<QModelIndex> ListedRows() const;

  /// The comparison the list sorts by in `column`: -1, 0 or 1. Column 1 compares the numeric
  /// value of the "Hits" texts (folders as 0), the others the texts.
  int CompareRows(const QModelIndex &a, const QModelIndex &b, int column) const;

  QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex &child) const override;
  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  /// Column -1 restores the dictionary order. Ties keep their order.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
  const QXDetailGroup *GroupOf(const QModelIndex &index) const;
  std::optional<QXDetailRow> RowOf(const QModelIndex &index) const;
  const QXCountDict *DictOf(const QModelIndex &index) const;
  QString EntryText(const QModelIndex &index) const;
  /// Sorts a group; returns the old row number of each new row.
  std::vector<int> SortGroup(QXDetailGroup &group, const QXCountDict &dict, int column, Qt::SortOrder order) const;
  void RememberFolderPositions();
  /// The rows of the flat dictionary under `filter`, in the current sort's order.
  std::shared_ptr<const QXDetailGroup> FlatRows(const QString &filter);

  std::shared_ptr<const QXCountDict> myDict;
  QXDetailFilter myFilter;
  bool myTwoLevel = false;
  /// The top rows; shared with the kept filter steps, replaced whole, never changed.
  std::shared_ptr<const QXDetailGroup> myTop;
  QXFilterSteps<QXDetailGroup> mySteps{4'000'000};
  // Children of expanded folders by outer key index.
  std::unordered_map<int32_t, QXDetailGroup> myChildren;
  // The row of each folder by outer key index (two-level lists).
  std::vector<int32_t> myFolderRow;
  int mySortColumn = -1;
  Qt::SortOrder mySortOrder = Qt::AscendingOrder;
};
