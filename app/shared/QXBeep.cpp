/*
 * Sounds the system beep and keeps an atomic process-wide count of beeps.
 */
#include "app/shared/QXBeep.h"

#include <QApplication>

#include <atomic>

static std::atomic<int> theBeeps{0};

void QXBeep::Beep() {
  ++theBeeps;
  QApplication::beep();
}

int QXBeep::Count() {
  return theBeeps.load();
}
