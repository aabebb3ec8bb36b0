#include "tests/support/PrintDialogUser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QRadioButton>
#include <QTest>

#include <utility>

namespace {

template <typename T> T *Find(QWidget *dialog, const char *name, QStringList &faults) {
  T *control = dialog->findChild<T *>(QLatin1String(name));
  if (!control)
    faults << QStringLiteral("%1 has no %2").arg(QLatin1String(dialog->metaObject()->className()), QLatin1String(name));
  return control;
}

void Type(QDoubleSpinBox *field, double value) {
  field->selectAll();
  QTest::keyClicks(field, QString::number(value));
  field->interpretText();
}

} // namespace

PrintDialogUser::PrintDialogUser(QString pdf) : myPdf(std::move(pdf)) {
  QObject::connect(&myTimer, &QTimer::timeout, [this] { Answer(); });
  myTimer.start(20);
}

void PrintDialogUser::Answer() {
  QWidget *modal = QApplication::activeModalWidget();
  if (!modal || modal == myAnswered)
    return;
  myAnswered = modal;
  if (qobject_cast<QPageSetupDialog *>(modal))
    AnswerPageSetup(modal);
  else if (qobject_cast<QPrintDialog *>(modal))
    AnswerPrint(modal);
  else
    faults << QStringLiteral("unexpected %1").arg(QLatin1String(modal->metaObject()->className()));
}

void PrintDialogUser::AnswerPageSetup(QWidget *dialog) {
  ++pageSetups;
  if (whilePageSetupIsOpen) {
    const QPointer<QWidget> alive = dialog;
    whilePageSetupIsOpen();
    if (!alive)
      return;
  }
  if (auto *sizes = Find<QComboBox>(dialog, "pageSizeCombo", faults)) {
    const int row = sizes->findText(paper);
    if (row < 0)
      faults << QStringLiteral("no paper %1").arg(paper);
    sizes->setCurrentIndex(row);
  }
  if (customWidth > 0)
    if (auto *width = Find<QDoubleSpinBox>(dialog, "pageWidth", faults))
      Type(width, customWidth);
  if (customHeight > 0)
    if (auto *height = Find<QDoubleSpinBox>(dialog, "pageHeight", faults))
      Type(height, customHeight);
  if (auto *orientation = Find<QRadioButton>(dialog, landscape ? "landscape" : "portrait", faults))
    orientation->click();
  if (margin > 0)
    for (const char *name : {"leftMargin", "topMargin", "rightMargin", "bottomMargin"})
      if (auto *field = Find<QDoubleSpinBox>(dialog, name, faults))
        Type(field, margin);
  PressAccept(dialog);
}

void PrintDialogUser::AnswerPrint(QWidget *dialog) {
  ++prints;
  if (auto *printers = Find<QComboBox>(dialog, "printers", faults)) {
    // The file printer is the last row, after the system's printers.
    printers->setCurrentIndex(printers->count() - 1);
  }
  if (auto *file = Find<QLineEdit>(dialog, "filename", faults)) {
    file->clear();
    QTest::keyClicks(file, myPdf);
  }
  PressAccept(dialog);
}

void PrintDialogUser::PressAccept(QWidget *dialog) {
  auto *buttons = dialog->findChild<QDialogButtonBox *>();
  if (!buttons) {
    faults << QStringLiteral("no buttons");
    return;
  }
  for (QAbstractButton *button : buttons->buttons())
    if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
      button->click();
      return;
    }
  faults << QStringLiteral("no accept button");
}
