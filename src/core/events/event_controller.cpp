#include "core/events/event_controller.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/scene/world.h"

namespace core {

namespace {

using ListPtr = std::shared_ptr<const BusListenerList>;

// The keys with their lists, open-addressed in a table of a power-of-two size: a lookup hashes
// the key's text once and probes neighbouring slots, with no division and no string made.
class KeyTable {
 public:
  ListPtr* Find(std::string_view key) {
    if (_slots.empty()) return nullptr;
    size_t hash = std::hash<std::string_view>{}(key);
    for (size_t i = hash & Mask();; i = (i + 1) & Mask()) {
      Slot& slot = _slots[i];
      if (!slot.list) return nullptr;  // deletion shifts back, so a gap ends every probe
      if (slot.hash == hash && slot.key == key) return &slot.list;
    }
  }
  /// Adds a key that is not in the table.
  void Insert(std::string_view key, ListPtr list) {
    if ((_count + 1) * 2 > _slots.size()) Grow();
    Place({std::string(key), std::hash<std::string_view>{}(key), std::move(list)});
    ++_count;
  }
  /// Removes a key that is in the table, giving back its list.
  ListPtr Erase(std::string_view key) {
    size_t hash = std::hash<std::string_view>{}(key);
    size_t hole = hash & Mask();
    while (!(_slots[hole].hash == hash && _slots[hole].key == key)) hole = (hole + 1) & Mask();
    ListPtr list = std::move(_slots[hole].list);
    // Moves back each later entry of the run that may sit in the hole, so no probe meets a gap
    // before its key.
    for (size_t next = (hole + 1) & Mask(); _slots[next].list; next = (next + 1) & Mask()) {
      size_t home = _slots[next].hash & Mask();
      bool movable = hole <= next ? (home <= hole || home > next) : (home <= hole && home > next);
      if (!movable) continue;
      _slots[hole] = std::move(_slots[next]);
      _slots[next].list.reset();
      hole = next;
    }
    _slots[hole].key.clear();
    --_count;
    return list;
  }
  template <class F>
  void ForEach(F visit) const {
    for (const Slot& slot : _slots)
      if (slot.list) visit(*slot.list);
  }

 private:
  struct Slot {
    std::string key;
    size_t hash = 0;
    ListPtr list;  // null: an empty slot
  };
  size_t Mask() const { return _slots.size() - 1; }
  void Place(Slot slot) {
    size_t i = slot.hash & Mask();
    while (_slots[i].list) i = (i + 1) & Mask();
    _slots[i] = std::move(slot);
  }
  void Grow() {
    std::vector<Slot> old = std::exchange(_slots, std::vector<Slot>(std::max<size_t>(16, _slots.size() * 2)));
    for (Slot& slot : old)
      if (slot.list) Place(std::move(slot));
  }

  std::vector<Slot> _slots;
  size_t _count = 0;
};

}  // namespace

// A key is present only while its list holds a listener. Lists are never changed in place: a
// raise walks the one it started with. Raises hold no reference to it, so a list replaced or
// dropped while any raise runs is kept in `_retired` until the outermost raise ends.
struct BusState : EventController::RaiseDepth {
  KeyTable _events;
  EventController::Observer _observer;
  std::vector<ListPtr> _retired;

  void Retire(ListPtr list) {
    if (raising == 0) return;
    _retired.push_back(std::move(list));
    retired = true;
  }
};

namespace {

BusState& State() {
  return engine::World::Current().Get<BusState>();
}

}  // namespace

BusKey::BusKey(const char* text) {
  if (!text) throw engine::ArgumentError("[EventController]: the message key is null");
  _text = text;
}

std::string BusSignature::Join() const {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) text += (i ? ", " : "") + names[i];
  return text;
}

BusListener::BusListener(BusSignature signature, const engine::WeakOwner& owner)
    : _signature(std::move(signature)) {
  _description = "void(" + _signature.Join() + ")";
  if (const engine::Object* object = owner.GetObject(); object && !object->GetName().empty())
    _description += " of " + object->GetName();
}

void EventController::Add(const BusKey& key, std::shared_ptr<const BusListener> listener) {
  KeyTable& events = State()._events;
  ListPtr* found = events.Find(key.Text());
  if (!found) {
    events.Insert(key.Text(), std::make_shared<const BusListenerList>(BusListenerList{std::move(listener)}));
    return;
  }
  const BusListener& stored = *(*found)->front();
  if (!(listener->Signature() == stored.Signature())) {
    engine::Log::Error(
        "[EventController]: Subscribe | Signatures do not match: new - {} <> old - {} | e = {}",
        listener->Description(), stored.Description(),
        "a listener of (" + listener->Signature().Join() + ") cannot join listeners of (" +
            stored.Signature().Join() + ")");
    return;
  }
  auto combined = std::make_shared<BusListenerList>(**found);
  combined->push_back(std::move(listener));
  State().Retire(std::exchange(*found, std::move(combined)));
}

void EventController::Remove(const BusKey& key, const BusListener& listener) {
  KeyTable& events = State()._events;
  ListPtr* found = events.Find(key.Text());
  if (!found) return;
  const BusListener& stored = *(*found)->front();
  if (!(listener.Signature() == stored.Signature())) {
    engine::Log::Error("[EventController]: Remove | Signatures do not match: new - {} <> old - {}",
                       listener.Description(), stored.Description());
    return;
  }
  const BusListenerList& list = **found;
  for (size_t i = list.size(); i-- > 0;) {
    if (!list[i]->Equals(listener)) continue;
    if (list.size() == 1) {
      State().Retire(events.Erase(key.Text()));
      return;
    }
    auto shortened = std::make_shared<BusListenerList>(list);
    shortened->erase(shortened->begin() + static_cast<std::ptrdiff_t>(i));
    State().Retire(std::exchange(*found, std::move(shortened)));
    return;
  }
}

void EventController::SetObserver(Observer observer) {
  State()._observer = std::move(observer);
}

const BusListenerList* EventController::FindForRaise(const BusKey& key, RaiseScope& scope) {
  BusState& state = State();
  if (state._observer) state._observer(std::string(key.Text()));
  ListPtr* found = state._events.Find(key.Text());
  if (!found || (*found)->empty()) return nullptr;
  ++state.raising;
  scope._depth = &state;
  return found->get();
}

void EventController::ReleaseRetired(RaiseDepth& depth) {
  auto& state = static_cast<BusState&>(depth);
  state.retired = false;
  state._retired.clear();
}

std::shared_ptr<const BusListenerList> EventController::Find(const BusKey& key) {
  ListPtr* found = State()._events.Find(key.Text());
  return !found || (*found)->empty() ? nullptr : *found;
}

BusListenerList EventController::Listeners(const BusKey& key) {
  std::shared_ptr<const BusListenerList> list = Find(key);
  return list ? *list : BusListenerList{};
}

size_t EventController::ListenerTotal() {
  size_t total = 0;
  State()._events.ForEach([&total](const BusListenerList& list) { total += list.size(); });
  return total;
}

void EventController::ReportMismatch(const BusKey& key, const BusSignature& raised, const BusListener& stored,
                                     const std::string& failure) {
  if (raised.names.empty())
    engine::Log::Error("Invoke message '{}'! Signatures do not match: {}", key.Text(), stored.Description());
  else
    engine::Log::Error("Invoke message '{}'! Signatures do not match: new - {} <> old - {}", key.Text(),
                       raised.Join(), stored.Description());
  engine::Log::Error("{}", failure);
}

}  // namespace core
