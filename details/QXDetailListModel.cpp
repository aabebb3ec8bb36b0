#include "details/QXDetailListModel.h"

#include "model/QXCountDict.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace {

constexpr int kColumns = 3;

int Compare(double a, double b) {
  return a == b ? 0 : (a > b ? 1 : -1);
}

} // namespace

QXDetailListModel::QXDetailListModel(QObject *parent) : QAbstractItemModel(parent) {}

QXDetailListModel::~QXDetailListModel() = default;

void QXDetailListModel::SetContents(std::shared_ptr<const QXCountDict> dict, const QString &filter) {
  beginResetModel();
  myDict = std::move(dict);
  myFilter = QXDetailFilter(filter);
  myTwoLevel = QXDetailTable::IsDDict(myDict.get());
  myChildren.clear();
  if (myTwoLevel)
    myTop = QXDetailTable::FolderRows(*myDict);
  else if (myDict)
    myTop = QXDetailTable::FlatRows(*myDict, myFilter);
  else
    myTop = QXDetailGroup{{QXDetailRow{QXDetailRow::Kind::Message, -1, 0}}, 0};
  if (mySortColumn >= 0 && myDict)
    (void)SortGroup(myTop, *myDict, mySortColumn, mySortOrder);
  RememberFolderPositions();
  endResetModel();
}

bool QXDetailListModel::IsMessageOnly() const {
  return QXDetailTable::IsMessageOnly(myTop);
}

void QXDetailListModel::RememberFolderPositions() {
  myFolderRow.clear();
  if (!myTwoLevel)
    return;
  myFolderRow.assign(size_t(myDict->Count()), -1);
  for (size_t i = 0; i < myTop.rows.size(); ++i)
    myFolderRow[size_t(myTop.rows[i].key)] = int32_t(i);
}

const QXDetailGroup *QXDetailListModel::GroupOf(const QModelIndex &index) const {
  if (!index.isValid() || index.model() != this)
    return nullptr;
  if (index.internalId() == 0)
    return &myTop;
  const auto found = myChildren.find(int32_t(index.internalId() - 1));
  return found == myChildren.end() ? nullptr : &found->second;
}

const QXDetailRow *QXDetailListModel::RowOf(const QModelIndex &index) const {
  const QXDetailGroup *group = GroupOf(index);
  if (!group || index.row() < 0 || size_t(index.row()) >= group->rows.size())
    return nullptr;
  return &group->rows[size_t(index.row())];
}

const QXCountDict *QXDetailListModel::DictOf(const QModelIndex &index) const {
  if (!myDict || !index.isValid())
    return nullptr;
  if (index.internalId() == 0)
    return myDict.get();
  return myDict->InnerAt(int(index.internalId() - 1)).get();
}

QString QXDetailListModel::EntryText(const QModelIndex &index) const {
  const QXDetailRow *row = RowOf(index);
  if (!row)
    return {};
  if (row->kind == QXDetailRow::Kind::Message)
    return QXDetailTable::MessageText();
  const QXCountDict *dict = DictOf(index);
  return dict ? dict->KeyText(row->key) : QString();
}

void QXDetailListModel::ExpandFolder(const QModelIndex &folder) {
  const QXDetailRow *row = RowOf(folder);
  if (!row || row->kind != QXDetailRow::Kind::Folder || folder.internalId() != 0)
    return;
  const int32_t key = row->key;
  if (myChildren.count(key))
    return;
  QXDetailGroup children = QXDetailTable::ChildRows(*myDict, key, myFilter);
  if (mySortColumn >= 0 && !children.rows.empty())
    (void)SortGroup(children, *myDict->InnerAt(key), mySortColumn, mySortOrder);
  const QModelIndex parent = folder.siblingAtColumn(0);
  if (children.rows.empty()) {
    myChildren.emplace(key, std::move(children));
    return;
  }
  beginInsertRows(parent, 0, int(children.rows.size()) - 1);
  myChildren.emplace(key, std::move(children));
  endInsertRows();
}

void QXDetailListModel::CollapseFolder(const QModelIndex &folder) {
  const QXDetailRow *row = RowOf(folder);
  if (!row || row->kind != QXDetailRow::Kind::Folder || folder.internalId() != 0)
    return;
  const auto found = myChildren.find(row->key);
  if (found == myChildren.end())
    return;
  const int count = int(found->second.rows.size());
  if (count == 0) {
    myChildren.erase(found);
    return;
  }
  beginRemoveRows(folder.siblingAtColumn(0), 0, count - 1);
  myChildren.erase(found);
  endRemoveRows();
}

bool QXDetailListModel::IsFolderExpanded(const QModelIndex &folder) const {
  const QXDetailRow *row = RowOf(folder);
  return row && folder.internalId() == 0 && row->kind == QXDetailRow::Kind::Folder && myChildren.count(row->key);
}

std::vector<QModelIndex> QXDetailListModel::ListedRows() const {
  std::vector<QModelIndex> rows;
  rows.reserve(myTop.rows.size());
  for (int i = 0, n = int(myTop.rows.size()); i < n; ++i) {
    const QModelIndex top = createIndex(i, 0, quintptr(0));
    rows.push_back(top);
    const QXDetailRow &row = myTop.rows[size_t(i)];
    if (row.kind != QXDetailRow::Kind::Folder)
      continue;
    const auto found = myChildren.find(row.key);
    if (found == myChildren.end())
      continue;
    for (int c = 0, m = int(found->second.rows.size()); c < m; ++c)
      rows.push_back(createIndex(c, 0, quintptr(row.key) + 1));
  }
  return rows;
}

