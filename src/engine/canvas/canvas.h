// Canvas: the root of an interface drawn over the world, and the hit test of all interfaces.
//
// A canvas fills the drawable. Its units are reference pixels: with `_scaleWithScreenSize` a
// 1080x1920 reference maps onto any window by blending (in log space) the width ratio and the
// height ratio by `_matchWidthOrHeight` (0 width, 1 height), then shrunk where need be so that
// the canvas holds at least `_minimumSize` units across and up (a direction of 0 is free): a
// window too narrow or too flat for the blend still has room for a layout made for that much.
// Without it one unit is one pixel times `_scaleFactor`. ScreenSpaceCamera canvases draw before overlay ones;
// within a mode a higher `_sortingOrder` draws later and is hit first. Everything here runs on unscaled time,
// so the interface works while the game is paused (time scale 0).
#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace engine {

class Graphic;
class SceneObject;

/// One element under a screen point, topmost first.
struct RaycastResult {
  Ref<SceneObject> object;
  Ref<Graphic> graphic;
  int sortingOrder = 0;
  int depth = 0;  // draw order within all canvases; higher is on top
};

class Canvas : public Component {
 public:
  enum class RenderMode : uint8_t { ScreenSpaceOverlay, ScreenSpaceCamera };

  static void Describe(TypeBuilder<Canvas>& type);

  /// Every graphic under `screenPoint` (pixels from the lower left) that takes hits, topmost
  /// first, honouring masks and canvas groups that block hits.
  static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
  /// One frame of the pointer, in pixels from the lower left: presses, drags and releases go to
  /// buttons, sliders and scroll views. Call once a frame.
  static void HandlePointer(Vector2 position, bool down, bool held, bool up);

  /// Lays every canvas out now (the frame does it after late updates and before drawing).
  static void RebuildLayout();

  /// Pixels per canvas unit for a drawable of `pixels`.
  float ComputeScaleFactor(Vector2 pixels) const;
  /// The factor used by the last layout.
  float GetScaleFactor() const { return _lastScale; }
  void SetLastScale(float scale) { _lastScale = scale; }

  RenderMode GetRenderMode() const { return _renderMode; }
  int GetSortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  void SetMatchWidthOrHeight(float match) { _matchWidthOrHeight = match; }
  void SetMinimumSize(Vector2 size) { _minimumSize = size; }
  void SetScaleWithScreenSize(bool on) { _scaleWithScreenSize = on; }
  void SetScaleFactor(float factor) { _scaleFactor = factor; }

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;

  RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
  int _sortingOrder = 0;
  bool _scaleWithScreenSize = true;
  Vector2 _referenceResolution{1080, 1920};
  float _matchWidthOrHeight = 0.5f;
  Vector2 _minimumSize{0, 0};  // reference units
  float _scaleFactor = 1;
  float _lastScale = 1;
};

/// Fades and disables a subtree: `_alpha` multiplies every graphic below, `_interactable` off
/// disables every control below, `_blocksRaycasts` off lets hits pass through the subtree.
/// `_ignoreParentGroups` starts afresh below this group.
class CanvasGroup : public Component {
 public:
  static void Describe(TypeBuilder<CanvasGroup>& type);

  float GetAlpha() const { return _alpha; }
  void SetAlpha(float alpha) { _alpha = alpha; }
  bool GetInteractable() const { return _interactable; }
  void SetInteractable(bool on) { _interactable = on; }
  bool GetBlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool on) { _blocksRaycasts = on; }
  bool GetIgnoreParentGroups() const { return _ignoreParentGroups; }

 private:
  float _alpha = 1;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};

/// Clips the drawing and the hits of its children to its rectangle. `_showMaskGraphic` off
/// hides the object's own graphic but keeps it as the clip.
class Mask : public Component {
 public:
  static void Describe(TypeBuilder<Mask>& type);
  bool GetShowMaskGraphic() const { return _showMaskGraphic; }

 private:
  bool _showMaskGraphic = true;
};

}  // namespace engine
