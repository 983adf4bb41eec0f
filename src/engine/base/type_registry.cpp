/*
 * Builds and searches the process-wide list of type descriptions, and turns data nodes into values
 * and back through them. Built-in, synthetic and event types enter through Add, which finds or
 * creates an entry by full name, so a type keeps one address and can be compared by pointer.
 * Reading a record checks the member names against FindField, then walks AllFields, moves the
 * record pointer to the declaring type with CastTo and calls the field's read; RunChecks comes
 * last. Writing takes the same walk. Bad input ends in the node's Fail.
 */
#include "engine/base/type_registry.h"

#include <algorithm>
#include <map>

namespace engine {

// Keeps a mark at the start of the current name and moves it past each "::", so the namespaces are
// left out when the name is copied at the next delimiter.
std::string ShortName(std::string_view fullName) {
  // "game::ExitDoor" -> "ExitDoor"; "core::Singleton<core::Timers>" -> "Singleton<Timers>".
  std::string result;
  size_t start = 0;
  // Runs one past the end, where c is '\0', to copy the last name; without that step
  // "game::ExitDoor" would give an empty text.
  for (size_t i = 0; i <= fullName.size(); ++i) {
    char c = i < fullName.size() ? fullName[i] : '\0';
    if (c == ':' && i + 1 < fullName.size() && fullName[i + 1] == ':') {
      start = i + 2;
      ++i;
    } else if (c == '<' || c == '>' || c == ',' || c == ' ' || c == '\0') {
      result.append(fullName.substr(start, i - start));
      if (c != '\0') result.push_back(c);
      start = i + 1;
    }
  }
  return result;
}

// Built on the first call; the language guarantees a single construction even when threads race to
// it.
TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry registry;
  return registry;
}

// Searches by full name only. A type already there comes back as it is: the kind passed in is
// ignored, and isNew tells the caller whether the description still has to be filled.
TypeInfo& TypeRegistry::Add(std::string fullName, TypeKind kind, bool& isNew) {
  for (auto& type : _types) {
    if (type->fullName == fullName) {
      isNew = false;
      return *type;
    }
  }
  auto type = std::make_unique<TypeInfo>();
  type->fullName = std::move(fullName);
  // Taken from type->fullName, since the parameter has been moved from.
  type->name = ShortName(type->fullName);
  type->kind = kind;
  // The raw pointer is taken before the move empties type. It stays good as _types grows, because
  // the vector moves the unique_ptrs and not the TypeInfo objects they own.
  _ordered.push_back(type.get());
  _types.push_back(std::move(type));
  isNew = true;
  return *_types.back();
}

// A full-name match returns at once and so beats a short name. Short-name matches are counted to
// the end: with game::Door and ui::Door, "Door" counts 2 and gives null, while "ui::Door" is
// found.
const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  const TypeInfo* byShortName = nullptr;
  int shortMatches = 0;
  for (const TypeInfo* type : _ordered) {
    if (type->fullName == name) return type;
    if (type->name == name) {
      byShortName = type;
      ++shortMatches;
    }
  }
  return shortMatches == 1 ? byShortName : nullptr;
}

// Goes up the base chain and, at each level, into the interfaces and whatever those derive from.
bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    if (t == &other) return true;
    for (const InterfaceLink& link : t->interfaces)
      if (link.type->IsA(other)) return true;
  }
  return false;
}

// Takes the same paths as IsA but adjusts the pointer at each step, since with several bases a
// base or interface may lie at another address than the whole object. Interfaces are tried before
// the base.
void* TypeInfo::CastTo(void* self, const TypeInfo& target) const {
  if (!self) return nullptr;
  if (this == &target) return self;
  for (const InterfaceLink& link : interfaces)
    if (void* cast = link.type->CastTo(link.cast(self), target)) return cast;
  if (base && toBase) return base->CastTo(toBase(self), target);
  return nullptr;
}

// Starts at the most derived type, so a field there hides one of the same name in a base. The
// pointer leads into the type's own vector and may go stale if fields are added to it.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const FieldInfo& field : t->fields)
      if (field.name == fieldName) return &field;
  return nullptr;
}

