#pragma once

/// The system beep. Windows beep through here so tests can count beeps.
class QXBeep {
public:
  static void Beep();
  /// How many beeps there were since the process started.
  static int Count();
};
