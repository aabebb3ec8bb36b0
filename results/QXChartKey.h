#pragma once

#include <cstdint>
#include <string>

/// Names one report view: its chart ID and, for a special section or a location, the key of
/// its section. Rows of sections keep their key, so a row always charts the section it names,
/// however many sections a run has.
struct QXChartKey {
  int32_t id = 0;
  /// The section's key bytes; empty for the fixed IDs.
  std::string section;

  friend bool operator==(const QXChartKey &, const QXChartKey &) = default;
};
