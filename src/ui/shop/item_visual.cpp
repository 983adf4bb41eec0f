/*
 * Fills widgets from an item definition, where some results are available at once and others
 * arrive through callbacks. Each SetData call raises a generation number held in shared state, and
 * each callback carries the number it was requested under. A callback whose number no longer
 * matches changes nothing on display, and a late model is released as well. This keeps a slow
 * answer for an earlier item from overwriting a newer one.
 */
#include "ui/shop/item_visual.h"

#include <functional>

#include "core/values/helpers_and_extensions.h"
#include "engine/canvas/localization.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace ui {

namespace {

// Visits the whole hierarchy, since setting the layer on the root object alone would leave the
// model's child objects on their own layers.
void SetLayerRecursively(engine::SceneObject& object, int layer) {
  object.SetLayer(layer);
  for (engine::Transform* child : object.GetTransform().GetChildren())
    SetLayerRecursively(child->GetSceneObject(), layer);
}

}  // namespace

// Table "shop" with entry "sword" gives "shop.sword"; an empty table gives "sword". Callers test
// the entry for being empty first, so no request is made for a key without one.
std::string LocalizationKey(const items::LocalizedString& text) {
  return text._table.empty() ? text._entry : text._table + "." + text._entry;
}

void ItemVisual::Describe(engine::TypeBuilder<ItemVisual>& type) {
  type.Field("_itemName", &ItemVisual::_itemName)
      .Note("The text showing the item's name, translated when the item has a localized name.")
      .Field("_itemID", &ItemVisual::_itemID)
      .Note("The text showing the item's identifier plus `_itemIDOffset`.")
      .Field("_itemIDOffset", &ItemVisual::_itemIDOffset)
      .Note("Added to the identifier shown (1 counts items from 1); a negative value lowers it.")
      .Field("_itemImage", &ItemVisual::_itemImage)
      .Note("The interface image showing the item's picture, at the item's own scale when it has one.")
      .Field("_itemSpriteRenderer", &ItemVisual::_itemSpriteRenderer)
      .Note("The world sprite showing the item's picture, at the item's own scale when it has one.")
      .Field("_itemModelParent", &ItemVisual::_itemModelParent)
      .Note(
          "Where the item's model is made, placed with the item's offset and scale and given this object's "
          "layer; none makes no model.");
}

ItemVisual::ItemVisual() : _state(std::make_shared<State>()) {}

// The old content must go first, because that step also raises the generation captured on the next
// line. If item A is requested under 1 and item B under 2, A's late name or model carries 1 and is
// dropped. A null item stops after this step, so it still removes the model and cancels pending
// arrivals.
void ItemVisual::SetData(engine::Ref<items::ItemInfo> itemInfo) {
  DestroySpawnedContent();
  const uint64_t generation = _state->generation;
  if (!itemInfo) return;
  items::ItemInfo& item = *itemInfo;
  // An identifier of 0 with an offset of 1 is shown as "1"; the definition itself is not changed.
  if (auto* id = _itemID.Get()) id->SetText(std::to_string(item.GetID() + _itemIDOffset));
  if (auto* name = _itemName.Get()) {
    if (item.LocalizedName()._entry.empty()) {
      name->SetText(item.GetItemName());
    } else {
      // The callback captures the text field by value and the state weakly, so it does not need
      // the visual to exist when the translation comes. The state must still be there, the
      // generation must match and the field must be set before any text is written.
      engine::Localization::Get().Request(
          LocalizationKey(item.LocalizedName()),
          engine::Bind(
              _state, [weak = std::weak_ptr<State>(_state), generation, field = _itemName](std::string text) {
                auto state = weak.lock();
                if (state && state->generation == generation && field) field->SetText(std::move(text));
              }));
    }
  }
  // Sprites are drawn from their data paths, so showing the image is naming it.
  if (item.ItemImage().IsExist()) {
    const std::string& sprite = item.ItemImage().GetAssetReference().path;
    if (auto* image = _itemImage.Get()) {
      if (item.CustomImageScale()) image->GetTransform().SetLocalScale(item.ItemImageScale());
      image->SetSprite(sprite);
    }
    if (auto* renderer = _itemSpriteRenderer.Get()) {
      if (item.CustomImageScale()) renderer->GetTransform().SetLocalScale(item.ItemImageScale());
      renderer->SetTexture(sprite);
    }
  }
  if (engine::Transform* parent = _itemModelParent.Get(); parent && item.ItemModel().IsExist()) {
    // Made as a root and put under the parent when it arrives, which may have gone by then.
    // Unowned: whatever arrives is either kept by this visual or released, never left behind.
    item.ItemModel().InstantiateAsync(
        engine::Unowned([weak = std::weak_ptr<State>(_state), generation, itemInfo,
                         parentRef = _itemModelParent](engine::SceneObject* model) {
          OnModelArrived(weak.lock(), generation, itemInfo, parentRef.Get(), model);
        }));
  }
}

