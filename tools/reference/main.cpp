// reference: writes docs/reference.md from the type registry, every module registered as the game
// does. Each type is listed under the folder of src/ where it is described, with its base, its
// fields (type, default, range, note), properties, events and operations, and the members of each
// enumeration. The output depends on nothing but the code: stable order, no addresses.
//
//   reference                  prints the reference
//   reference --check FILE     fails, saying how to write it anew, when FILE differs from it
//   reference --missing [DIR]  lists the described members without a note (of the folders under
//                              DIR); fails when there is any
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/register_all.h"
#include "engine/base/data_asset.h"
#include "engine/base/type_registry.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace {

using engine::FieldInfo;
using engine::OperationInfo;
using engine::TypeInfo;
using engine::TypeKind;

// "…/src/game/behaviours/exit_door.cpp" -> "game/behaviours".
std::string FolderOfFile(std::string_view path) {
  size_t at = path.rfind("/src/");
  path =
      at == std::string_view::npos ? (path.starts_with("src/") ? path.substr(4) : path) : path.substr(at + 5);
  size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? std::string_view() : path.substr(0, slash));
}

bool IsListed(const TypeInfo& type) {
  return (type.kind == TypeKind::Object || type.kind == TypeKind::Record || type.kind == TypeKind::Enum) &&
         type.source.file_name()[0] != '\0';
}

enum class Sort { Component, DataAsset, Object, Record, Interface, Enumeration };

Sort SortOf(const TypeInfo& type) {
  if (type.kind == TypeKind::Enum) return Sort::Enumeration;
  if (type.kind == TypeKind::Record) return Sort::Record;
  if (type.isInterface) return Sort::Interface;
  if (type.IsA(engine::TypeOf<engine::Component>())) return Sort::Component;
  if (type.IsA(engine::TypeOf<engine::DataAsset>())) return Sort::DataAsset;
  return Sort::Object;
}

std::string SortName(const TypeInfo& type) {
  static const char* names[] = {"component", "data asset", "object", "record", "interface", "enumeration"};
  std::string name = names[static_cast<int>(SortOf(type))];
  return type.isAbstract && !type.isInterface ? "abstract " + name : name;
}

class Reference {
 public:
  Reference() {
    for (const TypeInfo* type : engine::TypeRegistry::Get().All())
      if (IsListed(*type)) _types.push_back(type);
    for (const TypeInfo* type : _types)
      _folders[type] =
          type->kind == TypeKind::Enum ? EnumFolder(*type) : FolderOfFile(type->source.file_name());
    std::sort(_types.begin(), _types.end(), [this](const TypeInfo* a, const TypeInfo* b) {
      return std::tuple(_folders.at(a), SortOf(*a), a->name, a->fullName) <
             std::tuple(_folders.at(b), SortOf(*b), b->name, b->fullName);
    });
  }

  std::string Write() const {
    std::string out;
    out +=
        "# Reference\n\n"
        "Every type the game registers, by the folder of `src/` where it is described: its base, its\n"
        "fields with their types, defaults, ranges and notes, its properties, events and operations,\n"
        "and the members of each enumeration. Data names a type by its short name (the full name when\n"
        "two share one) and a field, property or operation by its name; docs/data.md tells how.\n\n"
        "This file is written by `tools/reference` from the registry; do not edit it. After changing a\n"
        "type's description, write it anew:\n\n"
        "    cmake --build --preset release --target reference && build/release/reference > "
        "docs/reference.md\n\n"
        "A default is what a new instance holds (none for types that cannot be made alone); for a\n"
        "record, what differs from the record's own defaults (`{}`: nothing). A property over a field\n"
        "reads and writes that field and shares its note.\n\n";
    std::vector<std::string> folders;
    for (const TypeInfo* type : _types)
      if (folders.empty() || folders.back() != _folders.at(type)) folders.push_back(_folders.at(type));
    out += fmt::format("{} types in {} folders:\n\n", _types.size(), folders.size());
    for (const std::string& folder : folders) {
      size_t count = std::count_if(_types.begin(), _types.end(),
                                   [&](const TypeInfo* t) { return _folders.at(t) == folder; });
      out += fmt::format("- [{}](#{}) ({})\n", folder, Anchor(folder), count);
    }
    std::string folder;
    for (const TypeInfo* type : _types) {
      if (_folders.at(type) != folder) {
        folder = _folders.at(type);
        out += fmt::format("\n<a id=\"{}\"></a>\n\n## {}\n", Anchor(folder), folder);
      }
      WriteType(*type, out);
    }
    return out;
  }

