// IAdPresenter: puts the local ad stand-in's card and banner on screen.
//
// Update() is called on the main thread whenever the screen state changes and every frame
// while a card counts down. The default presenter draws them on a canvas (CanvasAdPresenter)
// and logs each card and banner as it comes and goes.
#pragma once

#include <memory>

#include "services/sdk/ad_mediation.h"

namespace services {

class IAdPresenter {
 public:
  virtual ~IAdPresenter() = default;
  virtual void Update(const LocalAdScreen& screen) = 0;
};

/// The world's presenter.
IAdPresenter& Presenter();
void SetAdPresenter(std::shared_ptr<IAdPresenter> presenter);

/// The card's and banner's texts: plainly a local test ad.
const char* LocalAdTitle(AdFormat format);  // "LOCAL TEST AD - Rewarded"

}  // namespace services
