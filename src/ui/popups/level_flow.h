// What the level popups ask of the level flow: the current level, saving it as completed, and
// reloading the game scene. One place, so that every popup leaves a level the same way.
#pragma once

#include <cstdint>

namespace ui::level_flow {

/// Zero-based identifier of the level being played.
int32_t GetCurrentLevelID();
/// Saves the current level as completed and opens the next one.
void LevelComplete();
/// Every level is completed (with the repeat test on: never while levels repeat).
bool IsAllLevelsCompleted();
/// Reloads the game scene, with an interstitial advertisement when `withAds`.
void ReloadScene(bool withAds);

}  // namespace ui::level_flow
