#pragma once

#include "app/shared/QXValue.h"

#include <QString>

/// What window code needs of a preference object: read from memory, reload-and-test, and
/// reload-set-save. `QXPreferences` implements it.
class QXPreferenceStore {
public:
  virtual ~QXPreferenceStore() = default;
  /// The value in memory; the text "- not found - " when the key is absent.
  virtual QXValue GetProperty(const QString &key) const = 0;
  /// Reloads the file, sets the key in memory and writes the file at once.
  virtual void SetProperty(const QString &key, const QXValue &value) = 0;
  /// Reloads the file, then tells whether memory holds the key.
  virtual bool HasProperty(const QString &key) = 0;
};
