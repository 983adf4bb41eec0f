/*
 * Lays out canvas trees into a flat list of graphics in drawing order and finds which of them lie
 * under a screen point. Layout sorts the root canvases and LayoutNode walks each tree, passing
 * scale, offset, alpha, hit blocking and clip down from parent to child. RaycastAll lays out
 * afresh and reads the same list backwards, so the topmost graphic comes first. The system hooks
 * itself into the renderer's overlay, the input step and the step after late updates. Its lists
 * are members reused by each layout, so a returned entry list holds only until the next one.
 */
#include "engine/canvas/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas_system.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/layout.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

void Canvas::Describe(TypeBuilder<Canvas>& type) {
  type.Base<Component>()
      .Field("_renderMode", &Canvas::_renderMode)
      .Note("ScreenSpaceCamera canvases draw before ScreenSpaceOverlay ones; both fill the drawable.")
      .Field("_sortingOrder", &Canvas::_sortingOrder)
      .Note(
          "Within a render mode, a higher order draws later and is hit first; negative values draw earlier.")
      .Field("_scaleWithScreenSize", &Canvas::_scaleWithScreenSize)
      .Note(
          "Maps the reference resolution onto the window; off, one unit is one pixel times the scale factor.")
      .Field("_referenceResolution", &Canvas::_referenceResolution)
      .Note("The size in reference pixels that the layout is made for, width and height.")
      .Field("_matchWidthOrHeight", &Canvas::_matchWidthOrHeight)
      .Note("Blends, in log space, scaling by the width ratio (0) and by the height ratio (1).")
      .Field("_minimumSize", &Canvas::_minimumSize)
      .Note(
          "The least room in reference units the canvas keeps across and up, shrinking the scale where need "
          "be; 0 on an axis is free.")
      .Field("_scaleFactor", &Canvas::_scaleFactor)
      .Note("Pixels per canvas unit when not scaling with the screen size; at least 0.0001.");
}

std::vector<RaycastResult> Canvas::RaycastAll(Vector2 screenPoint) {
  return World::Current().Get<CanvasSystem>().RaycastAll(screenPoint);
}

void Canvas::HandlePointer(Vector2 position, bool down, bool held, bool up) {
  World::Current().Get<CanvasSystem>().HandlePointer(position, down, held, up);
}

// Runs the full layout for the enabled canvases at once, for callers that cannot wait for the step
// after late updates.
void Canvas::RebuildLayout() {
  CanvasSystem& system = World::Current().Get<CanvasSystem>();
  system.Layout(system.GetPixelSize());
}

// Ratios are mixed as logarithms so that halving and doubling weigh the same. For a 1920 x 1080
// reference on 960 x 1080 pixels the logs are -1 and 0; a match of 0.5 gives 2^-0.5, about 0.71.
float Canvas::ComputeScaleFactor(Vector2 pixels) const {
  // The floor matters because Layout divides the pixel size by this result.
  if (!_scaleWithScreenSize) return std::max(_scaleFactor, 1e-4f);
  // A size of zero or less has no usable logarithm, so the scale falls back to 1.
  if (_referenceResolution.x <= 0 || _referenceResolution.y <= 0 || pixels.x <= 0 || pixels.y <= 0) return 1;
  float match = std::clamp(_matchWidthOrHeight, 0.0f, 1.0f);
  float logWidth = std::log2(pixels.x / _referenceResolution.x);
  float logHeight = std::log2(pixels.y / _referenceResolution.y);
  float scale = std::exp2(math::Lerp(logWidth, logHeight, match));
  // Caps the scale so the least room fits: a minimum width of 1600 on 960 pixels allows at most
  // 0.6, which makes the canvas 1600 units wide.
  if (_minimumSize.x > 0) scale = std::min(scale, pixels.x / _minimumSize.x);
  if (_minimumSize.y > 0) scale = std::min(scale, pixels.y / _minimumSize.y);
  return scale;
}

