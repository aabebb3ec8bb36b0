#pragma once

#include "app/shared/QXAppServices.h"
#include "app/shared/QXToolsWindows.h"
#include "engine/QXWebAnalyser.h"
#include "model/QXPathAnalyzer.h"
#include "results/ResultWindow.h"
#include "tests/results/ResultFixture.h"
#include "tests/support/FakeAppServices.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTreeWidget>

/// A results window opened as a run opens it, on a result made in code.
class ResultWindowTest : public ::testing::Test {
protected:
  void SetUp() override { QXAppServices::Install(&services); }
  void TearDown() override {
    for (QPointer<ResultWindow> &w : windows)
      if (w) {
        w->myCancelClose = false;
        delete w.data();
      }
    QXTools::FlushWindowGeometry();
    QXAppServices::Install(nullptr);
  }

  /// The small site of the click-stream page: own sites www.a.com and www.b.com.
  static void AddSmallGraph(QXAnalysisResult &r) {
    r.mySites->Add(std::string_view("www.b.com"));
    r.mySites->Add(std::string_view("www.a.com"));
    QXPathAnalyzer &g = *r.myPathAnalyzer;
    g.HandleWayPoint("www.a.com", "http://search.x.org/q", "/");
    g.HandleWayPoint("www.a.com", "http://www.a.com/", "/one.html");
    g.HandleWayPoint("www.a.com", "http://www.a.com/", "/two.html");
    g.HandleWayPoint("www.a.com", "http://www.a.com/two.html", "/pic.gif");
    g.HandleWayPoint("www.a.com", "http://www.a.com/two.html", "/bye.html");
    g.HandleWayPoint("www.b.com", "http://www.a.com/one.html", "/exit.html");
  }

  ResultWindow *Open(std::shared_ptr<QXAnalysisResult> result = ResultFixture::Full(),
                     const QString &title = QStringLiteral("Shop"), const QString &description = QString()) {
    analyser = QXWebAnalyser::Create();
    // As a run hands it over: the project's report title and description travel with the result.
    result->myRunSettings.title = title;
    result->myRunSettings.description = description;
    analyser->myAnalysisResult = std::move(result);
    ResultWindow *w = ResultWindow::OpenForRun(analyser);
    windows.append(w);
    return w;
  }

  /// A window showing "Pages/All pages" of the full result with 60 more pages: more bars than
  /// the chart view holds.
  ResultWindow *OpenOnManyPages() {
    auto result = ResultFixture::Full();
    for (int i = 0; i < 60; ++i)
      result->myRequestedURLs->Add(std::string_view("/p" + std::to_string(i)), 1 + i % 5);
    ResultWindow *w = Open(result);
    Select(w, QStringLiteral("Pages/All pages"));
    return w;
  }

  static QTreeWidgetItem *Row(ResultWindow *w, const QString &path) {
    auto *tree = w->findChild<QTreeWidget *>(QStringLiteral("ReportListBox"));
    QTreeWidgetItem *item = nullptr;
    for (const QString &part : path.split(QLatin1Char('/'))) {
      if (item)
        item->setExpanded(true);
      QTreeWidgetItem *next = nullptr;
      const int count = item ? item->childCount() : tree->topLevelItemCount();
      for (int i = 0; i < count && !next; ++i) {
        QTreeWidgetItem *candidate = item ? item->child(i) : tree->topLevelItem(i);
        if (candidate->text(0) == part)
          next = candidate;
      }
      if (!next)
        return nullptr;
      item = next;
    }
    return item;
  }

  /// Selects a row by its path of texts ("Pages/All pages"), opening the folders on the way.
  static void Select(ResultWindow *w, const QString &path) {
    QTreeWidgetItem *item = Row(w, path);
    ASSERT_NE(item, nullptr) << path.toStdString();
    item->treeWidget()->setCurrentItem(item);
  }

  FakeAppServices services;
  std::shared_ptr<QXWebAnalyser> analyser;
  QList<QPointer<ResultWindow>> windows;
};
