// EventController: the message bus. A message name (text, compared exactly; empty is valid)
// maps to the listeners subscribed under it, all of one signature.
//
// State is per world (BusState), alive from first use to the world's end; scene loads keep it.
// Listeners are Delegate<A...> (equal by owner and method), called in subscription order on the
// caller's thread. A raise keeps the list it started with: subscribing, unsubscribing or raising
// from inside a listener applies from the next raise. The bus does not notice dead owners beyond
// the delegate skipping them; a subscriber removes what it added when disabled or destroyed.
//
// Mismatched signatures are logged, never thrown. A listener's exception ends the raise and
// reaches the sender, except engine::InvalidCast, which is logged like a mismatch. A key made
// from a null text throws engine::ArgumentError.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "core/events/bus_payload.h"
#include "engine/base/delegate.h"

namespace core {

/// A message key: text, or a name-constant member (its member name, or digits). A key lives for
/// one call: it views the text it is given and owns only what it had to make (a temporary
/// string, a member's name), so it cannot be copied.
class BusKey {
 public:
  BusKey(const std::string& text) : _text(text) {}  // NOLINT(google-explicit-constructor)
  BusKey(std::string&& text)
      : _owned(std::move(text)), _text(_owned) {}  // NOLINT(google-explicit-constructor)
  BusKey(std::string_view text) : _text(text) {}   // NOLINT(google-explicit-constructor)
  BusKey(const char* text);                        // NOLINT(google-explicit-constructor)
  template <class E>
    requires std::is_enum_v<E>
  BusKey(E member)
      : _owned(engine::EnumToString(member)), _text(_owned) {}  // NOLINT(google-explicit-constructor)
  BusKey(const BusKey&) = delete;
  BusKey& operator=(const BusKey&) = delete;
  std::string_view Text() const { return _text; }

 private:
  std::string _owned;
  std::string_view _text;
};

/// The parameter types of a listener or of a raise, by name, and how to describe them.
struct BusSignature {
  std::vector<std::type_index> types;
  std::vector<std::string> names;
  bool operator==(const BusSignature& other) const { return types == other.types; }
  std::string Join() const;  // "string, bool"
  template <class... A>
  static BusSignature Of() {
    return {{std::type_index(typeid(A))...}, {BusTypeName<A>()...}};
  }
};

/// One subscribed callable with its signature erased.
class BusListener {
 public:
  virtual ~BusListener() = default;
  virtual bool Equals(const BusListener& other) const = 0;
  const BusSignature& Signature() const { return _signature; }
  /// "void(float)", with the owner's name when it has one: "void(float) of Player".
  const std::string& Description() const { return _description; }

 protected:
  BusListener(BusSignature signature, const engine::WeakOwner& owner);

 private:
  BusSignature _signature;
  std::string _description;
};

template <class... A>
class TypedBusListener final : public BusListener {
 public:
  explicit TypedBusListener(engine::Delegate<A...> delegate)
      : BusListener(BusSignature::Of<A...>(), delegate.Owner()), _delegate(std::move(delegate)) {}
  bool Equals(const BusListener& other) const override {
    auto* typed = dynamic_cast<const TypedBusListener*>(&other);
    return typed && typed->_delegate == _delegate;
  }
  void Call(const A&... args) const { _delegate.Invoke(args...); }

 private:
  engine::Delegate<A...> _delegate;
};

using BusListenerList = std::vector<std::shared_ptr<const BusListener>>;

struct BusState;  // the bus of one world (event_controller.cpp)

class EventController {
 public:
  EventController() = delete;

  template <class... A>
  static void AddListener(const BusKey& key, engine::Delegate<A...> listener) {
    CheckListenerTypes<A...>();
    Add(key, std::make_shared<TypedBusListener<A...>>(std::move(listener)));
  }
  template <class... A>
  static void RemoveListener(const BusKey& key, engine::Delegate<A...> listener) {
    CheckListenerTypes<A...>();
    Remove(key, TypedBusListener<A...>(std::move(listener)));
  }
  /// Calls the key's listeners with the arguments converted to their payload types.
  template <class... A>
  static void Invoke(const BusKey& key, A&&... args) {
    static_assert(sizeof...(A) <= 5, "a bus message carries at most five arguments");
    Raise(key, ToBusPayload(std::forward<A>(args))...);
  }

  /// The listeners under a key now (empty when none), for inspection.
  static BusListenerList Listeners(const BusKey& key);
  /// Listeners under every key now, for leak checks.
  static size_t ListenerTotal();

  /// Sees the key of every raise of this world, listened to or not (the playtest driver's
  /// `until`). One observer at a time; an empty one removes it.
  using Observer = std::function<void(const std::string& key)>;
  static void SetObserver(Observer observer);

 private:
  template <class... A>
  static void CheckListenerTypes() {
    static_assert(sizeof...(A) <= 5, "a bus listener takes at most five arguments");
    static_assert((std::is_same_v<A, BusPayloadOf<A>> && ...),
                  "bus listener parameters must be payload types (std::string, bool, float, int32_t, "
                  "BusArguments, Ref<...>, enumerations, records)");
  }
  friend struct BusState;
  // How many raises run now, and whether lists were replaced meanwhile (see BusState).
  struct RaiseDepth {
    int raising = 0;
    bool retired = false;
  };
  // Keeps the lists replaced while a raise runs alive until the outermost one ends.
  class RaiseScope {
   public:
    RaiseScope() = default;
    ~RaiseScope() {
      if (_depth && --_depth->raising == 0 && _depth->retired) ReleaseRetired(*_depth);
    }
    RaiseScope(const RaiseScope&) = delete;
    RaiseScope& operator=(const RaiseScope&) = delete;

   private:
    friend class EventController;
    RaiseDepth* _depth = nullptr;
  };
  static void ReleaseRetired(RaiseDepth& depth);

  template <class... P>
  static void Raise(const BusKey& key, const P&... args) {
    RaiseScope scope;
    const BusListenerList* list = FindForRaise(key, scope);
    if (!list) return;
    static const BusSignature signature = BusSignature::Of<P...>();
    const BusListener& first = *list->front();
    if (!(first.Signature() == signature)) {
      ReportMismatch(key, signature, first, "the listeners take (" + first.Signature().Join() + ")");
      return;
    }
    try {
      for (const auto& listener : *list) static_cast<const TypedBusListener<P...>&>(*listener).Call(args...);
    } catch (const engine::InvalidCast& failure) {
      ReportMismatch(key, signature, first, failure.what());
    }
  }

  static void Add(const BusKey& key, std::shared_ptr<const BusListener> listener);
  static void Remove(const BusKey& key, const BusListener& listener);
  static std::shared_ptr<const BusListenerList> Find(const BusKey& key);
  /// The key's listeners for a raise that `scope` spans (null when none), telling the observer.
  static const BusListenerList* FindForRaise(const BusKey& key, RaiseScope& scope);
  static void ReportMismatch(const BusKey& key, const BusSignature& raised, const BusListener& stored,
                             const std::string& failure);
};

}  // namespace core
