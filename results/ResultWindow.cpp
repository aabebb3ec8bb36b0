#include "results/ResultWindow.h"

#include "app/shared/QXToolsFormat.h"
#include "engine/QXReportProperty.h"
#include "engine/QXWebAnalyser.h"
#include "model/QXAnalysisResult.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QLabel>
#include <QStackedWidget>
#include <QTreeWidget>

#include <cmath>

namespace {

QLabel *makeField(QWidget *parent, const char *name, int x, int y, int w, int h, const QString &text,
                  Qt::Alignment align) {
  auto *label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(x, y, w, h);
  label->setAlignment(align);
  // Report titles and descriptions are the user's texts, shown as they are.
  label->setTextFormat(Qt::PlainText);
  return label;
}

} // namespace

ResultWindow::ResultWindow(QWidget *parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("ResultWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Results"));
  resize(774, 585);
  setMinimumSize(774, 585);
  setupControls();
}

ResultWindow::~ResultWindow() = default;

void ResultWindow::setupControls() {
  myMainPagePanel = new QStackedWidget(this);
  myMainPagePanel->setObjectName(QStringLiteral("MainPagePanel"));
  myMainPagePanel->setGeometry(190, 0, 584, 583);
  auto *page0 = new QWidget(myMainPagePanel);
  myMainPagePanel->addWidget(page0);
  myMainPagePanel->addWidget(new QWidget(myMainPagePanel));
  myMainPagePanel->addWidget(new QWidget(myMainPagePanel));
  myMainPagePanel->setCurrentIndex(0);

  // Page coordinates are window coordinates less the panel's left edge.
  const int dx = -190;
  const auto right = Qt::AlignRight | Qt::AlignVCenter;
  const auto left = Qt::AlignLeft | Qt::AlignVCenter;
  makeField(page0, "StaticText12", 371 + dx, 15, 156, 20, QStringLiteral("Hits"), right);
  makeField(page0, "StaticText25", 625 + dx, 20, 97, 20, QStringLiteral("Traffic"), right);
  myHitsField = makeField(page0, "HitsField", 371 + dx, 47, 156, 25, QStringLiteral("-"), right);
  myBytesField = makeField(page0, "BytesField", 582 + dx, 52, 140, 20, QStringLiteral("-"), right);
  makeField(page0, "StaticText28", 196 + dx, 164, 120, 20, QStringLiteral("Evaluation Interval"), right);
  myFirstLogdateField = makeField(page0, "FirstLogdateField", 328 + dx, 164, 327, 20, QStringLiteral("-"), left);
  mySkippedHitsField = makeField(page0, "SkippedHitsField", 371 + dx, 84, 156, 20, QStringLiteral("-"), right);
  mySkippedBytesField = makeField(page0, "SkippedBytesField", 582 + dx, 84, 140, 20, QStringLiteral("-"), right);
  makeField(page0, "StaticText35", 196 + dx, 50, 120, 20, QStringLiteral("Accounted"), right);
  myGrandTotalHitsField = makeField(page0, "GrandTotalHitsField", 406 + dx, 129, 121, 25, QStringLiteral("-"), right);
  myGrandTotalBytesField =
      makeField(page0, "GrandTotalBytesField", 611 + dx, 130, 111, 22, QStringLiteral("-"), right);
  makeField(page0, "StaticText38", 196 + dx, 132, 120, 20, QStringLiteral("Grand Total"), right);
  makeField(page0, "StaticText39", 196 + dx, 84, 120, 20, QStringLiteral("Skipped"), right);
  for (QLabel *bold : {myGrandTotalHitsField, myGrandTotalBytesField}) {
    QFont font = bold->font();
    font.setBold(true);
    bold->setFont(font);
  }
  makeField(page0, "StaticText1", 196 + dx, 212, 120, 20, QStringLiteral("Report Title"), right);
  makeField(page0, "StaticText2", 202 + dx, 263, 114, 20, QStringLiteral("Report Description"), right);
  myTitleField = makeField(page0, "TitleField", 328 + dx, 216, 424, 38, QStringLiteral("dfg"), Qt::AlignLeft | Qt::AlignTop);
  myTitleField->setWordWrap(true);
  myDescriptionField =
      makeField(page0, "DescriptionField", 328 + dx, 266, 424, 299, QStringLiteral("dfg"), Qt::AlignLeft | Qt::AlignTop);
  myDescriptionField->setWordWrap(true);

  myReportListBox = new QTreeWidget(this);
  myReportListBox->setObjectName(QStringLiteral("ReportListBox"));
  myReportListBox->setGeometry(1, -1, 191, 418);
  myReportListBox->setHeaderHidden(true);
  myReportListBox->setColumnCount(1);
}

