#include "tests/support/FakePreferenceStore.h"

QXValue FakePreferenceStore::GetProperty(const QString &key) const {
  return values.contains(key) ? values.value(key) : QXValue("- not found - ");
}

void FakePreferenceStore::SetProperty(const QString &key, const QXValue &value) {
  values.insert(key, value);
  writes << key;
}
