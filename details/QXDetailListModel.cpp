/*
 * Holds the rows of the details tree over one count dictionary. SetContents builds either flat
 * rows, taken from or narrowed through the kept filter steps, or the folder rows of a two-level
 * dictionary; without a dictionary it holds only the message row. A folder's children are built
 * into myChildren on expand and dropped on collapse. Top indexes carry internal id 0 and child
 * indexes carry outer key + 1, which GroupOf, DictOf and parent decode. sort reorders every group
 * and remaps persistent indexes.
 */
#include "details/QXDetailListModel.h"

#include "model/QXCountDict.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace {

constexpr int kColumns = 3;

// Three-way result as CompareRows returns it: 0 when equal, 1 when a is larger, -1 otherwise.
int Compare(double a, double b) {
  return a == b ? 0 : (a > b ? 1 : -1);
}

} // namespace

// An empty top group from the start lets rowCount, index and ListedRows dereference myTop before
// any SetContents.
QXDetailListModel::QXDetailListModel(QObject *parent)
    : QAbstractItemModel(parent), myTop(std::make_shared<const QXDetailGroup>()) {}

QXDetailListModel::~QXDetailListModel() = default;

void QXDetailListModel::SetContents(std::shared_ptr<const QXCountDict> dict, const QString &filter) {
  // With the same flat dictionary, only the filter has changed: the new rows are found or built
  // first, and a reset happens only if they differ from those listed.
  if (dict == myDict && myDict && !myTwoLevel) {
    // A flat list whose rows stay the same (a filter every listed key holds) is left as it is,
    // and so is the view's layout of its rows.
    std::shared_ptr<const QXDetailGroup> rows = FlatRows(filter);
    myFilter = QXDetailFilter(filter);
    // Pointer equality catches a step found again or a wider step reused unchanged; the value
    // comparison catches equal rows built anew.
    if (rows == myTop || *rows == *myTop)
      return;
    beginResetModel();
    myChildren.clear();
    myTop = std::move(rows);
    endResetModel();
    return;
  }
  beginResetModel();
  // Filter steps describe rows of one dictionary, so they are dropped only when the dictionary
  // changes.
  if (dict != myDict)
    mySteps.Clear();
  myDict = std::move(dict);
  myFilter = QXDetailFilter(filter);
  myTwoLevel = QXDetailTable::IsDDict(myDict.get());
  myChildren.clear();
  if (myTwoLevel) {
    // FolderRows takes no filter: in a two-level list the filter narrows only the children built
    // on expand, through myFilter.
    QXDetailGroup folders = QXDetailTable::FolderRows(*myDict);
    // A sort asked for earlier is applied to the fresh rows; -1 means dictionary order and skips
    // sorting.
    if (mySortColumn >= 0)
      (void)SortGroup(folders, *myDict, mySortColumn, mySortOrder);
    myTop = std::make_shared<const QXDetailGroup>(std::move(folders));
  } else if (myDict) {
    myTop = FlatRows(filter);
  } else {
    QXDetailGroup message;
    message.kind = QXDetailRow::Kind::Message;
    myTop = std::make_shared<const QXDetailGroup>(std::move(message));
  }
  // This must follow myTop's replacement and come before endResetModel, because parent() reads
  // myFolderRow as soon as the view asks again.
  RememberFolderPositions();
  endResetModel();
}

std::shared_ptr<const QXDetailGroup> QXDetailListModel::FlatRows(const QString &filter) {
  // A filter typed before is returned as kept, without testing any key.
  if (std::shared_ptr<const QXDetailGroup> kept = mySteps.Find(filter))
    return kept;
  const QXDetailFilter test(filter);
  std::shared_ptr<const QXDetailGroup> rows;
  // Rows narrowed from a wider filter keep its order, which is already the current sort's.
  if (const std::shared_ptr<const QXDetailGroup> wider = mySteps.Narrowest(filter)) {
    std::optional<QXDetailGroup> narrowed = QXDetailTable::FlatRows(*myDict, test, *wider);
    // When FlatRows gives nothing, the wider step's group is shared as it is.
    rows = narrowed ? std::make_shared<const QXDetailGroup>(std::move(*narrowed)) : wider;
  } else {
    QXDetailGroup all = QXDetailTable::FlatRows(*myDict, test);
    if (mySortColumn >= 0)
      (void)SortGroup(all, *myDict, mySortColumn, mySortOrder);
    rows = std::make_shared<const QXDetailGroup>(std::move(all));
  }
  mySteps.Keep(filter, rows);
  return rows;
}

bool QXDetailListModel::IsMessageOnly() const {
  return QXDetailTable::IsMessageOnly(*myTop);
}

