/*
 * Rebuilds a spawner's entry list from the shop items whose saved state matches the wanted one. A
 * fill may run on awakening, on request, or a frame after a listed item is picked; it clones the
 * remembered template entry once per matching item, hands the copies to the spawner and may spawn
 * at once. A pick clears the spawned objects straight away and leaves the refill to a routine.
 * `_templateEntry` is shared by all fills and is set only by the first one that finds a valid
 * index.
 */
#include "game/levels/shop_item_info_spawner_filler.h"

#include <algorithm>

#include "core/events/event_controller.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "items/definitions/shop_item_helper.h"

namespace game {

void ShopItemInfoSpawnerFiller::Describe(engine::TypeBuilder<ShopItemInfoSpawnerFiller>& type) {
  using T = ShopItemInfoSpawnerFiller;
  type.Base<engine::Component>()
      .Field("_spawner", &T::_spawner)
      .Note("The spawner filled with the items; none fills nothing.")
      .Field("_fillOnCreation", &T::_fillOnCreation)
      .Note("Whether the spawner is filled when the object is created.")
      .Field("_spawnAfterFill", &T::_spawnAfterFill)
      .Note("Whether the spawner spawns at once after each fill.")
      .Field("_objectToSpawnIndexAsTemplate", &T::_objectToSpawnIndexAsTemplate)
      .Note(
          "The index of the spawner's entry copied for each item (counting from 0), read at the first fill; "
          "outside the entries it logs an error and fills nothing.")
      .Field("_lastObjectMustSpawn", &T::_lastObjectMustSpawn)
      .Note("Whether the last item's entry always spawns (its spawn probability set to 1).")
      .Field("_shopItemInfoList", &T::_shopItemInfoList)
      .Note("The shop items considered, in order; items without a template are skipped.")
      .Field("_shopItemStateToSpawn", &T::_shopItemStateToSpawn)
      .Note("The saved state an item must be in to be spawned (not purchased, purchased or picked).")
      .Field("_updateSpawnerOnShopItemPicked", &T::_updateSpawnerOnShopItemPicked)
      .Note(
          "Whether picking an item of the list removes what the spawner made and fills it again on the next "
          "frame.")
      .Operation("FillItemsInSpawner", &T::FillItemsInSpawner)
      .Note(
          "Replaces the spawner's entries with one copy of the template entry per item in the chosen state, "
          "then spawns when asked to; with no such item the spawner is left as it is.");
}

void ShopItemInfoSpawnerFiller::OnAwake() {
  if (_fillOnCreation) FillItemsInSpawner();
}

// The flag is read here, so switching it on while the component is enabled takes effect at the
// next enabling. Switching it off works at once, because OnShopItemPicked checks it again.
void ShopItemInfoSpawnerFiller::OnOnEnable() {
  if (_updateSpawnerOnShopItemPicked)
    core::EventController::AddListener(core::DefaultEventMessage::OnShopItemPicked,
                                       engine::Bind(this, &ShopItemInfoSpawnerFiller::OnShopItemPicked));
}

// Removes the listener whatever the flag says, since the flag may have been switched off after
// subscribing.
void ShopItemInfoSpawnerFiller::OnOnDisable() {
  core::EventController::RemoveListener(core::DefaultEventMessage::OnShopItemPicked,
                                        engine::Bind(this, &ShopItemInfoSpawnerFiller::OnShopItemPicked));
}

void ShopItemInfoSpawnerFiller::FillItemsInSpawner() {
  if (!_spawner || !_shopItemInfoList) return;
  Spawner& spawner = *_spawner;
  // Taken once, because each fill replaces the entries it came from. With index 2 of three
  // entries, a fill that yields one copy would leave index 2 outside the list for the next fill.
  // Changing the index after that has no effect.
  if (!_templateEntry) {
    const auto& entries = spawner.GetObjectsToSpawn();
    if (_objectToSpawnIndexAsTemplate < 0 ||
        static_cast<size_t>(_objectToSpawnIndexAsTemplate) >= entries.size()) {
      engine::Log::Error(
          "[ShopItemInfoSpawnerFiller]: {} | _objectToSpawnIndexAsTemplate {} is outside the "
          "spawner's {} entries",
          GetSceneObject().GetPath(), _objectToSpawnIndexAsTemplate, entries.size());
      // Nothing is remembered on this path, so the next fill looks the entry up again.
      return;
    }
    _templateEntry = entries[static_cast<size_t>(_objectToSpawnIndexAsTemplate)].Clone();
  }
  std::vector<ObjectToSpawn> copies;
  for (const engine::Ref<items::ItemInfo>& entry : _shopItemInfoList->Objects()) {
    // A null entry and an item of another type both give a null pointer here and are skipped.
    auto* item = dynamic_cast<items::TemplateItemInfo*>(entry.Get());
    if (!item || items::ShopItemHelper::GetShopItemState(*item) != _shopItemStateToSpawn) continue;
    if (!item->Template().IsExist()) continue;
    ObjectToSpawn copy = _templateEntry->Clone();
    copy.ObjectName = item->GetItemName();
    copy.AssetReference = item->Template();
    copies.push_back(std::move(copy));
  }
  // Also guards `copies.back()` below, which needs at least one element. No spawn follows either.
  if (copies.empty()) return;
  // The other copies keep the template's chance: at 0.5, three items get 0.5, 0.5 and 1. With a
  // spawn limit of one object, the last item is then the fallback when the earlier chances fail.
  if (_lastObjectMustSpawn) copies.back().SpawnProbability = 1;
  spawner.SetObjectsToSpawn(std::move(copies));
  if (_spawnAfterFill) spawner.Spawn();
}

// Compares addresses, so only the very same item object counts as listed. The caller must have
// checked that the list is set.
bool ShopItemInfoSpawnerFiller::IsListed(const items::ShopItemInfo& item) const {
  const auto& objects = _shopItemInfoList->Objects();
  return std::ranges::any_of(objects,
                             [&](const engine::Ref<items::ItemInfo>& e) { return e.Get() == &item; });
}

// The null checks come before IsListed, which dereferences both the item and the list.
void ShopItemInfoSpawnerFiller::OnShopItemPicked(engine::Ref<items::ShopItemInfo> shopItemInfo) {
  if (!_updateSpawnerOnShopItemPicked || !shopItemInfo || !_shopItemInfoList || !IsListed(*shopItemInfo))
    return;
  if (_spawner) _spawner->DestroySpawnedObjects();
  // The item states are thus read a frame later, not while the pick event is still being sent.
  StartRoutine(FillNextFrame());
}

// The spawner or the list may be gone after the wait; FillItemsInSpawner checks both again.
engine::Routine ShopItemInfoSpawnerFiller::FillNextFrame() {
  co_yield engine::Wait::NextFrame();
  FillItemsInSpawner();
}

}  // namespace game
