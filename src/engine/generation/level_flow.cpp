#include "engine/generation/level_flow.h"

#include "engine/base/serde.h"

namespace engine {

void IntRange::Describe(TypeBuilder<IntRange>& type) {
  type.Field("_min", &IntRange::_min).Field("_max", &IntRange::_max);
}

void TileEntry::Describe(TypeBuilder<TileEntry>& type) {
  type.Field("_template", &TileEntry::_template).Field("_weight", &TileEntry::_weight);
}

void GlobalPropSettings::Describe(TypeBuilder<GlobalPropSettings>& type) {
  type.Field("ID", &GlobalPropSettings::ID).Field("Count", &GlobalPropSettings::Count);
}

void LevelFlow::Describe(TypeBuilder<LevelFlow>& type) {
  type.Base<DataAsset>()
      .Field("_startTiles", &LevelFlow::_startTiles)
      .Field("_pathTiles", &LevelFlow::_pathTiles)
      .Field("_endTiles", &LevelFlow::_endTiles)
      .Field("_branchTiles", &LevelFlow::_branchTiles)
      .Field("_mainPathLength", &LevelFlow::_mainPathLength)
      .Field("_branchCount", &LevelFlow::_branchCount)
      .Field("_branchLength", &LevelFlow::_branchLength)
      .Field("_globalProps", &LevelFlow::_globalProps)
      .Field("_maxBacktracks", &LevelFlow::_maxBacktracks);
}

}  // namespace engine
