/*
 * Builds a top-level window with an info label, a filter field and a two-column tree, and refills
 * the tree from the dictionary in `myResutsDict` whenever the filter text changes. The constructor
 * connects the field to `UpdateView`, so every keystroke rebuilds the list. While no dictionary is
 * set, the list stays empty.
 */
#include "results/QXDetaiLView.h"

#include "engine/QXReportProperty.h"
#include "engine/QXWebAnalyser.h"
#include "results/QXChartData.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

// A Qt::Window with no Qt parent is its own top-level window, so it is not destroyed with the
// results window. WA_DeleteOnClose frees it once it is closed.
QXDetaiLView::QXDetaiLView() : QWidget(nullptr, Qt::Window) {
  setObjectName(QStringLiteral("QXDetaiLView"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Details"));
  resize(600, 500);
  auto *layout = new QVBoxLayout(this);
  InfoField = new QLabel(this);
  InfoField->setObjectName(QStringLiteral("InfoField"));
  InfoField->setTextFormat(Qt::PlainText);
  myFilterField = new QLineEdit(this);
  myFilterField->setObjectName(QStringLiteral("MainFilterField"));
  myListBox = new QTreeWidget(this);
  myListBox->setObjectName(QStringLiteral("MainListBox"));
  myListBox->setHeaderLabels({QStringLiteral("Entry"), QStringLiteral("Hits")});
  myListBox->setRootIsDecorated(false);
  // Only the first column stretches and the Hits column keeps its own width, so long entries take
  // the spare room.
  myListBox->header()->setStretchLastSection(false);
  myListBox->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  layout->addWidget(InfoField);
  layout->addWidget(myFilterField);
  layout->addWidget(myListBox);
  connect(myFilterField, &QLineEdit::textChanged, this, &QXDetaiLView::UpdateView);
}

void QXDetaiLView::SetAnalyzerAndParent(std::shared_ptr<QXWebAnalyser> analyser, ResultWindow *owner) {
  myAnalyzer = std::move(analyser);
  myResultWindow = owner;
  // Without an analyser, or with an empty report title, the window keeps the title set in the
  // constructor.
  const QString title = myAnalyzer ? myAnalyzer->GetReportProperty(QXReportProperty::kTitle) : QString();
  if (!title.isEmpty())
    setWindowTitle(QStringLiteral("Details - ") + title);
}

void QXDetaiLView::UpdateView() {
  // The list is cleared first, so a missing dictionary leaves none of the rows of an earlier
  // filter.
  myListBox->clear();
  if (!myResutsDict)
    return;
  // The data is made anew from the dictionary on each call; `Matching` gives the indices of the
  // entries that pass the field's current text.
  const QXChartData data(myResutsDict, /*filtered=*/true);
  QList<QTreeWidgetItem *> rows;
  for (const int i : data.Matching(myFilterField->text()))
    rows.append(new QTreeWidgetItem({data.Text(i), QString::number(qint64(data.Value(i)))}));
  // All rows are collected first and added in one call, and the tree takes ownership of the items.
  myListBox->addTopLevelItems(rows);
}
