/*
 * Shows the message log as a three-column list. A 300-millisecond timer keeps adding new entries
 * while the window is open. When no logger is passed, the constructor picks the application's
 * logger, and if no App exists it picks none, which leaves the list empty. Clean empties both the
 * logger and the list, and the next update starts again from row zero.
 */
#include "app/QXLogWindow.h"

#include "app/App.h"
#include "app/shared/QXLogger.h"
#include "app/shared/QXStandardEvent.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

QXLogWindow::QXLogWindow(QXLogger *logger)
    : myLogger(logger || !App::Instance() ? logger : App::Instance()->theLogger.get()) {
  setObjectName(QStringLiteral("QXLogWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("PlovarMac Messages"));
  setMinimumSize(454, 308);
  resize(454, 308);

  // Margins put the list at (20, 14) and "Clean" 12 pixels under it, 20 from the right edge.
  auto *layout = new QGridLayout(this);
  // Margins and spacing reproduce the fixed positions of the list and the button while the list
  // takes all of the extra room.
  layout->setContentsMargins(20, 14, 20, 20);
  layout->setVerticalSpacing(12);

  myList = new QTreeWidget(this);
  myList->setObjectName(QStringLiteral("ListBox1"));
  myList->setColumnCount(3);
  myList->setHeaderLabels({QStringLiteral("Time"), QStringLiteral("Source"), QStringLiteral("Message")});
  myList->setRootIsDecorated(false);
  myList->setColumnWidth(0, 150);
  myList->setColumnWidth(1, 100);
  myList->header()->setStretchLastSection(true);
  layout->addWidget(myList, 0, 0);

  auto *clean = new QPushButton(QStringLiteral("Clean"), this);
  clean->setObjectName(QStringLiteral("BevelButton1"));
  clean->setFixedSize(60, 22);
  connect(clean, &QPushButton::clicked, this, &QXLogWindow::BevelButton1_Action);
  layout->addWidget(clean, 1, 0, Qt::AlignRight);

  myTimer = new QTimer(this);
  myTimer->setObjectName(QStringLiteral("Timer1"));
  myTimer->setInterval(300);
  connect(myTimer, &QTimer::timeout, this, &QXLogWindow::Timer1_Action);
  // The timer is a child of the window, so it stops and is deleted when the window closes.
  myTimer->start();

  ListBox1_Open();
}

void QXLogWindow::ListBox1_Open() {
  UpdateListBox();
}

void QXLogWindow::BevelButton1_Action() {
  CleanLog();
  UpdateListBox();
}

void QXLogWindow::Timer1_Action() {
  UpdateListBox();
}

void QXLogWindow::CleanLog() {
  if (myLogger)
    myLogger->CleanLog();
  // The list is cleared even without a logger, so it never keeps rows from before.
  myList->clear();
}

void QXLogWindow::UpdateListBox() {
  if (!myLogger)
    return;
  const QStringList *times = nullptr;
  const QStringList *sections = nullptr;
  const QStringList *messages = nullptr;
  // The three lists belong to the logger; they are only read here.
  myLogger->GetAll(times, sections, messages);
  // Only new entries are added; an unchanged log costs one comparison.
  for (qsizetype i = myList->topLevelItemCount(); i < times->size(); ++i)
    new QTreeWidgetItem(myList, {times->at(i), sections->value(i), messages->value(i)});
}

void QXLogWindow::keyPressEvent(QKeyEvent *event) {
  if (QXStandardEvent::HandleStandardEvent(this, *event))
    return;
  QWidget::keyPressEvent(event);
}