void QXDetailListModel::RememberFolderPositions() {
  myFolderRow.clear();
  if (!myTwoLevel)
    return;
  // There is one slot per outer key, -1 for keys with no folder row; folder keys {5, 2} give
  // myFolderRow[5] = 0 and myFolderRow[2] = 1.
  myFolderRow.assign(size_t(myDict->Count()), -1);
  for (size_t i = 0; i < myTop->keys.size(); ++i)
    myFolderRow[size_t(myTop->keys[i])] = int32_t(i);
}

const QXDetailGroup *QXDetailListModel::GroupOf(const QModelIndex &index) const {
  if (!index.isValid() || index.model() != this)
    return nullptr;
  // Id 0 marks a top row; any other id is an outer key + 1, naming the expanded folder whose
  // children hold the row.
  if (index.internalId() == 0)
    return myTop.get();
  // A folder collapsed since the index was made is no longer found, which gives null.
  const auto found = myChildren.find(int32_t(index.internalId() - 1));
  return found == myChildren.end() ? nullptr : &found->second;
}

std::optional<QXDetailRow> QXDetailListModel::RowOf(const QModelIndex &index) const {
  const QXDetailGroup *group = GroupOf(index);
  if (!group || index.row() < 0 || size_t(index.row()) >= group->size())
    return std::nullopt;
  return group->Row(size_t(index.row()), DictOf(index));
}

const QXCountDict *QXDetailListModel::DictOf(const QModelIndex &index) const {
  if (!myDict || !index.isValid())
    return nullptr;
  if (index.internalId() == 0)
    return myDict.get();
  // A child row's key indexes the inner dictionary of its folder's outer key.
  return myDict->InnerAt(int(index.internalId() - 1)).get();
}

QString QXDetailListModel::EntryText(const QModelIndex &index) const {
  const std::optional<QXDetailRow> row = RowOf(index);
  if (!row)
    return {};
  if (row->kind == QXDetailRow::Kind::Message)
    return QXDetailTable::MessageText();
  const QXCountDict *dict = DictOf(index);
  return dict ? dict->KeyText(row->key) : QString();
}

void QXDetailListModel::ExpandFolder(const QModelIndex &folder) {
  const std::optional<QXDetailRow> row = RowOf(folder);
  // Only top-level folder rows expand; child indexes, whose internal id is not 0, are ignored.
  if (!row || row->kind != QXDetailRow::Kind::Folder || folder.internalId() != 0)
    return;
  const int32_t key = row->key;
  if (myChildren.count(key))
    return;
  // Children are filtered by the filter stored in SetContents and sorted by the last sort against
  // the folder's inner dictionary.
  QXDetailGroup children = QXDetailTable::ChildRows(*myDict, key, myFilter);
  if (mySortColumn >= 0 && children.size() > 0)
    (void)SortGroup(children, *myDict->InnerAt(key), mySortColumn, mySortOrder);
  // parent() returns column 0 for children, so insertions are announced under that same index
  // whichever column was passed.
  const QModelIndex parent = folder.siblingAtColumn(0);
  // An empty group is still stored, so the folder counts as expanded, but no insertion is
  // announced for a range of 0 to -1.
  if (children.size() == 0) {
    myChildren.emplace(key, std::move(children));
    return;
  }
  beginInsertRows(parent, 0, int(children.size()) - 1);
  myChildren.emplace(key, std::move(children));
  endInsertRows();
}

void QXDetailListModel::CollapseFolder(const QModelIndex &folder) {
  const std::optional<QXDetailRow> row = RowOf(folder);
  if (!row || row->kind != QXDetailRow::Kind::Folder || folder.internalId() != 0)
    return;
  const auto found = myChildren.find(row->key);
  if (found == myChildren.end())
    return;
  const int count = int(found->second.size());
  if (count == 0) {
    myChildren.erase(found);
    return;
  }
  beginRemoveRows(folder.siblingAtColumn(0), 0, count - 1);
  myChildren.erase(found);
  endRemoveRows();
}

bool QXDetailListModel::IsFolderExpanded(const QModelIndex &folder) const {
  const std::optional<QXDetailRow> row = RowOf(folder);
  return row && folder.internalId() == 0 && row->kind == QXDetailRow::Kind::Folder && myChildren.count(row->key);
}

// For top keys {3, 7} with folder 7 expanded to two children, the result is top rows 0 and 1, then
// child rows 0 and 1 under id 8.
std::vector<QModelIndex> QXDetailListModel::ListedRows() const {
  std::vector<QModelIndex> rows;
  rows.reserve(myTop->size());
  for (int i = 0, n = int(myTop->size()); i < n; ++i) {
    rows.push_back(createIndex(i, 0, quintptr(0)));
    if (myTop->kind != QXDetailRow::Kind::Folder)
      continue;
    const int32_t key = myTop->keys[size_t(i)];
    const auto found = myChildren.find(key);
    if (found == myChildren.end())
      continue;
    for (int c = 0, m = int(found->second.size()); c < m; ++c)
      rows.push_back(createIndex(c, 0, quintptr(key) + 1));
  }
  return rows;
}

