// Generated levels. RuntimeDungeonHelper drives a LevelGenerator for the game: it seeds it with
// the current level number (plus the failures so far, so a failed seed is never tried twice),
// retries a failed generation with the next seed at the end of the frame, chooses which group
// props and prop sets of the tiles survive, raises designer events per status and finally sends
// "OnLevelGenerated" on the bus two frames after completion. CustomGlobalProp marks a prop of a
// tile as a candidate of a prop group; TaggedPropSets holds a tile's alternative prop sets, one
// of which survives. The generator and the tiles belong to the scene; the helper only refers to
// them. Props not chosen are destroyed or deactivated silently.
#pragma once

#include <vector>

#include "core/tags/tag.h"
#include "core/variables/variable.h"
#include "engine/base/ref.h"
#include "engine/generation/level_generator.h"
#include "engine/scene/component.h"
#include "engine/tweening/ease.h"

namespace game {

class CustomGlobalProp final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<CustomGlobalProp>& type);

  int PropGroupID = 0;
  float MainPathWeight = 1;
  float BranchPathWeight = 1;
  /// Over the tile's normalised depth, 0 to 1.
  engine::Curve DepthWeightScale{{{0, 1}, {1, 1}}};
};

class TaggedPropSets final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<TaggedPropSets>& type);

  /// Destroys every prop set of another tag and forgets the list, so it selects only once.
  void SelectPropSet(engine::Ref<core::Tag> setTag);

  std::vector<core::TagPair<engine::Ref<engine::SceneObject>>> _propSets;
};

class RuntimeDungeonHelper : public engine::Component {
 public:
  using Status = engine::LevelGenerator::Status;
  using StatusEventPair = core::EventPair<Status>;

  static void Describe(engine::TypeBuilder<RuntimeDungeonHelper>& type);

  void Generate();
  /// Clears the generated level, its objects included.
  void Clear();
  virtual void ProcessGlobalProps();
  virtual void ProcessTaggedPropSets();
  void OnGenerationStatusChanged(engine::LevelGenerator& generator, Status status);

  int GetFailSeedIndex() const { return _failSeedIndex; }

  engine::Ref<engine::LevelGenerator> _runtimeDungeon;
  bool _generateOnStart = false;
  bool _setSeedBasedOnCurrentLevelID = false;
  bool _selectCustomGlobalProps = false;
  bool _destroyUnusedGlobalProps = false;
  bool _selectTaggedPropSets = false;
  std::vector<core::TagPair<float>> _propSetsWeights;
  bool _callLevelGeneratedEventOnGenerationComplete = true;
  std::vector<StatusEventPair> _generationStatusEvents;

 protected:
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnStart() override;

 private:
  void SendLevelGenerated();

  int _failSeedIndex = 0;
  engine::Ref<engine::LevelGenerator> _listened;
};

}  // namespace game
