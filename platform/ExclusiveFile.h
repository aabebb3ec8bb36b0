#pragma once

#include <QString>

#include <functional>

/// A new, empty file under a name nothing held before: the name is created exclusively, so a file
/// or symbolic link someone else planted there is neither followed nor replaced.
class ExclusiveFile {
public:
  /// Makes "<folder>/<prefix><six random letters and digits><suffix>" with mode 0600, trying
  /// fresh random parts while a name is taken. The path made; empty when none could be made.
  [[nodiscard]] static QString Create(const QString &folder, const QString &prefix, const QString &suffix);
  /// Makes the first path `candidates` yields that is free, asking it at most `attempts` times;
  /// any failure other than a taken name ends the search. The path made, or empty.
  [[nodiscard]] static QString CreateFirstFree(const std::function<QString()> &candidates, int attempts);
};
