/*
 * Holds either a site list or a page list as the rows of a flat Qt list model. Each setter clears
 * the other list inside one model reset, so a view only ever sees one kind, and `rowCount` and
 * `TextAt` read whichever list is filled.
 */
#include "results/QXPopupListModel.h"

void QXPopupListModel::SetSites(std::vector<QXClickStreams::SiteRow> rows) {
  beginResetModel();
  myPages.clear();
  mySites = std::move(rows);
  endResetModel();
}

void QXPopupListModel::SetPages(std::vector<QXClickStreams::PageRow> rows) {
  beginResetModel();
  mySites.clear();
  myPages = std::move(rows);
  endResetModel();
}

// An out-of-range row gives an empty string, the same value the unnamed site's row carries.
std::string QXPopupListModel::SiteAt(int row) const {
  return row >= 0 && size_t(row) < mySites.size() ? mySites[size_t(row)].site : std::string();
}

QXPathWaypointRef QXPopupListModel::NodeAt(int row) const {
  return row >= 0 && size_t(row) < myPages.size() ? myPages[size_t(row)].node : nullptr;
}

QString QXPopupListModel::TextAt(int row) const {
  if (row < 0)
    return {};
  if (size_t(row) < mySites.size())
    return mySites[size_t(row)].text;
  if (size_t(row) < myPages.size())
    return myPages[size_t(row)].text;
  return {};
}

int QXPopupListModel::rowCount(const QModelIndex &parent) const {
  // A valid parent has no children because the list is flat.
  if (parent.isValid())
    return 0;
  return int(mySites.empty() ? myPages.size() : mySites.size());
}

QVariant QXPopupListModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
    return {};
  return TextAt(index.row());
}
