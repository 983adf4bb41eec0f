// GameplayStartStopListener: a singleton flag that follows "OnGameplayStart" and "OnGameplayStop".
#pragma once

#include "core/singletons/singleton.h"

namespace game {

class GameplayStartStopListener final : public core::Singleton<GameplayStartStopListener> {
 public:
  static void Describe(engine::TypeBuilder<GameplayStartStopListener>& type);
  bool GetIsGameplayStarted() const { return _isGameplayStarted; }

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnGameplayStart() { _isGameplayStarted = true; }
  void OnGameplayStop() { _isGameplayStarted = false; }

  // Starts false and changes only through the two handlers, so a component enabled after the start
  // message reports no gameplay until the next one arrives.
  bool _isGameplayStarted = false;
};

}  // namespace game
