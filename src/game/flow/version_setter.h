// VersionSetter: writes the application's version into its text at creation.
#pragma once

#include "core/text_fields/text_field.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace game {

class VersionSetter final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<VersionSetter>& type);

  engine::Ref<core::ITextField> _text;

 private:
  void OnAwake() override;
};

}  // namespace game
