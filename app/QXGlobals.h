#pragma once

#include <memory>

class QXAppPreferences;

namespace QXGlobals {
/// The global preference object; null until Init.
extern std::unique_ptr<QXAppPreferences> thePreferences;
/// Creates the global preference object.
void Init();
} // namespace QXGlobals
