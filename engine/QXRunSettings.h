#pragma once

class QXWebAnalyser;

/// The settings a run reads, in the form the project window leaves them before every run. The
/// window's run and the headless driver both pass through here, so they analyse alike.
class QXRunSettings {
public:
  /// Rewrites what the analyser holds (a loaded project, or what the window's controls wrote):
  /// report switches as booleans under their integer ids, the period's bounds made from its two
  /// texts (an empty text leaves that side open) with the preset cleared, and the excluded
  /// referrers lower-cased, as the window's list hands them over.
  static void Apply(QXWebAnalyser &analyser);
};
