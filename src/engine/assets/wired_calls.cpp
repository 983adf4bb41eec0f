// Wired events: the calls that data attaches to an event, and how they run.
#include <algorithm>

#include "engine/assets/loader.h"
#include "engine/base/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

/// What one wired call needs when the event is raised.
struct Binding {
  // A handle to the object, not a pointer to the component: the component is looked up again on
  // each raise, and a destroyed object gives null.
  Ref<SceneObject> target;
  const TypeInfo* type = nullptr;  // SceneObject or a component type or interface
  const OperationInfo* operation = nullptr;
  // Stays false when the operation takes no parameters or a constant is used.
  bool passArguments = false;
  std::shared_ptr<void> constant;  // the one argument written in data, if any
  // Knows the real type behind `constant`, so Write can put the value back into data.
  std::function<void(const void*, DataWriter&)> writeConstant;
};

// Tries the object itself, then its live components in order, and returns a pointer already
// adjusted to `type`. With two components of the same type the first one is taken.
void* FindTarget(SceneObject& object, const TypeInfo& type) {
  if (void* self = type.fromObject(&object)) return self;
  for (Component* component : object.Components())
    if (component->IsAlive())
      if (void* self = type.fromObject(component)) return self;
  return nullptr;
}

void Invoke(const WiredCall& call, void* const* arguments, size_t) {
  const auto& binding = *static_cast<const Binding*>(call.binding.get());
  SceneObject* object = binding.target.Get();
  if (!object) return;  // a dead target is skipped
  void* self = FindTarget(*object, *binding.type);
  if (!self) return;
  // The operation may be inherited, so the pointer is cast on to the type that declares it.
  void* operand = binding.type->CastTo(self, *binding.operation->owner);
  if (binding.constant) {
    // Operations take an array of pointers to their arguments, so a single constant needs an array
    // of one.
    void* constant[1] = {binding.constant.get()};
    binding.operation->invoke(operand, constant);
  } else {
    binding.operation->invoke(operand, binding.passArguments ? arguments : nullptr);
  }
}

// Writes the same members that MakeCall reads, which is how a wired event gets into a copy.
// Without a constant no "argument" is written, so MakeCall chooses the operation by the event's
// argument types again.
void Write(const WiredCall& call, DataWriter& out) {
  const auto& binding = *static_cast<const Binding*>(call.binding.get());
  DataWriter target = out.Member("target");
  Serde<Ref<SceneObject>>::Write(binding.target, target);
  out.Member("type").SetString(binding.type->name);
  out.Member("call").SetString(binding.operation->name);
  if (binding.constant) {
    DataWriter argument = out.Member("argument");
    binding.writeConstant(binding.constant.get(), argument);
  }
}

template <class T>
bool TryConstant(const TypeInfo& type, const DataNode& node, LoadContext& context, Binding& binding) {
  // Types are compared by the address of their description, not by name.
  if (&type != &Serde<T>::Type()) return false;
  // On the heap before it is read, so its address stays the same however the binding is moved or
  // shared.
  auto value = std::make_shared<T>();
  Serde<T>::Read(*value, node, context);
  binding.constant = value;
  binding.writeConstant = [](const void* v, DataWriter& out) {
    Serde<T>::Write(*static_cast<const T*>(v), out);
  };
  return true;
}

void ReadConstant(const TypeInfo& type, const DataNode& node, LoadContext& context, Binding& binding) {
  // The chain stops at the first match, so the node is read once, as exactly the parameter's type.
  // Types not listed here need the three value functions checked below.
  if (TryConstant<bool>(type, node, context, binding) || TryConstant<int32_t>(type, node, context, binding) ||
      TryConstant<int64_t>(type, node, context, binding) ||
      TryConstant<uint32_t>(type, node, context, binding) ||
      TryConstant<float>(type, node, context, binding) || TryConstant<double>(type, node, context, binding) ||
      TryConstant<std::string>(type, node, context, binding) ||
      TryConstant<Vector2>(type, node, context, binding) ||
      TryConstant<Vector3>(type, node, context, binding) ||
      TryConstant<Vector4>(type, node, context, binding) ||
      TryConstant<Quaternion>(type, node, context, binding) ||
      TryConstant<Color>(type, node, context, binding))
    return;
  if (type.makeValue && type.readValue && type.writeValue) {
    binding.constant = type.makeValue();
    type.readValue(binding.constant.get(), node, context);
    binding.writeConstant = type.writeValue;
    return;
  }
  node.Fail(fmt::format("an argument of type {} cannot be written in data", type.name));
}

