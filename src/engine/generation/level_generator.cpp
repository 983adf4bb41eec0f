/*
 * Builds a level in two stages: Layout works purely on numbers, and Build then creates the tiles.
 * Layout fills _placements, a list of positions, yaws and joins by index, using the Shape that
 * ShapeOf measures once per usable template; Attach finds a spot for one tile, and Fits rejects
 * overlaps. Random choices of the layout come from _random, so the order of draws is part of what
 * a seed means: an added or moved draw changes existing levels. After Build, _tiles and
 * _placements run parallel.
 */
#include "engine/generation/level_generator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/scenes.h"
#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/generation/weighted_table.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// Boxes that only touch (at a doorway) must not count as overlapping.
constexpr float kTouchTolerance = 0.01f;

Vector3 Turned(float yaw, Vector3 v) {
  return math::AngleAxis(yaw, math::kUp) * v;
}

// fmod keeps the sign of its input, so -90 stays -90 and is lifted to 270; 450 becomes 90.
float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  return wrapped < 0 ? wrapped + 360.0f : wrapped;
}

// The upper bound of Range is exclusive, hence the + 1: 2 to 5 asks for Range(2, 6). A max below
// the min is raised to it, so 5 to 3 asks for Range(5, 6) and gives 5.
int Draw(Random& random, IntRange range) {
  return random.Range(range._min, std::max(range._min, range._max) + 1);
}

}  // namespace

void LevelGenerator::Describe(TypeBuilder<LevelGenerator>& type) {
  type.Base<Component>()
      .Field("_flow", &LevelGenerator::_flow)
      .Note("The recipe followed; an unusable or missing flow fails the generation.")
      .Field("_seed", &LevelGenerator::_seed)
      .Note("The seed of the layout; the same flow and seed give the same level.")
      .Field("_shouldRandomizeSeed", &LevelGenerator::_shouldRandomizeSeed)
      .Note("Draws a new seed from the world's random stream for every generation instead of using the seed.")
      .Property("ChosenSeed", &LevelGenerator::GetChosenSeed)
      .Note("The seed the last generation used (drawn when randomizing).")
      .Property("Status", &LevelGenerator::GetStatus)
      .Note("Where the generation stands: NotStarted, Generating, PostProcessing, Complete or Failed.")
      .Operation("Generate", &LevelGenerator::Generate)
      .Note(
          "Clears the last level and builds a new one, reporting each status change; a main path that cannot "
          "be laid reports Failed and leaves nothing.")
      .Operation("Clear", &LevelGenerator::Clear)
      .Note("Destroys the placed tiles at once.");
}

void LevelGenerator::Generate() {
  Clear();
  _chosenSeed =
      _shouldRandomizeSeed ? GetWorld().GetRandom().Range(0, std::numeric_limits<int32_t>::max()) : _seed;
  // Seeding again on each run makes the layout independent of earlier generations. A negative seed
  // wraps to a large unsigned one.
  _random.SetSeed(static_cast<uint32_t>(_chosenSeed));
  SetStatus(Status::Generating);
  const LevelFlow* flow = _flow.Get();
  if (!flow) {
    Log::Error("[LevelGenerator]: {} has no level flow", GetSceneObject().GetPath());
    SetStatus(Status::Failed);
    return;
  }
  if (!Layout(*flow)) {
    // A failed layout may leave part of a path behind; no tiles exist yet, so dropping the
    // placements is enough.
    _placements.clear();
    SetStatus(Status::Failed);
    return;
  }
  Build();
  // Both statuses follow Build, so listeners to PostProcessing find the tiles placed and their
  // doorways connected.
  SetStatus(Status::PostProcessing);
  SetStatus(Status::Complete);
}

// Tiles destroyed elsewhere in the meantime are skipped. Both lists are emptied together because
// their indices correspond.
void LevelGenerator::Clear() {
  for (const Ref<Tile>& tile : _tiles)
    if (tile) GetWorld().Destroy(&tile->GetSceneObject(), true);
  _tiles.clear();
  _placements.clear();
}

// Only lets go of the references. The tiles are children of this object's transform and are not
// destroyed here.
void LevelGenerator::OnOnDestroy() {
  _tiles.clear();
}

// The status is stored before the event is raised, so a listener that asks for it sees the new
// one.
void LevelGenerator::SetStatus(Status status) {
  _status = status;
  OnStatusChanged.Invoke(*this, status);
}

