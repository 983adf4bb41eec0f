/*
 * Makes the variable assets and their connecting components known to the type registry, and
 * supplies the scene object relay that also hands out a transform. The relay's OnVariableChange is
 * reached through its base class, once on enabling if a value is present and again at each write
 * to the variable. The headers for AudioClip and Camera are included here because variable.h only
 * forward-declares them, while the templates that refer to them are registered below.
 */
#include "core/variables/variable.h"

#include "core/variables/variable_components.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/camera.h"

namespace core {

void AssignSceneObjectVariable::Describe(engine::TypeBuilder<AssignSceneObjectVariable>& type) {
  type.Base<AssignVariableBase<VariableSceneObject>>()
      .Field("_onSceneObjectExistTransform", &AssignSceneObjectVariable::_onSceneObjectExistTransform)
      .Note(
          "Raised with the transform of the variable's object, right after `_onVariableChange`; not for a "
          "missing object.");
}

void AssignSceneObjectVariable::OnVariableChange(engine::Ref<engine::SceneObject> value) {
  // Returning before the base call keeps both events silent. The base tests only the reference,
  // while this also asks the object whether it is alive.
  if (!value || !value->IsAlive()) return;
  AssignVariableBase::OnVariableChange(value);
  // `value` is this call's own copy, so the transform belongs to the object just relayed even if a
  // listener has written another one to the variable meanwhile.
  _onSceneObjectExistTransform.Invoke(engine::Ref<engine::Transform>(&value->GetTransform()));
}

// An alias creates no type of its own, so the string is what gives each template instance its
// short name. Two aliases over the same value type would be one C++ class registered twice.
void RegisterVariableTypes() {
  using engine::Register;
  Register<VariableString>("VariableString");
  Register<VariableFloat>("VariableFloat");
  Register<VariableInt>("VariableInt");
  Register<VariableObject>("VariableObject");
  Register<VariableSceneObject>("VariableSceneObject");
  Register<VariableCamera>("VariableCamera");
  Register<VariableAudioClip>("VariableAudioClip");
  Register<VariableAssetReference>("VariableAssetReference");
  Register<NameConstantsDefaultEventMessages>("NameConstantsDefaultEventMessages");
  Register<NameConstantsCustomEventMessages>("NameConstantsCustomEventMessages");
  Register<NameConstantsDefaultSaveNames>("NameConstantsDefaultSaveNames");
  Register<NameConstantsCustomSaveNames>("NameConstantsCustomSaveNames");
  Register<NameConstantsDefualtAnalyticsEventName>("NameConstantsDefualtAnalyticsEventName");
  Register<NameConstantsCustomAnalyticsEventName>("NameConstantsCustomAnalyticsEventName");
  Register<NameConstantsDefaultAnalyticsParameterName>("NameConstantsDefaultAnalyticsParameterName");
  Register<NameConstantsDefaultPopupNames>("NameConstantsDefaultPopupNames");
  Register<NameConstantsCustomPopupNames>("NameConstantsCustomPopupNames");
  Register<NameConstantsCurrencyTypes>("NameConstantsCurrencyTypes");
  Register<NameConstantsControlTypeNames>("NameConstantsControlTypeNames");
  Register<NameConstantsLevelItemStates>("NameConstantsLevelItemStates");
  Register<NameConstantsShopItemState>("NameConstantsShopItemState");
  Register<NameConstantsUpdateType>("NameConstantsUpdateType");
  Register<NameConstantsAttributeNames>("NameConstantsAttributeNames");

  Register<AttachComponentToObjectVariable>("AttachComponentToObjectVariable");
  Register<AttachToCameraVariable>("AttachToCameraVariable");
  Register<AttachToFloatVariable>("AttachToFloatVariable");
  Register<AttachToSceneObjectVariable>("AttachToSceneObjectVariable");
  Register<AssignCameraVariable>("AssignCameraVariable");
  Register<AssignFloatVariable>("AssignFloatVariable");
  Register<AssignObjectVariable>("AssignObjectVariable");
  Register<AssignStringVariable>("AssignStringVariable");
  // AssignSceneObjectVariable names this instance as its base in Describe; it has no alias, so its
  // full template name is used.
  Register<AssignVariableBase<VariableSceneObject>>("AssignVariableBase<VariableSceneObject>");
  Register<AssignSceneObjectVariable>();
}

}  // namespace core
