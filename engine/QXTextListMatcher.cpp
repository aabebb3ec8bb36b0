#include "engine/QXTextListMatcher.h"

#include <algorithm>
#include <cstring>

void QXTextListMatcher::Sync(const QStringList &list) {
  if (mySynced && list.size() == mySnapshot.size() && list.constData() == mySnapshot.constData())
    return;
  mySnapshot = list;
  mySynced = true;
  myEntries.clear();
  for (auto &group : myByFirstByte)
    group.clear();
  myHasNonEmptyEntry = std::any_of(list.cbegin(), list.cend(), [](const QString &entry) { return !entry.isEmpty(); });
  for (const QString &entry : list) {
    // Log bytes read as Latin-1 never hold a character beyond it: such an entry matches
    // nothing (its Latin-1 form would put "?" in that character's place). Nor does an
    // empty entry.
    if (entry.isEmpty() || std::any_of(entry.cbegin(), entry.cend(), [](QChar c) { return c.unicode() > 0xFF; }))
      continue;
    const QByteArray bytes = entry.toLatin1();
    myByFirstByte[uint8_t(bytes[0])].push_back(uint32_t(myEntries.size()));
    myEntries.emplace_back(bytes.constData(), size_t(bytes.size()));
  }
}

bool QXTextListMatcher::ContainsAny(std::string_view text) const {
  if (myEntries.empty())
    return false;
  const char *data = text.data();
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    const auto &group = myByFirstByte[uint8_t(data[i])];
    for (uint32_t index : group) {
      const std::string &entry = myEntries[index];
      if (entry.size() <= n - i && std::memcmp(data + i, entry.data(), entry.size()) == 0)
        return true;
    }
  }
  return false;
}

bool QXTextListMatcher::EqualsAny(std::string_view text) const {
  for (const std::string &entry : myEntries)
    if (entry == text)
      return true;
  return false;
}
