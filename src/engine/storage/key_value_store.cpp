/*
 * Keeps typed values in memory and turns them to and from JSON text. The frame thread changes
 * _values at once and records each change in _changes; Commit merges that record into _handed, and
 * WrittenText, on the file's worker, applies it to _written and builds the text. Only _handed is
 * shared between the two threads, so it alone needs the lock.
 */
#include "engine/storage/key_value_store.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/base/errors.h"
#include "engine/base/log.h"

namespace engine {
namespace {

using Json = nlohmann::json;
// ParseText accepts this number alone, so raising it makes files already saved unreadable unless
// ParseText also learns to take the old one.
constexpr int Format = 1;

// The shortest decimal that reads back as the same float, so that hand-read files show 0.1.
double Widen(float value) {
  std::string text = fmt::format("{}", value);
  double shortest = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), shortest);
  // 0.1f widened directly is 0.10000000149011612; its text "0.1" parses to the double 0.1, which
  // casts back to the same float and is used. If the cast gave another float, the plain widening,
  // which is exact, would be kept.
  bool exact =
      error == std::errc() && end == text.data() + text.size() && static_cast<float>(shortest) == value;
  return exact ? shortest : static_cast<double>(value);
}

// The kind is stored beside the value, as in {"long": 5}, because a bare 5 would not tell int,
// long and float apart. A kind added to SaveValue needs a branch here and in ParseEntry.
Json Entry(const SaveValue& value) {
  return std::visit(
      [](const auto& typed) -> Json {
        using T = std::decay_t<decltype(typed)>;
        if constexpr (std::is_same_v<T, bool>) return {{"bool", typed}};
        if constexpr (std::is_same_v<T, int32_t>) return {{"int", typed}};
        if constexpr (std::is_same_v<T, int64_t>) return {{"long", typed}};
        if constexpr (std::is_same_v<T, float>) return {{"float", Widen(typed)}};
        if constexpr (std::is_same_v<T, std::string>) return {{"string", typed}};
      },
      value);
}

SaveValue ParseEntry(const std::string& key, const Json& entry) {
  auto fail = [&](std::string_view problem) {
    return DataError(fmt::format("entry \"{}\": {}", key, problem));
  };
  if (!entry.is_object() || entry.size() != 1)
    throw fail("expected one member naming the kind, like {\"int\": 5}");
  const std::string& kind = entry.begin().key();
  const Json& value = entry.begin().value();
  if (kind == "bool" && value.is_boolean()) return value.get<bool>();
  if (kind == "string" && value.is_string()) return value.get<std::string>();
  // Whole numbers are accepted too: {"float": 5} reads as 5.0.
  if (kind == "float" && value.is_number()) {
    double number = value.get<double>();
    if (!(std::abs(number) <= std::numeric_limits<float>::max())) throw fail("float out of range");
    return static_cast<float>(number);
  }
  if ((kind == "int" || kind == "long") && value.is_number_integer()) {
    if (kind == "long") {
      // The parser holds non-negative integers as unsigned, so 9223372036854775808 arrives intact
      // and has to be refused before the conversion to int64_t would make it negative.
      if (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(INT64_MAX))
        throw fail("long out of range");
      return value.get<int64_t>();
    }
    // The range is checked before narrowing: {"int": 3000000000} is refused, while the same number
    // as a long is kept.
    bool fits = value.is_number_unsigned()
                    ? value.get<uint64_t>() <= uint64_t(INT32_MAX)
                    : value.get<int64_t>() >= INT32_MIN && value.get<int64_t>() <= INT32_MAX;
    if (!fits) throw fail("int out of range");
    return static_cast<int32_t>(value.get<int64_t>());
  }
  // Reached by a known kind with a value of the wrong type, such as {"int": 1.5}.
  if (kind == "bool" || kind == "string" || kind == "float" || kind == "int" || kind == "long")
    throw fail(fmt::format("the value does not fit the kind \"{}\"", kind));
  throw fail(fmt::format("unknown kind \"{}\" (bool, int, long, float or string)", kind));
}

bool IsUtf8(std::string_view text) {
  // dump throws on invalid UTF-8, so this accepts exactly the text that ToText will be able to
  // write.
  try {
    (void)Json(std::string(text)).dump();
    return true;
  } catch (const Json::type_error&) {
    return false;
  }
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file, std::shared_ptr<FileSystem> files)
    : _file(std::move(file), [this] { return WrittenText(); }, std::move(files)) {
  // _values is assigned only once ParseText has returned, so text that is refused leaves it
  // untouched.
  _file.Load([this](const std::string& text) { _values = ParseText(text); });
  _written = _values;  // nothing is written before the first commit
}

KeyValueStore::~KeyValueStore() {
  // _file is declared last and so destroyed first, while the members its worker uses still exist.
  Commit();
}

bool KeyValueStore::HasKey(std::string_view key) const {
  return _values.contains(key);
}

const SaveValue* KeyValueStore::Find(std::string_view key) const {
  auto found = _values.find(key);
  return found == _values.end() ? nullptr : &found->second;
}

