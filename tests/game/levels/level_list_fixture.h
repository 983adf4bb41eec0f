// A level list of a given length made in memory and served as the resource folder's list, for
// the progression tests.
#pragma once

#include <memory>

#include "engine/base/resource_folders.h"
#include "engine/storage/storage.h"
#include "game/game_fixture.h"
#include "game/levels/level_item_helper.h"
#include "game/levels/level_item_info.h"

namespace game::test {

struct LevelListTest : GameTest {
  LevelItemInfoList& MakeList(int count) {
    // The world takes ownership of the list and its levels; the fixture keeps only a plain
    // pointer.
    list = world.Adopt(std::make_unique<LevelItemInfoList>(), engine::FindTypeOf<LevelItemInfoList>());
    for (int id = 0; id < count; ++id) {
      auto* level = world.Adopt(std::make_unique<LevelItemInfo>(), engine::FindTypeOf<LevelItemInfo>());
      // Identifiers equal positions in the list, which the tests rely on when they compare an
      // identifier with GetLevel.
      level->SetID(id);
      list->Objects().emplace_back(level);
    }
    // Answers every folder and type with this one list. It reads the member on each call, so a
    // later MakeList changes what is served.
    world.Get<engine::ResourceFolders>().loader = [this](const std::string&, const engine::TypeInfo&) {
      return std::vector<engine::Ref<engine::DataAsset>>{engine::Ref<engine::DataAsset>(list)};
    };
    return *list;
  }
  static void SetStates(std::initializer_list<core::LevelItemStates> states) {
    int id = 0;
    for (core::LevelItemStates state : states) LevelItemHelper::SaveLevelItemState(id++, state);
  }
  // The default of -100 is a value the tests never save, so a missing entry cannot pass for a real
  // one.
  static int32_t SavedCurrent() { return engine::Storage::Saves().Get<int32_t>("CurrentLevelID", -100); }
  static void CompleteAll(int count) {
    for (int id = 0; id < count; ++id)
      LevelItemHelper::SaveLevelItemState(id, core::LevelItemStates::Completed);
  }

  LevelItemInfoList* list = nullptr;
};

}  // namespace game::test
