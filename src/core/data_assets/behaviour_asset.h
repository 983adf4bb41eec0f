// BehaviourAsset and BehaviourProxy: a data asset that receives per-frame calls through a proxy
// component on a scene object of its own.
//
// The proxy forwards its creation, first frame, frames and physics steps to `Parent`; each call
// is skipped while Parent is empty or gone. The asset store owns the asset; the world owns the
// proxy.
#pragma once

#include "engine/base/data_asset.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace core {

class IBehaviour {
 public:
  virtual ~IBehaviour() = default;
  virtual void OnProxyCreated() = 0;
  virtual void OnProxyStart() = 0;
  virtual void OnProxyFrame() = 0;
  virtual void OnProxyPhysicsStep() = 0;
};

/// The five hooks are empty here.
class BehaviourAsset : public engine::DataAsset, public IBehaviour {
 public:
  static void Describe(engine::TypeBuilder<BehaviourAsset>& type);

  void OnAssetCreated() override {}
  void OnProxyCreated() override {}
  void OnProxyStart() override {}
  void OnProxyFrame() override {}
  void OnProxyPhysicsStep() override {}
};

class BehaviourProxy final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<BehaviourProxy>& type);

  engine::Ref<IBehaviour> Parent;

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnFixedUpdate() override;
};

}  // namespace core
