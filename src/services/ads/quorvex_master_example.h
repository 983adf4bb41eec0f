// QuorvexMasterExample: the buttons of the ads sample scene. Each handler asks the ads service
// (AdsService::Instance) for one kind of ad with no placement; the interstitial and rewarded
// handlers write what their callback answered to `_resultText`. Main thread.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace engine {
class Text;
}

namespace services {

class QuorvexMasterExample final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<QuorvexMasterExample>& type);

  void ShowInterstitial();
  void ShowRewarded();
  void ShowBanner();
  void HideBanner();

  engine::Ref<engine::Text> _resultText;

 private:
  void Write(std::string text);
};

}  // namespace services
