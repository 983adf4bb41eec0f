// ShopItemInfoSpawnerFiller: makes a spawner spawn the shop items that are in one saved state
// (the picked skin, say): one copy of a template entry per matching item, each spawning that
// item's template. With `_updateSpawnerOnShopItemPicked` it removes what the spawner made when
// the player picks one of its items and fills again on the next frame.
//
// The template entry is the spawner's entry at `_objectToSpawnIndexAsTemplate` as it was at the
// first fill; later fills copy that one, since the spawner's entries are then the copies. An
// index outside the entries is logged and fills nothing. The spawner and the list belong to the
// scene and the asset store.
#pragma once

#include <optional>

#include "core/events/names.h"
#include "engine/base/routine.h"
#include "engine/scene/component.h"
#include "game/levels/spawner.h"
#include "items/definitions/item_info.h"

namespace game {

class ShopItemInfoSpawnerFiller final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ShopItemInfoSpawnerFiller>& type);

  void FillItemsInSpawner();
  void OnShopItemPicked(engine::Ref<items::ShopItemInfo> shopItemInfo);

 private:
  void OnAwake() override;
  void OnOnEnable() override;
  void OnOnDisable() override;
  engine::Routine FillNextFrame();
  bool IsListed(const items::ShopItemInfo& item) const;

  engine::Ref<Spawner> _spawner;
  bool _fillOnCreation = true;
  bool _spawnAfterFill = true;
  int32_t _objectToSpawnIndexAsTemplate = 0;
  bool _lastObjectMustSpawn = false;
  engine::Ref<items::ItemInfoList> _shopItemInfoList;
  core::ShopItemStates _shopItemStateToSpawn = core::ShopItemStates::NotPurchased;
  bool _updateSpawnerOnShopItemPicked = false;

  std::optional<ObjectToSpawn> _templateEntry;
};

}  // namespace game