// Collects the chain from this type upward, then walks it backward. If C derives from B and B from
// A, the chain is C, B, A and the fields come out as A's, B's, C's.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
  std::vector<const FieldInfo*> result;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const FieldInfo& field : (*it)->fields) result.push_back(&field);
  return result;
}

// Parameter lists must match in count, order and type address, with no conversion: a call with an
// int does not find an operation that takes a float. At each level the type's own operations come
// first, then its interfaces, then the next base.
const OperationInfo* TypeInfo::FindOperation(std::string_view operationName,
                                             const std::vector<const TypeInfo*>& parameters) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    for (const OperationInfo& operation : t->operations)
      if (operation.name == operationName && operation.parameters == parameters) return &operation;
    for (const InterfaceLink& link : t->interfaces)
      if (const OperationInfo* found = link.type->FindOperation(operationName, parameters)) return found;
  }
  return nullptr;
}

// Overloads of the most derived type come first; interfaces are not searched.
std::vector<const OperationInfo*> TypeInfo::FindOperations(std::string_view operationName) const {
  std::vector<const OperationInfo*> result;
  for (const TypeInfo* t = this; t; t = t->base)
    for (const OperationInfo& operation : t->operations)
      if (operation.name == operationName) result.push_back(&operation);
  return result;
}

// When two members share a value, the one listed first gives the name.
std::string TypeInfo::EnumName(int64_t value) const {
  for (const EnumMember& member : members)
    if (member.value == value) return member.name;
  return std::to_string(value);
}

namespace detail {
std::string EnumName(const TypeInfo& type, int64_t value) {
  return type.EnumName(value);
}
}  // namespace detail

// The match is exact, case included. An unknown name gives nullopt, which ReadEnum turns into an
// error.
std::optional<int64_t> TypeInfo::EnumValue(std::string_view memberName) const {
  for (const EnumMember& member : members)
    if (member.name == memberName) return member.value;
  return std::nullopt;
}

// Uses the parameters' short names, as in "Open(int, float)", or "Open()" without parameters.
std::string OperationInfo::Signature() const {
  std::string text = name + "(";
  for (size_t i = 0; i < parameters.size(); ++i) text += (i ? ", " : "") + parameters[i]->name;
  return text + ")";
}

// Built-in value types.

namespace {
// isNew is dropped because a built-in needs no more than its name and kind: the first call adds
// the entry and later ones find it.
const TypeInfo& Builtin(std::string_view name, TypeKind kind) {
  bool isNew = false;
  TypeInfo& info = TypeRegistry::Get().Add(std::string(name), kind, isNew);
  return info;
}

float ReadComponent(const DataNode& node, size_t i) {
  return node[i].AsFloat();
}

// Needs room for N floats in a row at out; callers pass the address of a first component and rely
// on the others following it. The length must match exactly: [1, 2] is refused where three numbers
// are expected.
template <int N>
void ReadFloats(float* out, const DataNode& node) {
  if (!node.IsArray() || node.Size() != N) node.Fail(fmt::format("expected an array of {} numbers", N));
  for (size_t i = 0; i < N; ++i) out[i] = ReadComponent(node, i);
}

template <int N>
void WriteFloats(const float* values, DataWriter& out) {
  out.MakeArray();
  for (int i = 0; i < N; ++i) out.Append().SetDouble(values[i]);
}
}  // namespace

const TypeInfo& Serde<bool>::Type() {
  return Builtin("bool", TypeKind::Bool);
}
void Serde<bool>::Read(bool& value, const DataNode& node, LoadContext&) {
  value = node.AsBool();
}
void Serde<bool>::Write(const bool& value, DataWriter& out) {
  out.SetBool(value);
}

const TypeInfo& Serde<int32_t>::Type() {
  return Builtin("int", TypeKind::Int);
}
// Read as 64 bits first, so that 3000000000 is refused instead of wrapping to -1294967296 in the
// cast.
void Serde<int32_t>::Read(int32_t& value, const DataNode& node, LoadContext&) {
  int64_t v = node.AsInt();
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    node.Fail(fmt::format("{} does not fit a 32-bit integer", node.Written()));
  value = static_cast<int32_t>(v);
}
void Serde<int32_t>::Write(const int32_t& value, DataWriter& out) {
  out.SetInt(value);
}

