// Object: anything held through Ref<T> (scene objects, components, data assets).
//
// The world's ObjectTable owns every object. Destroying an object makes its Refs test false at
// once; its memory is freed after the frame, so a handler that destroys its own object goes on
// safely until it returns. Instance numbers are never 0, never reused within a world, and all of
// one width in decimal (they start at 1000000001).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class TypeInfo;

class Object {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int32_t GetInstanceID() const { return _instanceId; }
  const std::string& GetName() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  /// The registered type this object was made as; null for types never described.
  const TypeInfo* GetTypeInfo() const { return _type; }
  /// False from the moment the object is destroyed.
  bool IsAlive() const { return _alive; }

  uint32_t RefSlot() const { return _slot; }
  uint32_t RefGeneration() const { return _generation; }

 protected:
  Object() = default;

 private:
  friend class ObjectTable;
  uint32_t _slot = 0;
  uint32_t _generation = 0;
  int32_t _instanceId = 0;
  bool _alive = true;
  const TypeInfo* _type = nullptr;
  std::string _name;
};

/// The objects of one world, addressed by slot and generation.
class ObjectTable {
 public:
  ObjectTable();
  ~ObjectTable();
  ObjectTable(const ObjectTable&) = delete;
  ObjectTable& operator=(const ObjectTable&) = delete;

  /// Takes ownership and gives the object its slot and instance number.
  template <class T>
  T* Add(std::unique_ptr<T> object, const TypeInfo* type) {
    T* raw = object.get();
    AddObject(std::unique_ptr<Object>(object.release()), type);
    return raw;
  }
  /// The live object in that slot with that generation, or null.
  Object* Resolve(uint32_t slot, uint32_t generation) const {
    if (slot >= _entries.size()) return nullptr;
    const Entry& entry = _entries[slot];
    return entry.generation == generation && entry.object && entry.object->_alive ? entry.object.get()
                                                                                  : nullptr;
  }
  /// Marks the object dead: its Refs test false from now on. Memory goes at FreeDead().
  void MarkDead(Object* object);
  /// Frees the memory of every object marked dead.
  void FreeDead();
  size_t LiveCount() const { return _live; }

  /// The table of the world in which code runs now, or null.
  static ObjectTable* Current() { return s_current; }
  static void SetCurrent(ObjectTable* table) { s_current = table; }

 private:
  struct Entry {
    std::unique_ptr<Object> object;
    uint32_t generation = 0;
  };
  void AddObject(std::unique_ptr<Object> object, const TypeInfo* type);

  std::vector<Entry> _entries;
  std::vector<uint32_t> _freeSlots;
  std::vector<uint32_t> _dead;
  int32_t _nextInstanceId = 1000000001;
  size_t _live = 0;
  // constinit: other files read it directly, without a thread-local wrapper call.
  static constinit thread_local ObjectTable* s_current;
};

}  // namespace engine
