// Streams: per-frame callbacks that go on until disposed or until their owner dies.
//
// Three streams: the frame (after update hooks and tasks), the physics step (after step hooks)
// and after the frame's updates (after late-update hooks). A callback added during a pass first
// runs at the next one. Owned callbacks stop with their owner; disposing twice is harmless.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/delegate.h"

namespace engine {

class World;

enum class StreamKind : uint8_t { Frame, PhysicsStep, AfterFrame };

/// Names one subscription; Dispose() ends it.
class Subscription {
 public:
  Subscription() = default;
  void Dispose();
  bool IsActive() const;
  explicit operator bool() const { return _id != 0; }

 private:
  friend class Streams;
  Subscription(World* world, uint64_t id) : _world(world), _id(id) {}
  World* _world = nullptr;
  uint64_t _id = 0;
};

class Streams {
 public:
  /// Adds a callback to a stream of `world`.
  static Subscription Subscribe(World& world, StreamKind kind, Delegate<> callback);

  // Used by the frame loop and by Subscription.
  void Run(StreamKind kind);
  void Remove(uint64_t id);
  bool Contains(uint64_t id) const;

 private:
  struct Entry {
    uint64_t id;
    Delegate<> callback;
    bool removed = false;
  };
  std::vector<Entry> _entries[3];
  uint64_t _nextId = 1;
};

}  // namespace engine