const TypeInfo& Serde<int64_t>::Type() {
  return Builtin("long", TypeKind::Int);
}
void Serde<int64_t>::Read(int64_t& value, const DataNode& node, LoadContext&) {
  value = node.AsInt();
}
void Serde<int64_t>::Write(const int64_t& value, DataWriter& out) {
  out.SetInt(value);
}

const TypeInfo& Serde<uint32_t>::Type() {
  return Builtin("uint", TypeKind::Int);
}
// The lower bound matters as much as the upper: -1 cast to uint32_t would become 4294967295.
void Serde<uint32_t>::Read(uint32_t& value, const DataNode& node, LoadContext&) {
  int64_t v = node.AsInt();
  if (v < 0 || v > std::numeric_limits<uint32_t>::max())
    node.Fail(fmt::format("{} does not fit a 32-bit whole number from 0", node.Written()));
  value = static_cast<uint32_t>(v);
}
void Serde<uint32_t>::Write(const uint32_t& value, DataWriter& out) {
  out.SetInt(value);
}

const TypeInfo& Serde<float>::Type() {
  return Builtin("float", TypeKind::Float);
}
void Serde<float>::Read(float& value, const DataNode& node, LoadContext&) {
  value = node.AsFloat();
}
void Serde<float>::Write(const float& value, DataWriter& out) {
  out.SetDouble(value);
}

const TypeInfo& Serde<double>::Type() {
  return Builtin("double", TypeKind::Double);
}
void Serde<double>::Read(double& value, const DataNode& node, LoadContext&) {
  value = node.AsDouble();
}
void Serde<double>::Write(const double& value, DataWriter& out) {
  out.SetDouble(value);
}

const TypeInfo& Serde<std::string>::Type() {
  return Builtin("string", TypeKind::String);
}
// A null in the data gives an empty text without asking AsString.
void Serde<std::string>::Read(std::string& value, const DataNode& node, LoadContext&) {
  value = node.IsNull() ? std::string() : node.AsString();
}
void Serde<std::string>::Write(const std::string& value, DataWriter& out) {
  out.SetString(value);
}

const TypeInfo& Serde<Vector2>::Type() {
  return Builtin("Vector2", TypeKind::Vector);
}
void Serde<Vector2>::Read(Vector2& value, const DataNode& node, LoadContext&) {
  ReadFloats<2>(&value.x, node);
}
void Serde<Vector2>::Write(const Vector2& value, DataWriter& out) {
  WriteFloats<2>(&value.x, out);
}

const TypeInfo& Serde<Vector3>::Type() {
  return Builtin("Vector3", TypeKind::Vector);
}
void Serde<Vector3>::Read(Vector3& value, const DataNode& node, LoadContext&) {
  ReadFloats<3>(&value.x, node);
}
void Serde<Vector3>::Write(const Vector3& value, DataWriter& out) {
  WriteFloats<3>(&value.x, out);
}

const TypeInfo& Serde<Vector4>::Type() {
  return Builtin("Vector4", TypeKind::Vector);
}
void Serde<Vector4>::Read(Vector4& value, const DataNode& node, LoadContext&) {
  ReadFloats<4>(&value.x, node);
}
void Serde<Vector4>::Write(const Vector4& value, DataWriter& out) {
  WriteFloats<4>(&value.x, out);
}

// Rotations are written as Euler degrees [x, y, z]; four numbers are read as a quaternion x, y, z, w.
const TypeInfo& Serde<Quaternion>::Type() {
  return Builtin("Quaternion", TypeKind::Vector);
}
// The length picks the form: four numbers are a quaternion, and everything else goes to the Euler
// branch, where ReadFloats refuses what is not an array of three.
void Serde<Quaternion>::Read(Quaternion& value, const DataNode& node, LoadContext&) {
  if (node.IsArray() && node.Size() == 4) {
    float q[4];
    ReadFloats<4>(q, node);
    // The constructor takes w first while the data has it last, hence q[3] in front. Normalizing
    // turns numbers such as [0, 0, 2, 2] into a unit rotation, about [0, 0, 0.707, 0.707].
    value = glm::normalize(Quaternion(q[3], q[0], q[1], q[2]));
    return;
  }
  Vector3 euler;
  ReadFloats<3>(&euler.x, node);
  value = math::Euler(euler);
}
// A rotation read from four numbers is written as three, so the form may differ from what was
// read.
void Serde<Quaternion>::Write(const Quaternion& value, DataWriter& out) {
  Vector3 euler = math::EulerAngles(value);
  WriteFloats<3>(&euler.x, out);
}

