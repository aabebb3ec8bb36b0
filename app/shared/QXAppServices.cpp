/*
 * Keeps the one installed application-services object in a file-level pointer; Preferences
 * forwards to it and gives null until something is installed.
 */
#include "app/shared/QXAppServices.h"

static QXAppServices *theServices = nullptr;

QXAppServices *QXAppServices::Get() {
  return theServices;
}

void QXAppServices::Install(QXAppServices *services) {
  theServices = services;
}

QXPreferenceStore *QXAppServices::Preferences() {
  return theServices ? theServices->GetPreferences() : nullptr;
}
