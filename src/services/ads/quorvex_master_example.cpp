/*
 * Turns each of the sample's four operations into a single request to the ads service and
 * registers them with the type builder. Two requests carry a lambda that reports back later
 * through Write; the two banner requests leave the text untouched. Without an ads service, every
 * operation does nothing.
 */
#include "services/ads/quorvex_master_example.h"

#include <fmt/format.h>

#include "engine/canvas/text.h"
#include "services/ads/ads_service.h"

namespace services {

void QuorvexMasterExample::Describe(engine::TypeBuilder<QuorvexMasterExample>& type) {
  type.Base<engine::Component>()
      .Field("_resultText", &QuorvexMasterExample::_resultText)
      .Note("The text the interstitial and rewarded handlers write their answer to.")
      .Operation("ShowInterstitial", &QuorvexMasterExample::ShowInterstitial)
      .Note("Asks the ads service for an interstitial and writes what its callback answered.")
      .Operation("ShowRewarded", &QuorvexMasterExample::ShowRewarded)
      .Note("Asks the ads service for a rewarded ad and writes what its callback answered.")
      .Operation("ShowBanner", &QuorvexMasterExample::ShowBanner)
      .Note("Asks the ads service to show the banner.")
      .Operation("HideBanner", &QuorvexMasterExample::HideBanner)
      .Note("Asks the ads service to hide the banner.");
}

void QuorvexMasterExample::Write(std::string text) {
  // An unset or destroyed text resolves to null here and the message is dropped.
  if (engine::Text* result = _resultText.Get()) result->SetText(std::move(text));
}

// The callbacks may come after this sample is gone (a scene load under an ad): they check first.
void QuorvexMasterExample::ShowInterstitial() {
  if (AdsService* ads = AdsService::Instance())
    ads->ShowInterstitial(
        [self = engine::Ref<QuorvexMasterExample>(this)] {
          // This callback gets no result, so the text shows only that the request was answered,
          // not whether an ad was seen.
          if (self) self->Write("Try show int");
        },
        "");
}

void QuorvexMasterExample::ShowRewarded() {
  if (AdsService* ads = AdsService::Instance())
    ads->ShowRewarded(
        [self = engine::Ref<QuorvexMasterExample>(this)](bool success) {
          // With `success` true the text reads "Try show rewarded - True".
          if (self) self->Write(fmt::format("Try show rewarded - {}", success ? "True" : "False"));
        },
        "");
}

void QuorvexMasterExample::ShowBanner() {
  if (AdsService* ads = AdsService::Instance()) ads->ShowBanner("");
}

void QuorvexMasterExample::HideBanner() {
  // The banner's kind is InterstitialBanner; the empty braces stand for no callback.
  if (AdsService* ads = AdsService::Instance()) ads->TryHideAd(AdType::InterstitialBanner, {});
}

}  // namespace services
