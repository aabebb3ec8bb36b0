#pragma once

#include <QString>

#include <ostream>

/// Readable QString values in test failures.
void PrintTo(const QString &text, std::ostream *out);
