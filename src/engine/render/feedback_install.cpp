// Where feedback players' sounds and bursts go once a world draws.
#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_manager_base.h"
#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/base/routine.h"
#include "engine/base/scheduler.h"
#include "engine/feedback/feedback_outputs.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// The object may be destroyed by other code during the wait, so the reference is tested again
// before use.
Routine DestroyAfter(Ref<SceneObject> object, double seconds) {
  co_yield Wait::RealSeconds(seconds);
  if (object) World::Current().Destroy(object.Get());
}

// "templates/ball.json: /components/2/_feedbacks/0/_clip", as the loader's errors name a place.
std::string ClipPlace(const FeedbackSound& sound) {
  // With an empty player and index 2 this reads "a feedback player/_feedbacks/2/_clip".
  return fmt::format("{}/_feedbacks/{}/_clip", sound.player.empty() ? "a feedback player" : sound.player,
                     sound.index);
}

// Finds the clip by name, then hands it to the world's sound manager or, where there is none, to a
// temporary object. A clip that fails to load or does not exist is logged and ends the call, so a
// bad name costs the sound and not the frame.
void PlayFeedbackSound(const FeedbackSound& sound) {
  World& world = World::Current();
  AudioClip* clip = nullptr;
  try {
    clip = Resources::Load<AudioClip>(world, sound.clip);
  } catch (const DataError& error) {
    Log::Error("{}: Feedback sound \"{}\": {}", ClipPlace(sound), sound.clip, error.what());
    return;
  }
  if (!clip) {
    Log::Warning("{}: Feedback sound \"{}\": no such clip", ClipPlace(sound), sound.clip);
    return;
  }
  if (SoundManagerBase* manager = SoundManagerBase::Instance()) {
    SoundPlayOptions options;
    options.volume = sound.volume;
    options.pitch = sound.pitch;
    options.location = sound.position;
    // A sound without a position gets blend 0, the same rule as for the temporary source below.
    options.spatialBlend = sound.hasPosition ? 1.0f : 0.0f;
    manager->PlaySound(clip, options);
    return;
  }
  // No manager in this world: a source of its own that lives as long as the clip plays.
  SceneObject* object = world.CreateSceneObject("FeedbackSound_" + clip->GetName());
  object->GetTransform().SetPosition(sound.position);
  auto* source = object->AddComponent<AudioSource>();
  source->SetPitch(sound.pitch);
  source->SetSpatialBlend(sound.hasPosition ? 1.0f : 0.0f);
  source->PlayOneShot(clip, sound.volume);
  // The release time takes the pitch because pitch changes how long a clip lasts; the extra 0.1 s
  // keeps the object from going before the sound has ended.
  world.GetScheduler().Start(DestroyAfter(object, SoundManagerBase::ReleaseTime(*clip, sound.pitch) + 0.1));
}

// The effect's settings are copied into a local first, so scaling them leaves the stored effect as
// it was for the next burst.
void PlayFeedbackBurst(const FeedbackBurst& burst) {
  Particles& particles = Particles::Get();
  BurstSettings settings = particles.GetEffect(burst.effect);
  // Intensity makes a burst throw farther and bigger, not denser.
  float intensity = std::max(burst.intensity, 0.0f);
  // An intensity of 4 gives four times the speed and twice the size; 0 or less gives motionless
  // particles of no size, though their count stays.
  settings.speedMin *= intensity;
  settings.speedMax *= intensity;
  settings.sizeMin *= std::sqrt(intensity);
  settings.sizeMax *= std::sqrt(intensity);
  Particles::Burst(burst.position, burst.count, burst.color, settings);
}

}  // namespace

// An output that is already set is kept, so a handler put in before this call wins.
void InstallFeedbackOutputs() {
  FeedbackOutputs& outputs = World::Current().Get<FeedbackOutputs>();
  if (!outputs.playSound) outputs.playSound = Unowned(PlayFeedbackSound);
  if (!outputs.burst) outputs.burst = Unowned(PlayFeedbackBurst);
}

}  // namespace engine
