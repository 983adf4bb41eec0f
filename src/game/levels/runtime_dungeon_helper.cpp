/*
 * Drives a level generator through its status callbacks and thins out the props of the tiles it
 * makes. Enabling subscribes to the generator, Generate starts a run, and from there
 * OnGenerationStatusChanged steers: post-processing runs the two prop passes, a failure schedules
 * another Generate, and completion schedules the closing event. Both passes walk the generator's
 * tiles, so they have work to do only once tiles exist. `_failSeedIndex` carries over from one
 * attempt to the next, and the random draws use the generator's stream or its chosen seed.
 */
#include "game/levels/runtime_dungeon_helper.h"

#include <algorithm>
#include <map>

#include "core/events/event_controller.h"
#include "core/timers/timers_controller.h"
#include "core/values/math_helpers.h"
#include "engine/assets/asset_store.h"
#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/generation/weighted_table.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/levels/level_item_helper.h"

namespace game {

// The two path weights are alternatives; ProcessGlobalProps picks one by the tile's path and
// multiplies it by the depth scale.
void CustomGlobalProp::Describe(engine::TypeBuilder<CustomGlobalProp>& type) {
  type.Base<engine::Component>()
      .Field("PropGroupID", &CustomGlobalProp::PropGroupID)
      .Note(
          "The prop group this prop is a candidate of; the level flow's row with this identifier says how "
          "many of the group survive.")
      .Field("MainPathWeight", &CustomGlobalProp::MainPathWeight)
      .Note("The prop's chance weight on a tile of the main path; 0 never picks it.")
      .Field("BranchPathWeight", &CustomGlobalProp::BranchPathWeight)
      .Note("The prop's chance weight on a tile of a branch; 0 never picks it.")
      .Field("DepthWeightScale", &CustomGlobalProp::DepthWeightScale)
      .Note("Scales the weight by the tile's depth along the level, from 0 (start) to 1 (end).");
}

void TaggedPropSets::Describe(engine::TypeBuilder<TaggedPropSets>& type) {
  type.Base<engine::Component>()
      .Field("_propSets", &TaggedPropSets::_propSets)
      .Note(
          "The tile's alternative prop sets, each under its tag; one tag's sets survive and the others are "
          "destroyed.")
      .Operation("SelectPropSet", &TaggedPropSets::SelectPropSet)
      .Note("Destroys every prop set of another tag and forgets the list, so the tile selects only once.");
}

// Sets are matched by tag, not by position: with sets tagged A, B and A and the tag A drawn, B is
// destroyed and both A sets stay. If no entry carries `setTag`, every listed set goes. Entries
// without an object are skipped.
void TaggedPropSets::SelectPropSet(engine::Ref<core::Tag> setTag) {
  for (const auto& set : _propSets)
    if (set.GetTag() != setTag)
      if (engine::SceneObject* props = set.GetValue().Get()) GetWorld().Destroy(props);
  // Emptied so that a second call with another tag cannot destroy the set kept by the first.
  _propSets.clear();
}

// `_listened` is not described here because it is working state, filled on enabling and emptied on
// disabling.
void RuntimeDungeonHelper::Describe(engine::TypeBuilder<RuntimeDungeonHelper>& type) {
  using H = RuntimeDungeonHelper;
  type.Base<engine::Component>()
      .Field("_runtimeDungeon", &H::_runtimeDungeon)
      .Note("The level generator driven; none generates nothing.")
      .Field("_generateOnStart", &H::_generateOnStart)
      .Note("Whether generation starts when the component starts.")
      .Field("_setSeedBasedOnCurrentLevelID", &H::_setSeedBasedOnCurrentLevelID)
      .Note(
          "Whether the seed is the current level identifier plus the failures so far, so a level looks the "
          "same each time; off leaves the generator's own seed.")
      .Field("_selectCustomGlobalProps", &H::_selectCustomGlobalProps)
      .Note("Whether the group props are chosen while the level is post-processed.")
      .Field("_destroyUnusedGlobalProps", &H::_destroyUnusedGlobalProps)
      .Note("Whether group props not chosen are destroyed; off deactivates them.")
      .Field("_selectTaggedPropSets", &H::_selectTaggedPropSets)
      .Note("Whether each tile's tagged prop sets are narrowed to one while the level is post-processed.")
      .Field("_propSetsWeights", &H::_propSetsWeights)
      .Note(
          "The chance weight of each prop set tag; one tag is drawn per prop-set holder, seeded by the tile "
          "and the level's seed.")
      .Field("_callLevelGeneratedEventOnGenerationComplete", &H::_callLevelGeneratedEventOnGenerationComplete)
      .Note(
          "Whether \"OnLevelGenerated\" is sent two frames after generation completes (and unused assets are "
          "unloaded then).")
      .Field("_generationStatusEvents", &H::_generationStatusEvents)
      .Note("Events raised when the generator reaches a status, one per status row.")
      .Field("_failSeedIndex", &H::_failSeedIndex)
      .Note("How many generations have failed so far, added to the seed; kept at run time.")
      .Operation("Generate", &H::Generate)
      .Note("Generates the level, with the level-based seed when asked for.")
      .Operation("Clear", &H::Clear)
      .Note("Clears the generated level, its objects included.")
      .Operation("ProcessGlobalProps", &H::ProcessGlobalProps)
      .Note(
          "Draws which group props survive, by weight, as many as each group's row says; the others are "
          "destroyed or deactivated.")
      .Operation("ProcessTaggedPropSets", &H::ProcessTaggedPropSets)
      .Note("Narrows each tile's tagged prop sets to one tag, drawn by weight.");
}

// Remembers which generator was subscribed to. If `_runtimeDungeon` is pointed elsewhere while the
// component is enabled, statuses still come from the old one until the next enabling.
void RuntimeDungeonHelper::OnOnEnable() {
  _listened = _runtimeDungeon;
  if (engine::LevelGenerator* generator = _listened.Get())
    generator->OnStatusChanged.AddListener(
        engine::Bind(this, &RuntimeDungeonHelper::OnGenerationStatusChanged));
}

// Unsubscribes from `_listened` rather than `_runtimeDungeon`, since the latter may have changed
// since enabling and the old generator would then keep its listener.
void RuntimeDungeonHelper::OnOnDisable() {
  if (engine::LevelGenerator* generator = _listened.Get())
    generator->OnStatusChanged.RemoveListener(
        engine::Bind(this, &RuntimeDungeonHelper::OnGenerationStatusChanged));
  _listened = {};
}

void RuntimeDungeonHelper::OnStart() {
  if (_generateOnStart) Generate();
}

// Serves both the first attempt and each retry, so the seed is worked out anew on every call. For
// level 12 the first attempt uses seed 12, and after two failures the seed is 14.
void RuntimeDungeonHelper::Generate() {
  engine::LevelGenerator* generator = _runtimeDungeon.Get();
  if (!generator) return;
  if (_setSeedBasedOnCurrentLevelID) {
    // Without this the generator could pick a random seed in place of the one set on the next
    // lines.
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

// The designer events of a status run before the helper's own work for it, and several rows may
// name the same status.
void RuntimeDungeonHelper::OnGenerationStatusChanged(engine::LevelGenerator& generator, Status status) {
  for (StatusEventPair& pair : _generationStatusEvents)
    if (pair.GetValue() == status) pair.GetEvent().Invoke();
  if (status == Status::PostProcessing) {
    // The group props are drawn first, while all the tagged prop sets still exist.
    if (_selectCustomGlobalProps) ProcessGlobalProps();
    if (_selectTaggedPropSets) ProcessTaggedPropSets();
  } else if (status == Status::Failed) {
    // Logged before the count goes up, so the message shows the index that belongs to the failed
    // seed.
    engine::Log::Warning("[RuntimeDungeonHelper]: Failed to generate with seed = {} | _failSeedIndex = {}",
                         generator.GetChosenSeed(), _failSeedIndex);
    // The count rises even when the seed is not based on the level, but Generate reads it only
    // when it is.
    ++_failSeedIndex;
    // The retry waits for the end of the frame because this code runs inside the generator's own
    // status callback; generating here would re-enter it.
    core::TimersController::Instance()->WaitForEndOfFrame(
        engine::Bind(this, &RuntimeDungeonHelper::Generate));
  } else if (status == Status::Complete && _callLevelGeneratedEventOnGenerationComplete) {
    // With the flag off, the unloading of unused assets is skipped too, as both happen in
    // SendLevelGenerated.
    core::TimersController::Instance()->StartTimer(
        2, 0, core::TimersController::Scheduler::Frame,
        engine::Bind(this, &RuntimeDungeonHelper::SendLevelGenerated));
  }
}

void RuntimeDungeonHelper::SendLevelGenerated() {
  core::EventController::Invoke(core::DefaultEventMessage::OnLevelGenerated);
  GetWorld().Get<engine::AssetStore>().UnloadUnusedAssets();
}

// Works in three passes: collect the candidates of all tiles by group, draw the survivors of each
// group, then remove every candidate that was not drawn. Removal has to come last, because a prop
// is known to have lost only once its group has been drawn.
void RuntimeDungeonHelper::ProcessGlobalProps() {
  engine::LevelGenerator* generator = _runtimeDungeon.Get();
  if (!generator) return;
  // Ordered by group, so the draws repeat with the seed.
  std::map<int, engine::WeightedTable<engine::Ref<CustomGlobalProp>>> tables;
  // Holds every candidate, whatever its weight or group, so that the last pass also reaches the
  // groups for which nothing was drawn.
  std::map<int, std::vector<engine::Ref<CustomGlobalProp>>> members;
  for (const engine::Ref<engine::Tile>& tile : generator->GetTiles()) {
    if (!tile) continue;
    std::vector<CustomGlobalProp*> props;
    tile->GetSceneObject().GetComponentsInChildren(props, true);
    for (CustomGlobalProp* prop : props) {
      // A main-path weight of 2 on a tile where the depth curve gives 0.5 enters the table as 1.
      const float weight = (tile->IsOnMainPath() ? prop->MainPathWeight : prop->BranchPathWeight) *
                           prop->DepthWeightScale.Evaluate(tile->GetNormalisedDepth());
      tables[prop->PropGroupID].Add(prop, weight);
      members[prop->PropGroupID].emplace_back(prop);
    }
  }
  std::vector<engine::Ref<CustomGlobalProp>> chosen;
  static const std::vector<engine::GlobalPropSettings> kNoSettings;
  const engine::LevelFlow* flow = generator->GetFlow();
  // A generator without a flow is treated as one with no rows, so no group keeps a prop.
  const std::vector<engine::GlobalPropSettings>& settingRows = flow ? flow->_globalProps : kNoSettings;
  for (auto& [id, table] : tables) {
    const engine::GlobalPropSettings* settings = nullptr;
    // The first row with the group's identifier wins. The search goes on after it only to warn
    // about a second one, and stops there, so a group gives at most one warning.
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
    // A group without a row adds nothing to `chosen`, so all its props are removed below.
    if (!settings) continue;
    // The one added to the upper bound lets the maximum itself come up: counts from 2 to 4 ask for
    // Range(2, 5). A maximum below the minimum is raised to it, so 3 and 1 always give 3.
    const int drawn = generator->GetRandomStream().Range(
        settings->Count._min, std::max(settings->Count._min, settings->Count._max) + 1);
    // Keeps the count within the candidates there are: 4 drawn for a group of three props becomes
    // 3, and a negative count becomes 0.
    const int count = std::clamp(drawn, 0, static_cast<int>(table.Size()));
    // Drawing is done on a copy, which leaves the group's own table as collected.
    engine::WeightedTable<engine::Ref<CustomGlobalProp>> draws = table;
    // CanDraw may end the loop before `count` is reached, so a group can keep fewer props than its
    // row asks for.
    for (int i = 0; i < count && draws.CanDraw(); ++i) {
      engine::Ref<CustomGlobalProp> prop = draws.Draw(generator->GetRandomStream());
      // A chosen prop is switched on explicitly, so one saved as inactive in its tile shows as
      // well.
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

// All holders on one tile share one seed, while tiles differ by their index: tile 3 of a level
// generated with seed 14 draws with 17. The generator's random stream is not used here, so these
// draws do not shift those of the group props.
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
