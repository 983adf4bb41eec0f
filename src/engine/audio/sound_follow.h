// SoundFollow: keeps a sound's object at another transform's position each late update, with no
// smoothing and without its rotation or scale. The sound manager adds it to sources that are
// attached to a moving object; nothing happens while the target is gone.
#pragma once

#include "engine/base/type_slot.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

class SoundFollow final : public Component {
 public:
  static void Describe(TypeBuilder<SoundFollow>& type);

  Transform* GetTarget() const { return _target.Get(); }
  void SetTarget(Transform* target);

 protected:
  void OnLateUpdate() override;

 private:
  Ref<Transform> _target;
};

}  // namespace engine