int QXDetailListModel::CompareRows(const QModelIndex &a, const QModelIndex &b, int column) const {
  const QXDetailRow *ra = RowOf(a);
  const QXDetailRow *rb = RowOf(b);
  if (!ra || !rb)
    return 0;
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
  std::vector<int> perm(group.rows.size());
  std::iota(perm.begin(), perm.end(), 0);
  const std::vector<QXDetailRow> &rows = group.rows;
  const bool descending = order == Qt::DescendingOrder;
  if (column < 0) {
    std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) { return rows[size_t(a)].key < rows[size_t(b)].key; });
  } else if (column == 1) {
    std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) {
      const double va = QXDetailTable::HitsValue(rows[size_t(a)]);
      const double vb = QXDetailTable::HitsValue(rows[size_t(b)]);
      return descending ? vb < va : va < vb;
    });
  } else if (column == 0) {
    // Texts compare by their bytes, as the window shows them decoded as ISO Latin-1. The keys'
    // bytes are looked up once, not at every comparison.
    std::vector<std::string_view> texts(rows.size());
    std::vector<std::string> digits(dict.GetKeyKind() == QXCountDict::KeyKind::Integer ? rows.size() : 0);
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].kind == QXDetailRow::Kind::Message) {
        texts[i] = QXDetailTable::kMessage;
        continue;
      }
      std::string scratch;
      std::string &buffer = digits.empty() ? scratch : digits[i];
      texts[i] = dict.KeyAsBytes(rows[i].key, buffer);
    }
    // Texts beside their row numbers: the row number settles ties, so the sort is stable.
    std::vector<std::pair<std::string_view, int>> keyed(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
      keyed[i] = {texts[i], int(i)};
    std::sort(keyed.begin(), keyed.end(), [descending](const auto &a, const auto &b) {
      if (a.first != b.first)
        return descending ? b.first < a.first : a.first < b.first;
      return a.second < b.second;
    });
    for (size_t i = 0; i < keyed.size(); ++i)
      perm[i] = keyed[i].second;
  }
  std::vector<QXDetailRow> sorted;
  sorted.reserve(rows.size());
  for (int i : perm)
    sorted.push_back(rows[size_t(i)]);
  group.rows = std::move(sorted);
  return perm;
}

void QXDetailListModel::sort(int column, Qt::SortOrder order) {
  mySortColumn = column;
  mySortOrder = order;
  if (!myDict)
    return;
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  const QModelIndexList before = persistentIndexList();
  // Old row -> new row, per group (key -1: the top rows).
  std::unordered_map<int32_t, std::vector<int>> moved;
  auto inverse = [](const std::vector<int> &oldOfNew) {
    std::vector<int> newOfOld(oldOfNew.size());
    for (size_t i = 0; i < oldOfNew.size(); ++i)
      newOfOld[size_t(oldOfNew[i])] = int(i);
    return newOfOld;
  };
  moved[-1] = inverse(SortGroup(myTop, *myDict, column, order));
  for (auto &[key, children] : myChildren)
    moved[key] = inverse(SortGroup(children, *myDict->InnerAt(key), column, order));
  RememberFolderPositions();
  QModelIndexList after;
  after.reserve(before.size());
  for (const QModelIndex &index : before) {
    const int32_t group = index.internalId() == 0 ? -1 : int32_t(index.internalId() - 1);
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
    return size_t(row) < myTop.rows.size() ? createIndex(row, column, quintptr(0)) : QModelIndex();
  if (parent.internalId() != 0)
    return {};
  const QXDetailRow *folder = RowOf(parent);
  if (!folder || folder->kind != QXDetailRow::Kind::Folder)
    return {};
  const auto found = myChildren.find(folder->key);
  if (found == myChildren.end() || size_t(row) >= found->second.rows.size())
    return {};
  return createIndex(row, column, quintptr(folder->key) + 1);
}

QModelIndex QXDetailListModel::parent(const QModelIndex &child) const {
  if (!child.isValid() || child.internalId() == 0)
    return {};
  const size_t key = size_t(child.internalId() - 1);
  if (key >= myFolderRow.size() || myFolderRow[key] < 0)
    return {};
  return createIndex(myFolderRow[key], 0, quintptr(0));
}

int QXDetailListModel::rowCount(const QModelIndex &parent) const {
  if (!parent.isValid())
    return int(myTop.rows.size());
  if (parent.column() != 0 || parent.internalId() != 0)
    return 0;
  const QXDetailRow *folder = RowOf(parent);
  if (!folder || folder->kind != QXDetailRow::Kind::Folder)
    return 0;
  const auto found = myChildren.find(folder->key);
  return found == myChildren.end() ? 0 : int(found->second.rows.size());
}

int QXDetailListModel::columnCount(const QModelIndex &) const {
  return kColumns;
}

bool QXDetailListModel::hasChildren(const QModelIndex &parent) const {
  if (!parent.isValid())
    return !myTop.rows.empty();
  if (parent.column() != 0 || parent.internalId() != 0)
    return false;
  const QXDetailRow *row = RowOf(parent);
  return row && row->kind == QXDetailRow::Kind::Folder;
}

QVariant QXDetailListModel::data(const QModelIndex &index, int role) const {
  const QXDetailRow *row = RowOf(index);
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
  if (index.internalId() != 0)
    flags |= Qt::ItemNeverHasChildren;
  return flags;
}
