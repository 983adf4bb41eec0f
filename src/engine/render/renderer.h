// Renderer: draws the current world into a window, once a frame in FramePhase::Draw. One per
// world (World::Get<Renderer>()); the program owns the window and keeps it alive while the
// renderer draws. Components list themselves here while they are enabled.
//
// A frame: shadow map from the sun (1024², filtered with several samples), then the solid
// shapes in instanced calls, the sky where they leave room, transparent shapes far to near,
// lines, trails and debug shapes, all 4x multisampled where the driver allows, then the
// interface, then shown in the window. A software rasteriser gets the light path instead
// (DrawingPath): one sample a pixel and an edge filter where shapes are, a coarser shadow map,
// coarser shapes, the sky's colour worked out on a grid. The shadow map is drawn again only when
// a caster or the light's view moved.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/render/drawing_path.h"

namespace engine {

class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class SpriteRenderer;
class TrailRenderer;
class Window;
class World;

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// The current world's renderer.
  static Renderer& Get();

  /// Starts drawing the current world into `window` each frame. Returns false, with `error`
  /// set, when the window's context lacks what drawing needs. Attaching again changes window.
  /// The first attach also sends the world's feedback sounds and bursts to the audio and the
  /// particles (InstallFeedbackOutputs), where nothing else took them.
  bool Attach(Window& window, std::string* error = nullptr);
  /// The window drawn into, or null before Attach.
  Window* GetWindow() const { return _window; }
  /// The size drawn at, in pixels; 540x960 until attached.
  Vector2 GetPixelSize() const;
  /// 4, or fewer when the driver has fewer; 1 draws without multisampling. Takes effect next frame.
  void SetSamples(int samples) { _wantedSamples = samples; }
  int GetSamples() const;
  /// Chosen on Attach from the driver (see DrawingPath); Full before.
  DrawingPath GetDrawingPath() const;

  /// Draws one frame now (the frame loop does this in FramePhase::Draw).
  void Render();
  /// Off: frames are drawn only when asked (Render, SaveScreenshot): the playtest driver.
  void SetDrawEveryFrame(bool draw) { _drawEveryFrame = draw; }
  /// Writes the last frame drawn (drawing one first if there is none) as an 8-bit RGBA PNG.
  /// Returns false and logs why when nothing is attached or the file cannot be written.
  bool SaveScreenshot(const std::string& path);
  /// The last frame's pixels, RGBA, rows from the top; empty when nothing was drawn.
  std::vector<uint8_t> ReadPixels(int* width, int* height);

  /// Draws over the finished world each frame, before the picture is shown (the interface).
  /// It gets the drawable's size in pixels; one at a time, null for none.
  void SetOverlay(std::function<void(int width, int height)> draw) { _overlay = std::move(draw); }

  /// Draws `meshes` (those marked as drawn by the interface) lit by the sun, without shadows,
  /// seen through `view` and `projection`, into the pixel rectangle `viewport` (x, y, width,
  /// height from the lower left), clipped to `scissor`. For the interface's overlay only.
  void DrawModels(const std::vector<Ref<MeshRenderer>>& meshes, const Matrix4& view,
                  const Matrix4& projection, Vector4 viewport, Vector4 scissor);

  Camera* GetMainCamera() const;
  Light* GetSun() const;
  /// What lights the world while no light is enabled.
  Light& GetDefaultLight();

  // Lists kept by the components themselves.
  void Add(Camera* camera);
  void Remove(Camera* camera);
  void Add(Light* light);
  void Remove(Light* light);
  void Add(MeshRenderer* mesh);
  void Remove(MeshRenderer* mesh);
  void Add(LineRenderer* line);
  void Remove(LineRenderer* line);
  void Add(TrailRenderer* trail);
  void Remove(TrailRenderer* trail);
  void Add(SpriteRenderer* sprite);
  void Remove(SpriteRenderer* sprite);

  /// Draws over the finished scene (the debug console, say), in the order added, with the
  /// drawable's framebuffer bound; a delegate whose owner is gone is dropped.
  void AddOverlay(Delegate<> draw) { _overlays.push_back(std::move(draw)); }

  /// Raised before and after each camera draws its view (here one: the main camera, or the
  /// fallback view without one), overlays not included.
  Event<> OnBeginCameraRendering;
  Event<> OnEndCameraRendering;

  /// The GL objects behind the renderer (opaque outside render/).
  struct Backend;

 private:
  void DrawSprites(Backend& gl, const Matrix4& view, Vector3 eye);
  void DrawEffects(Backend& gl, const Matrix4& view, Vector3 eye);

  Window* _window = nullptr;
  World* _world = nullptr;
  std::unique_ptr<Backend> _backend;
  int _wantedSamples = 4;
  bool _drawEveryFrame = true;
  bool _systemAdded = false;
  bool _drawn = false;
  std::function<void(int, int)> _overlay;
  std::vector<Ref<Camera>> _cameras;
  std::vector<Ref<Light>> _lights;
  std::unique_ptr<Light> _defaultLight;
  std::vector<Ref<MeshRenderer>> _meshes;
  std::vector<Ref<LineRenderer>> _lines;
  std::vector<Ref<TrailRenderer>> _trails;
  std::vector<Ref<SpriteRenderer>> _sprites;
  std::vector<Delegate<>> _overlays;
};

/// Sends the current world's feedback sounds to the audio (the sound manager when there is one,
/// else a short-lived source) and its feedback bursts to Particles, leaving any output that is
/// already set as it is.
void InstallFeedbackOutputs();

}  // namespace engine
