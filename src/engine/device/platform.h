// RuntimePlatform: which kind of device the program runs on, fixed when it is built.
#pragma once

#include <cstdint>

namespace engine {

enum class RuntimePlatform : int32_t {
  OSXPlayer = 1,
  WindowsPlayer = 2,
  IPhonePlayer = 8,
  Android = 11,
  LinuxPlayer = 13,
  WebGLPlayer = 17,
};

/// The platform this build runs on.
constexpr RuntimePlatform CurrentPlatform() {
#if defined(__ANDROID__)
  return RuntimePlatform::Android;
#elif defined(__APPLE__)
  return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
  return RuntimePlatform::WindowsPlayer;
#elif defined(__EMSCRIPTEN__)
  return RuntimePlatform::WebGLPlayer;
#else
  return RuntimePlatform::LinuxPlayer;
#endif
}

}  // namespace engine
