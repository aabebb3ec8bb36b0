#include "details/QXDetailFilter.h"

#include "model/QXCountDict.h"
#include "model/QXLatin1.h"

#include <algorithm>

QXDetailFilter::QXDetailFilter(const QString &text) : myEmpty(text.isEmpty()) {
  myMatchesNothing = std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; });
  if (!myMatchesNothing)
    myBytes = QXLatin1::FromQString(text);
}

bool QXDetailFilter::Passes(const QXCountDict &dict, int index) const {
  if (myEmpty)
    return true;
  if (myMatchesNothing)
    return false;
  const std::string_view key = dict.KeyAsBytes(index, myDigits);
  return key.find(myBytes) != std::string_view::npos;
}
