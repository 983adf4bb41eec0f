// LevelGenerator: builds a level from the tiles of a LevelFlow, seeded, under its own object.
//
// Generate() clears the last level and places a main path of tiles joined doorway to doorway,
// none overlapping another by its box, taking placed tiles back when it is stuck; then grows
// branches off the main path (a branch that cannot grow stops short; that is no failure). It
// reports each status change to OnStatusChanged: Generating, PostProcessing (the tiles are in
// place and active; listeners choose props now), then Complete. When the main path cannot be
// laid within the flow's backtrack budget, or the flow is unusable, it reports Failed and leaves
// nothing behind. The same flow and seed give the same level. Placed tiles are children of the
// generator's object and are destroyed by Clear() or with the generator.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/random.h"
#include "engine/base/ref.h"
#include "engine/generation/level_flow.h"
#include "engine/generation/tile.h"
#include "engine/scene/component.h"

namespace engine {

class LevelGenerator final : public Component {
 public:
  enum class Status : int32_t {
    NotStarted = 0,
    Generating = 1,
    PostProcessing = 2,
    Complete = 3,
    Failed = 4,
  };

  static void Describe(TypeBuilder<LevelGenerator>& type);

  void Generate();
  /// Destroys the placed tiles at once.
  void Clear();

  void SetSeed(int seed) { _seed = seed; }
  void SetShouldRandomizeSeed(bool randomize) { _shouldRandomizeSeed = randomize; }
  /// The seed of the last generation (drawn when randomizing).
  int GetChosenSeed() const { return _chosenSeed; }
  Status GetStatus() const { return _status; }
  LevelFlow* GetFlow() const { return _flow.Get(); }
  /// The stream the last layout was drawn from; goes on from there for later choices.
  Random& GetRandomStream() { return _random; }
  /// Placed tiles in placement order: the main path from its start, then the branches.
  const std::vector<Ref<Tile>>& GetTiles() const { return _tiles; }

  Event<LevelGenerator&, Status> OnStatusChanged;

  Ref<LevelFlow> _flow;
  int _seed = 0;
  bool _shouldRandomizeSeed = false;

 private:
  struct Opening {
    Vector3 position{0};  // in the tile's space
    float yaw = 0;        // degrees of its outward axis about the vertical
    int socket = 0;
  };
  struct Shape {
    Vector3 boundsCenter{0};
    Vector3 halfSize{0};
    std::vector<Opening> openings;
  };
  struct Placement {
    std::string templatePath;
    const Shape* shape = nullptr;
    Vector3 position{0};  // in the generator's space
    float yaw = 0;
    std::vector<int> joinedTo;  // per opening: the index of the joined placement, or -1
    std::vector<int> joinedOpening;
    bool mainPath = true;
    int depth = 0;
    int branch = -1;
  };

  void OnOnDestroy() override;
  void SetStatus(Status status);
  bool Layout(const LevelFlow& flow);
  bool LayMainPath(const LevelFlow& flow, int length);
  void GrowBranches(const LevelFlow& flow);
  bool Attach(int from, const std::vector<TileEntry>& tiles, bool mainPath, int depth, int branch);
  bool Fits(const Shape& shape, Vector3 position, float yaw) const;
  void Detach(int index);
  const Shape* ShapeOf(const std::string& templatePath);
  void Build();

  Status _status = Status::NotStarted;
  int _chosenSeed = 0;
  Random _random;
  std::map<std::string, Shape> _shapes;
  std::vector<Placement> _placements;
  std::vector<Ref<Tile>> _tiles;
};

}  // namespace engine
