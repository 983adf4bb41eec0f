// NotifiableAsset and AssetNotifier: data assets that take part in the application's start and
// quit. The first notifier of a world registers and is never replaced; a later one removes
// itself (the component only) at creation. The notifier's object is kept across scene loads.
#pragma once

#include <vector>

#include "engine/base/data_asset.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace core {

class NotifiableAsset : public engine::DataAsset {
 public:
  static void Describe(engine::TypeBuilder<NotifiableAsset>& type);

  virtual void OnAwake() = 0;
  virtual void OnStart() = 0;
  virtual void OnQuit() = 0;
  virtual void OnResetValues() = 0;
};

class AssetNotifier final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<AssetNotifier>& type);

  /// The first notifier made in this world (set even after it died); null when none was.
  static AssetNotifier* Instance();

  std::vector<engine::Ref<NotifiableAsset>> _assets;
  bool _resetValuesOnAwake = false;

 protected:
  void OnAwake() override;
  void OnStart() override;

 private:
  void NotifyQuit();
};

}  // namespace core
