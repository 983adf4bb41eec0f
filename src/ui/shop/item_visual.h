// ItemVisual and ItemDataView: the visual parts of an item view, plain records owned by it.
//
// ItemVisual shows an item definition's identifier, name, image and model in optional widgets
// (a missing one skips its part). The model is an instance of the definition's model template
// made under `_itemModelParent`; the visual owns that instance and nothing else of the
// definition: setting data again, or DestroySpawnedContent, releases it, and results of earlier
// requests (a model or a localized name still on its way) are dropped when they arrive. Copies
// of a visual share that state, so a view may hold it by value.
//
// ItemDataView shows one of the item's extra rows: its label in `_dataName`, its value through
// the event of the row's kind.
#pragma once

#include <memory>
#include <string>

#include "core/text_fields/text_field.h"
#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/canvas/image.h"
#include "engine/render/sprite_renderer.h"
#include "items/definitions/item_info.h"

namespace ui {

class ItemVisual {
 public:
  static void Describe(engine::TypeBuilder<ItemVisual>& type);
  ItemVisual();

  /// Shows `itemInfo`; the name's translation and the model arrive later.
  void SetData(engine::Ref<items::ItemInfo> itemInfo);
  /// Releases the model this visual made, if it still exists, and drops any on its way.
  void DestroySpawnedContent();
  /// The model made for the item shown now (null while it is on its way, or without one).
  engine::SceneObject* GetSpawnedModel() const { return _state->model.Get(); }

  engine::Ref<core::ITextField> _itemName;
  engine::Ref<core::ITextField> _itemID;
  int32_t _itemIDOffset = 0;
  engine::Ref<engine::Image> _itemImage;
  engine::Ref<engine::SpriteRenderer> _itemSpriteRenderer;
  engine::Ref<engine::Transform> _itemModelParent;

 private:
  struct State {
    uint64_t generation = 0;  // rises with every SetData; older arrivals are dropped
    engine::Ref<engine::SceneObject> model;
  };
  static void OnModelArrived(const std::shared_ptr<State>& state, uint64_t generation,
                             const engine::Ref<items::ItemInfo>& itemInfo, engine::Transform* parent,
                             engine::SceneObject* model);

  std::shared_ptr<State> _state;
};

/// The translation key of a localized text: "table.entry", or the entry alone without a table.
std::string LocalizationKey(const items::LocalizedString& text);

class ItemDataView {
 public:
  static void Describe(engine::TypeBuilder<ItemDataView>& type);
  ItemDataView();

  void SetData(engine::Ref<items::ItemInfo> itemInfo, const items::ItemOtherData& itemOtherData);

  engine::Ref<core::ITextField> _dataName;
  engine::Event<std::string> _dataString;
  engine::Event<int32_t> _dataInt;
  engine::Event<float> _dataFloat;
  engine::Event<std::string> _dataLocalizedString;

 private:
  // Translations arrive later; a row set again since then drops them.
  struct State {
    uint64_t generation = 0;
  };
  std::shared_ptr<State> _state;
};

}  // namespace ui
