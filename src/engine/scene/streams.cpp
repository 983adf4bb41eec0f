/*
 * Keeps one callback list per stream kind and runs a list when the frame loop asks for it. Removal
 * only marks an entry, and Run erases marked entries after its pass, so indexes hold while
 * callbacks subscribe or dispose.
 */
#include "engine/scene/streams.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/world.h"

namespace engine {

Subscription Streams::Subscribe(World& world, StreamKind kind, Delegate<> callback) {
  Streams& streams = world.Get<Streams>();
  uint64_t id = streams._nextId++;
  streams._entries[static_cast<size_t>(kind)].push_back({id, std::move(callback)});
  return Subscription(&world, id);
}

void Streams::Run(StreamKind kind) {
  auto& entries = _entries[static_cast<size_t>(kind)];
  // Taken before the pass: with 3 entries, one pushed by the second callback lands at index 3 and
  // waits.
  size_t count = entries.size();
  for (size_t i = 0; i < count; ++i) {
    if (entries[i].removed) continue;
    if (!entries[i].callback.IsAlive()) {
      entries[i].removed = true;
      continue;
    }
    Delegate<> callback = entries[i].callback;  // the list may grow while it runs
    try {
      callback.Invoke();
    } catch (const std::exception& e) {
      Log::Error("[Streams]: a per-frame callback failed: {}", e.what());
    }
  }
  std::erase_if(entries, [](const Entry& entry) { return entry.removed; });
}

void Streams::Remove(uint64_t id) {
  for (auto& entries : _entries)
    for (Entry& entry : entries)
      if (entry.id == id) entry.removed = true;
}

bool Streams::Contains(uint64_t id) const {
  for (const auto& entries : _entries)
    for (const Entry& entry : entries)
      if (entry.id == id && !entry.removed && entry.callback.IsAlive()) return true;
  return false;
}

void Subscription::Dispose() {
  // The pointer is compared with the current world before it is followed, so disposing while
  // another world is current only clears the id.
  if (_world && World::TryCurrent() == _world) _world->Get<Streams>().Remove(_id);
  _id = 0;
}

bool Subscription::IsActive() const {
  return _id != 0 && _world && World::TryCurrent() == _world && _world->Get<Streams>().Contains(_id);
}

}  // namespace engine
