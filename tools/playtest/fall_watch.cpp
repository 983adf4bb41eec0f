/*
 * Times how long a felled figure's head takes to come down. Frame first looks for new standing
 * figures, then stamps those found dead and hands them to Check until they fall or run out of
 * time. A figure that is done stays listed while its puppet exists, which keeps it from being
 * taken in twice. Start must come before Frame: with the unset limit of -1, an upright figure
 * would fail on the very frame it is felled.
 */
#include "fall_watch.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

#include "characters/abilities/puppet_ability.h"
#include "engine/animation/ragdoll_muscle.h"
#include "engine/animation/ragdoll_rig.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace playtest {

std::string FallWatch::Frame(engine::World& world) {
  TakeInFigures(world);
  const double now = world.Time().time;
  for (Figure& figure : _figures) {
    if (figure.done) continue;
    if (!figure.puppet || !figure.head) {
      figure.done = true;  // destroyed: nothing of it stands
      continue;
    }
    if (figure.felledAt < 0 && figure.puppet->GetPuppetState() == characters::PuppetStates::Dead)
      figure.felledAt = now;
    if (figure.felledAt < 0) continue;
    // Returning here leaves the later figures for the next call. Check has already set done, so
    // the same failure is not reported again.
    if (std::string failure = Check(figure, now); !failure.empty()) return failure;
  }
  std::erase_if(_figures, [](const Figure& figure) { return !figure.puppet; });
  return {};
}

bool FallWatch::IsPending() const {
  return std::any_of(_figures.begin(), _figures.end(), [](const Figure& figure) {
    return figure.felledAt >= 0 && !figure.done && figure.puppet;
  });
}

void FallWatch::TakeInFigures(engine::World& world) {
  std::vector<characters::PuppetAbility*> puppets;
  for (engine::SceneObject* root : world.AllRoots()) root->GetComponentsInChildren(puppets);
  for (characters::PuppetAbility* puppet : puppets) {
    auto known = [puppet](const Figure& figure) { return figure.puppet.Get() == puppet; };
    if (std::any_of(_figures.begin(), _figures.end(), known)) continue;
    engine::RagdollRig* rig = puppet->GetRagdollRig();
    // A figure met in another state would give a false standing height. It is not listed, so the
    // next call tries it again.
    if (!rig || puppet->GetPuppetState() != characters::PuppetStates::Normal) continue;
    Figure figure{puppet, nullptr, puppet->GetTransform().GetPosition().y};
    for (int i = 0; i < rig->GetMuscleCount(); ++i) {
      engine::Transform& muscle = rig->GetMuscle(i)->GetTransform();
      if (!figure.head || muscle.GetPosition().y > figure.head->GetPosition().y) figure.head = &muscle;
    }
    if (!figure.head) continue;
    figure.standing = figure.head->GetPosition().y - figure.feet;
    _figures.push_back(figure);
  }
}

std::string FallWatch::Check(Figure& figure, double now) const {
  const float height = figure.head->GetPosition().y - figure.feet;
  const double since = now - figure.felledAt;
  const std::string path = figure.puppet->GetSceneObject().GetPath();
  // Height is tested before time, so a head that is down on the first frame past the limit still
  // counts as fallen. With 1.80 m standing, 0.89 m passes and 0.91 m does not.
  if (height < figure.standing / 2) {
    figure.done = true;
    std::printf("felled %s: its head %.2f m down in %.2f s\n", path.c_str(), figure.standing - height, since);
    return {};
  }
  if (since <= _limit) return {};
  figure.done = true;
  return fmt::format("{} was felled but its head is still {:.2f} m up ({:.2f} m standing) {} s later", path,
                     height, figure.standing, _limit);
}

}  // namespace playtest
