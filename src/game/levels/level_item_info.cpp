/*
 * Registers the level definitions with the type system and finds the level list of the current
 * world. LevelItemInfoList::Get searches the resource folder once and keeps the result in
 * per-world state, so later calls are cheap and its errors are not logged at each one. The index
 * and range checks here are what LevelItemHelper relies on before it picks a level.
 */
#include "game/levels/level_item_info.h"

#include "engine/base/log.h"
#include "engine/base/resource_folders.h"
#include "engine/scene/world.h"

namespace game {

namespace {

// One per world, holding the list Get settled on. When the reference yields null, the next Get
// searches again.
struct LevelListState {
  engine::Ref<LevelItemInfoList> list;
};

constexpr const char* kResourcesFolder = "Vellmark";

}  // namespace

void LevelItemInfo::Describe(engine::TypeBuilder<LevelItemInfo>& type) {
  type.Base<items::ShopItemInfo>()
      .Field("_defaultLevelItemState", &LevelItemInfo::_defaultLevelItemState)
      .Note("The state a level view gives this level when none is saved (closed, opened or completed).")
      .Field("_levelTemplate", &LevelItemInfo::_levelTemplate)
      .Note("The level's object template, which the level loader places.");
}

void LevelItemInfoList::Describe(engine::TypeBuilder<LevelItemInfoList>& type) {
  type.Base<items::ItemInfoList>()
      .Field("_repeatLevelsOnEnd", &LevelItemInfoList::_repeatLevelsOnEnd)
      .Note(
          "Whether levels repeat once all are completed; off starts again at the first level after the last.")
      .Field("_repeatFromLevel", &LevelItemInfoList::_repeatFromLevel)
      .Note("The first level index of the repeated range, counting from 0.")
      .Field("_repeatToLevel", &LevelItemInfoList::_repeatToLevel)
      .Note(
          "The last level index of the repeated range, inclusive; -1 is the last level. A range out of order "
          "is logged and falls back to the last opened level.")
      .Field("_repeatOnlyLastLevel", &LevelItemInfoList::_repeatOnlyLastLevel)
      .Note("Whether only the last level repeats, whatever the range says.");
}

LevelItemInfo* LevelItemInfoList::GetLevel(int32_t index) const {
  // The check precedes the cast to size_t, which would turn a negative index into a huge one.
  if (index < 0 || index >= LevelsCount()) return nullptr;
  return dynamic_cast<LevelItemInfo*>(_objects[static_cast<size_t>(index)].Get());
}

bool LevelItemInfoList::IsRepeatRangeValid() const {
  // With ten levels, -1 is read as 9, while an explicit 10 fails the last test. An empty list has
  // no valid range, since no index lies below 0 levels.
  int32_t to = _repeatToLevel == -1 ? LevelsCount() - 1 : _repeatToLevel;
  return _repeatFromLevel >= 0 && _repeatFromLevel <= to && to < LevelsCount();
}

LevelItemInfoList* LevelItemInfoList::Get() {
  engine::World* world = engine::World::TryCurrent();
  if (!world) return nullptr;
  LevelListState& state = world->Get<LevelListState>();
  if (LevelItemInfoList* live = state.list.Get()) return live;
  const engine::TypeInfo* type = engine::FindTypeOf<LevelItemInfoList>();
  std::vector<LevelItemInfoList*> found;
  // Without registered type information there is nothing to search by, and the list counts as
  // missing.
  if (type)
    for (const engine::Ref<engine::DataAsset>& asset :
         world->Get<engine::ResourceFolders>().LoadAll(kResourcesFolder, *type))
      if (auto* list = dynamic_cast<LevelItemInfoList*>(asset.Get())) found.push_back(list);
  // The first list in LoadAll's order is used, so the choice between several rests on that order.
  if (found.size() > 1)
    engine::Log::Error("[LevelItemInfoList]: Found several level lists in the resources folder | Used = {}",
                       found.front()->GetName());
  if (found.empty()) {
    engine::Log::Error("[LevelItemInfoList]: No level list in the resources folder; there are no levels");
    found.push_back(world->Adopt(std::make_unique<LevelItemInfoList>(), type));
  }
  state.list = found.front();
  return found.front();
}

}  // namespace game