  /// Whether a type is described at or under the folder (every folder for an empty one).
  bool HasFolder(const std::string& under) const {
    return std::any_of(_types.begin(), _types.end(),
                       [&](const TypeInfo* type) { return Within(_folders.at(type), under); });
  }

  /// "folder: Type.member (kind)" for every described member without a note, in the order of the
  /// reference, of the folders at or under `under`.
  std::vector<std::string> Missing(const std::string& under) const {
    std::vector<std::string> missing;
    for (const TypeInfo* type : _types) {
      const std::string& folder = _folders.at(type);
      if (!Within(folder, under)) continue;
      for (const FieldInfo& field : type->fields) {
        if (!field.note.empty() || (field.isProperty && !field.field.empty())) continue;
        const char* kind = field.type->kind == TypeKind::Event ? "event"
                           : field.isProperty                  ? "property"
                                                               : "field";
        missing.push_back(fmt::format("{}: {}.{} ({})", folder, type->name, field.name, kind));
      }
      for (const OperationInfo& operation : type->operations)
        if (operation.note.empty())
          missing.push_back(fmt::format("{}: {}.{} (operation)", folder, type->name, operation.Signature()));
    }
    return missing;
  }

 private:
  // An enumeration lives with the type that declares it, else with the types whose fields hold it
  // when they share a folder, else where it was registered.
  std::string EnumFolder(const TypeInfo& type) const {
    size_t scope = type.fullName.rfind("::");
    if (scope != std::string::npos) {
      const TypeInfo* outer = engine::TypeRegistry::Get().Find(type.fullName.substr(0, scope));
      if (outer && outer->kind != TypeKind::Enum && IsListed(*outer))
        return FolderOfFile(outer->source.file_name());
    }
    std::string shared;
    bool first = true;
    for (const TypeInfo* user : _types) {
      if (user->kind == TypeKind::Enum) continue;
      for (const FieldInfo& field : user->fields) {
        if (!Holds(*field.type, type)) continue;
        std::string folder = FolderOfFile(user->source.file_name());
        if (first) shared = folder;
        if (shared != folder) return FolderOfFile(type.source.file_name());
        first = false;
      }
    }
    return first ? FolderOfFile(type.source.file_name()) : shared;
  }

  static bool Within(const std::string& folder, const std::string& under) {
    return under.empty() || folder == under || folder.starts_with(under + "/");
  }

  static bool Holds(const TypeInfo& type, const TypeInfo& held) {
    if (&type == &held) return true;
    if (type.element && type.kind != TypeKind::Ref) return Holds(*type.element, held);
    return false;
  }

