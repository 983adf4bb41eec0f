// LevelItemView: an item view for a level of the level list: one object per saved level state
// and a level button. The view does not check whether a level may be played: a closed level's
// button is hidden by the state objects of the template, and with `_startLevelOnSelect` any level
// whose button is pressed becomes the current level and is loaded next (after an interstitial).
// A level shown for the first time gets its definition's default state saved.
#pragma once

#include <vector>

#include "core/events/names.h"
#include "game/levels/level_item_info.h"
#include "ui/shop/item_view.h"

namespace ui {

class LevelItemStateObject {
 public:
  static void Describe(engine::TypeBuilder<LevelItemStateObject>& type);
  LevelItemStateObject() = default;
  explicit LevelItemStateObject(core::LevelItemStates state) : ItemState(state) {}

  core::LevelItemStates ItemState = core::LevelItemStates::Closed;
  engine::Ref<engine::SceneObject> StateSceneObject;
  engine::Event<> OnStateActivated;
  engine::Event<> OnStateDeactivated;
};

class LevelItemView final : public ItemView {
 public:
  static void Describe(engine::TypeBuilder<LevelItemView>& type);
  LevelItemView();

  void UpdateState();
  void OnLevelSelect();

  /// The level shown (null for any other item).
  game::LevelItemInfo* GetLevelItemInfo() const;
  core::LevelItemStates GetLevelItemState() const;

  engine::Event<engine::Ref<LevelItemView>> OnLevelSelected;

 protected:
  void OnOnEnable() override;
  void OnOnDisable() override;
  engine::Routine SetDataRoutine(engine::Ref<items::ItemInfo> itemInfo, bool initialize) override;

 private:
  std::vector<LevelItemStateObject> _levelItemStateObjects;
  engine::Ref<engine::Button> _levelButton;
  bool _startLevelOnSelect = false;
};

}  // namespace ui