std::string Signature(const std::vector<const TypeInfo*>& types) {
  std::string text = "(";
  // No types give "()", and types A and B give "(A, B)".
  for (size_t i = 0; i < types.size(); ++i) text += (i ? ", " : "") + types[i]->name;
  return text + ")";
}

}  // namespace

// Queues the calls for Finish, because their targets may not exist yet. Null returns without
// calling assign, leaving the event as it was, whereas an empty array is queued and assigns an
// empty list.
void Loader::WireEvent(const DataNode& where, std::vector<const TypeInfo*> argumentTypes,
                       std::function<void(std::vector<WiredCall>)> assign) {
  if (where.IsNull()) return;
  if (!where.IsArray()) where.Fail("expected an array of calls");
  if (_mode == Mode::Asset && where.Size() > 0)
    where.Fail("a data asset's events cannot be wired to objects");
  _events.push_back({where, _current, _scope, std::move(argumentTypes), std::move(assign)});
}

// Turns one call node into a callable. With "argument" it needs an operation of that name with one
// parameter; without it, an operation matching the event's argument types is preferred, then one
// with no parameters. For an event that raises a float, "Stop" means Stop(float) if there is one,
// else Stop().
WiredCall Loader::MakeCall(const DataNode& node, const PendingEvent& pending) {
  if (!node.IsObject()) node.Fail("expected a call: { \"target\", \"type\", \"call\" }");
  // Refusing unknown members catches misspellings: a mistyped "argument" would otherwise be
  // ignored and another operation chosen.
  for (const std::string& member : node.MemberNames())
    if (member != "target" && member != "type" && member != "call" && member != "argument")
      node.Member(member).Fail("a call has no member \"" + member + "\"");
  _current = pending.from.Get();  // constants that name objects are read from the event's object
  _scope = pending.scope;
  auto binding = std::make_shared<Binding>();
  DataNode target = node.Member("target");
  if (!target.IsValid()) node.Fail("a call needs \"target\"");
  SceneObject* object = nullptr;
  if (target.IsNull() && _mode == Mode::Copy)
    object = nullptr;  // the original's target had died: the copy's call is skipped too
  else if (target.IsObject())
    object = dynamic_cast<SceneObject*>(ResolveCopiedRef(target));
  else
    object = ResolveTarget(target, pending.from.Get(), *pending.scope);
  binding->target = object;

  DataNode typeNode = node.Member("type");
  if (!typeNode.IsValid()) node.Fail("a call needs \"type\"");
  std::string typeName = typeNode.AsString();
  const TypeInfo* type = TypeRegistry::Get().Find(typeName);
  if (!type || type->kind != TypeKind::Object || !type->fromObject)
    typeNode.Fail(fmt::format("unknown type \"{}\"", typeName));
  binding->type = type;
  // Checked now so that a wrong type is reported at its place in the data; at raise time Invoke
  // would skip the call silently. A null target has nothing to check.
  if (object && !FindTarget(*object, *type))
    target.Fail(fmt::format("{} has no {}", object->GetPath(), typeName));

  DataNode callNode = node.Member("call");
  if (!callNode.IsValid()) node.Fail("a call needs \"call\"");
  std::string callName = callNode.AsString();
  DataNode argument = node.Member("argument");
  if (argument.IsValid()) {
    for (const OperationInfo* operation : type->FindOperations(callName)) {
      if (operation->parameters.size() != 1) continue;
      binding->operation = operation;
      ReadConstant(*operation->parameters[0], argument, *this, *binding);
      // The first operation with one parameter is final: if the argument cannot be read as its
      // type, the read fails and no further overload is tried.
      break;
    }
    if (!binding->operation)
      callNode.Fail(fmt::format("{} has no operation \"{}\" taking one argument", typeName, callName));
  } else if (const OperationInfo* same = type->FindOperation(callName, pending.argumentTypes)) {
    binding->operation = same;
    // An event without arguments also matches here, with an empty list, and then has nothing to
    // pass on.
    binding->passArguments = !pending.argumentTypes.empty();
  } else if (const OperationInfo* none = type->FindOperation(callName, {})) {
    binding->operation = none;
  } else {
    callNode.Fail(fmt::format("{} has no operation \"{}\" taking {} or ()", typeName, callName,
                              Signature(pending.argumentTypes)));
  }
  WiredCall call;
  call.invoke = &Invoke;
  call.write = &Write;
  call.binding = std::move(binding);
  return call;
}

}  // namespace engine
