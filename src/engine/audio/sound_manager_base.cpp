/*
 * Keeps one sound manager per world and lends out its pooled sources. The first manager to wake
 * enters itself in a slot among the world's services and fills the pool. TakeFromPool marks an
 * entry as taken, and the Release routine clears the mark after a wait. Temporary sources live
 * outside the pool, and a routine of their own can destroy them.
 */
#include "engine/audio/sound_manager_base.h"

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_follow.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

struct SoundManagerSlot {
  Ref<SoundManagerBase> instance;
};

}  // namespace

void SoundManagerBase::Describe(TypeBuilder<SoundManagerBase>& type) {
  type.Base<Component>()
      .Field("_settings", &SoundManagerBase::_settings)
      .Note("The mixer and each track's output group.")
      .Field("_audioSourcePoolSize", &SoundManagerBase::_audioSourcePoolSize)
      .Note("How many pooled sources the manager makes when it starts; 0 or less makes none.")
      .Field("_poolCanExpand", &SoundManagerBase::_poolCanExpand)
      .Note(
          "Lets the pool grow when every pooled source is taken; off, such a sound plays on a temporary "
          "object.");
}

SoundManagerBase* SoundManagerBase::Instance() {
  World* world = World::TryCurrent();
  if (!world) return nullptr;
  SoundManagerSlot* slot = world->GetServices().Find<SoundManagerSlot>();
  return slot ? slot->instance.Get() : nullptr;
}

void SoundManagerBase::OnAwake() {
  SoundManagerSlot& slot = GetWorld().Get<SoundManagerSlot>();
  // A later manager removes its whole object and returns before it makes any sources. A slot whose
  // instance is gone is free to take.
  if (slot.instance && slot.instance.Get() != this) {
    GetWorld().Destroy(&GetSceneObject());
    return;
  }
  slot.instance = this;
  // The root is kept, not just this object, so a manager nested under others stays in place.
  GetWorld().DontDestroyOnLoad(GetTransform().GetRoot()->GetSceneObject());
  InitializeSoundManager();
}

void SoundManagerBase::OnOnDestroy() {
  SoundManagerSlot& slot = GetWorld().Get<SoundManagerSlot>();
  // A duplicate being destroyed must not clear the slot of the manager that remains.
  if (slot.instance.Get() == this) slot.instance = nullptr;
}

// The size is compared as a signed number, so a negative setting adds nothing.
void SoundManagerBase::InitializeSoundManager() {
  while (static_cast<int32_t>(_pool.size()) < _audioSourcePoolSize) AddPooledSource();
}

// Named by the count before the push, so the first is "AudioSource_0". The new entry goes last and
// is not taken.
Ref<AudioSource> SoundManagerBase::AddPooledSource() {
  std::string name = "AudioSource_" + std::to_string(_pool.size());
  AudioSource* source =
      GetWorld().CreateSceneObject(std::move(name), &GetTransform())->AddComponent<AudioSource>();
  source->SetPlayOnAwake(false);
  _pool.push_back({source, false});
  return source;
}

Ref<AudioSource> SoundManagerBase::TakeFromPool() {
  // Entries whose source was destroyed are dropped first, so none of them is handed out.
  std::erase_if(_pool, [](const PoolEntry& entry) { return !entry.source; });
  for (PoolEntry& entry : _pool) {
    if (entry.taken) continue;
    entry.taken = true;
    return entry.source;
  }
  if (!_poolCanExpand) return nullptr;
  Ref<AudioSource> source = AddPooledSource();
  // Relies on AddPooledSource having put the new entry at the end.
  _pool.back().taken = true;
  return source;
}

bool SoundManagerBase::IsPooled(const AudioSource& source) const {
  return std::any_of(_pool.begin(), _pool.end(),
                     [&](const PoolEntry& entry) { return entry.source.Get() == &source; });
}

void SoundManagerBase::ReleaseToPoolAfter(Ref<AudioSource> source, float seconds, bool waitUntilDone) {
  StartRoutine(Release(source, seconds, waitUntilDone));
}

Routine SoundManagerBase::Release(Ref<AudioSource> source, float seconds, bool waitUntilDone) {
  co_yield Wait::RealSeconds(seconds);
  // A source at pitch 0 never finishes: waiting for it would lose it from the pool.
  while (waitUntilDone && source && source->IsPlaying() && source->GetPitch() != 0) co_yield nullptr;
  // The pool is searched only after the wait, since its entries may have moved or gone in the
  // meantime.
  for (PoolEntry& entry : _pool)
    if (entry.source == source) entry.taken = false;
}

// A 10-second clip takes 5 seconds at pitch -2 and 20 at pitch 0.5.
float SoundManagerBase::ReleaseTime(const AudioClip& clip, float pitch) {
  // At pitch 0 the clip never ends; its length keeps the pooled source from being lost.
  float speed = std::fabs(pitch);
  return speed > 1e-4f ? clip.GetLength() / speed : clip.GetLength();
}

Ref<AudioSource> SoundManagerBase::CreateTemporarySource(const AudioClip& clip, float lifetime) {
  SceneObject* object = GetWorld().CreateSceneObject("MMAudio_" + clip.GetName());
  GetWorld().DontDestroyOnLoad(*object);
  AudioSource* source = object->AddComponent<AudioSource>();
  source->SetPlayOnAwake(false);
  // A negative lifetime starts no routine, which leaves destroying the object to others.
  if (lifetime >= 0) StartRoutine(DestroyLater(object, lifetime));
  return source;
}

Routine SoundManagerBase::DestroyLater(Ref<SceneObject> object, float seconds) {
  co_yield Wait::RealSeconds(seconds);
  // The object may already have been destroyed during the wait.
  if (object) GetWorld().Destroy(object.Get());
}

// Returns the live list, and the pruning can invalidate iterators from an earlier call.
std::vector<TrackedSound>& SoundManagerBase::TrackedSounds() {
  std::erase_if(_sounds, [](const TrackedSound& sound) { return !sound.source; });
  return _sounds;
}

}  // namespace engine
