#include "core/events/event_controller.h"

#include <unordered_map>
#include <utility>

#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/scene/world.h"

namespace core {

// A key is present only while its list holds a listener. Lists are never changed in place: a
// raise walks the one it started with. Raises hold no reference to it, so a list replaced or
// dropped while any raise runs is kept in `_retired` until the outermost raise ends.
struct BusState : EventController::RaiseDepth {
  // Looked up by the key's text as it stands, without making a string of it.
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, std::shared_ptr<const BusListenerList>, TextHash, std::equal_to<>> _events;
  EventController::Observer _observer;
  std::vector<std::shared_ptr<const BusListenerList>> _retired;

  void Retire(std::shared_ptr<const BusListenerList> list) {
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
  auto& events = State()._events;
  auto found = events.find(key.Text());
  if (found == events.end()) {
    events.emplace(std::string(key.Text()),
                   std::make_shared<const BusListenerList>(BusListenerList{std::move(listener)}));
    return;
  }
  const BusListener& stored = *found->second->front();
  if (!(listener->Signature() == stored.Signature())) {
    engine::Log::Error(
        "[EventController]: Subscribe | Signatures do not match: new - {} <> old - {} | e = {}",
        listener->Description(), stored.Description(),
        "a listener of (" + listener->Signature().Join() + ") cannot join listeners of (" +
            stored.Signature().Join() + ")");
    return;
  }
  auto combined = std::make_shared<BusListenerList>(*found->second);
  combined->push_back(std::move(listener));
  State().Retire(std::exchange(found->second, std::move(combined)));
}

void EventController::Remove(const BusKey& key, const BusListener& listener) {
  auto& events = State()._events;
  auto found = events.find(key.Text());
  if (found == events.end()) return;
  const BusListener& stored = *found->second->front();
  if (!(listener.Signature() == stored.Signature())) {
    engine::Log::Error("[EventController]: Remove | Signatures do not match: new - {} <> old - {}",
                       listener.Description(), stored.Description());
    return;
  }
  const BusListenerList& list = *found->second;
  for (size_t i = list.size(); i-- > 0;) {
    if (!list[i]->Equals(listener)) continue;
    if (list.size() == 1) {
      State().Retire(std::move(found->second));
      events.erase(found);
      return;
    }
    auto shortened = std::make_shared<BusListenerList>(list);
    shortened->erase(shortened->begin() + static_cast<std::ptrdiff_t>(i));
    State().Retire(std::exchange(found->second, std::move(shortened)));
    return;
  }
}

void EventController::SetObserver(Observer observer) {
  State()._observer = std::move(observer);
}

const BusListenerList* EventController::FindForRaise(const BusKey& key, RaiseScope& scope) {
  BusState& state = State();
  if (state._observer) state._observer(std::string(key.Text()));
  auto found = state._events.find(key.Text());
  if (found == state._events.end() || found->second->empty()) return nullptr;
  ++state.raising;
  scope._depth = &state;
  return found->second.get();
}

void EventController::ReleaseRetired(RaiseDepth& depth) {
  auto& state = static_cast<BusState&>(depth);
  state.retired = false;
  state._retired.clear();
}

std::shared_ptr<const BusListenerList> EventController::Find(const BusKey& key) {
  auto& events = State()._events;
  auto found = events.find(key.Text());
  return found == events.end() || found->second->empty() ? nullptr : found->second;
}

BusListenerList EventController::Listeners(const BusKey& key) {
  std::shared_ptr<const BusListenerList> list = Find(key);
  return list ? *list : BusListenerList{};
}

size_t EventController::ListenerTotal() {
  size_t total = 0;
  for (const auto& [key, list] : State()._events) total += list->size();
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
