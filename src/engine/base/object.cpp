#include "engine/base/object.h"

#include <atomic>

#include "engine/base/type_info.h"

namespace engine {

constinit thread_local ObjectTable* ObjectTable::s_current = nullptr;

namespace {
// Generations are unique in the whole process, so a Ref kept from one world never finds an
// object of another.
std::atomic<uint32_t> g_nextGeneration{1};
}  // namespace

Object::~Object() = default;

ObjectTable::ObjectTable() {
  _entries.emplace_back();
}  // slot 0 stays empty

ObjectTable::~ObjectTable() {
  // Objects may refer to each other in their destructors through Refs: keep the table
  // resolvable (and every Ref dead) while freeing.
  for (Entry& entry : _entries)
    if (entry.object) entry.object->_alive = false;
  ObjectTable* previous = s_current;
  s_current = this;
  for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) it->object.reset();
  s_current = previous == this ? nullptr : previous;
}

void ObjectTable::AddObject(std::unique_ptr<Object> object, const TypeInfo* type) {
  uint32_t slot;
  if (!_freeSlots.empty()) {
    slot = _freeSlots.back();
    _freeSlots.pop_back();
  } else {
    slot = static_cast<uint32_t>(_entries.size());
    _entries.emplace_back();
  }
  Entry& entry = _entries[slot];
  entry.generation = g_nextGeneration.fetch_add(1, std::memory_order_relaxed);
  object->_slot = slot;
  object->_generation = entry.generation;
  object->_instanceId = _nextInstanceId++;
  object->_type = type;
  object->_alive = true;
  entry.object = std::move(object);
  ++_live;
}

void ObjectTable::MarkDead(Object* object) {
  if (!object || !object->_alive) return;
  object->_alive = false;
  _dead.push_back(object->_slot);
  --_live;
}

void ObjectTable::FreeDead() {
  // Destructors may mark further objects dead; loop until none are left.
  while (!_dead.empty()) {
    std::vector<uint32_t> dead;
    dead.swap(_dead);
    for (uint32_t slot : dead) {
      _entries[slot].object.reset();
      _entries[slot].generation = 0;
      _freeSlots.push_back(slot);
    }
  }
}

}  // namespace engine
