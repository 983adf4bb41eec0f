/*
 * Shows numbers as floating texts taken from a fixed pool. OnAwake fills the pool with inactive
 * objects, the numeric overloads format a value and choose its colour, and the string overload
 * adds prefix and postfix and hands the result to the first free entry. Being inactive is the only
 * sign that an entry is free, so whatever ends a text's display has to deactivate its object.
 */
#include "game/behaviours/jump_text_spawner.h"

#include <cmath>

#include "core/values/helpers_and_extensions.h"
#include "engine/assets/scenes.h"
#include "engine/base/math.h"
#include "engine/base/type_registry.h"
#include "engine/render/material.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace game {

using engine::Color;

void JumpTextSpawner::Describe(engine::TypeBuilder<JumpTextSpawner>& type) {
  using T = JumpTextSpawner;
  type.Base<engine::Component>()
      .Field("_poolSize", &T::_poolSize)
      .Note(
          "How many texts the pool holds, the template included when it sits in a loaded scene; that many "
          "can show at once.")
      .Field("_textTemplate", &T::_textTemplate)
      .Note("The object copied for each pooled text, with a floating text renderer.")
      .Field("_addSignBeforeText", &T::_addSignBeforeText)
      .Note("Whether numbers show a sign: \"+\" above 0 (at least 1 for whole numbers), else \"-\".")
      .Field("_addPrefix", &T::_addPrefix)
      .Note("Whether `_prefix` goes before the text.")
      .Field("_prefix", &T::_prefix)
      .Note("The text put before the number, with `_addPrefix`.")
      .Field("_addPostfix", &T::_addPostfix)
      .Note("Whether `_postfix` goes after the text.")
      .Field("_postfix", &T::_postfix)
      .Note("The text put after the number, with `_addPostfix`.")
      .Field("_negativeValueColor", &T::_negativeValueColor)
      .Note("The colour of texts for values of 0 or less (below 1 for whole numbers).")
      .Field("_positiveValueColor", &T::_positiveValueColor)
      .Note("The colour of texts for values above 0 (at least 1 for whole numbers).")
      .Operation("StartJumpText", &T::StartJumpFloat)
      .Note(
          "Shows a number, rounded up to a whole one, on the first free pooled text; with none free nothing "
          "shows.")
      .Operation("StartJumpTextInt", &T::StartJumpInt)
      .Note("Shows a whole number on the first free pooled text; with none free nothing shows.");
}

void JumpTextSpawner::OnAwake() {
  engine::SceneObject* original = _textTemplate.Get();
  if (!original) return;
  const engine::Scene* scene = original->GetScene();
  const bool inLoadedScene = scene && !scene->Roots().empty();
  for (int i = 0; i < _poolSize; ++i) {
    // With the default size of 5, a template in a loaded scene serves as the first entry and is
    // copied 4 times; otherwise 5 copies are made and the template itself is left alone.
    engine::SceneObject* object =
        i == 0 && inLoadedScene ? original : engine::Instantiate(*original, &GetTransform());
    if (!object) continue;
    // An object without the renderer leaves an empty entry, which StartJumpText skips, so fewer
    // texts can show at once.
    _textsPool.push_back(object->GetComponent<engine::FloatingTextRenderer>());
    object->SetActive(false);
  }
}

void JumpTextSpawner::OnOnDestroy() {
  core::HelpersAndExtensions::DestroyAllSceneObjects(_textsPool, false);
}

void JumpTextSpawner::StartJumpText(float value) {
  // The sign is dropped before rounding up, so -2.3 shows 3, where rounding first would give 2.
  // The saturating cast keeps values beyond the range of long long from overflowing.
  std::string text = std::to_string(engine::math::SaturatingCast<long long>(std::ceil(std::fabs(value))));
  if (_addSignBeforeText) text = (value > 0 ? "+" : "-") + text;
  StartJumpText(std::move(text), value > 0 ? _positiveValueColor : _negativeValueColor);
}

void JumpTextSpawner::StartJumpText(int value) {
  // Widened before the sign is dropped, because the smallest int, -2147483648, has no positive
  // counterpart in 32 bits.
  std::string text = std::to_string(std::llabs(static_cast<long long>(value)));
  if (_addSignBeforeText) text = (value >= 1 ? "+" : "-") + text;
  StartJumpText(std::move(text), value >= 1 ? _positiveValueColor : _negativeValueColor);
}

void JumpTextSpawner::StartJumpText(std::string text, Color color) {
  // The numeric overloads have already added the sign, so the prefix lands in front of it: prefix
  // "x" with 5 gives "x+5".
  if (_addPrefix) text = _prefix + text;
  if (_addPostfix) text += _postfix;
  for (const engine::Ref<engine::FloatingTextRenderer>& ref : _textsPool) {
    engine::FloatingTextRenderer* entry = ref.Get();
    if (!entry || entry->GetSceneObject().IsActiveSelf()) continue;
    entry->SetText(text);
    entry->SetColor(color);
    // Activated last, so the object already has its new text and colour when it appears.
    entry->GetSceneObject().SetActive(true);
    return;
  }
}

}  // namespace game