  static std::string Anchor(std::string_view text) {
    std::string anchor;
    for (char c : text)
      anchor += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c)) : '-';
    return anchor;
  }

  // A type as markdown: code, with each listed type in it a link to its entry.
  std::string Name(const TypeInfo& type) const {
    std::vector<std::pair<std::string, std::string>> pieces;  // text, and the anchor of a link
    Pieces(type, pieces);
    std::string text, code;
    for (const auto& [piece, anchor] : pieces) {
      if (anchor.empty()) {
        code += piece;
        continue;
      }
      if (!code.empty()) text += "`" + code + "`";
      code.clear();
      text += fmt::format("[`{}`](#{})", piece, anchor);
    }
    return code.empty() ? text : text + "`" + code + "`";
  }

  void Pieces(const TypeInfo& type, std::vector<std::pair<std::string, std::string>>& pieces) const {
    if (IsListed(type)) {
      pieces.emplace_back(type.name, Anchor(type.fullName));
    } else if (type.element) {
      pieces.emplace_back(type.kind == TypeKind::List  ? "List<"
                          : type.kind == TypeKind::Ref ? "Ref<"
                                                       : "Shared<",
                          "");
      Pieces(*type.element, pieces);
      pieces.emplace_back(">", "");
    } else if (type.kind == TypeKind::Event) {
      pieces.emplace_back(type.arguments.empty() ? "Event" : "Event<", "");
      for (size_t i = 0; i < type.arguments.size(); ++i) {
        if (i) pieces.emplace_back(", ", "");
        Pieces(*type.arguments[i], pieces);
      }
      if (!type.arguments.empty()) pieces.emplace_back(">", "");
    } else {
      pieces.emplace_back(type.name, "");
    }
  }

  static std::string Cell(std::string_view text) {
    std::string cell;
    for (char c : text) {
      if (c == '|')
        cell += "\\|";
      else if (c == '\n')
        cell += ' ';
      else
        cell += c;
    }
    return cell;
  }

  // Numbers as the shortest text that reads back the same; as a float's when one holds them
  // exactly, so that a float field's 0.3 reads 0.3.
  static std::string Number(double value) {
    if (static_cast<double>(static_cast<float>(value)) == value)
      return fmt::format("{}", static_cast<float>(value));
    return fmt::format("{}", value);
  }

  // A written value as compact JSON.
  static std::string Value(const engine::DataNode& node) {
    if (node.IsNumber() && !node.IsInteger()) return Number(node.AsDouble());
    if (node.IsArray()) {
      std::string text = "[";
      for (size_t i = 0; i < node.Size(); ++i) text += (i ? ", " : "") + Value(node[i]);
      return text + "]";
    }
    if (node.IsObject()) {
      std::string text;
      for (const std::string& name : node.MemberNames())
        text += fmt::format("{}\"{}\": {}", text.empty() ? "" : ", ", name, Value(node.Member(name)));
      return "{" + text + "}";
    }
    return node.Dump();
  }

  // The defaults of the type's own fields, by name, from a fresh instance; none when it cannot be made.
  static std::map<std::string, std::string> Defaults(const TypeInfo& type) {
    std::map<std::string, std::string> defaults;
    std::unique_ptr<engine::Object> object;
    std::shared_ptr<void> value;
    void* self = nullptr;
    if (type.kind == TypeKind::Object && type.create) {
      object = type.create();
      self = type.fromObject(object.get());
    } else if (type.kind == TypeKind::Record && type.makeValue) {
      value = type.makeValue();
      self = value.get();
    }
    if (!self) return defaults;
    for (const FieldInfo& field : type.fields) {
      if (field.isProperty || !field.write || field.type->kind == TypeKind::Event) continue;
      engine::DataWriter out;
      field.write(self, out);
      engine::DataNode value = out.AsNode(type.name);
      const TypeInfo& held = field.type->kind == TypeKind::Shared ? *field.type->element : *field.type;
      if (held.kind == TypeKind::Record && held.makeValue && held.writeValue && value.IsObject()) {
        // A record shows only what differs from a fresh one, which its own entry lists.
        std::shared_ptr<void> fresh = held.makeValue();
        engine::DataWriter freshOut;
        held.writeValue(fresh.get(), freshOut);
        engine::DataNode freshValue = freshOut.AsNode(held.name);
        std::string text;
        for (const std::string& name : value.MemberNames()) {
          std::string written = Value(value.Member(name));
          if (freshValue.Member(name).IsValid() && Value(freshValue.Member(name)) == written) continue;
          text += fmt::format("{}\"{}\": {}", text.empty() ? "" : ", ", name, written);
        }
        defaults[field.name] = "{" + text + "}";
        continue;
      }
      defaults[field.name] = Value(value);
    }
    return defaults;
  }

  static std::string RangeText(const FieldInfo& field) {
    if (!field.range) return "";
    auto number = [](double value) { return fmt::format("{}", value); };
    if (field.range->max == std::numeric_limits<double>::infinity())
      return "at least " + number(field.range->min);
    if (field.range->min == -std::numeric_limits<double>::infinity())
      return "at most " + number(field.range->max);
    return number(field.range->min) + " to " + number(field.range->max);
  }

  static std::string Flags(const FieldInfo& field) {
    if (field.flags & engine::Required) return " (required)";
    if (field.isProperty && !field.setValue) return " (read-only)";
    if (field.flags & engine::Runtime) return " (not read from data)";
    return "";
  }

  void WriteType(const TypeInfo& type, std::string& out) const {
    out += fmt::format("\n<a id=\"{}\"></a>\n\n### {}\n\n", Anchor(type.fullName), type.name);
    std::string line = fmt::format("`{}`, {}", type.fullName, SortName(type));
    if (type.base) line += ", based on " + Name(*type.base);
    if (!type.interfaces.empty()) {
      line += "; implements ";
      for (size_t i = 0; i < type.interfaces.size(); ++i)
        line += (i ? ", " : "") + Name(*type.interfaces[i].type);
    }
    out += line + ".\n";

    if (type.kind == TypeKind::Enum) {
      out += "\n| Member | Value |\n|---|---|\n";
      for (const engine::EnumMember& member : type.members)
        out += fmt::format("| `{}` | {} |\n", member.name, member.value);
      return;
    }

    std::map<std::string, std::string> defaults = Defaults(type);
    std::string fields, properties, events;
    for (const FieldInfo& field : type.fields) {
      if (field.type->kind == TypeKind::Event) {
        events += fmt::format("| `{}` | {} | {} |\n", field.name, Name(*field.type), Cell(field.note));
      } else if (field.isProperty) {
        std::string note = field.note;
        if (note.empty() && !field.field.empty())
          if (const FieldInfo* over = type.FindField(field.field)) note = over->note;
        std::string reads = field.field.empty() ? "" : fmt::format("`{}`", field.field);
        properties += fmt::format("| `{}`{} | {} | {} | {} | {} |\n", field.name, Flags(field),
                                  Name(*field.type), reads, RangeText(field), Cell(note));
      } else {
        auto found = defaults.find(field.name);
        std::string value = found == defaults.end() ? "" : fmt::format("`{}`", found->second);
        fields += fmt::format("| `{}`{} | {} | {} | {} | {} |\n", field.name, Flags(field), Name(*field.type),
                              Cell(value), RangeText(field), Cell(field.note));
      }
    }
    if (!fields.empty())
      out += "\n| Field | Type | Default | Range | Note |\n|---|---|---|---|---|\n" + fields;
    if (!properties.empty())
      out += "\n| Property | Type | Field | Range | Note |\n|---|---|---|---|---|\n" + properties;
    if (!events.empty()) out += "\n| Event | Type | Note |\n|---|---|---|\n" + events;
    if (!type.operations.empty()) {
      out += "\n| Operation | Parameters | Note |\n|---|---|---|\n";
      for (const OperationInfo& operation : type.operations) {
        std::string parameters;
        for (size_t i = 0; i < operation.parameters.size(); ++i)
          parameters += (i ? ", " : "") + Name(*operation.parameters[i]);
        out += fmt::format("| `{}` | {} | {} |\n", operation.name, parameters, Cell(operation.note));
      }
    }
  }

  std::vector<const TypeInfo*> _types;
  std::map<const TypeInfo*, std::string> _folders;
};

