// LevelFraming: fits the main camera's CameraFit to the level it sits on, so that whatever the
// level shows is in view with the fit's margin, in any window shape, and fills the view.
//
// The rectangle spans the level's enabled mesh renderers, from `_floor` (metres, the level's own
// height) up. A renderer that reaches below the floor is ground the level stands on: it bounds
// the rectangle from below but not at the sides, so the ends of the island do not widen the view
// that the action should fill; where the window is wider than the action, its room goes to the
// island's two ends in proportion (the fit's horizontal alignment, kept within a quarter of
// either side). The rectangle stands at the front of the action, nearest to the camera. The rectangle is at
// least `_minimumHeight` metres tall from the floor, so a flat level keeps the sky its lobs fly through. It
// frames at start, before the level is first drawn, and again on "OnLevelGenerated"; while a LevelGenerator
// under it is not done it leaves the camera alone. Without a main camera with a CameraFit, or without a
// renderer above the floor, it changes nothing.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class LevelFraming final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<LevelFraming>& type);

  /// Works out the level's rectangle now and hands it to the main camera's fit.
  void Frame();

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnStart() override;

  float _floor = -1;
  float _minimumHeight = 9;
};

}  // namespace game
