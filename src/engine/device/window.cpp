/*
 * Opens the game's window and its OpenGL ES context through SDL, turns SDL's events into input,
 * pointer state and notifications, and paces the frames. Open builds everything in a fixed order,
 * and the destructor undoes it, also for a window that Open gave up on half-way. A frame is
 * PumpEvents, then drawing, then Present, which sleeps off what is left of the frame's time. Focus
 * and pause changes pass through InjectFocus and SetPaused, which drop repeats and tell the
 * current world before the listeners. With no current world the window still tracks its own
 * pointer, focus and pause state.
 */
#include "engine/device/window.h"

#include <SDL.h>

#include <chrono>
#include <string_view>
#include <thread>

#include "engine/base/log.h"
#include "engine/base/png.h"
#include "engine/device/sdl_input_private.h"
#include "engine/input/input.h"
#include "engine/scene/application.h"
#include "engine/scene/world.h"

namespace engine {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::chrono::steady_clock::time_point lastPresent{};
};

namespace {

// The flags Open makes a window with, which a window made anew keeps.
constexpr Uint32 kMadeFlags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// Without a window system SDL falls back to drawing offscreen, where a player would see nothing;
// only a driver asked for by name (SDL_VIDEODRIVER) may be one of those.
bool IsRealDisplay() {
  // SDL has no current driver until its video subsystem is up, so this is asked after the init.
  // With the offscreen driver running, an unset SDL_VIDEODRIVER gives false, while
  // SDL_VIDEODRIVER=offscreen gives true.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  std::string_view name(driver);
  if (name != "offscreen" && name != "dummy") return true;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked && name == asked;
}

}  // namespace