// The first line where the two texts differ, counted from 1; 0 when they are the same.
size_t FirstDifference(const std::string& a, const std::string& b, std::string& lineA, std::string& lineB) {
  if (a == b) return 0;
  std::istringstream streamA(a), streamB(b);
  for (size_t line = 1;; ++line) {
    bool moreA = static_cast<bool>(std::getline(streamA, lineA));
    bool moreB = static_cast<bool>(std::getline(streamB, lineB));
    if (!moreA) lineA = "(the end)";
    if (!moreB) lineB = "(the end)";
    if (!moreA || !moreB || lineA != lineB) return line;  // the texts differ only in their last newline
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"reference: writes docs/reference.md, every registered type, from the type registry."};
  std::string check;
  std::vector<std::string> missing;
  cli.add_option("--check", check, "Fails when FILE differs from the reference, saying how to write it anew")
      ->type_name("FILE");
  auto* missingOption = cli.add_option("--missing", missing,
                                       "Lists the described members without a note, of the folders under DIR")
                            ->type_name("DIR")
                            ->expected(0, 1);
  CLI11_PARSE(cli, argc, argv);

  app::RegisterAllTypes();
  engine::World world;  // some types draw on the current world when they are made
  Reference reference;

  if (*missingOption) {
    std::string under = missing.empty() ? "" : missing.front();
    if (!reference.HasFolder(under)) {
      std::cerr << "no type is described under " << under << '\n';
      return 2;
    }
    std::vector<std::string> lines = reference.Missing(under);
    for (const std::string& line : lines) std::cout << line << '\n';
    std::cerr << lines.size() << " described members without a note\n";
    return lines.empty() ? 0 : 1;
  }

  std::string text = reference.Write();
  if (check.empty()) {
    std::cout << text;
    return 0;
  }
  std::ifstream file(check, std::ios::binary);
  if (!file) {
    std::cerr << "cannot read " << check << '\n';
    return 1;
  }
  std::stringstream written;
  written << file.rdbuf();
  std::string lineFile, lineProgram;
  if (size_t line = FirstDifference(written.str(), text, lineFile, lineProgram)) {
    std::cerr << fmt::format(
        "{} is not what the registry says, from line {}:\n  the file:     {}\n  the registry: {}\n"
        "Write it anew: {} > {}\n",
        check, line, lineFile, lineProgram, argv[0], check);
    return 1;
  }
  return 0;
}