void Canvas::OnOnEnable() {
  GetWorld().Get<CanvasSystem>().Add(this);
}
void Canvas::OnOnDisable() {
  GetWorld().Get<CanvasSystem>().Remove(this);
}

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& type) {
  type.Base<Component>()
      .Field("_alpha", &CanvasGroup::_alpha)
      .Note("Multiplies the alpha of every graphic below, 0 hidden to 1.")
      .Field("_interactable", &CanvasGroup::_interactable)
      .Note("Off disables every control below.")
      .Field("_blocksRaycasts", &CanvasGroup::_blocksRaycasts)
      .Note("Off lets hits pass through the whole subtree.")
      .Field("_ignoreParentGroups", &CanvasGroup::_ignoreParentGroups)
      .Note("Starts afresh below this group, ignoring the groups above.")
      .Property("Alpha", &CanvasGroup::GetAlpha, &CanvasGroup::SetAlpha)
      .Note("The alpha, as the field.")
      .Property("Interactable", &CanvasGroup::GetInteractable, &CanvasGroup::SetInteractable)
      .Note("Whether controls below are interactable, as the field.")
      .Property("BlocksRaycasts", &CanvasGroup::GetBlocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
      .Note("Whether the subtree takes hits, as the field.");
}

void Mask::Describe(TypeBuilder<Mask>& type) {
  type.Base<Component>()
      .Field("_showMaskGraphic", &Mask::_showMaskGraphic)
      .Note("Off hides the object's own graphic but keeps it as the clip.");
}

// The system.

CanvasSystem::CanvasSystem() {
  // The callbacks registered here capture bare pointers, so this system and the world's Input must
  // live as long as the callbacks can be called.
  Renderer::Get().SetOverlay([this](int width, int height) { Draw(width, height); });
  // The first finger presses the interface, after input has advanced this frame.
  Input& input = World::Current().Get<Input>();
  input.AddGuiHitTest([this](Vector2 point) { return !RaycastAll(point).empty(); });
  World::Current().AddSystem(FramePhase::Input, [this, &input] {
    const std::vector<Finger>& fingers = input.GetFingers();
    if (fingers.empty()) return;
    const Finger& finger = fingers.front();
    // The frame in which the finger lifts still counts, although it is no longer down, so that the
    // release gets delivered.
    if (finger.isDown || finger.wentUp)
      HandlePointer(finger.screenPosition, finger.wentDown, finger.isDown, finger.wentUp);
  });
  // Laid out every frame, with or without a window, so rectangles are current for scripts.
  World::Current().AddSystem(FramePhase::AfterLateUpdate, [this] {
    if (!_canvases.empty()) Layout(GetPixelSize());
  });
}

void CanvasSystem::Add(Canvas* canvas) {
  _canvases.emplace_back(canvas);
}
void CanvasSystem::Remove(Canvas* canvas) {
  // Also sweeps out references whose canvas has been destroyed.
  std::erase_if(_canvases, [canvas](const Ref<Canvas>& c) { return !c || c.Get() == canvas; });
}

Vector2 CanvasSystem::GetPixelSize() const {
  return Renderer::Get().GetPixelSize();
}

// Returns a reference to a member list that the next call overwrites, RaycastAll's included. Later
// entries are drawn over earlier ones.
const std::vector<CanvasSystem::Entry>& CanvasSystem::Layout(Vector2 pixels) {
  // Every list here is kept between frames, so a layout that finds what it found last time
  // allocates nothing.
  _roots.clear();
  for (const Ref<Canvas>& c : _canvases) {
    if (!c || !c->IsActiveAndEnabled()) continue;
    Transform* parent = c->GetTransform().GetParent();
    if (parent && parent->GetSceneObject().GetComponentInParent<Canvas>())
      continue;  // nested: laid out by its root
    _roots.push_back(c.Get());
  }
  // Equal canvases keep the order they were enabled in: an insertion sort is stable, and there
  // are only a few.
  auto key = [](Canvas* c) {
    // The render mode is compared first, and false sorts before true: a ScreenSpaceCamera canvas
    // of order 100 still comes before an overlay of order -5.
    return std::pair(c->GetRenderMode() == Canvas::RenderMode::ScreenSpaceOverlay, c->GetSortingOrder());
  };
  for (size_t i = 1; i < _roots.size(); ++i)
    for (size_t j = i; j > 0 && key(_roots[j]) < key(_roots[j - 1]); --j) std::swap(_roots[j], _roots[j - 1]);
  _entries.clear();
  for (Canvas* canvas : _roots) {
    float scale = canvas->ComputeScaleFactor(pixels);
    canvas->SetLastScale(scale);
    RectTransform* rect = canvas->GetComponent<RectTransform>();
    if (!rect) rect = canvas->AddComponent<RectTransform>();
    // The root box is in canvas units: 1920 x 1080 pixels at scale 2 make a box of 960 x 540.
    UiRect box{{0, 0}, pixels / scale};
    LayoutNode(*rect, box, {scale, scale}, {0, 0}, *canvas, 1, true, false, {}, _entries);
  }
  return _entries;
}

// Places one node, emits its graphics, then works out its children's boxes and recurses. `scale`
// and `offset` turn canvas units into pixels as offset + scale * point. Alpha, blocking and clip
// are passed by value, so a change here reaches this node and its subtree but not its siblings.
void CanvasSystem::LayoutNode(RectTransform& rect, const UiRect& box, Vector2 scale, Vector2 offset,
                              Canvas& canvas, float alpha, bool blocks, bool clipped, UiRect clip,
                              std::vector<Entry>& out) {
  Vector3 local = rect.GetTransform().GetLocalScale();
  Vector2 own{local.x, local.y};
  Vector2 pivot = box.position + box.size * rect.GetPivot();
  // Local scale is applied about the pivot, and the offset makes up for it so the pivot stays put.
  // With scale 2, offset 0, pivot 100 and local scale 0.5, the new scale is 1 and the offset 100;
  // the pivot lands on pixel 200 both before and after.
  rect.SetLaidOut(box, scale * own, offset + scale * pivot * (Vector2(1, 1) - own));
  if (CanvasGroup* group = rect.GetComponent<CanvasGroup>(); group && group->IsEnabled()) {
    // Nested groups multiply, so 0.5 inside 0.5 gives 0.25, unless the inner one ignores its
    // parents.
    alpha = group->GetIgnoreParentGroups() ? group->GetAlpha() : alpha * group->GetAlpha();
    blocks =
        group->GetIgnoreParentGroups() ? group->GetBlocksRaycasts() : blocks && group->GetBlocksRaycasts();
  }
  Mask* mask = rect.GetComponent<Mask>();
  // This scratch list is shared by the whole walk, which works because it is used up before the
  // recursion below.
  _graphics.clear();
  rect.GetSceneObject().GetComponents<Graphic>(_graphics);
  bool hidden = mask && mask->IsEnabled() && !mask->GetShowMaskGraphic();
  // A hidden mask graphic is still listed, at alpha 0, and can still be hit. Graphics go out
  // before the children, so children draw on top.
  for (Graphic* graphic : _graphics)
    if (graphic->IsEnabled()) out.push_back({graphic, &canvas, hidden ? 0.0f : alpha, blocks, clipped, clip});
  // The clip is narrowed only after this node's own graphics were listed, so a mask cuts its
  // children but not itself. The screen rectangle read here depends on the SetLaidOut call above.
  // Nested masks keep just their overlap.
  if (mask && mask->IsEnabled()) {
    UiRect maskRect = rect.GetScreenRect();
    clip = clipped ? clip.Intersect(maskRect) : maskRect;
    clipped = true;
  }
  // This node's children and their boxes sit at the top of two stacks shared by the whole walk;
  // the walk below them pushes and pops its own above.
  const size_t first = _children.size();
  AppendLayoutChildren(rect, _children);
  // Fixed before the recursion, which pushes further entries past this point.
  const size_t end = _children.size();
  LayoutGroup* group = rect.GetComponent<LayoutGroup>();
  std::vector<UiRect> arranged;
  if (group && group->IsEnabled())
    arranged = group->Arrange(
        box, ArrangedChildren({_children.begin() + static_cast<std::ptrdiff_t>(first), _children.end()}));
  // Counts separately from `i`, because children that ignore the layout take no box from
  // `arranged`.
  size_t next = 0;
  for (size_t i = first; i < end; ++i) {
    RectTransform* child = _children[i];
    // A child arranged by the group takes its box as it is; its anchors, size delta and fitter are
    // not consulted.
    if (group && group->IsEnabled() && !IgnoresLayout(*child)) {
      _boxes.push_back(arranged[next++]);
      continue;
    }
    Vector2 sizeDelta = child->GetSizeDelta();
    if (ContentSizeFitter* fitter = child->GetComponent<ContentSizeFitter>(); fitter && fitter->IsEnabled()) {
      // Place adds the anchor span to the size delta, so the fitter has to subtract it. In a box
      // 400 wide with anchors 0.25 and 0.75 the span is 200, and a preferred width of 260 becomes
      // a delta of 60.
      Vector2 span = box.size * (child->GetAnchorMax() - child->GetAnchorMin());
      Vector2 width = RectTransform::Place(box, child->GetAnchorMin(), child->GetAnchorMax(),
                                           child->GetPivot(), {0, 0}, sizeDelta)
                          .size;
      Vector2 preferred = PreferredSize(*child, width.x);
      if (fitter->GetHorizontalFit() == ContentSizeFitter::FitMode::PreferredSize)
        sizeDelta.x = preferred.x - span.x;
      if (fitter->GetVerticalFit() == ContentSizeFitter::FitMode::PreferredSize)
        sizeDelta.y = preferred.y - span.y;
    }
    // One box is pushed per child on either path, so both stacks stay the same length and index
    // `i` means the same child in each.
    _boxes.push_back(RectTransform::Place(box, child->GetAnchorMin(), child->GetAnchorMax(),
                                          child->GetPivot(), child->GetAnchoredPosition(), sizeDelta));
  }
  Vector2 childScale = scale * own, childOffset = offset + scale * pivot * (Vector2(1, 1) - own);
  for (size_t i = first; i < end; ++i) {
    RectTransform* child = _children[i];
    UiRect childBox = _boxes[i];  // by value: the walk below may grow the stacks
    LayoutNode(*child, childBox, childScale, childOffset, canvas, alpha, blocks, clipped, clip, out);
  }
  // Drops this node's share of both stacks, so the caller finds its own children at the indices it
  // remembers.
  _children.resize(first);
  _boxes.resize(first);
}

// A hit needs a graphic that takes raycasts, no group above that lets hits through, and a point
// inside both the clip, if there is one, and the graphic's own rectangle. Every match is returned,
// topmost first, with its place in the drawing order as the last value.
std::vector<RaycastResult> CanvasSystem::RaycastAll(Vector2 screenPoint) {
  const std::vector<Entry>& entries = Layout(GetPixelSize());
  std::vector<RaycastResult> hits;
  for (size_t i = entries.size(); i-- > 0;) {
    const Entry& e = entries[i];
    if (!e.graphic->GetRaycastTarget() || !e.blocksRaycasts) continue;
    if (e.clipped && !e.clip.Contains(screenPoint)) continue;
    if (!e.graphic->GetRectTransform().GetScreenRect().Contains(screenPoint)) continue;
    hits.push_back({Ref<SceneObject>(&e.graphic->GetSceneObject()), Ref<Graphic>(e.graphic),
                    e.canvas->GetSortingOrder(), static_cast<int>(i)});
  }
  return hits;
}

}  // namespace engine
