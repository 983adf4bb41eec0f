// Equippable: the base component of an item in use (a gun, a melee weapon, a tool), driven by the
// character's item-use ability: start and stop using, reload and stop reloading.
//
// While in use it makes one use attempt per physics step; an attempt succeeds unless the item is
// reloading, empty or pausing, and each attempt is followed by a use pause (the first pause of a
// use period, then the regular one). The definition is shared with the inventory and every holder
// and is never written; the attributes (capacity left) belong to the inventory record and outlive
// this component. Only one use loop runs at a time: stopping and starting again within one physics
// step keeps the running loop. Reloads run under a tag of their own on the TimersController, their
// length scaled by ReloadTimeMultiplier (1 unless set).
#pragma once

#include <memory>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/base/event.h"
#include "engine/base/routine.h"
#include "engine/base/scheduler.h"
#include "engine/feedback/feedback_player.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "items/inventory/item_data.h"

namespace items {

class Equippable : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Equippable>& type);
  ~Equippable() override;

  /// Takes the record's definition (which must be an EquippableInfo, else engine::ArgumentError)
  /// and its attributes, making them with a full capacity when the record has none.
  virtual void Initialize(ItemDataPtr itemData);
  /// Refused while using, with no capacity left, or at a time scale of 0 or less.
  void StartUsing();
  void StopUsing();
  /// False when the item is not reloadable or already reloading.
  bool StartReload(engine::Delegate<> callback);
  bool StartReload() { return StartReload(engine::Delegate<>{}); }
  /// Forgets the callback and removes the reload timer without its callbacks; false when no
  /// reload runs or the item is not reloadable.
  bool StopReload();
  /// Starts the pause that is due when no pause runs: the first pause of the use period while it
  /// has not completed and its length is above 0, else the regular pause when above 0.
  virtual void StartUsePause();
  void SwitchMeshes(bool enable);

  /// Seconds left of the running reload; 0 when none runs.
  double ReloadTimeLeft() const;
  bool IsReloading() const { return _isReloading; }
  bool IsUsing() const { return _isUsing; }
  bool Initialized() const { return _initialized; }
  EquippableInfo* Info() const { return _info.Get(); }
  EquippableAttributes* Attributes() const { return _attributes.get(); }
  const ItemDataPtr& GetItemData() const { return _itemData; }
  float ReloadTimeMultiplier = 1;

  bool _initializeOnAwake = false;
  engine::Ref<EquippableInfo> _initializationEquippableInfo;
  std::vector<engine::Ref<engine::MeshRenderer>> _renderers;
  bool _playFXOnEveryUsing = true;
  engine::Ref<engine::FeedbackPlayer> _onUseFX;
  engine::Event<engine::Ref<Equippable>> OnEquipmentStartUsing;
  engine::Event<engine::Ref<Equippable>, bool> OnEquipmentUsed;
  engine::Event<engine::Ref<Equippable>> OnEquipmentStopUsing;
  engine::Event<engine::Ref<Equippable>> OnEquipmentStartReload;
  engine::Event<engine::Ref<Equippable>> OnEquipmentStopReload;
  engine::Event<engine::Ref<Equippable>> OnEquipmentReloadCompleted;
  engine::Event<engine::Ref<Equippable>> OnEquipmentCapacityEmpty;
  engine::Event<engine::Ref<Equippable>> OnEquipmentUsePauseStarted;
  engine::Event<engine::Ref<Equippable>> OnEquipmentUsePauseCompleted;

 protected:
  void OnAwake() override;
  void OnOnDestroy() override;
  virtual void OnStartUsing();
  /// Whether this attempt succeeds.
  virtual bool OnUsing();
  virtual void OnUsed(bool successfully);
  virtual void OnStopUsing();
  virtual void OnStartReload();
  virtual void OnStopReload();
  virtual void OnReloadCompleted();
  virtual void OnStartUsePause();
  virtual void OnUsePauseCompleted();

  void PlayUseFX();
  void StopUseFX();
  void SetInitialized(bool value) { _initialized = value; }

  engine::Ref<EquippableInfo> _info;
  std::shared_ptr<EquippableAttributes> _attributes;
  ItemDataPtr _itemData;
  bool _isReloading = false;
  int _reloadingTimerTag = 0;
  bool _isPausing = false;
  bool _firstUsePauseCompleted = false;
  bool _pauseIsFirst = false;  // which pause the running or starting pause timer waits
  engine::Delegate<> _onReloadCompletedCallback;

 private:
  engine::Routine UseLoop();
  core::TimerInfo& DuePause();

  bool _initialized = false;
  bool _isUsing = false;
  engine::RoutineHandle _useLoop;
};

}  // namespace items
