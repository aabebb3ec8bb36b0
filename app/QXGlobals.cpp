/*
 * Holds the global preference object, which Init creates or replaces.
 */
#include "app/QXGlobals.h"

#include "app/QXAppPreferences.h"

namespace QXGlobals {

std::unique_ptr<QXAppPreferences> thePreferences;

void Init() {
  thePreferences = std::make_unique<QXAppPreferences>();
}

} // namespace QXGlobals
