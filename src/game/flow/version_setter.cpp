/*
 * Copies the version from ApplicationInfo into the linked text once, when the component awakes;
 * without a linked text it does nothing, and later version changes are not followed.
 */
#include "game/flow/version_setter.h"

#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/scene/world.h"
#include "general/application_info.h"

namespace game {

void VersionSetter::Describe(engine::TypeBuilder<VersionSetter>& type) {
  type.Base<engine::Component>()
      .Field("_text", &VersionSetter::_text)
      .Note("The text that shows the application's version, written at creation.");
}

void VersionSetter::OnAwake() {
  if (core::ITextField* text = _text.Get()) text->SetText(general::ApplicationInfo::Get().version);
}

}  // namespace game