ResultWindow *ResultWindow::OpenForRun(const std::shared_ptr<QXWebAnalyser> &analyser) {
  auto *window = new ResultWindow;
  window->show();
  window->SetAnalyzer(analyser);
  window->myCancelClose = true;
  window->UpdateData();
  window->myCancelClose = false;
  return window;
}

void ResultWindow::SetAnalyzer(std::shared_ptr<QXWebAnalyser> analyser) {
  myAnalyzer = std::move(analyser);
  if (!myAnalyzer)
    return;
  const QString title = myAnalyzer->GetReportProperty(QXReportProperty::kTitle);
  if (!title.isEmpty())
    setWindowTitle(QStringLiteral("Results - ") + title);
  myTitleField->setText(title);
  myDescriptionField->setText(myAnalyzer->GetReportProperty(QXReportProperty::kDescription));
  myReportListBox->clear();
  // The roots of the report tree; the reports themselves come with the full window.
  auto *general = new QTreeWidgetItem(myReportListBox, QStringList(QStringLiteral("General")));
  general->setData(0, Qt::UserRole, 0);
}

void ResultWindow::UpdateData() {
  if (!myAnalyzer || !myAnalyzer->myAnalysisResult)
    return;
  const double hits = myAnalyzer->GetTotalHits();
  const double bytes = myAnalyzer->GetTotalBytes();
  const double skippedHits = myAnalyzer->GetTotalSkippedHits();
  const double skippedBytes = myAnalyzer->GetTotalSkippedBytes();
  myHitsField->setText(HitsText(hits));
  myBytesField->setText(TrafficText(bytes));
  mySkippedHitsField->setText(HitsText(skippedHits));
  mySkippedBytesField->setText(TrafficText(skippedBytes));
  myGrandTotalHitsField->setText(HitsText(skippedHits + hits));
  myGrandTotalBytesField->setText(TrafficText(skippedBytes + bytes));
  QDateTime first, last;
  myAnalyzer->GetFistAndLastLogEntryDate(first, last);
  // A side without a date reads "n/a".
  const auto sqlText = [](const QDateTime &date) {
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QStringLiteral("n/a");
  };
  myFirstLogdateField->setText(sqlText(first) + QStringLiteral(" - ") + sqlText(last));
}

QString ResultWindow::HitsText(double hits) {
  if (hits == 0)
    return QStringLiteral("No hits.");
  return QXTools::Format(hits, QStringLiteral("###,###,###,###,###"));
}

QString ResultWindow::TrafficText(double bytes) {
  if (bytes == 0)
    return QStringLiteral("n/a");
  if (bytes / 1073741824.0 > 1.0)
    return QXTools::Format(bytes / 1073741824.0, QStringLiteral("##,###,###,###,###,###.000")) +
           QStringLiteral(" GByte");
  if (bytes / 1048576.0 > 1.0)
    return QXTools::Format(bytes / 1048576.0, QStringLiteral("##,###,###,###,###,###,###.000")) +
           QStringLiteral(" MByte");
  return QXTools::Format(bytes / 1024.0, QStringLiteral("##,###,###,###,###,###,###.000")) + QStringLiteral(" KByte");
}

void ResultWindow::closeEvent(QCloseEvent *event) {
  if (myCancelClose) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}
