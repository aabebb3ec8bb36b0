#pragma once

#include <QString>

#include <cstdint>
#include <vector>

/// The global list of trace values shown in the trace window's technical details. Used on the
/// user-interface thread only; nothing in the application adds values at present.
namespace QXTracer {

/// The trace values, empty when the program starts.
extern std::vector<int32_t> myTrace;

/// "/" and the decimal value for each element in order ("/3/15/-1"); empty for no values.
QString GetTrace();

} // namespace QXTracer
