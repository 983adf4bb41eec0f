#include "game/levels/runtime_dungeon_helper.h"

#include <algorithm>
#include <map>

#include "core/events/event_controller.h"
#include "core/timers/timers_controller.h"
#include "core/values/math_helpers.h"
#include "engine/assets/asset_store.h"
#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/generation/weighted_table.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/levels/level_item_helper.h"

namespace game {

void CustomGlobalProp::Describe(engine::TypeBuilder<CustomGlobalProp>& type) {
  type.Base<engine::Component>()
      .Field("PropGroupID", &CustomGlobalProp::PropGroupID)
      .Field("MainPathWeight", &CustomGlobalProp::MainPathWeight)
      .Field("BranchPathWeight", &CustomGlobalProp::BranchPathWeight)
      .Field("DepthWeightScale", &CustomGlobalProp::DepthWeightScale);
}

void TaggedPropSets::Describe(engine::TypeBuilder<TaggedPropSets>& type) {
  type.Base<engine::Component>()
      .Field("_propSets", &TaggedPropSets::_propSets)
      .Operation("SelectPropSet", &TaggedPropSets::SelectPropSet);
}

void TaggedPropSets::SelectPropSet(engine::Ref<core::Tag> setTag) {
  for (const auto& set : _propSets)
    if (set.GetTag() != setTag)
      if (engine::SceneObject* props = set.GetValue().Get()) GetWorld().Destroy(props);
  _propSets.clear();
}

void RuntimeDungeonHelper::Describe(engine::TypeBuilder<RuntimeDungeonHelper>& type) {
  using H = RuntimeDungeonHelper;
  type.Base<engine::Component>()
      .Field("_runtimeDungeon", &H::_runtimeDungeon)
      .Field("_generateOnStart", &H::_generateOnStart)
      .Field("_setSeedBasedOnCurrentLevelID", &H::_setSeedBasedOnCurrentLevelID)
      .Field("_selectCustomGlobalProps", &H::_selectCustomGlobalProps)
      .Field("_destroyUnusedGlobalProps", &H::_destroyUnusedGlobalProps)
      .Field("_selectTaggedPropSets", &H::_selectTaggedPropSets)
      .Field("_propSetsWeights", &H::_propSetsWeights)
      .Field("_callLevelGeneratedEventOnGenerationComplete", &H::_callLevelGeneratedEventOnGenerationComplete)
      .Field("_generationStatusEvents", &H::_generationStatusEvents)
      .Field("_failSeedIndex", &H::_failSeedIndex)
      .Operation("Generate", &H::Generate)
      .Operation("Clear", &H::Clear)
      .Operation("ProcessGlobalProps", &H::ProcessGlobalProps)
      .Operation("ProcessTaggedPropSets", &H::ProcessTaggedPropSets);
}

void RuntimeDungeonHelper::OnOnEnable() {
  _listened = _runtimeDungeon;
  if (engine::LevelGenerator* generator = _listened.Get())
    generator->OnStatusChanged.AddListener(
        engine::Bind(this, &RuntimeDungeonHelper::OnGenerationStatusChanged));
}

void RuntimeDungeonHelper::OnOnDisable() {
  if (engine::LevelGenerator* generator = _listened.Get())
    generator->OnStatusChanged.RemoveListener(
        engine::Bind(this, &RuntimeDungeonHelper::OnGenerationStatusChanged));
  _listened = {};
}

void RuntimeDungeonHelper::OnStart() {
  if (_generateOnStart) Generate();
}

void RuntimeDungeonHelper::Generate() {
  engine::LevelGenerator* generator = _runtimeDungeon.Get();
  if (!generator) return;
  if (_setSeedBasedOnCurrentLevelID) {
    generator->SetShouldRandomizeSeed(false);
    // Wraps rather than overflows: retries count on without bound.
    generator->SetSeed(static_cast<int>(static_cast<uint32_t>(LevelItemHelper::GetCurrentLevelID()) +
                                        static_cast<uint32_t>(_failSeedIndex)));
  }
  generator->Generate();
}

void RuntimeDungeonHelper::Clear() {
  if (engine::LevelGenerator* generator = _runtimeDungeon.Get()) generator->Clear();
}

void RuntimeDungeonHelper::OnGenerationStatusChanged(engine::LevelGenerator& generator, Status status) {
  for (StatusEventPair& pair : _generationStatusEvents)
    if (pair.GetValue() == status) pair.GetEvent().Invoke();
  if (status == Status::PostProcessing) {
    if (_selectCustomGlobalProps) ProcessGlobalProps();
    if (_selectTaggedPropSets) ProcessTaggedPropSets();
  } else if (status == Status::Failed) {
    engine::Log::Warning("[RuntimeDungeonHelper]: Failed to generate with seed = {} | _failSeedIndex = {}",
                         generator.GetChosenSeed(), _failSeedIndex);
    ++_failSeedIndex;
    core::TimersController::Instance()->WaitForEndOfFrame(
        engine::Bind(this, &RuntimeDungeonHelper::Generate));
  } else if (status == Status::Complete && _callLevelGeneratedEventOnGenerationComplete) {
    core::TimersController::Instance()->StartTimer(
        2, 0, core::TimersController::Scheduler::Frame,
        engine::Bind(this, &RuntimeDungeonHelper::SendLevelGenerated));
  }
}

void RuntimeDungeonHelper::SendLevelGenerated() {
  core::EventController::Invoke(core::DefaultEventMessage::OnLevelGenerated);
  GetWorld().Get<engine::AssetStore>().UnloadUnusedAssets();
}

void RuntimeDungeonHelper::ProcessGlobalProps() {
  engine::LevelGenerator* generator = _runtimeDungeon.Get();
  if (!generator) return;
  // Ordered by group, so the draws repeat with the seed.
  std::map<int, engine::WeightedTable<engine::Ref<CustomGlobalProp>>> tables;
  std::map<int, std::vector<engine::Ref<CustomGlobalProp>>> members;
  for (const engine::Ref<engine::Tile>& tile : generator->GetTiles()) {
    if (!tile) continue;
    std::vector<CustomGlobalProp*> props;
    tile->GetSceneObject().GetComponentsInChildren(props, true);
    for (CustomGlobalProp* prop : props) {
      const float weight = (tile->IsOnMainPath() ? prop->MainPathWeight : prop->BranchPathWeight) *
                           prop->DepthWeightScale.Evaluate(tile->GetNormalisedDepth());
      tables[prop->PropGroupID].Add(prop, weight);
      members[prop->PropGroupID].emplace_back(prop);
    }
  }
  std::vector<engine::Ref<CustomGlobalProp>> chosen;
  static const std::vector<engine::GlobalPropSettings> kNoSettings;
  const engine::LevelFlow* flow = generator->GetFlow();
  const std::vector<engine::GlobalPropSettings>& settingRows = flow ? flow->_globalProps : kNoSettings;
  for (auto& [id, table] : tables) {
    const engine::GlobalPropSettings* settings = nullptr;
    for (const engine::GlobalPropSettings& row : settingRows) {
      if (row.ID != id) continue;
      if (!settings) {
        settings = &row;
      } else {
        engine::Log::Warning(
            "Dungeon Flow contains multiple entries for the global prop group ID: {}. Only the first entry "
            "will be used.",
            id);
        break;
      }
    }
    if (!settings) continue;
    const int drawn = generator->GetRandomStream().Range(
        settings->Count._min, std::max(settings->Count._min, settings->Count._max) + 1);
    const int count = std::clamp(drawn, 0, static_cast<int>(table.Size()));
    engine::WeightedTable<engine::Ref<CustomGlobalProp>> draws = table;
    for (int i = 0; i < count && draws.CanDraw(); ++i) {
      engine::Ref<CustomGlobalProp> prop = draws.Draw(generator->GetRandomStream());
      prop->GetSceneObject().SetActive(true);
      chosen.push_back(prop);
    }
  }
  for (auto& [id, props] : members)
    for (const engine::Ref<CustomGlobalProp>& prop : props) {
      if (!prop || std::find(chosen.begin(), chosen.end(), prop) != chosen.end()) continue;
      if (_destroyUnusedGlobalProps)
        GetWorld().Destroy(&prop->GetSceneObject());
      else
        prop->GetSceneObject().SetActive(false);
    }
}

void RuntimeDungeonHelper::ProcessTaggedPropSets() {
  engine::LevelGenerator* generator = _runtimeDungeon.Get();
  if (!generator) return;
  for (const engine::Ref<engine::Tile>& tile : generator->GetTiles()) {
    if (!tile) continue;
    std::vector<TaggedPropSets*> sets;
    tile->GetSceneObject().GetComponentsInChildren(sets, true);
    // Seeded by the tile's place in the level, so that a level's prop sets repeat with its seed.
    const int seed = static_cast<int>(static_cast<uint32_t>(tile->GetIndex()) +
                                      static_cast<uint32_t>(generator->GetChosenSeed()));
    for (TaggedPropSets* set : sets) {
      const core::TagPair<float> pair = core::MathHelpers::RandomElementByWeight(
          _propSetsWeights, [](const core::TagPair<float>& row) { return row.GetValue(); }, seed);
      set->SelectPropSet(pair.GetTag());
    }
  }
}

}  // namespace game
