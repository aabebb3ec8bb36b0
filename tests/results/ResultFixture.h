/*
 * Builds analysis results in code for the results-window tests. Full fills each dictionary of a
 * new QXAnalysisResult with a few keys and counts. Fill and FillInner add brace-list pairs to
 * one-level and two-level dictionaries, and Strings turns literals into a QStringList. The charts,
 * printouts and details that the tests check are derived from the counts set here, so changing one
 * count changes expected values in other files.
 */
#pragma once

#include "model/QXAnalysisResult.h"
#include "tests/support/QStringPrinter.h"

#include <QStringList>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

/// Results made in code: every dictionary of a run filled with a few distinctive keys.
namespace ResultFixture {

using Counts = std::initializer_list<std::pair<const char *, double>>;

// Each literal is read as Latin-1, so only single-byte text comes through as written.
inline QStringList Strings(std::initializer_list<const char *> texts) {
  QStringList list;
  for (const char *text : texts)
    list << QString::fromLatin1(text);
  return list;
}

inline void Fill(QXCountDict &dict, Counts counts) {
  for (const auto &[key, count] : counts)
    dict.Add(std::string_view(key), count);
}

// Inner is looked up again for every pair, always with the same outer key, so all pairs land under
// that one group.
inline void FillInner(QXCountDict &dict, const char *outer, Counts counts) {
  for (const auto &[key, count] : counts)
    dict.Inner(std::string_view(outer)).Add(std::string_view(key), count);
}

/// A result with keys in every dictionary, the time dictionaries labelled as after a run.
inline std::shared_ptr<QXAnalysisResult> Full() {
  auto r = QXAnalysisResult::Create();
  Fill(*r->myBrowsers, {{"Mozilla/5.0 (Windows NT 10.0)", 5},
                        {"Mozilla/5.0 (X11; Linux x86_64)", 3},
                        {"Mozilla/4.0 (Macintosh; PPC)", 2}});
  Fill(*r->myMajorBrowsers, {{"Mozilla/5.0 ", 8}, {"Mozilla/4.0 ", 2}});
  Fill(*r->myRefrerers,
       {{"http://www.example.com/a.html", 4}, {"http://search.other.org/q?x", 6}, {"https://news.other.org/b", 1}});
  Fill(*r->myRequestedURLs, {{"/index.html", 9}, {"/shop.php", 4}, {"/files/tool.zip", 2}, {"/img/logo.gif", 7}});
  Fill(*r->mySearchStrings, {{"red car", 3}, {"car", 2}, {" car  car ", 1}});
  Fill(*r->mySites, {{"www.example.com", 20}});
  Fill(*r->myVisitors, {{"10.0.0.1", 6}, {"host.example.net", 3}});
  Fill(*r->myCrawlerVisitors, {{"Googlebot", 5}, {"66.249.66.1", 1}});
  FillInner(*r->myHTTPResults, "200 : OK", {{"/index.html", 9}, {"/shop.php", 4}});
  FillInner(*r->myHTTPResults, "404 : Not Found", {{"/gone.html", 2}});
  FillInner(*r->mySpecialResultDict, "Sent Data", {{"small", 2}, {"large", 5}});
  FillInner(*r->mySpecialResultDict, "HTTP Command", {{"GET", 11}, {"POST", 1}});
  FillInner(*r->myLocations, "Europe", {{"de", 3}, {"fr", 1}});
  FillInner(*r->myLocations, "America", {{"us", 7}});
  // The time dictionaries are replaced before filling so that their keys are plain text labels.
  // Each one is built with the result's allStrings.
  auto text = [&] { return QXCountDict::Create(QXCountDict::KeyKind::Text, QXCountDict::Levels::One, r->allStrings); };
  r->myTSDayOfWeek = text();
  Fill(*r->myTSDayOfWeek, {{"Sunday", 4}, {"Monday", 6}});
  r->myTSHour = text();
  Fill(*r->myTSHour, {{"13:00 - 13:59", 10}});
  r->myTSMonth = text();
  Fill(*r->myTSMonth, {{"2004 - 05", 10}});
  r->myTSWeekOfYear = text();
  Fill(*r->myTSWeekOfYear, {{"2004 - 20", 10}});
  // These totals are set directly; nothing here derives them from the dictionaries.
  r->myTotalAccess = 10;
  r->myTotalBytes = 2048;
  return r;
}

} // namespace ResultFixture