// Only the main path can fail the level; branches are grown as far as they will go.
bool LevelGenerator::Layout(const LevelFlow& flow) {
  if (flow._pathTiles.empty()) {
    Log::Error("[LevelGenerator]: {}: the level flow {} lists no path tiles", GetSceneObject().GetPath(),
               flow.GetName());
    return false;
  }
  if (!LayMainPath(flow, std::max(1, Draw(_random, flow._mainPathLength)))) return false;
  GrowBranches(flow);
  return true;
}

bool LevelGenerator::LayMainPath(const LevelFlow& flow, int length) {
  const std::vector<TileEntry>& starts = flow._startTiles.empty() ? flow._pathTiles : flow._startTiles;
  WeightedTable<size_t> startTable;
  for (size_t i = 0; i < starts.size(); ++i) startTable.Add(i, starts[i]._weight);
  // The loop ends with a usable start or an empty table, so it relies on Draw taking out what it
  // drew. Templates that cannot be measured are passed over this way.
  while (_placements.empty() && startTable.CanDraw()) {
    const TileEntry& entry = starts[startTable.Draw(_random)];
    if (const Shape* shape = ShapeOf(entry._template)) {
      Placement start;
      start.templatePath = entry._template;
      start.shape = shape;
      start.joinedTo.assign(shape->openings.size(), -1);
      start.joinedOpening.assign(shape->openings.size(), -1);
      _placements.push_back(std::move(start));
    }
  }
  if (_placements.empty()) return false;
  int backtracks = 0;
  while (static_cast<int>(_placements.size()) < length) {
    // During this phase only main-path tiles exist, so the count is both the next tile's depth and
    // its index. With length 5, depth 4 is the last and uses the end tiles; after a step back,
    // path tiles apply again.
    const int depth = static_cast<int>(_placements.size());
    const bool last = depth == length - 1;
    const std::vector<TileEntry>& tiles = last && !flow._endTiles.empty() ? flow._endTiles : flow._pathTiles;
    if (Attach(depth - 1, tiles, true, depth, -1)) continue;
    // Stuck: take the newest tile back, so its predecessor gets another try.
    if (++backtracks > flow._maxBacktracks || _placements.size() <= 1) return false;
    Detach(depth - 1);
  }
  return true;
}

void LevelGenerator::GrowBranches(const LevelFlow& flow) {
  const std::vector<TileEntry>& tiles = flow._branchTiles.empty() ? flow._pathTiles : flow._branchTiles;
  // Taken before any branch grows, so that indices below it are main-path tiles and branches do
  // not sprout from other branches.
  const int mainLength = static_cast<int>(_placements.size());
  const int count = Draw(_random, flow._branchCount);
  for (int branch = 0; branch < count; ++branch) {
    WeightedTable<int> roots;
    for (int i = 0; i < mainLength; ++i)
      if (std::count(_placements[i].joinedTo.begin(), _placements[i].joinedTo.end(), -1) > 0) roots.Add(i, 1);
    // Branches do not free openings, so once no main-path tile has one left, later branches could
    // not start either.
    if (!roots.CanDraw()) return;
    int from = roots.Draw(_random);
    const int length = Draw(_random, flow._branchLength);
    for (int depth = 1; depth <= length; ++depth) {
      // A branch that gets stuck keeps the tiles it has; unlike the main path it does not
      // backtrack.
      if (!Attach(from, tiles, false, depth, branch)) break;
      from = static_cast<int>(_placements.size()) - 1;
    }
  }
}

