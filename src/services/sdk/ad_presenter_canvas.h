// CanvasAdPresenter: draws the local ad stand-in on a canvas of its own, above every other one.
//
// The card covers the whole screen and takes every hit (nothing below it can be pressed); it
// shows "LOCAL TEST AD - <format>", the placement, a countdown and a close button that works
// once the countdown is over. The banner is a black strip at the bottom centre. The objects live
// in the persistent scene, so a scene load does not remove an ad on screen.
#pragma once

#include "engine/base/ref.h"
#include "services/sdk/ad_presenter.h"

namespace engine {
class SceneObject;
class Text;
class Button;
}  // namespace engine

namespace services {

class CanvasAdPresenter final : public IAdPresenter {
 public:
  void Update(const LocalAdScreen& screen) override;

 private:
  void Build();
  void PlaceBanner(const LocalAdScreen& screen);
  engine::Ref<engine::SceneObject> _root, _card, _banner;
  engine::Ref<engine::Text> _title, _placement, _countdown, _closeLabel, _bannerText;
  engine::Ref<engine::Button> _close;
};

}  // namespace services
