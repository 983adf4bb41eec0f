// The social SDK, as its analytics provider uses it, and its local stand-in.
//
// Init completes later, on the main thread (the stand-in: on the next frame, through the world's
// scheduler), and runs `done` once. The stand-in sends nothing: it appends each call as a JSON
// line to "social.jsonl" beside the saves (at most 1 MiB). One SDK per world.
#pragma once

#include <functional>
#include <memory>

namespace services {

class ISocialSdk {
 public:
  virtual ~ISocialSdk() = default;
  virtual bool IsInitialized() const = 0;
  /// `onHideGame(isGameShown)` is called when the SDK covers the game; `done` when init ends.
  virtual void Init(std::function<void()> done, std::function<void(bool)> onHideGame) = 0;
  virtual void ActivateApp() = 0;
};

/// The world's SDK (the stand-in unless replaced).
ISocialSdk& SocialSdk();
void SetSocialSdk(std::shared_ptr<ISocialSdk> sdk);

}  // namespace services
