// FakeAdWindow: the house ad's full-screen window. Builds a default layout (picture, countdown,
// close button) on a canvas of its own when the scene gives none.
#include <cmath>

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/device/link.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "services/ads/quorvex_ads_provider.h"

namespace services {

namespace {
// Anchors are fractions of the parent and the pivot is the box's centre. Anchors {0, 0} to {1, 1}
// with size {0, 0} fill the parent. Anchors {1, 1} with position {-90, -90} and size {120, 120}
// give a box centred 90 in from the corner, which leaves a margin of 90 - 60 = 30.
engine::SceneObject* Box(engine::SceneObject& parent, const char* name, engine::Vector2 anchorMin,
                         engine::Vector2 anchorMax, engine::Vector2 position, engine::Vector2 size) {
  engine::SceneObject* object = engine::World::Current().CreateSceneObject(name, &parent.GetTransform());
  object->AddComponent<engine::RectTransform>()->Set(anchorMin, anchorMax, {0.5f, 0.5f}, position, size);
  return object;
}
}  // namespace

void FakeAdWindow::Describe(engine::TypeBuilder<FakeAdWindow>& type) {
  type.Base<engine::Component>()
      .Field("_houseAdProvider", &FakeAdWindow::_houseAdProvider)
      .Note("The provider that ends the house ad when the close button is pressed.")
      .Field("_closeAdButton", &FakeAdWindow::_closeAdButton)
      .Note("The button that ends the house ad, shown once the block time is over.")
      .Field("_adImage", &FakeAdWindow::_adImage)
      .Note("The picture of the promoted game; tapping it opens the store page.")
      .Field("_timerText", &FakeAdWindow::_timerText)
      .Note("The countdown shown until the close button appears.")
      .Field("_blockAdTimeMax", &FakeAdWindow::_blockAdTimeMax)
      .Note("How long the close button stays hidden, in seconds of real time; 0 or less shows it at once.")
      .Operation("HideFakeAd", &FakeAdWindow::HideFakeAd)
      .Note("Asks the provider to end the house ad, as the close button does.")
      .Operation("GoToUrl", &FakeAdWindow::GoToUrl)
      .Note("Opens the promoted game's store page.");
}

void FakeAdWindow::OnAwake() {
  if (!_adImage || !_closeAdButton || !_timerText) BuildLayout();
}

// Runs when any one of the picture, close button and countdown text is missing, and then sets all
// three fields, replacing those the scene gave. The click listeners are added here as well, so
// none are added in code when the scene supplies the whole layout.
void FakeAdWindow::BuildLayout() {
  engine::SceneObject& root = GetSceneObject();
  // A canvas already on the object is kept, with its own sorting order.
  if (!root.GetComponent<engine::Canvas>()) root.AddComponent<engine::Canvas>()->SetSortingOrder(31000);
  engine::SceneObject* back = Box(root, "Back", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  back->AddComponent<engine::Image>()->SetColor({0, 0, 0, 1});  // takes every hit below the picture
  engine::SceneObject* picture = Box(root, "Picture", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  _adImage = picture->AddComponent<engine::Image>();
  picture->AddComponent<engine::Button>()->OnClick.AddListener(engine::Bind(this, &FakeAdWindow::GoToUrl));

  // Takes the same rectangle as the close button below. The two are never meant to be seen
  // together: ShowFakeAd shows the timer and hides the button, and OnUpdate swaps them.
  engine::SceneObject* timer = Box(root, "Timer", {1, 1}, {1, 1}, {-90, -90}, {120, 120});
  auto* timerBack = timer->AddComponent<engine::Image>();
  timerBack->SetColor({0, 0, 0, 0.6f});
  // Half of the 120 box, which makes the background a circle.
  timerBack->SetRadius(60);
  timerBack->SetRaycastTarget(false);
  engine::SceneObject* timerLabel = Box(*timer, "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  _timerText = timerLabel->AddComponent<engine::Text>();
  _timerText->SetFontSize(64);
  _timerText->SetColor({1, 1, 1, 1});
  _timerText->SetAlignment(engine::Alignment::MiddleCenter);
  _timerText->SetRaycastTarget(false);

  engine::SceneObject* close = Box(root, "Close", {1, 1}, {1, 1}, {-90, -90}, {120, 120});
  auto* closeBack = close->AddComponent<engine::Image>();
  closeBack->SetColor({0, 0, 0, 0.75f});
  closeBack->SetRadius(60);
  _closeAdButton = close->AddComponent<engine::Button>();
  _closeAdButton->OnClick.AddListener(engine::Bind(this, &FakeAdWindow::HideFakeAd));
  engine::SceneObject* cross = Box(*close, "Label", {0, 0}, {1, 1}, {0, 4}, {0, 0});
  auto* crossText = cross->AddComponent<engine::Text>();
  crossText->SetText("X");
  crossText->SetFontSize(64);
  crossText->SetColor({1, 1, 1, 1});
  crossText->SetAlignment(engine::Alignment::MiddleCenter);
  // The label takes no hits, so a tap on the cross reaches the button's own image.
  crossText->SetRaycastTarget(false);
  close->SetActive(false);
}

// Refills the window for each ad and restarts the countdown, so nothing is left over from the ad
// before. If the layout is built here, a later OnAwake finds the three parts set and does not
// build it again.
void FakeAdWindow::ShowFakeAd(const std::string& sprite, const std::string& url) {
  // The window may never have been active yet (hidden by the provider before its first awake).
  if (!_adImage || !_closeAdButton || !_timerText) BuildLayout();
  _blockCloseWindowTimer = _blockAdTimeMax;
  if (_adImage) _adImage->SetSprite(sprite);
  _imageURL = url;
  if (_timerText) {
    // The cast drops the fraction: 5.0 shows "5", 4.98 already shows "4", and the last second
    // reads "0".
    _timerText->SetText(std::to_string(static_cast<int>(_blockCloseWindowTimer)));
    _timerText->GetSceneObject().SetActive(true);
    // The text sits inside its round background, so the parent is switched on with it. OnUpdate
    // later hides that parent, so in a scene's own layout it must be an object that holds the
    // timer and not the window itself.
    if (engine::Transform* parent = _timerText->GetSceneObject().GetTransform().GetParent())
      parent->GetSceneObject().SetActive(true);
  }
  if (_closeAdButton) _closeAdButton->GetSceneObject().SetActive(false);
  GetSceneObject().SetActive(true);
}

void FakeAdWindow::OnUpdate() {
  if (_blockCloseWindowTimer <= 0) return;
  // Real time: the game's time scale is 0 while a house ad is up.
  _blockCloseWindowTimer -= static_cast<float>(GetWorld().Time().unscaledDeltaTime);
  // The frame in which the countdown runs out swaps the timer for the close button; earlier frames
  // only rewrite the number.
  if (_blockCloseWindowTimer <= 0) {
    if (_timerText) {
      if (engine::Transform* parent = _timerText->GetSceneObject().GetTransform().GetParent())
        parent->GetSceneObject().SetActive(false);
    }
    if (_closeAdButton) _closeAdButton->GetSceneObject().SetActive(true);
  } else if (_timerText) {
    _timerText->SetText(std::to_string(static_cast<int>(_blockCloseWindowTimer)));
  }
}

// Asks about the whole hierarchy, so the answer is also false when the button is switched on but
// the window around it is hidden.
bool FakeAdWindow::IsCloseShown() const {
  return _closeAdButton && _closeAdButton->GetSceneObject().IsActiveInHierarchy();
}

// Goes through the provider because that is where the saved sound, time scale and waiting callback
// are held; hiding the window alone would leave the game frozen. With no provider, or no ad up,
// the window is left as it is.
void FakeAdWindow::HideFakeAd() {
  QuorvexAdsProvider* provider = _houseAdProvider.Get();
  if (provider && provider->TryHideAd(AdType::Interstitial, {})) GetSceneObject().SetActive(false);
}

void FakeAdWindow::GoToUrl() {
  // Opening the store page does not end the ad; the window stays until HideFakeAd or the provider
  // takes it down.
  if (!_imageURL.empty()) engine::OpenLink(_imageURL);
}

}  // namespace services
