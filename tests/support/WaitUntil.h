#pragma once

#include <functional>

/// Runs the event loop until `done` holds; false when `ms` milliseconds pass first.
bool WaitUntil(const std::function<bool()> &done, int ms = 20000);