void KeyValueStore::Put(std::string_view key, SaveValue value) {
  // JSON has no such numbers and dump would write null, which ParseEntry refuses. The key keeps
  // its earlier value.
  if (const float* number = std::get_if<float>(&value); number && !std::isfinite(*number)) {
    Log::Error("save key \"{}\": refused to store the non-finite number {}", key, *number);
    return;
  }
  const std::string* text = std::get_if<std::string>(&value);
  if (!IsUtf8(key) || (text && !IsUtf8(*text))) {
    Log::Error("save key \"{}\": refused to store a key or text that is not UTF-8", key);
    return;
  }
  // Setting an equal value leaves the store clean. Kinds count in the comparison, so replacing int
  // 5 with long 5 is a change.
  auto found = _values.find(key);
  if (found == _values.end()) {
    _values.emplace(std::string(key), value);
  } else if (found->second != value) {
    found->second = value;
  } else {
    return;
  }
  Change(key, std::move(value));
}

void KeyValueStore::Remove(std::string_view key) {
  auto found = _values.find(key);
  if (found == _values.end()) return;
  _values.erase(found);
  // The removal is recorded as an empty value, so that the worker erases the key from its own
  // copy.
  Change(key, std::nullopt);
}

void KeyValueStore::RemoveAll() {
  if (_values.empty()) return;
  _values.clear();
  // Changes recorded earlier are dropped, since the removal would undo them; keys set afterwards
  // are recorded on top of it.
  _changes = Changes{.removeAll = true};
}

// Keeps one change for each key, the latest: a key set and then removed before a commit is handed
// over as removed.
void KeyValueStore::Change(std::string_view key, std::optional<SaveValue> value) {
  auto found = _changes.keys.find(key);
  if (found == _changes.keys.end())
    _changes.keys.emplace(std::string(key), std::move(value));
  else
    found->second = std::move(value);
}

void KeyValueStore::Commit() {
  if (!IsDirty()) {
    _file.RetryIfFailed();
    return;
  }
  {
    std::lock_guard lock(_handOver);
    // Merged, not assigned, because the worker may not yet have taken an earlier commit.
    Merge(_handed, std::move(_changes));
  }
  // Moving a Changes copies its removeAll flag, so without this reset the store would stay dirty
  // after RemoveAll.
  _changes = Changes{};
  _file.Write();
}

void KeyValueStore::Merge(Changes& older, Changes&& newer) {
  // The newer record starts by removing every key, so nothing in the older one matters.
  if (newer.removeAll) {
    older = std::move(newer);
    return;
  }
  while (!newer.keys.empty()) {
    // Moves the map nodes themselves. On a duplicate key the insert hands the node back and its
    // value replaces the older one: {a: 1, b: 2} merged with {b: none, c: 3} gives {a: 1, b: none,
    // c: 3}. The older removeAll flag stays as it was.
    auto node = newer.keys.extract(newer.keys.begin());
    auto placed = older.keys.insert(std::move(node));
    if (!placed.inserted) placed.position->second = std::move(placed.node.mapped());
  }
}

std::string KeyValueStore::WrittenText() {
  Changes taken;
  {
    std::lock_guard lock(_handOver);
    // Only the swap happens under the lock, so a commit never waits while the text is built.
    std::swap(taken, _handed);
  }
  // The clear comes first because the recorded keys were set after it.
  if (taken.removeAll) _written.clear();
  for (auto& [key, value] : taken.keys) {
    if (value)
      _written.insert_or_assign(key, std::move(*value));
    else
      _written.erase(key);
  }
  // The changes stay in _written whatever becomes of this text, so the next text includes them
  // too.
  return ToText(_written);
}

void KeyValueStore::Flush() {
  // A text written just now is attempted once: were its failure retried here, the attempt count
  // would depend on how fast the worker got to it.
  if (IsDirty()) {
    Commit();
    _file.WaitUntilIdle();
  } else {
    _file.Flush();
  }
}

std::string KeyValueStore::ToText(const std::map<std::string, SaveValue, std::less<>>& values) {
  Json entries = Json::object();
  // Put lets through only finite floats and UTF-8 text, which dump can write without throwing.
  for (const auto& [key, value] : values) entries[key] = Entry(value);
  Json root = {{"format", Format}, {"entries", std::move(entries)}};
  return root.dump(2) + "\n";
}

std::map<std::string, SaveValue, std::less<>> KeyValueStore::ParseText(const std::string& text) {
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::exception& error) {  // bad syntax, or a number past the range of a double
    throw DataError(error.what());
  }
  if (!root.is_object()) throw DataError("expected an object with \"format\" and \"entries\"");
  auto format = root.find("format");
  if (format == root.end() || !format->is_number_integer() || format->get<int64_t>() != Format)
    throw DataError(fmt::format("\"format\" must be {}", Format));
  auto entries = root.find("entries");
  if (entries == root.end() || !entries->is_object()) throw DataError("\"entries\" must be an object");
  std::map<std::string, SaveValue, std::less<>> values;
  // One bad entry throws and so refuses the whole text; no partial set of values is returned.
  for (const auto& [key, entry] : entries->items()) values.emplace(key, ParseEntry(key, entry));
  return values;
}

}  // namespace engine
