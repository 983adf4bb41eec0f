/*
 * Keeps one ad presenter per world and makes a logging one on first use when none was set. That
 * presenter hands every screen state on to its canvas, then compares the state with the flags it
 * kept from the last call. A countdown that updates every frame therefore logs only the moments
 * when a card or banner comes or goes.
 */
#include "services/sdk/ad_presenter.h"

#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "services/sdk/ad_presenter_canvas.h"

namespace services {

namespace {

// Logs each card and banner as it comes and goes, and hands the screen to the canvas.
class LoggingPresenter final : public IAdPresenter {
 public:
  void Update(const LocalAdScreen& screen) override {
    _canvas.Update(screen);
    if (screen.cardShowing != _card) {
      _card = screen.cardShowing;
      if (_card)
        engine::Log::Info("[LocalAds]: {} | placement = {} | close in {:.0f} s",
                          LocalAdTitle(screen.cardFormat), screen.cardPlacement, screen.secondsLeft);
      else
        engine::Log::Info("[LocalAds]: card closed");
    }
    if (screen.bannerShowing != _banner) {
      _banner = screen.bannerShowing;
      if (_banner)
        engine::Log::Info("[LocalAds]: {} | placement = {}", LocalAdTitle(AdFormat::Banner),
                          screen.bannerPlacement);
      else
        engine::Log::Info("[LocalAds]: banner hidden");
    }
  }

 private:
  CanvasAdPresenter _canvas;
  bool _card = false;
  bool _banner = false;
};

struct PresenterSlot {
  std::shared_ptr<IAdPresenter> presenter;
};

}  // namespace

IAdPresenter& Presenter() {
  auto& slot = engine::World::Current().Get<PresenterSlot>();
  if (!slot.presenter) slot.presenter = std::make_shared<LoggingPresenter>();
  return *slot.presenter;
}

// Null empties the slot, so the next Presenter() call makes a LoggingPresenter again. The slot
// gives up its share of the old presenter, so a reference taken from Presenter() earlier must not
// be used afterwards.
void SetAdPresenter(std::shared_ptr<IAdPresenter> presenter) {
  engine::World::Current().Get<PresenterSlot>().presenter = std::move(presenter);
}

const char* LocalAdTitle(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "LOCAL TEST AD - Interstitial";
    case AdFormat::Rewarded:
      return "LOCAL TEST AD - Rewarded";
    case AdFormat::Banner:
      return "LOCAL TEST AD - Banner";
    case AdFormat::MediumRectangle:
      return "LOCAL TEST AD - Medium rectangle";
  }
  // Reached by a value without a case above, so callers get a text and never null.
  return "LOCAL TEST AD";
}

}  // namespace services
