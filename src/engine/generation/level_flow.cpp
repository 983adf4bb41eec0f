/*
 * Binds the fields of a level recipe and its parts to names and notes. No values are checked here:
 * LevelGenerator applies the fallbacks for empty lists and reversed ranges while it generates.
 */
#include "engine/generation/level_flow.h"

#include "engine/base/type_registry.h"

namespace engine {

// The limits stay as entered; the generator's Draw sorts them out, so 5 to 3 gives 5.
void IntRange::Describe(TypeBuilder<IntRange>& type) {
  type.Field("_min", &IntRange::_min)
      .Note("The smallest number drawn.")
      .Field("_max", &IntRange::_max)
      .Note("The largest number drawn, included; below the min, the min is always drawn.");
}

// Weights count relative to their list: 3 beside 1 is drawn first about three times in four. A
// tile that does not fit gives way to the others.
void TileEntry::Describe(TypeBuilder<TileEntry>& type) {
  type.Field("_template", &TileEntry::_template)
      .Note("The tile template's data path.")
      .Field("_weight", &TileEntry::_weight)
      .Note("How often the tile is drawn against the others of its list; 0 or less never draws it.");
}

void GlobalPropSettings::Describe(TypeBuilder<GlobalPropSettings>& type) {
  type.Field("ID", &GlobalPropSettings::ID)
      .Note("The prop group these settings are for.")
      .Field("Count", &GlobalPropSettings::Count)
      .Note("How many props of the group a level keeps.");
}

// Path tiles are required: without them generation fails, even when start and end tiles are
// listed. A main path length below 1 counts as 1, and a backtrack limit of 0 fails at the first
// dead end.
void LevelFlow::Describe(TypeBuilder<LevelFlow>& type) {
  type.Base<DataAsset>()
      .Field("_startTiles", &LevelFlow::_startTiles)
      .Note("The tiles the main path may start with; empty: a path tile starts.")
      .Field("_pathTiles", &LevelFlow::_pathTiles)
      .Note("The tiles of the main path (and of branches when no branch tiles are listed).")
      .Field("_endTiles", &LevelFlow::_endTiles)
      .Note("The tiles the main path may end with; empty: it ends on a path tile.")
      .Field("_branchTiles", &LevelFlow::_branchTiles)
      .Note("The tiles branches grow from; empty: path tiles.")
      .Field("_mainPathLength", &LevelFlow::_mainPathLength)
      .Note("How many tiles the main path has, start and end included.")
      .Field("_branchCount", &LevelFlow::_branchCount)
      .Note("How many branches grow off the main path.")
      .Field("_branchLength", &LevelFlow::_branchLength)
      .Note("How many tiles each branch has at most; a branch that cannot grow stops short.")
      .Field("_globalProps", &LevelFlow::_globalProps)
      .Note("How many props of each group a level keeps; the level's own code chooses them.")
      .Field("_maxBacktracks", &LevelFlow::_maxBacktracks)
      .Note("How many placed tiles the main path may take back before the generation fails.");
}

}  // namespace engine
