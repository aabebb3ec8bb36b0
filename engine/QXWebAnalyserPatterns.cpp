// The analyser's list of special patterns.
#include "engine/QXWebAnalyser.h"

#include "model/QXMatchPattern.h"

// Appends at the end, so the new pattern is tried after all earlier ones; an entry equal to one
// already in the list is added again rather than refused.
void QXWebAnalyser::AddSpecialPattern(const QString &name, const QString &section, const QString &pattern,
                                      const QString &result, bool applyToRequests, bool applyToReferrers,
                                      bool applyToBrowsers) {
  auto entry = QXMatchPattern::Create();
  entry->SetValues(name, section, pattern, result, applyToRequests, applyToReferrers, applyToBrowsers);
  mySpecialPatterns.push_back(std::move(entry));
}

void QXWebAnalyser::DeleteSpecialPattern(const QString &name, const QString &section, const QString &pattern,
                                         const QString &result) {
  for (auto it = mySpecialPatterns.begin(); it != mySpecialPatterns.end(); ++it) {
    QString n, s, p, r;
    bool requests = false, referrers = false, browsers = false;
    (*it)->GetValues(n, s, p, r, requests, referrers, browsers);
    // Only the four texts decide a match; the three apply flags play no part, and only the first
    // matching entry goes.
    if (n == name && p == pattern && r == result && s == section) {
      // erase invalidates the iterator, so the loop must end here.
      mySpecialPatterns.erase(it);
      return;
    }
  }
}
