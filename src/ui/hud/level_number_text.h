// LevelNumberText: writes the number of the level being played (counted from 1) as the one
// argument of a localized text when it is enabled, for the HUD's "Level {0}". Without a text it
// does nothing.
#pragma once

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace engine {
class LocalizedText;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace ui {

class LevelNumberText final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<LevelNumberText>& type);

  void Refresh();

 private:
  void OnOnEnable() override { Refresh(); }

  engine::Ref<engine::LocalizedText> _text;
};

}  // namespace ui
