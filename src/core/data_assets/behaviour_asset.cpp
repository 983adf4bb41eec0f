/*
 * Registers both types with the type system and passes four engine callbacks on to the asset.
 * `Parent` is resolved anew in each callback, so an asset assigned after the proxy woke gets the
 * later calls but misses OnProxyCreated.
 */
#include "core/data_assets/behaviour_asset.h"

#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"

namespace core {

void BehaviourAsset::Describe(engine::TypeBuilder<BehaviourAsset>& type) {
  type.Base<engine::DataAsset>().Interface<IBehaviour>();
}

void BehaviourProxy::Describe(engine::TypeBuilder<BehaviourProxy>& type) {
  type.Base<engine::Component>()
      .Field("Parent", &BehaviourProxy::Parent)
      .Note(
          "The asset that receives this proxy's creation, start, frame and physics-step calls; none are "
          "passed on when it is empty.");
}

void BehaviourProxy::OnAwake() {
  if (IBehaviour* parent = Parent.Get()) parent->OnProxyCreated();
}

void BehaviourProxy::OnStart() {
  if (IBehaviour* parent = Parent.Get()) parent->OnProxyStart();
}

void BehaviourProxy::OnUpdate() {
  if (IBehaviour* parent = Parent.Get()) parent->OnProxyFrame();
}

void BehaviourProxy::OnFixedUpdate() {
  if (IBehaviour* parent = Parent.Get()) parent->OnProxyPhysicsStep();
}

}  // namespace core
