#pragma once

#include "app/shared/QXPreferenceStore.h"

#include <QHash>
#include <QStringList>

/// A preference store in memory that records the keys it writes.
class FakePreferenceStore : public QXPreferenceStore {
public:
  QXValue GetProperty(const QString &key) const override;
  void SetProperty(const QString &key, const QXValue &value) override;
  bool HasProperty(const QString &key) override { return values.contains(key); }

  QHash<QString, QXValue> values;
  /// The keys written, in order.
  QStringList writes;
};
