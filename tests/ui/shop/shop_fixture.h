// The shop's tests: the UI fixture on the small data folder beside this file (four test items
// with sphere models, a list, a grid, a panel, a trigger and a level view), with helpers to load
// its definitions and place its templates.
#pragma once

#include <string>

#include "engine/assets/asset_store.h"
#include "items/definitions/shop_item_helper.h"
#include "support/source_path.h"
#include "ui/ui_fixture.h"

namespace ui::test {

struct ShopTest : UiTest {
  ShopTest() { world.Get<engine::DataFolder>().SetRoot(test_support::SourcePath("tests/ui/shop/data")); }

  template <class T>
  T* Load(const std::string& path) {
    engine::AssetOperation operation = world.Get<engine::AssetStore>().LoadAsync({path});
    operation.WaitForCompletion();
    return operation.GetResult<T>();
  }
  /// "a" to "d": priced 100 coins, 20 coins, 5 gems and 3 ads.
  items::TemplateItemInfo* Item(const std::string& name) {
    return Load<items::TemplateItemInfo>("items/" + name);
  }
  engine::SceneObject* Place(const std::string& path, engine::Transform* parent = nullptr) {
    return engine::InstantiateTemplate(world, path, parent);
  }
  static core::ShopItemStates StateOf(const items::ShopItemInfo* item) {
    return items::ShopItemHelper::GetShopItemState(*item);
  }
  static void Save(const items::ShopItemInfo* item, core::ShopItemStates state) {
    items::ShopItemHelper::SaveShopItemState(*item, state);
  }
  /// Every item sent with "OnShopItemPicked" while the test runs.
  std::shared_ptr<std::vector<items::ShopItemInfo*>> RecordPicks() {
    auto picks = std::make_shared<std::vector<items::ShopItemInfo*>>();
    core::EventController::AddListener(
        core::DefaultEventMessage::OnShopItemPicked,
        engine::Delegate<engine::Ref<items::ShopItemInfo>>(engine::Unowned(
            [picks](engine::Ref<items::ShopItemInfo> item) { picks->push_back(item.Get()); })));
    return picks;
  }
  /// The live objects below `parent`.
  static int ChildCount(const engine::Transform& parent) {
    int count = 0;
    for (engine::Transform* child : parent.GetChildren())
      if (child->GetSceneObject().IsAlive()) ++count;
    return count;
  }
};

}  // namespace ui::test
