#pragma once

#include <QString>

#include <memory>
#include <utility>
#include <vector>

/// The matches of the last filters typed over one list of keys, kept so that typing costs what
/// the matches cost, not what the keys cost: a longer filter narrows the matches of a filter it
/// contains (a key holding the longer text holds the shorter one), and a filter typed again, as
/// after a backspace, is found at once. `List` holds matches in the order they are shown.
template <typename List> class QXFilterSteps {
public:
  using ListRef = std::shared_ptr<const List>;

  /// `keptEntries`: matches kept at most over all steps; the newest step always stays.
  explicit QXFilterSteps(size_t keptEntries) : myKeptEntries(keptEntries) {}

  void Clear() { mySteps.clear(); }

  /// The matches kept for `filter`; null when none are.
  ListRef Find(const QString &filter) const {
    for (auto it = mySteps.rbegin(); it != mySteps.rend(); ++it)
      if (it->first == filter)
        return it->second;
    return nullptr;
  }

  /// The kept matches of the longest filter that `filter` contains (the empty filter, which
  /// matches every key, included): every key that `filter` matches is among them. Null when no
  /// kept filter is contained.
  ListRef Narrowest(const QString &filter) const {
    const std::pair<QString, ListRef> *best = nullptr;
    for (const auto &step : mySteps)
      if (filter.contains(step.first) && (!best || step.first.size() > best->first.size()))
        best = &step;
    return best ? best->second : nullptr;
  }

  /// Keeps the matches of `filter` as the newest step, letting the oldest go beyond the limit.
  void Keep(const QString &filter, ListRef matches) {
    std::erase_if(mySteps, [&](const auto &step) { return step.first == filter; });
    mySteps.emplace_back(filter, std::move(matches));
    size_t kept = 0;
    for (const auto &step : mySteps)
      kept += step.second->size();
    while (mySteps.size() > 1 && kept > myKeptEntries) {
      kept -= mySteps.front().second->size();
      mySteps.erase(mySteps.begin());
    }
  }

private:
  size_t myKeptEntries;
  std::vector<std::pair<QString, ListRef>> mySteps;
};
