#include "results/QXChartData.h"

#include "results/QXChartFeed.h"

#include <numeric>

QXChartData::QXChartData(QXCountDictRef dict, bool filtered) : myDict(std::move(dict)), myFiltered(filtered) {
  if (!myDict)
    return;
  const int count = myDict->Count();
  myValues.reserve(size_t(count));
  myTexts.reserve(size_t(count));
  const bool twoLevel = QXChartFeed::IsDDict(myDict.get());
  for (int i = 0; i < count; ++i) {
    const QXCountDictRef *inner = twoLevel ? &myDict->InnerAt(i) : nullptr;
    const int64_t value =
        inner ? (*inner ? QXChartFeed::SumOfValues(**inner) : 0) : QXChartFeed::WholeCount(myDict->Value(i));
    myValues.push_back(double(value));
    myTexts.push_back(myDict->KeyText(i));
  }
}

std::vector<int> QXChartData::Matching(const QString &filter) const {
  std::vector<int> indexes;
  if (!myFiltered || filter.isEmpty()) {
    indexes.resize(myValues.size());
    std::iota(indexes.begin(), indexes.end(), 0);
    return indexes;
  }
  const auto bytes = QXChartFeed::FilterBytes(filter);
  if (!bytes)
    return indexes;
  std::string buffer;
  for (int i = 0; i < Count(); ++i)
    if (QXChartFeed::KeyPasses(myDict->KeyAsBytes(i, buffer), *bytes))
      indexes.push_back(i);
  return indexes;
}
