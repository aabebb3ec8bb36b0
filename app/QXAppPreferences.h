#pragma once

#include "app/QXPreferences.h"

/// The global preference object's class (`QXGlobals::thePreferences`): the same store.
class QXAppPreferences : public QXPreferences {
public:
  using QXPreferences::QXPreferences;
};