Window::Window() : _impl(std::make_unique<Impl>()) {}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  if (options.width <= 0 || options.height <= 0) {
    SetError(error, "the window size must be positive");
    return nullptr;
  }
  // A window opened after a headless one must not stay offscreen; SDL_VIDEODRIVER still rules.
  if (options.headless)
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  else
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  // SDL picks its video driver here, so the hint has to be settled before. SDL counts these inits,
  // and a successful one needs a matching SDL_QuitSubSystem: the explicit call below, or the
  // destructor's once a Window exists.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    SetError(error, std::string("no display: ") + SDL_GetError());
    return nullptr;
  }
  if (!options.headless && !IsRealDisplay()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SetError(error, "no display: no window system was found (set DISPLAY or WAYLAND_DISPLAY)");
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and the context, so they are set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  // From here on an early return destroys this object, and its destructor releases whatever was
  // made so far and balances the video init.
  std::unique_ptr<Window> window(new Window());
  window->_options = options;
  window->_impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                           SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (!window->_impl->window) {
    SetError(error, std::string("cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  window->_impl->context = SDL_GL_CreateContext(window->_impl->window);
  if (!window->_impl->context) {
    SetError(error, std::string("no OpenGL ES 3.0 context: ") + SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(window->_impl->window, window->_impl->context);
  // The frame-rate target paces frames; vsync would pace them twice.
  SDL_GL_SetSwapInterval(options.headless ? 0 : 1);
  window->_impl->lastPresent = std::chrono::steady_clock::now();
  return window;
}

Window::~Window() {
  if (_impl->context) SDL_GL_DeleteContext(_impl->context);
  if (_impl->window) SDL_DestroyWindow(_impl->window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::PumpEvents() {
  _pointer.BeginFrame();
  SDL_Event event;
  float height = static_cast<float>(GetPixelHeight());
  int logicalWidth = 0, logicalHeight = 0;
  SDL_GetWindowSize(_impl->window, &logicalWidth, &logicalHeight);
  // Drawable pixels per window point: a 540-point window with a 1080-pixel drawable gives 2. SDL
  // counts y down from the top, so with a drawable 1920 high the point (100, 200) becomes (200,
  // 1520).
  float scale =
      logicalWidth > 0 ? static_cast<float>(GetPixelWidth()) / static_cast<float>(logicalWidth) : 1.0f;
  auto toPixels = [&](int x, int y) {
    return Vector2(static_cast<float>(x) * scale, height - static_cast<float>(y) * scale);
  };
  World* world = World::TryCurrent();
  Input* input = world ? &world->Get<Input>() : nullptr;
  if (input) input->SetScreenSize(GetPixelSize());
  while (SDL_PollEvent(&event)) {
    if (input) FeedSdlEvent(*input, event, scale, GetPixelSize());
    switch (event.type) {
      case SDL_QUIT:
        // Nothing clears this flag, so later pumps return false too.
        _quitRequested = true;
        OnQuit.Invoke();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        SetPaused(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(false);
        break;
      case SDL_MOUSEMOTION:
        _pointer.Move(toPixels(event.motion.x, event.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
          // The move comes first so that the press lands where the button event happened, even if
          // no motion event led up to it.
          _pointer.Move(toPixels(event.button.x, event.button.y));
          _pointer.Press(event.type == SDL_MOUSEBUTTONDOWN);
        }
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            OnResized.Invoke(GetPixelWidth(), GetPixelHeight());
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            InjectFocus(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            InjectFocus(false);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            SetPaused(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
            SetPaused(false);
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }
  // Applied once the queue is empty, so a lock mode changed while the events were handled takes
  // effect in this same pump.
  if (input)
    SDL_SetRelativeMouseMode(input->GetCursorLockMode() == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
  return !_quitRequested;
}

void Window::Present() {
  SDL_GL_SwapWindow(_impl->window);
  if (_options.frameRateTarget <= 0) return;
  // At a target of 60 a frame is about 16.7 ms. If the last present was at 0 and now is 10, this
  // sleeps to 16.7 and stores 16.7, so a late wake-up does not push back the next frame. If now is
  // 40, it stores 40 without sleeping, and the next frame is due at 56.7.
  auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(1.0 / _options.frameRateTarget));
  auto due = _impl->lastPresent + frame;
  auto now = std::chrono::steady_clock::now();
  if (due > now) std::this_thread::sleep_until(due);
  // A frame that ran long does not make the next ones hurry.
  _impl->lastPresent = std::max(due, now);
}

int Window::GetPixelWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_impl->window, &w, &h);
  return w;
}

int Window::GetPixelHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_impl->window, &w, &h);
  return h;
}

Vector2 Window::GetPixelSize() const {
  return {static_cast<float>(GetPixelWidth()), static_cast<float>(GetPixelHeight())};
}

PixelRect Window::GetSafeArea() const {
  return {0, 0, GetPixelWidth(), GetPixelHeight()};
}

void Window::SetIcon(const std::string& pngPath) {
  PngPicture picture = ReadPng(pngPath);
  if (!picture) {
    Log::Warning("The window's icon \"{}\" cannot be read: {}", pngPath, picture.error);
    return;
  }
  // The surface borrows the pixels in picture, so picture has to outlive it; SDL makes its own
  // copy when the icon is set. A row takes width * 4 bytes, 256 for a picture 64 pixels wide.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(picture.rgba.data(), picture.width, picture.height,
                                                         32, picture.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (icon) {
    SDL_SetWindowIcon(_impl->window, icon);
    SDL_FreeSurface(icon);
  }
}

void Window::SetSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  SDL_SetWindowSize(_impl->window, width, height);
  // Offscreen, what is drawn keeps the size the window was opened at: the window is made anew
  // at its new size, with the same context.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::string_view(driver) == "offscreen") {
    SDL_Window* old = _impl->window;
    SDL_Window* made =
        SDL_CreateWindow(SDL_GetWindowTitle(old), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_GetWindowFlags(old) & kMadeFlags);
    // The context has to be current on the new window before the old one is destroyed. If either
    // step fails the old window stays in use, and the error is logged before the spare window
    // goes, since destroying it could replace SDL's message.
    if (made && SDL_GL_MakeCurrent(made, _impl->context) == 0) {
      _impl->window = made;
      SDL_DestroyWindow(old);
    } else {
      Log::Warning("The offscreen window cannot take its new size: {}", SDL_GetError());
      if (made) SDL_DestroyWindow(made);
    }
  }
  OnResized.Invoke(GetPixelWidth(), GetPixelHeight());
}

std::string Window::GetClipboardText() const {
  char* text = SDL_GetClipboardText();
  std::string result = text ? text : "";
  // SDL allocated the text, so SDL_free has to release it; it accepts null.
  SDL_free(text);
  return result;
}

bool Window::SetClipboardText(const std::string& text) {
  return SDL_SetClipboardText(text.c_str()) == 0;
}

void Window::SetCursorVisible(bool visible) {
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void Window::InjectPointer(Vector2 position, bool pressed) {
  _pointer.Move(position);
  _pointer.Press(pressed);
  if (World* world = World::TryCurrent()) {
    Input& input = world->Get<Input>();
    input.SetScreenSize(GetPixelSize());
    input.FeedMouseMove(position);
    // The button is fed only when it changes, so a finger held down over many calls gives one
    // press, not one per call.
    if (pressed != input.GetMouseButton(MouseButton::Left)) input.FeedMouseButton(MouseButton::Left, pressed);
  }
}

void Window::InjectFocus(bool focused) {
  if (focused == _focused) return;
  _focused = focused;
  if (World* world = World::TryCurrent()) {
    world->Get<Input>().FeedFocus(focused);
    world->Get<Application>().SetFocused(focused);
  }
  OnFocusChanged.Invoke(focused);
}

// Minimising and going to the background share one flag: when both happen OnPauseChanged is raised
// once, and the first event that resumes clears it.
void Window::SetPaused(bool paused) {
  if (paused == _paused) return;
  _paused = paused;
  if (World* world = World::TryCurrent()) world->Get<Application>().SetPaused(paused);
  OnPauseChanged.Invoke(paused);
}

}  // namespace engine