// Tries the free openings of the tile at from, then the listed tiles, then each tile's openings
// with the same socket, all in random order, and takes the first combination that fits. False
// means that all were tried, and _placements is then unchanged.
bool LevelGenerator::Attach(int from, const std::vector<TileEntry>& tiles, bool mainPath, int depth,
                            int branch) {
  WeightedTable<size_t> openings;
  for (size_t i = 0; i < _placements[from].joinedTo.size(); ++i)
    if (_placements[from].joinedTo[i] < 0) openings.Add(i, 1);
  while (openings.CanDraw()) {
    const size_t opening = openings.Draw(_random);
    const Placement& source = _placements[from];
    const Opening& out = source.shape->openings[opening];
    const Vector3 doorPosition = source.position + Turned(source.yaw, out.position);
    const float doorYaw = source.yaw + out.yaw;
    WeightedTable<size_t> choices;
    for (size_t i = 0; i < tiles.size(); ++i) choices.Add(i, tiles[i]._weight);
    while (choices.CanDraw()) {
      const TileEntry& entry = tiles[choices.Draw(_random)];
      const Shape* shape = ShapeOf(entry._template);
      if (!shape) continue;
      WeightedTable<size_t> ins;
      for (size_t i = 0; i < shape->openings.size(); ++i)
        if (shape->openings[i].socket == out.socket) ins.Add(i, 1);
      while (ins.CanDraw()) {
        const size_t in = ins.Draw(_random);
        // The new tile's doorway faces the old one's, on the same spot.
        const float yaw = WrapDegrees(doorYaw + 180.0f - shape->openings[in].yaw);
        // A door at (0, 0, 5) and an opening at (0, 0, -5) on an unturned tile put the tile at (0,
        // 0, 10).
        const Vector3 position = doorPosition - Turned(yaw, shape->openings[in].position);
        if (!Fits(*shape, position, yaw)) continue;
        Placement placed;
        placed.templatePath = entry._template;
        placed.shape = shape;
        placed.position = position;
        placed.yaw = yaw;
        placed.joinedTo.assign(shape->openings.size(), -1);
        placed.joinedOpening.assign(shape->openings.size(), -1);
        placed.joinedTo[in] = from;
        placed.joinedOpening[in] = static_cast<int>(opening);
        placed.mainPath = mainPath;
        placed.depth = depth;
        placed.branch = branch;
        // The size is the new tile's index only until push_back. The join is recorded on both
        // sides, since Detach and Build follow it from either tile.
        _placements[from].joinedTo[opening] = static_cast<int>(_placements.size());
        _placements[from].joinedOpening[opening] = static_cast<int>(in);
        _placements.push_back(std::move(placed));
        return true;
      }
    }
  }
  return false;
}

// A separating-axis test against each placed tile. Tiles turn only about the up axis, so heights
// compare directly and the two horizontal axes of each box are enough; one axis with a gap proves
// the boxes apart.
bool LevelGenerator::Fits(const Shape& shape, Vector3 position, float yaw) const {
  const Vector3 center = position + Turned(yaw, shape.boundsCenter);
  // The lower limit of 0 keeps a very thin box from getting a negative half size.
  const Vector3 half = glm::max(shape.halfSize - Vector3(kTouchTolerance), Vector3(0));
  const Vector3 axisX = Turned(yaw, math::kRight);
  const Vector3 axisZ = Turned(yaw, math::kForward);
  for (const Placement& other : _placements) {
    const Vector3 otherCenter = other.position + Turned(other.yaw, other.shape->boundsCenter);
    const Vector3 otherHalf = glm::max(other.shape->halfSize - Vector3(kTouchTolerance), Vector3(0));
    if (std::abs(otherCenter.y - center.y) >= half.y + otherHalf.y) continue;
    const Vector3 otherX = Turned(other.yaw, math::kRight);
    const Vector3 otherZ = Turned(other.yaw, math::kForward);
    const Vector3 between = otherCenter - center;
    bool separated = false;
    for (Vector3 axis : {axisX, axisZ, otherX, otherZ}) {
      // The reach is the sum of both boxes' half widths along the axis. Two unturned tiles 10 deep
      // with centres 10 apart reach 4.99 + 4.99 = 9.98, so they count as apart.
      const float reach =
          half.x * std::abs(glm::dot(axisX, axis)) + half.z * std::abs(glm::dot(axisZ, axis)) +
          otherHalf.x * std::abs(glm::dot(otherX, axis)) + otherHalf.z * std::abs(glm::dot(otherZ, axis));
      if (std::abs(glm::dot(between, axis)) >= reach) {
        separated = true;
        break;
      }
    }
    if (!separated) return false;
  }
  return true;
}

// Frees the neighbour's opening so that it can be drawn again. Only the last placement may be
// removed: joins are stored as indices, and erasing an earlier one would shift those after it.
void LevelGenerator::Detach(int index) {
  const Placement& removed = _placements[index];
  for (size_t i = 0; i < removed.joinedTo.size(); ++i)
    if (removed.joinedTo[i] >= 0) _placements[removed.joinedTo[i]].joinedTo[removed.joinedOpening[i]] = -1;
  _placements.erase(_placements.begin() + index);
}