int QXDetailListModel::CompareRows(const QModelIndex &a, const QModelIndex &b, int column) const {
  const std::optional<QXDetailRow> ra = RowOf(a);
  const std::optional<QXDetailRow> rb = RowOf(b);
  if (!ra || !rb)
    return 0;
  // Column 1 compares numeric hits; the bar column never orders rows; any other column compares
  // entry texts as QStrings.
  if (column == 1)
    return Compare(QXDetailTable::HitsValue(*ra), QXDetailTable::HitsValue(*rb));
  if (column == 2)
    return 0;
  const QString ta = EntryText(a);
  const QString tb = EntryText(b);
  return ta == tb ? 0 : (ta < tb ? -1 : 1);
}

std::vector<int> QXDetailListModel::SortGroup(QXDetailGroup &group, const QXCountDict &dict, int column,
                                              Qt::SortOrder order) const {
  const size_t n = group.size();
  std::vector<int> perm(n);
  std::iota(perm.begin(), perm.end(), 0);
  if (group.kind == QXDetailRow::Kind::Message)
    return perm;
  const std::vector<int32_t> &keys = group.keys;
  const bool descending = order == Qt::DescendingOrder;
  // Column -1 sorts by key index, which is dictionary order, and ignores the sort order.
  if (column < 0) {
    std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
  } else if (column == 1) {
    // The rows' "Hits" values, read once, not at every comparison.
    std::vector<double> hits(n);
    for (size_t i = 0; i < n; ++i)
      hits[i] = QXDetailTable::HitsValue(group.Row(i, &dict));
    std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) {
      const double va = hits[size_t(a)];
      const double vb = hits[size_t(b)];
      // Descending swaps the operands instead of negating, so equal hits keep their order under
      // stable_sort.
      return descending ? vb < va : va < vb;
    });
  } else if (column == 0) {
    // Texts compare by their bytes, as the window shows them decoded as ISO Latin-1. The keys'
    // bytes are looked up once, not at every comparison.
    std::vector<std::string_view> texts(n);
    // Integer keys are written as digits into per-row buffers that live as long as the
    // string_views; text keys are viewed where they lie, so a scratch buffer per row suffices.
    std::vector<std::string> digits(dict.GetKeyKind() == QXCountDict::KeyKind::Integer ? n : 0);
    for (size_t i = 0; i < n; ++i) {
      std::string scratch;
      std::string &buffer = digits.empty() ? scratch : digits[i];
      texts[i] = dict.KeyAsBytes(keys[i], buffer);
    }
    // Texts beside their row numbers: the row number settles ties, so the sort is stable.
    std::vector<std::pair<std::string_view, int>> keyed(n);
    for (size_t i = 0; i < n; ++i)
      keyed[i] = {texts[i], int(i)};
    // std::sort is not stable, so ties fall back to the old row number, which descending order
    // does not reverse.
    std::sort(keyed.begin(), keyed.end(), [descending](const auto &a, const auto &b) {
      if (a.first != b.first)
        return descending ? b.first < a.first : a.first < b.first;
      return a.second < b.second;
    });
    for (size_t i = 0; i < n; ++i)
      perm[i] = keyed[i].second;
  }
  group.Reorder(perm);
  return perm;
}

