// CanvasSystem: the world's interfaces, laid out, drawn over the world and hit by the pointer.
// A world service (`World::Get<CanvasSystem>()`); canvases list themselves while enabled. It
// draws through the renderer's overlay hook after the world, and lays out again before each
// hit test, so a test without a window can still press buttons (at the renderer's size).
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/draw_list.h"

namespace engine {

class Component;
class Graphic;
class IPointerHandler;

class CanvasSystem {
 public:
  CanvasSystem();
  ~CanvasSystem();
  CanvasSystem(const CanvasSystem&) = delete;
  CanvasSystem& operator=(const CanvasSystem&) = delete;

  void Add(Canvas* canvas);
  void Remove(Canvas* canvas);
  /// Whether any canvas is listed (the pointer then has an interface to hit).
  bool HasCanvases() const { return !_canvases.empty(); }

  /// One element in drawing order, with what the groups and masks above it say.
  struct Entry {
    Graphic* graphic;
    Canvas* canvas;
    float alpha;
    bool blocksRaycasts;
    bool clipped;
    UiRect clip;  // pixels
  };
  /// Lays out every canvas for a drawable of `pixels` and lists its graphics in drawing order.
  /// The list is the system's own and valid until the next layout: use it at once.
  const std::vector<Entry>& Layout(Vector2 pixels);
  /// The drawable's size (the renderer's).
  Vector2 GetPixelSize() const;

  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
  void HandlePointer(Vector2 position, bool down, bool held, bool up);

  /// Builds the triangles of every canvas (the drawing code uploads and draws them).
  void Build(UiDrawList& list, Vector2 pixels);
  /// Draws into the bound framebuffer; implemented in canvas_draw.cpp.
  void Draw(int width, int height);
  /// Whether every command is drawn by the program that holds every kind of element, in place of
  /// the cheapest one that covers it (for comparing the two).
  void SetOneProgram(bool one) { _oneProgram = one; }

  struct Gpu;

 private:
  void LayoutNode(RectTransform& rect, const UiRect& box, Vector2 scale, Vector2 offset, Canvas& canvas,
                  float alpha, bool blocks, bool clipped, UiRect clip, std::vector<Entry>& out);
  IPointerHandler* HandlerAt(const std::vector<RaycastResult>& hits, Component** owner);

  std::vector<Ref<Canvas>> _canvases;
  Ref<Component> _pressed;  // the handler pressed, as its component
  Ref<Component> _dragTarget;
  Ref<Component> _hovered;
  Vector2 _pressPosition{0, 0};
  Vector2 _lastPosition{0, 0};
  bool _dragging = false;
  Gpu* _gpu = nullptr;
  bool _oneProgram = false;
  // Kept between layouts so that a steady frame allocates nothing.
  std::vector<Canvas*> _roots;
  std::vector<Entry> _entries;
  std::vector<Graphic*> _graphics;
  std::vector<RectTransform*> _children;  // a stack: each node's children above its parent's
  std::vector<UiRect> _boxes;             // beside _children
};

}  // namespace engine