// Only successful measurements are cached; a template that fails returns null and is tried again
// when next drawn. Placements keep pointers to the cached shapes, so entries must stay put while a
// layout uses them.
const LevelGenerator::Shape* LevelGenerator::ShapeOf(const std::string& templatePath) {
  if (auto found = _shapes.find(templatePath); found != _shapes.end()) return &found->second;
  World& world = GetWorld();
  // Made under an inactive holder, so that none of the tile's hooks run while it is measured.
  SceneObject* holder = world.CreateSceneObject("Tile Measure", &GetTransform(), false);
  const Shape* result = nullptr;
  try {
    SceneObject* root = InstantiateTemplate(world, templatePath, &holder->GetTransform());
    Transform& transform = root->GetTransform();
    transform.SetLocalPosition(Vector3(0));
    transform.SetLocalRotation(math::Identity());
    const Tile* tile = root->GetComponent<Tile>();
    if (!tile || tile->GetBoundsSize().x <= 0 || tile->GetBoundsSize().z <= 0) {
      Log::Error("[LevelGenerator]: {}: the tile template {} needs a Tile with a box size above 0",
                 GetSceneObject().GetPath(), templatePath);
    } else {
      Shape shape;
      shape.boundsCenter = tile->GetBoundsCenter();
      shape.halfSize = tile->GetBoundsSize() * 0.5f;
      for (const Doorway* doorway : tile->GetDoorways()) {
        const Transform& door = doorway->GetTransform();
        const Vector3 forward = transform.InverseTransformDirection(door.GetForward());
        // Yaw is measured from +z toward +x: a forward of (1, 0, 0) gives 90 degrees and (0, 0, 1)
        // gives 0.
        shape.openings.push_back({transform.InverseTransformPoint(door.GetPosition()),
                                  glm::degrees(std::atan2(forward.x, forward.z)), doorway->GetSocket()});
      }
      result = &_shapes.emplace(templatePath, std::move(shape)).first->second;
    }
  } catch (const std::exception& error) {
    Log::Error("[LevelGenerator]: {}: tile template {}: {}", GetSceneObject().GetPath(), templatePath,
               error.what());
  }
  // Placed after the catch so that the holder, with whatever was created under it, goes away after
  // a failure too.
  world.Destroy(holder, true);
  return result;
}

void LevelGenerator::Build() {
  std::map<int, int> branchLengths;
  for (const Placement& placed : _placements)
    if (!placed.mainPath) branchLengths[placed.branch] = std::max(branchLengths[placed.branch], placed.depth);
  int mainLength = 0;
  for (const Placement& placed : _placements) mainLength += placed.mainPath ? 1 : 0;
  World& world = GetWorld();
  for (size_t i = 0; i < _placements.size(); ++i) {
    const Placement& placed = _placements[i];
    SceneObject* root = InstantiateTemplate(world, placed.templatePath, &GetTransform());
    root->GetTransform().SetLocalPosition(placed.position);
    root->GetTransform().SetLocalRotation(math::AngleAxis(placed.yaw, math::kUp));
    // Only templates in which ShapeOf found a Tile reach _placements, so the component is expected
    // here.
    Tile* tile = root->GetComponent<Tile>();
    // Scales depth to at most 1: in a main path of 5, depth 2 gives 2 / 4 = 0.5, while in a branch
    // of 3 the first tile gives 1 / 3. A lone main tile gets 0 instead of a division by zero.
    const float depth = placed.mainPath
                            ? (mainLength > 1 ? static_cast<float>(placed.depth) / (mainLength - 1) : 0)
                            : static_cast<float>(placed.depth) / branchLengths[placed.branch];
    tile->SetPlacement(static_cast<int>(i), placed.mainPath, depth, placed.branch);
    _tiles.emplace_back(tile);
  }
  // A second pass, because a tile may join one with a higher index that did not exist yet in the
  // first.
  for (size_t i = 0; i < _placements.size(); ++i) {
    std::vector<Doorway*> doorways = _tiles[i]->GetDoorways();
    for (size_t d = 0; d < doorways.size(); ++d) {
      // Doorways are matched by position in the list, so GetDoorways must return them in the order
      // it gave when the template was measured.
      const int other = _placements[i].joinedTo[d];
      doorways[d]->Connect(other < 0 ? nullptr
                                     : _tiles[other]->GetDoorways()[_placements[i].joinedOpening[d]]);
    }
  }
}

}  // namespace engine