void QXDetailListModel::sort(int column, Qt::SortOrder order) {
  mySortColumn = column;
  mySortOrder = order;
  if (!myDict)
    return;
  // Persistent indexes such as selection and current row are read between the two layout signals
  // so they can follow their rows.
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  const QModelIndexList before = persistentIndexList();
  // Old row -> new row, per group (key -1: the top rows).
  std::unordered_map<int32_t, std::vector<int>> moved;
  // SortGroup gives old-of-new, persistent indexes need new-of-old: {2, 0, 1} inverts to {1, 2,
  // 0}, so old row 0 moves to row 1.
  auto inverse = [](const std::vector<int> &oldOfNew) {
    std::vector<int> newOfOld(oldOfNew.size());
    for (size_t i = 0; i < oldOfNew.size(); ++i)
      newOfOld[size_t(oldOfNew[i])] = int(i);
    return newOfOld;
  };
  // The steps kept were listed in the order of the last sort.
  mySteps.Clear();
  // myTop is const and shared with kept steps, so a copy is sorted and replaces it.
  QXDetailGroup top = *myTop;
  moved[-1] = inverse(SortGroup(top, *myDict, column, order));
  myTop = std::make_shared<const QXDetailGroup>(std::move(top));
  // Each open folder's children are sorted in place against that folder's inner dictionary.
  for (auto &[key, children] : myChildren)
    moved[key] = inverse(SortGroup(children, *myDict->InnerAt(key), column, order));
  // Folder rows have moved, so parent() needs the rebuilt key-to-row map before layoutChanged.
  RememberFolderPositions();
  QModelIndexList after;
  after.reserve(before.size());
  for (const QModelIndex &index : before) {
    const int32_t group = index.internalId() == 0 ? -1 : int32_t(index.internalId() - 1);
    // Indexing moved by a group it lacks yields an empty map, so such indexes become invalid.
    const std::vector<int> &map = moved[group];
    if (index.row() < 0 || size_t(index.row()) >= map.size()) {
      after.push_back(QModelIndex());
      continue;
    }
    after.push_back(createIndex(map[size_t(index.row())], index.column(), index.internalId()));
  }
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QModelIndex QXDetailListModel::index(int row, int column, const QModelIndex &parent) const {
  if (row < 0 || column < 0 || column >= kColumns)
    return {};
  if (!parent.isValid())
    return size_t(row) < myTop->size() ? createIndex(row, column, quintptr(0)) : QModelIndex();
  if (parent.internalId() != 0)
    return {};
  const std::optional<QXDetailRow> folder = RowOf(parent);
  if (!folder || folder->kind != QXDetailRow::Kind::Folder)
    return {};
  const auto found = myChildren.find(folder->key);
  if (found == myChildren.end() || size_t(row) >= found->second.size())
    return {};
  // Ids are outer key + 1, so outer key 0 does not collide with the top rows' id 0.
  return createIndex(row, column, quintptr(folder->key) + 1);
}

QModelIndex QXDetailListModel::parent(const QModelIndex &child) const {
  if (!child.isValid() || child.internalId() == 0)
    return {};
  const size_t key = size_t(child.internalId() - 1);
  // An out-of-range key or one with no folder row gives no parent; myFolderRow is empty for a flat
  // list.
  if (key >= myFolderRow.size() || myFolderRow[key] < 0)
    return {};
  return createIndex(myFolderRow[key], 0, quintptr(0));
}

int QXDetailListModel::rowCount(const QModelIndex &parent) const {
  if (!parent.isValid())
    return int(myTop->size());
  // Only column 0 of a top row has children, matching the index parent() returns.
  if (parent.column() != 0 || parent.internalId() != 0)
    return 0;
  const std::optional<QXDetailRow> folder = RowOf(parent);
  if (!folder || folder->kind != QXDetailRow::Kind::Folder)
    return 0;
  const auto found = myChildren.find(folder->key);
  return found == myChildren.end() ? 0 : int(found->second.size());
}

int QXDetailListModel::columnCount(const QModelIndex &) const {
  return kColumns;
}

bool QXDetailListModel::hasChildren(const QModelIndex &parent) const {
  // Every folder row reports children whether or not they are built, so the view offers to expand
  // folders that are still closed.
  if (!parent.isValid())
    return myTop->size() > 0;
  if (parent.column() != 0 || parent.internalId() != 0)
    return false;
  const std::optional<QXDetailRow> row = RowOf(parent);
  return row && row->kind == QXDetailRow::Kind::Folder;
}

QVariant QXDetailListModel::data(const QModelIndex &index, int role) const {
  const std::optional<QXDetailRow> row = RowOf(index);
  if (!row)
    return {};
  switch (role) {
  case Qt::DisplayRole:
    switch (index.column()) {
    case 0:
      return EntryText(index);
    case 1:
      if (row->kind == QXDetailRow::Kind::Folder)
        return QXDetailTable::FolderHitsText(row->value);
      if (row->kind == QXDetailRow::Kind::Entry)
        return QXDetailTable::EntryHitsText(row->value);
      return QString();
    default:
      return QString();
    }
  case Qt::ToolTipRole:
    // The whole entry, which the cell may show shortened.
    return index.column() == 0 && row->kind != QXDetailRow::Kind::Message ? QVariant(EntryText(index)) : QVariant();
  case FractionRole:
    // GroupOf cannot be null here, since RowOf has just succeeded for the same index.
    return GroupOf(index)->Fraction(*row);
  case LogFractionRole:
    return GroupOf(index)->LogFraction(*row);
  case KindRole:
    return int(row->kind);
  default:
    return {};
  }
}

QVariant QXDetailListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return {};
  switch (section) {
  case 0:
    return QStringLiteral("Entry");
  case 1:
    return QStringLiteral("Hits");
  case 2:
    return QStringLiteral(" ");
  default:
    return {};
  }
}

Qt::ItemFlags QXDetailListModel::flags(const QModelIndex &index) const {
  if (!index.isValid())
    return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Said, the view need not ask each row of a long flat list whether it has children.
  if (index.internalId() != 0 || !myTwoLevel)
    flags |= Qt::ItemNeverHasChildren;
  return flags;
}
