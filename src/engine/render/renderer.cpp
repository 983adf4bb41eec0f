/*
 * Keeps the lists of components to draw, the window and the GL backend, and reads finished
 * pictures back. Attach makes the backend and, the first time, adds the Draw system that calls
 * Render; before that, the size, sample and path queries answer with fallbacks and ReadPixels
 * gives nothing. The camera and sun lookups walk the lists in the order components were added,
 * testing each Ref for null. `_drawn` and `_drawEveryFrame` decide whether ReadPixels may use the
 * last picture, and SaveScreenshot goes through ReadPixels.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/device/window.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer_backend.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-function"
#pragma clang diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma clang diagnostic pop

namespace engine {

namespace {

// Adding an item twice leaves one entry, so it is not gathered twice; new items go to the end, and
// that order decides which camera or light is found first.
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T* item) {
  Ref<T> ref(item);
  if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
}

template <class T>
void RemoveFrom(std::vector<Ref<T>>& list, T* item) {
  Ref<T> ref(item);
  std::erase(list, ref);
}

}  // namespace

// Constructor and destructor are defined here because the header only declares Backend and Light,
// and deleting through their unique_ptrs needs the complete types.
Renderer::Renderer() = default;

Renderer::~Renderer() = default;

Renderer& Renderer::Get() {
  return World::Current().Get<Renderer>();
}

bool Renderer::Attach(Window& window, std::string* error) {
  // The new backend is complete before it replaces the old one: when Create fails, the earlier
  // backend and window stay in use.
  auto backend = std::make_unique<Backend>();
  if (!backend->Create(error)) return false;
  _backend = std::move(backend);
  _window = &window;
  _drawn = false;
  // The system is added once per renderer, since a second Attach would otherwise make the world
  // draw twice a frame.
  if (!_systemAdded) {
    _world = &World::Current();
    _world->AddSystem(FramePhase::Draw, [this] {
      if (_drawEveryFrame)
        Render();
      else
        _drawn = false;  // a later picture must show this frame, not the last one drawn
    });
    _systemAdded = true;
    InstallFeedbackOutputs();
  }
  return true;
}

Vector2 Renderer::GetPixelSize() const {
  return _window ? _window->GetPixelSize() : Vector2(540, 960);
}

int Renderer::GetSamples() const {
  if (!_backend) return 1;
  // The inner max keeps the clamp's upper bound from falling below its lower one. With 4 wanted
  // and a backend limit of 1, as on the light path, the answer is 1.
  return std::clamp(_wantedSamples, 1, std::max(1, _backend->maxSamples));
}

DrawingPath Renderer::GetDrawingPath() const {
  return _backend ? _backend->path : DrawingPath::Full;
}

// The first active camera tagged MainCamera wins at once, wherever it stands in the list; without
// one, the first active camera is used, and null means that none is active.
Camera* Renderer::GetMainCamera() const {
  Camera* first = nullptr;
  for (const Ref<Camera>& ref : _cameras) {
    Camera* camera = ref.Get();
    if (!camera || !camera->IsActiveAndEnabled()) continue;
    if (camera->GetSceneObject().CompareTag("MainCamera")) return camera;
    if (!first) first = camera;
  }
  return first;
}

Light& Renderer::GetDefaultLight() {
  // Made on the first call and kept, so the reference stays good as long as the renderer lives.
  if (!_defaultLight) _defaultLight = std::make_unique<Light>();
  return *_defaultLight;
}

Light* Renderer::GetSun() const {
  for (const Ref<Light>& ref : _lights)
    if (Light* light = ref.Get(); light && light->IsActiveAndEnabled()) return light;
  return nullptr;
}

std::vector<uint8_t> Renderer::ReadPixels(int* width, int* height) {
  if (!_backend) return {};
  // Without a frame drawn each frame, the last one drawn may be stale: draw the present. The
  // light path's picture is only in the window, until it is shown: it is drawn again.
  bool light = _backend->path == DrawingPath::Light;
  if (light || !_drawn || !_drawEveryFrame) Render();
  int w = _backend->width, h = _backend->height;
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, light ? 0 : _backend->resolveFbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL rows run from the bottom; image files run from the top.
  size_t row = static_cast<size_t>(w) * 4;
  // Swaps rows from both ends towards the middle: with h = 5, rows 0 and 4 then 1 and 3 change
  // places, and row 2 stays.
  for (int y = 0; y < h / 2; ++y)
    std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row),
                     pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y + 1) * row),
                     pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(h - 1 - y) * row));
  if (width) *width = w;
  if (height) *height = h;
  return pixels;
}

bool Renderer::SaveScreenshot(const std::string& path) {
  if (!_backend) {
    Log::Error("SaveScreenshot(\"{}\"): nothing is drawn without a window", path);
    return false;
  }
  int w = 0, h = 0;
  std::vector<uint8_t> pixels = ReadPixels(&w, &h);
  if (pixels.empty() || !stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4)) {
    Log::Error("SaveScreenshot: cannot write \"{}\"", path);
    return false;
  }
  return true;
}

void Renderer::Add(Camera* camera) {
  AddOnce(_cameras, camera);
}
void Renderer::Remove(Camera* camera) {
  RemoveFrom(_cameras, camera);
}
void Renderer::Add(Light* light) {
  AddOnce(_lights, light);
}
void Renderer::Remove(Light* light) {
  RemoveFrom(_lights, light);
}
void Renderer::Add(MeshRenderer* mesh) {
  AddOnce(_meshes, mesh);
}
void Renderer::Remove(MeshRenderer* mesh) {
  RemoveFrom(_meshes, mesh);
}
void Renderer::Add(LineRenderer* line) {
  AddOnce(_lines, line);
}
void Renderer::Remove(LineRenderer* line) {
  RemoveFrom(_lines, line);
}
void Renderer::Add(TrailRenderer* trail) {
  AddOnce(_trails, trail);
}
void Renderer::Remove(TrailRenderer* trail) {
  RemoveFrom(_trails, trail);
}
void Renderer::Add(SpriteRenderer* sprite) {
  AddOnce(_sprites, sprite);
}
void Renderer::Remove(SpriteRenderer* sprite) {
  RemoveFrom(_sprites, sprite);
}

}  // namespace engine
