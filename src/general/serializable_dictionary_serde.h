// How a SerializableDictionary field is read and written: for the .cpp files that describe one (a
// Serde specialisation needs the registry, which headers leave out).
#pragma once

#include <string>
#include <vector>

#include "engine/base/type_registry.h"
#include "general/serializable_dictionary.h"

namespace engine {

template <class TKey, class TValue>
struct Serde<general::SerializableDictionary<TKey, TValue>> {
  using Dictionary = general::SerializableDictionary<TKey, TValue>;
  using PairList = std::vector<typename Dictionary::SerializableKeyValuePair>;

  static const TypeInfo& Type() {
    // Registers the pair record on first use, so a field of any dictionary needs no extra line.
    Register<typename Dictionary::SerializableKeyValuePair>();
    return detail::SyntheticType(TypeKind::Record, &Serde<PairList>::Type(), "SerializableDictionary");
  }
  static void Read(Dictionary& value, const DataNode& node, LoadContext& context) {
    if (!node.IsObject()) node.Fail("expected an object with \"list\"");
    for (const std::string& name : node.MemberNames())
      if (name != "list" && name != "IsSingleLineView")
        node.Member(name).Fail("a dictionary has no field \"" + name + "\"");
    Type();
    if (DataNode list = node.Member("list"); list.IsValid()) Serde<PairList>::Read(value.list, list, context);
    if (DataNode flag = node.Member("IsSingleLineView"); flag.IsValid())
      Serde<bool>::Read(value.IsSingleLineView, flag, context);
    value.OnAfterDeserialize();
  }
  static void Write(const Dictionary& value, DataWriter& out) {
    out.MakeObject();
    DataWriter list = out.Member("list");
    Serde<PairList>::Write(value.list, list);
    DataWriter flag = out.Member("IsSingleLineView");
    Serde<bool>::Write(value.IsSingleLineView, flag);
  }
};

}  // namespace engine