// Static, because the visual may be gone by the time the model arrives; everything needed comes in
// through the arguments. Once a non-null model is here, it is either stored in the state or
// released.
void ItemVisual::OnModelArrived(const std::shared_ptr<State>& state, uint64_t generation,
                                const engine::Ref<items::ItemInfo>& itemInfo, engine::Transform* parent,
                                engine::SceneObject* model) {
  if (!model) return;
  if (!state || state->generation != generation || !itemInfo || !parent) {
    // Meant for an item this visual no longer shows.
    core::HelpersAndExtensions::Release(model, false);
    return;
  }
  // Stored in the shared state, so DestroySpawnedContent called on any copy of the visual can find
  // and release it.
  state->model = model;
  engine::Transform& transform = model->GetTransform();
  transform.SetParent(parent, false);
  if (itemInfo->CustomModelScale()) transform.SetLocalScale(itemInfo->ItemModelScale());
  // The offset is added to the template's own local position rather than replacing it: a model at
  // height 1 with an offset of 0.5 ends at 1.5. A custom scale, by contrast, replaces the
  // template's scale.
  transform.SetLocalPosition(transform.GetLocalPosition() + itemInfo->ItemModelOffset());
  SetLayerRecursively(*model, parent->GetSceneObject().GetLayer());
}

// Raising the generation cancels models and names still on their way, even when there is no model
// to release. Clearing the reference makes GetSpawnedModel return null at once and leaves a second
// call nothing to release.
void ItemVisual::DestroySpawnedContent() {
  ++_state->generation;
  if (engine::SceneObject* model = _state->model.Get()) core::HelpersAndExtensions::Release(model, false);
  _state->model = {};
}

void ItemDataView::Describe(engine::TypeBuilder<ItemDataView>& type) {
  type.Field("_dataName", &ItemDataView::_dataName)
      .Note("The text showing the row's translated label.")
      .Field("_dataString", &ItemDataView::_dataString)
      .Note("Raised with the row's value when it is text.")
      .Field("_dataInt", &ItemDataView::_dataInt)
      .Note("Raised with the row's value when it is a whole number.")
      .Field("_dataFloat", &ItemDataView::_dataFloat)
      .Note("Raised with the row's value when it is a number.")
      .Field("_dataLocalizedString", &ItemDataView::_dataLocalizedString)
      .Note(
          "Raised with the row's translated value when it is a localized text, once the translation "
          "arrives.");
}

ItemDataView::ItemDataView() : _state(std::make_shared<State>()) {}

void ItemDataView::SetData(engine::Ref<items::ItemInfo> /*itemInfo*/,
                           const items::ItemOtherData& itemOtherData) {
  // Raised before any request, so a label or translated value still pending from the previous row
  // no longer matches when it arrives.
  const uint64_t generation = ++_state->generation;
  std::weak_ptr<State> weak = _state;
  if (_dataName && !itemOtherData.DataName()._entry.empty())
    engine::Localization::Get().Request(
        LocalizationKey(itemOtherData.DataName()),
        engine::Bind(_state, [weak, generation, field = _dataName](std::string text) {
          auto state = weak.lock();
          if (state && state->generation == generation && field) field->SetText(std::move(text));
        }));
  using Types = items::ItemOtherData::DataTypes;
  // Raises at most the one event that fits the row's kind. Text and numbers are sent before
  // SetData returns, while a localized value is sent from its callback.
  switch (itemOtherData.DataType()) {
    case Types::String:
      _dataString.Invoke(itemOtherData.DataString());
      break;
    case Types::Int:
      _dataInt.Invoke(itemOtherData.DataInt());
      break;
    case Types::Float:
      _dataFloat.Invoke(itemOtherData.DataFloat());
      break;
    case Types::LocalizedString:
      // Without an entry there is nothing to translate, so the event is not raised for this row.
      if (itemOtherData.DataLocalizedString()._entry.empty()) break;
      // The event is a member of this record; the translation reaches it through a copy of it.
      engine::Localization::Get().Request(
          LocalizationKey(itemOtherData.DataLocalizedString()),
          engine::Bind(_state, [weak, generation, event = _dataLocalizedString](std::string text) {
            auto state = weak.lock();
            if (state && state->generation == generation) event.Invoke(text);
          }));
      break;
  }
}

}  // namespace ui
