#pragma once

#include <QString>

#include <functional>

/// The hook through which headless code reports a fatal problem (a step that failed to get an
/// object it needs). The application installs a handler that shows the trace window; until
/// then, and in tests and tools, reports go to stderr.
namespace QXProblemReport {

/// `reason` and `explanation` are the two texts the trace window shows ("The application failed
/// to request new memory from your system.", "Location XD/EX"); `location` is the bare location
/// code ("XD/EX") for code that wants to tell reports apart.
using Handler = std::function<void(const QString &reason, const QString &explanation, const QString &location)>;

/// Installs the handler for every later report; an empty handler restores the stderr default.
/// Meant to be called once at start-up (and by tests); reports may come from any thread.
void SetHandler(Handler handler);

void Report(const QString &reason, const QString &explanation, const QString &location);

/// Reports with the explanation "Location " followed by the code, as the codec and the
/// preference store do.
void ReportLocation(const QString &reason, const QString &location);

} // namespace QXProblemReport
