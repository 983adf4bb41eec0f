// Window: the game's one window and its OpenGL ES 3.0 context, or, headless, an offscreen
// surface of a given size with the same context (SDL's offscreen driver on Mesa's software
// renderer: no display needed).
//
// The program owns the window and must keep it alive while anything draws. PumpEvents turns the
// system's events into the Events below and into the pointer state, once a frame.
#pragma once

#include <memory>
#include <string>

#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/device/pointer.h"

namespace engine {

struct WindowOptions {
  std::string title = "Tumbleshot";
  int width = 540;  // logical size; the drawable may be larger on a high-DPI screen
  int height = 960;
  bool headless = false;  // an offscreen surface: no display, no events from a user
  bool resizable = true;
  int frameRateTarget = 60;  // frames a second; 0 leaves the pace to the display
};

/// A rectangle in pixels, from the lower left.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

class Window {
 public:
  /// Opens the window and makes its context current. Returns null and sets `error` (what went
  /// wrong, in words) when there is no display or no OpenGL ES 3.0. A window that is not headless
  /// needs a window system: SDL's offscreen and dummy drivers count as none unless SDL_VIDEODRIVER
  /// names them.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Handles every waiting event; returns false once the user asked to quit.
  bool PumpEvents();
  /// Shows what was drawn, then sleeps as long as the frame-rate target asks.
  void Present();

  /// The drawable size in pixels.
  Vector2 GetPixelSize() const;
  int GetPixelWidth() const;
  int GetPixelHeight() const;
  /// Where the interface may draw without being covered: the whole window on a desktop.
  PixelRect GetSafeArea() const;
  /// Resizes the window (or recreates the offscreen surface at that size).
  void SetSize(int width, int height);
  bool IsFocused() const { return _focused; }
  bool IsPaused() const { return _paused; }

  void SetFrameRateTarget(int framesPerSecond) { _options.frameRateTarget = framesPerSecond; }

  /// The clipboard's text ("" when empty or unavailable); setting returns false on failure.
  std::string GetClipboardText() const;
  bool SetClipboardText(const std::string& text);
  void SetCursorVisible(bool visible);
  /// Shows a PNG picture as the window's icon (in the title bar and the task switcher); a
  /// picture that cannot be read is logged as a warning and the icon stays as it was.
  void SetIcon(const std::string& pngPath);

  /// The mouse as a finger, updated by PumpEvents.
  const PointerState& GetPointer() const { return _pointer; }
  /// Feeds a finger by hand (the playtest driver and tests): positions in pixels, lower left.
  void InjectPointer(Vector2 position, bool pressed);
  /// Sets focus by hand (a scripted `focus on|off`), raising the same events as the system.
  void InjectFocus(bool focused);

  Event<> OnQuit;
  Event<int, int> OnResized;  // the new drawable size in pixels
  Event<bool> OnFocusChanged;
  Event<bool> OnPauseChanged;  // true when the app goes to the background or is minimised

 private:
  struct Impl;
  Window();
  void SetPaused(bool paused);

  std::unique_ptr<Impl> _impl;
  WindowOptions _options;
  PointerState _pointer;
  bool _focused = true;
  bool _paused = false;
  bool _quitRequested = false;
};

}  // namespace engine
