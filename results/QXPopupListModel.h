#pragma once

#include "model/QXPathWaypoint.h"
#include "results/QXClickStreams.h"

#include <QAbstractListModel>

#include <string>
#include <vector>

/// The rows of a popup menu of the click-stream page, held as a model so that a site with
/// thousands of pages fills its popup in one step. A row carries its site name or its node.
class QXPopupListModel : public QAbstractListModel {
  Q_OBJECT
public:
  using QAbstractListModel::QAbstractListModel;

  void SetSites(std::vector<QXClickStreams::SiteRow> rows);
  void SetPages(std::vector<QXClickStreams::PageRow> rows);

  /// The site name of a row of a site list; empty for an index outside the rows.
  std::string SiteAt(int row) const;
  /// The node of a row of a page list; null for an index outside the rows.
  QXPathWaypointRef NodeAt(int row) const;
  QString TextAt(int row) const;

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
  std::vector<QXClickStreams::SiteRow> mySites;
  std::vector<QXClickStreams::PageRow> myPages;
};
