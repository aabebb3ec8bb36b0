#include "tests/support/FakeAppServices.h"

void FakeAppServices::SetPrinterSetupString(const QString &setup) {
  printerSetup = setup;
  ++setupStores;
}
