/*
 * Forwards the popups' level queries and actions to LevelItemHelper and SceneLoader and keeps no
 * state itself; a reload requested while there is no loader does nothing.
 */
#include "ui/popups/level_flow.h"

#include "engine/base/log.h"
#include "game/flow/scene_loader.h"
#include "game/levels/level_item_helper.h"

namespace ui::level_flow {

int32_t GetCurrentLevelID() {
  return game::LevelItemHelper::GetCurrentLevelID();
}

void LevelComplete() {
  game::LevelItemHelper::LevelComplete();
}

bool IsAllLevelsCompleted() {
  return game::LevelItemHelper::IsAllLevelsCompleted(true);
}

void ReloadScene(bool withAds) {
  if (auto* loader = game::SceneLoader::Instance()) loader->ReloadScene(withAds);
}

}  // namespace ui::level_flow
