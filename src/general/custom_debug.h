// CustomDebug: the module's switchable diagnostics. Switched off: every call writes nothing.
#pragma once

namespace general::CustomDebug {

inline constexpr bool Enable = false;

template <class T>
void Log(const T& /*message*/) {}
template <class T>
void LogWarning(const T& /*message*/) {}

}  // namespace general::CustomDebug
