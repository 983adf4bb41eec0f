/*
 * Converts described records to and from JSON text in the preferences store. Writing puts the type
 * name first and copies the reflected fields after it; reading uses that name to choose the type,
 * strips it from the data, and lets the type's own reader fill a newly constructed value. Both
 * directions pass through Copy, which rebuilds a data tree node by node.
 */
#include "general/custom_player_prefs.h"

#include <fmt/format.h>

#include "engine/base/errors.h"
#include "engine/base/type_registry.h"
#include "engine/storage/storage.h"

namespace general::CustomPlayerPrefs {

namespace {
constexpr std::string_view TypeMember = "$type";

// Records in preferences hold values only: references to objects or assets have nothing to
// resolve against, so they are refused where they stand.
class ValuesOnly final : public engine::LoadContext {
 public:
  void ResolveObject(const engine::DataNode& where, std::function<void(engine::SceneObject*)>) override {
    where.Fail("a preferences record cannot refer to objects");
  }
  engine::Object* LoadAsset(const engine::DataNode& where, const engine::TypeInfo*) override {
    where.Fail("a preferences record cannot refer to assets");
  }
  void WireEvent(const engine::DataNode& where, std::vector<const engine::TypeInfo*>,
                 std::function<void(std::vector<engine::WiredCall>)>) override {
    where.Fail("a preferences record cannot wire events");
  }
  engine::Object* ResolveCopiedRef(const engine::DataNode& where) override {
    where.Fail("a preferences record cannot refer to objects");
  }
};

// The flag governs only the top level of the call: nested members and array items are copied with
// true, so a "$type" deeper down is dropped either way.
void Copy(const engine::DataNode& from, engine::DataWriter& to, bool dropType) {
  if (from.IsObject()) {
    to.MakeObject();
    for (const std::string& name : from.MemberNames()) {
      if (dropType && name == TypeMember) continue;
      engine::DataWriter member = to.Member(name);
      Copy(from.Member(name), member, true);
    }
  } else if (from.IsArray()) {
    to.MakeArray();
    for (size_t i = 0; i < from.Size(); ++i) {
      engine::DataWriter item = to.Append();
      Copy(from[i], item, true);
    }
  } else if (from.IsNull()) {
    to.SetNull();
  } else if (from.IsBool()) {
    // Integers are tested before general numbers so that a whole number such as 3 goes through
    // SetInt and not through a double.
    to.SetBool(from.AsBool());
  } else if (from.IsInteger()) {
    to.SetInt(from.AsInt());
  } else if (from.IsNumber()) {
    to.SetDouble(from.AsDouble());
  } else {
    to.SetString(from.AsString());
  }
}

const engine::TypeInfo& TypeToMake(const engine::TypeInfo& declared, const engine::DataNode& root) {
  engine::DataNode named = root.Member(TypeMember);
  // Text without a "$type" is read as the declared type.
  if (!named.IsValid()) return declared;
  if (!named.IsString()) named.Fail("\"$type\" must be a type name");
  const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(named.AsString());
  // Given a declared Base, a registered type derived from it passes and an unrelated one is
  // refused. The type must also be able to construct and read a value, since ReadRecord calls both
  // functions.
  if (!type || !type->IsA(declared) || !type->makeValue || !type->readValue)
    named.Fail(
        fmt::format("\"{}\" is not a registered record that fits {}", named.AsString(), declared.fullName));
  return *type;
}
}  // namespace

std::shared_ptr<void> ReadRecord(const engine::TypeInfo& declared, std::string_view key) {
  engine::Preferences& prefs = engine::Storage::Prefs();
  // An absent key gives null instead of an error, which DataSaveHolder takes as the cue to make a
  // new record.
  if (!prefs.HasKey(key)) return nullptr;
  std::string text = prefs.Get(key, std::string());
  auto document = engine::DataNode::Parse(text, fmt::format("preferences \"{}\"", key));
  engine::DataNode root = engine::DataNode::Root(document);
  if (!root.IsObject()) root.Fail("expected a record");
  const engine::TypeInfo& type = TypeToMake(declared, root);
  engine::DataWriter fields;
  Copy(root, fields, true);
  // Carries over the document's name, which contains the key, so errors raised while reading
  // fields can still name it.
  engine::DataNode values = fields.AsNode(root.File());
  std::shared_ptr<void> record = type.makeValue();  // runs the constructor (and its migration)
  ValuesOnly context;
  type.readValue(record.get(), values, context);
  void* asDeclared = type.CastTo(record.get(), declared);
  // The result points at the declared part but shares ownership with the full record.
  // GetObjectValue casts this void pointer straight to T, so it must already be adjusted.
  return std::shared_ptr<void>(record, asDeclared);
}

std::string RecordText(const engine::TypeInfo& type, const void* record) {
  engine::DataWriter out;
  out.MakeObject();
  out.Member(TypeMember).SetString(type.fullName);
  engine::DataWriter fields;
  type.writeValue(record, fields);
  engine::DataNode written = fields.AsNode("record");
  for (const std::string& name : written.MemberNames()) {
    engine::DataWriter member = out.Member(name);
    Copy(written.Member(name), member, false);
  }
  return out.Dump();
}

void WriteRecord(const engine::TypeInfo& type, const void* record, std::string_view key) {
  engine::Storage::Prefs().Set(key, RecordText(type, record));
}

}  // namespace general::CustomPlayerPrefs
