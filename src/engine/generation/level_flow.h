// LevelFlow: the recipe a LevelGenerator follows. A data asset shared by the generators that
// name it (the asset store owns it).
//
// The main path runs from a start tile through path tiles to an end tile; its length counts
// them all and is drawn between the bounds. Branches grow off main-path tiles with branch tiles
// (path tiles when none are listed). Tile entries name tile templates (data paths) with weights.
// Global prop settings say how many props of a group a level keeps; the level's own code chooses
// them (the generator only carries the settings).
#pragma once

#include <string>
#include <vector>

#include "engine/base/data_asset.h"

namespace engine {

template <class T>
class TypeBuilder;

/// Whole numbers from `_min` to `_max`, both included.
struct IntRange {
  static void Describe(TypeBuilder<IntRange>& type);
  int _min = 0;
  int _max = 0;
};

struct TileEntry {
  static void Describe(TypeBuilder<TileEntry>& type);
  std::string _template;
  float _weight = 1;
};

struct GlobalPropSettings {
  static void Describe(TypeBuilder<GlobalPropSettings>& type);
  int ID = 0;
  IntRange Count;
};

class LevelFlow final : public DataAsset {
 public:
  static void Describe(TypeBuilder<LevelFlow>& type);

  std::vector<TileEntry> _startTiles;  // none: the first path tile starts
  std::vector<TileEntry> _pathTiles;
  std::vector<TileEntry> _endTiles;  // none: the path ends on a path tile
  std::vector<TileEntry> _branchTiles;
  IntRange _mainPathLength{5, 5};
  IntRange _branchCount{0, 0};
  IntRange _branchLength{1, 1};
  std::vector<GlobalPropSettings> _globalProps;
  /// How many placed tiles the main path may take back before the generation fails.
  int _maxBacktracks = 20;
};

}  // namespace engine