// Colours: [r, g, b], [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
const TypeInfo& Serde<Color>::Type() {
  return Builtin("Color", TypeKind::Vector);
}
// Without a fourth number or a fourth pair of digits, alpha is 1. Array numbers are stored as
// given, without clamping.
void Serde<Color>::Read(Color& value, const DataNode& node, LoadContext&) {
  if (node.IsString()) {
    std::string text = node.AsString();
    // Lengths 7 and 9 are the # and three or four pairs of digits; once they hold, channel can
    // read its two characters without a bounds test.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') node.Fail("expected #rrggbb or #rrggbbaa");
    // Reads two hexadecimal digits as 0 to 255 and scales them to 0..1: "#ff8000" gives 255, 128
    // and 0, so 1, about 0.502 and 0.
    auto channel = [&](size_t at) {
      unsigned value = 0;
      for (size_t i = at; i < at + 2; ++i) {
        char c = text[i];
        int digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
        if (digit < 0) node.Fail("expected hexadecimal digits in " + text);
        value = value * 16 + static_cast<unsigned>(digit);
      }
      return static_cast<float>(value) / 255.0f;
    };
    value = {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
    return;
  }
  if (!node.IsArray() || (node.Size() != 3 && node.Size() != 4))
    node.Fail("expected [r, g, b] or [r, g, b, a]");
  value = {node[0].AsFloat(), node[1].AsFloat(), node[2].AsFloat(),
           node.Size() == 4 ? node[3].AsFloat() : 1.0f};
}
// Writes four numbers, alpha included, whichever form was read.
void Serde<Color>::Write(const Color& value, DataWriter& out) {
  WriteFloats<4>(&value.r, out);
}

namespace detail {

// Finds or makes the type of a wrapper around an element, such as Ref<game::ExitDoor>. The
// element's full name is used so that elements with the same short name get separate types.
const TypeInfo& SyntheticType(TypeKind kind, const TypeInfo* element, std::string_view prefix) {
  static std::mutex mutex;
  // Held until the element is set, so that another caller of this function cannot get the entry
  // before that.
  std::lock_guard lock(mutex);
  std::string name = fmt::format("{}<{}>", prefix, element ? element->fullName : "?");
  bool isNew = false;
  TypeInfo& info = TypeRegistry::Get().Add(name, kind, isNew);
  if (isNew) info.element = element;
  return info;
}

// The argument types, in order, make the identity: int and string give "Event<int,string>", and no
// arguments "Event<>".
const TypeInfo& EventType(const std::vector<const TypeInfo*>& arguments) {
  std::string name = "Event<";
  for (size_t i = 0; i < arguments.size(); ++i) name += (i ? "," : "") + arguments[i]->fullName;
  name += ">";
  bool isNew = false;
  TypeInfo& info = TypeRegistry::Get().Add(name, TypeKind::Event, isNew);
  if (isNew) info.arguments = arguments;
  return info;
}

// The bounds apply to numbers; a name is looked up without them. A number in quotes counts as a
// name.
int64_t ReadEnum(const TypeInfo& type, const DataNode& node, int64_t min, int64_t max) {
  if (node.IsNumber()) {  // any number that the enumeration can hold is a legal value
    int64_t value = node.AsInt();
    if (value < min || value > max)
      node.Fail(fmt::format("{} does not fit {} ({} to {})", node.Written(), type.name, min, max));
    return value;
  }
  if (!node.IsString()) node.Fail("expected a member of " + type.name + " or a number");
  std::string name = node.AsString();
  if (auto value = type.EnumValue(name)) return *value;
  // No return follows, so this relies on Fail not coming back.
  node.Fail(fmt::format("{} has no member \"{}\"", type.name, name));
}

// Does not use EnumName, which would give a value without a member as text, such as "7", and
// ReadEnum would then look that up as a name. SetInt keeps it a number.
void WriteEnum(const TypeInfo& type, int64_t value, DataWriter& out) {
  for (const EnumMember& member : type.members) {
    if (member.value == value) {
      out.SetString(member.name);
      return;
    }
  }
  out.SetInt(value);
}

// Fields are read bases first, whatever their order in the data. A failure partway leaves the
// earlier fields set.
void ReadRecord(const TypeInfo& type, void* record, const DataNode& node, LoadContext& context) {
  if (!node.IsObject()) node.Fail("expected an object for " + type.name);
  // Names are checked before the first field is written, so a misspelt member is reported at its
  // own place with the record still untouched. Runtime fields and fields without read count as
  // unknown.
  for (const std::string& name : node.MemberNames()) {
    const FieldInfo* field = type.FindField(name);
    if (!field || (field->flags & Runtime) || !field->read)
      node.Member(name).Fail(fmt::format("{} has no field \"{}\"", type.name, name));
  }
  for (const FieldInfo* field : type.AllFields()) {
    DataNode value = node.Member(field->name);
    // A member left out keeps the value the record already had, unless the field is Required.
    if (!value.IsValid()) {
      if (field->flags & Required) node.Fail(fmt::format("{} needs \"{}\"", type.name, field->name));
      continue;
    }
    void* self = record;
    if (field->owner != &type) self = type.CastTo(record, *field->owner);
    field->read(self, value, context);
  }
  // Comes after the loop because a rule may compare several fields, such as a minimum with a
  // maximum.
  if (context.ChecksRanges()) RunChecks(type, record, node);
}

// Tests a single number or the direct items of an array. With 0 to 1, 1.5 fails as outside 0 to 1;
// with AtLeast(0), -2 fails as below the least allowed, 0.
void CheckRange(const FieldRange& range, const DataNode& node) {
  auto check = [&range](const DataNode& number) {
    if (!number.IsNumber()) return;  // the field's own reading names the wrong kind
    double value = number.AsDouble();
    if (value >= range.min && value <= range.max) return;
    if (range.max == std::numeric_limits<double>::infinity())
      number.Fail(fmt::format("{} is below the least allowed, {}", number.Written(), range.min));
    if (range.min == -std::numeric_limits<double>::infinity())
      number.Fail(fmt::format("{} is above the most allowed, {}", number.Written(), range.max));
    number.Fail(fmt::format("{} is outside {} to {}", number.Written(), range.min, range.max));
  };
  if (!node.IsArray()) return check(node);
  for (size_t i = 0; i < node.Size(); ++i) check(node[i]);
}

// Attaches the text to the operation or field added last, so a note has to follow what it
// describes. The throw comes before back(), which is undefined on an empty vector.
void SetNote(TypeInfo& info, bool operation, bool none, std::string_view text) {
  if (none) throw std::logic_error("a note before any field or operation of " + info.fullName);
  (operation ? info.operations.back().note : info.fields.back().note) = std::string(text);
}

// Runs the type's own rules first, then those of its bases, and stops at the first that returns a
// text. The node is the whole record, so the error points there and not at one field.
void RunChecks(const TypeInfo& type, const void* self, const DataNode& node) {
  for (const TypeInfo* t = &type; t; t = t->base) {
    const void* typed = type.CastTo(const_cast<void*>(self), *t);
    for (const auto& check : t->checks)
      if (std::string broken = check(typed); !broken.empty()) node.Fail(broken);
  }
}

// Fields without write are left out. A Runtime field that has one is written, although ReadRecord
// would refuse it on the way back.
void WriteRecord(const TypeInfo& type, const void* record, DataWriter& out) {
  out.MakeObject();
  for (const FieldInfo* field : type.AllFields()) {
    if (!field->write) continue;
    void* self = const_cast<void*>(record);
    if (field->owner != &type) self = type.CastTo(self, *field->owner);
    DataWriter member = out.Member(field->name);
    field->write(self, member);
  }
}

// Slot 12 with generation 3 becomes {"$ref": [12, 3]}; a dead reference becomes null.
void WriteRef(uint32_t slot, uint32_t generation, bool alive, DataWriter& out) {
  if (!alive) {
    out.SetNull();
    return;
  }
  DataWriter ref = out.Member("$ref");
  ref.Append().SetInt(slot);
  ref.Append().SetInt(generation);
}

}  // namespace detail
}  // namespace engine
