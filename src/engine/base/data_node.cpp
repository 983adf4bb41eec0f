/*
 * Parses JSON text into a shared document, reads it through checked nodes, and builds new trees
 * through writers. Parsing feeds the parser's events to a builder, which grows the tree and tracks
 * the current place for its messages. A node pairs a pointer into that tree with its path, so a
 * failed read can name the file and the place. Looking up something missing gives an empty node,
 * and the error comes when a value is asked of it. A writer edits a tree in place, and AsNode
 * copies the result into a new document for reading.
 */
#include "engine/base/data_node.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;  // members keep their file order

// Nodes point into root, so the tree must stay in place and unchanged while they are in use.
struct DataDocument {
  std::string file;
  Json root;
  // Numbers whose text differs from their shortest form ("1e20", "2.0"), by place, so that a
  // message can quote them as written.
  std::map<std::string, std::string, std::less<>> written;
};

namespace {
// The node keeps its value as an untyped pointer, and this is the one place that casts it back for
// reading. The pointer must not be null, so callers check first.
const Json& J(const void* value) {
  return *static_cast<const Json*>(value);
}

const char* KindName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a flag";
    case Json::value_t::string:
      return "a text";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    // Covers the signed, unsigned and float kinds, which a reader of the message need not tell
    // apart.
    default:
      return "a number";
  }
}

// Builds the document from the parser's events, refusing what the plain parse would let through:
// a key given twice in one object (the last would silently win) and nesting deeper than
// DataNode::kMaxDepth (every reader of data recurses). The parser itself does not recurse.
class DocumentBuilder {
 public:
  explicit DocumentBuilder(DataDocument& document) : _document(document) {}

  bool null() { return Add(nullptr); }
  bool boolean(bool value) { return Add(value); }
  bool number_integer(Json::number_integer_t value) { return Add(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return Add(value); }
  bool number_float(Json::number_float_t value, const std::string& text) {
    // Must come before Path(): in an array, adding the value is what moves the segment to the new
    // index.
    Add(value);
    if (fmt::format("{}", value) != text) _document.written.emplace(Path(), text);
    return true;
  }
  bool string(std::string& value) { return Add(std::move(value)); }
  bool binary(Json::binary_t&) { return true; }  // text has none
  bool start_object(size_t) { return Enter(Json::object()); }
  bool key(std::string& name) {
    Container& top = _open.back();
    // Set before the duplicate check so that the message names the repeated key: a second "b"
    // inside "a" is reported at /a/b.
    top.segment = name;
    if (top.value->contains(name)) Fail(fmt::format("the key \"{}\" is given twice", name));
    return true;
  }
  bool end_object() { return Leave(); }
  bool start_array(size_t) { return Enter(Json::array()); }
  bool end_array() { return Leave(); }
  template <class Exception>
  bool parse_error(size_t position, const std::string& token, const Exception& error) {
    errorAt = position;
    errorToken = token;
    // The template keeps the exception's exact type, which lets Parse catch syntax errors and
    // out-of-range numbers separately.
    throw error;
  }

  size_t errorAt = 0;      // where the parser stopped, in bytes
  std::string errorToken;  // what it read last

 private:
  struct Container {
    // Growing a container may move its members. An outer one gets no new member until the inner
    // one is closed, so these pointers stay valid.
    Json* value;          // an open array or object; only the innermost one grows
    std::string segment;  // the place of its newest member
  };

  bool Add(Json value) {
    Place(std::move(value));
    return true;
  }
  // Puts a value at the current spot: as the root if nothing is open, under the latest key in an
  // object, or at the end of an array. The reference it returns is what Enter keeps as the open
  // container.
  Json& Place(Json value) {
    if (_open.empty()) {
      _document.root = std::move(value);
      return _document.root;
    }
    Container& top = _open.back();
    if (top.value->is_object()) return (*top.value)[top.segment] = std::move(value);
    top.segment = std::to_string(top.value->size());
    top.value->push_back(std::move(value));
    return top.value->back();
  }
  bool Enter(Json container) {
    // The root container counts as level 1, so exactly kMaxDepth containers may be open at once.
    if (_open.size() >= DataNode::kMaxDepth)
      Fail(fmt::format("nested deeper than {} levels", DataNode::kMaxDepth));
    Json& placed = Place(std::move(container));
    _open.push_back({&placed, {}});
    return true;
  }
  bool Leave() {
    _open.pop_back();
    return true;
  }
  // Joins the newest member of each open container, outermost first, as in /items/2/name. DataNode
  // builds its paths the same way, which is what lets Written() find a number's text.
  std::string Path() const {
    std::string path;
    for (const Container& open : _open) path += "/" + open.segment;
    return path;
  }
  [[noreturn]] void Fail(const std::string& message) const {
    std::string path = Path();
    throw DataError(fmt::format("{}: {}: {}", _document.file, path.empty() ? "/" : path, message));
  }

  DataDocument& _document;
  std::vector<Container> _open;
};
}  // namespace

// Errors from the builder's own checks already carry file and place and pass through both handlers
// unchanged. The handlers turn the parser's errors into the same type with a line and column.
std::shared_ptr<DataDocument> DataNode::Parse(std::string_view text, std::string file) {
  auto document = std::make_shared<DataDocument>();
  document->file = std::move(file);
  // The file, line and column of a byte offset.
  auto at = [&](size_t byte) {
    // Counting starts at 1 and goes by bytes, so a letter stored in two bytes moves the column by
    // two.
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    return fmt::format("{}:{}:{}", document->file, line, column);
  };
  DocumentBuilder builder(*document);
  try {
    // The first flag refuses text after the value, and the second lets the parser skip comments.
    Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, true, true);
  } catch (const Json::parse_error& e) {
    std::string what = e.what();
    // Cuts the library's prefix, since at() supplies the position in the project's own form.
    size_t colon = what.find("syntax error");
    throw DataError(
        fmt::format("{}: {}", at(e.byte), colon == std::string::npos ? what : what.substr(colon)));
  } catch (const Json::out_of_range&) {
    // A number too large for any type (2e308); the parser stops at its end.
    size_t start = builder.errorAt - std::min(builder.errorAt, builder.errorToken.size());
    throw DataError(fmt::format("{}: the number {} is out of range", at(start), builder.errorToken));
  }
  return document;
}

DataNode DataNode::Root(const std::shared_ptr<DataDocument>& document) {
  return DataNode(document, &document->root, "");
}

// A missing value counts as null too, while the other kind checks answer false for it.
bool DataNode::IsNull() const {
  return !_value || J(_value).is_null();
}
bool DataNode::IsBool() const {
  return _value && J(_value).is_boolean();
}
bool DataNode::IsNumber() const {
  return _value && J(_value).is_number();
}
// Goes by how the number was stored: 2.0 is a float and gives false here, although AsInt accepts
// it.
bool DataNode::IsInteger() const {
  return _value && J(_value).is_number_integer();
}
bool DataNode::IsString() const {
  return _value && J(_value).is_string();
}
bool DataNode::IsArray() const {
  return _value && J(_value).is_array();
}
bool DataNode::IsObject() const {
  return _value && J(_value).is_object();
}

bool DataNode::AsBool() const {
  if (!IsBool())
    Fail(fmt::format("expected true or false, found {}", _value ? KindName(J(_value)) : "nothing"));
  return J(_value).get<bool>();
}

// Takes any number without a fraction, so 3, 3.0 and 1e3 all pass and 2.5 fails.
int64_t DataNode::AsInt() const {
  if (!IsNumber())
    Fail(fmt::format("expected a whole number, found {}", _value ? KindName(J(_value)) : "nothing"));
  const Json& value = J(_value);
  // Non-negative integers are parsed as unsigned, so 9223372036854775808 is a valid value but
  // would turn negative if converted.
  if (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
    Fail(fmt::format("{} does not fit a 64-bit whole number", Written()));
  if (value.is_number_integer()) return value.get<int64_t>();
  double d = value.get<double>();
  if (d != std::floor(d)) Fail(fmt::format("expected a whole number, found {}", Written()));
  // 2^63 is exact as a double; anything from there on (or below -2^63) has no int64.
  if (d < -0x1p63 || d >= 0x1p63) Fail(fmt::format("{} does not fit a 64-bit whole number", Written()));
  return static_cast<int64_t>(d);
}

double DataNode::AsDouble() const {
  if (!IsNumber()) Fail(fmt::format("expected a number, found {}", _value ? KindName(J(_value)) : "nothing"));
  return J(_value).get<double>();
}

float DataNode::AsFloat() const {
  double value = AsDouble();
  // Rejects magnitudes beyond the float range, such as 1e39. Lost precision is accepted, so 0.1 is
  // simply rounded.
  if (std::abs(value) > std::numeric_limits<float>::max())
    Fail(fmt::format("{} does not fit a 32-bit number", Written()));
  return static_cast<float>(value);
}

// Quotes a number for messages as the file had it. A float without a stored text printed the same
// as its source when it was parsed, so formatting it again gives that text back.
std::string DataNode::Written() const {
  if (!IsNumber()) return Dump();
  if (auto it = _document->written.find(_path); it != _document->written.end()) return it->second;
  const Json& value = J(_value);
  return value.is_number_float() ? fmt::format("{}", value.get<double>()) : value.dump();
}

std::string DataNode::AsString() const {
  if (!IsString()) Fail(fmt::format("expected a text, found {}", _value ? KindName(J(_value)) : "nothing"));
  return J(_value).get<std::string>();
}

// Counts members of arrays and objects; a text gives 0, not its length.
size_t DataNode::Size() const {
  if (!_value) return 0;
  const Json& value = J(_value);
  return value.is_array() || value.is_object() ? value.size() : 0;
}

// A wrong kind or an index past the end gives an empty node, so lookups can be chained without a
// check at each step.
DataNode DataNode::operator[](size_t index) const {
  if (!IsArray() || index >= Size()) return {};
  return DataNode(_document, &J(_value)[index], _path + "/" + std::to_string(index));
}

// Tells apart a missing member, which gives an empty node, and one set to null, which keeps its
// file and path.
DataNode DataNode::Member(std::string_view name) const {
  if (!IsObject()) return {};
  const Json& value = J(_value);
  auto it = value.find(name);
  if (it == value.end()) return {};
  return DataNode(_document, &*it, _path + "/" + std::string(name));
}

std::vector<std::string> DataNode::MemberNames() const {
  std::vector<std::string> names;
  if (IsObject())
    for (auto it = J(_value).begin(); it != J(_value).end(); ++it) names.push_back(it.key());
  return names;
}

std::string DataNode::Dump() const {
  return _value ? J(_value).dump() : "null";
}

const std::string& DataNode::File() const {
  // Static, so the returned reference stays valid for nodes that have no document.
  static const std::string none = "<no file>";
  return _document ? _document->file : none;
}

std::string DataNode::Where() const {
  return File() + ": " + (_path.empty() ? "/" : _path);
}

// Always throws, so code after a kind check in the readers above can rely on the kind.
void DataNode::Fail(std::string_view message) const {
  throw DataError(Where() + ": " + std::string(message));
}

// DataWriter

DataWriter::DataWriter() : _owned(new Json(), [](void* p) { delete static_cast<Json*>(p); }) {
  // All methods go through this pointer, so they work alike on an owned and a borrowed tree.
  _value = _owned.get();
}
// Points into another writer's tree and has a deleter that does nothing, so the owning writer must
// outlive it.
DataWriter::DataWriter(void* borrowed) : _owned(nullptr, [](void*) {}), _value(borrowed) {}
DataWriter::~DataWriter() = default;
// Moving hands over the heap tree without relocating it, so the copied value pointer still fits.
DataWriter::DataWriter(DataWriter&&) noexcept = default;
DataWriter& DataWriter::operator=(DataWriter&&) noexcept = default;

namespace {
Json& W(void* value) {
  return *static_cast<Json*>(value);
}
}  // namespace

void DataWriter::SetNull() {
  W(_value) = nullptr;
}
void DataWriter::SetBool(bool value) {
  W(_value) = value;
}
void DataWriter::SetInt(int64_t value) {
  W(_value) = value;
}
void DataWriter::SetDouble(double value) {
  W(_value) = value;
}
void DataWriter::SetString(std::string_view value) {
  W(_value) = std::string(value);
}
void DataWriter::MakeArray() {
  // An existing array keeps its elements; any other value is replaced and lost. MakeObject follows
  // the same rule.
  if (!W(_value).is_array()) W(_value) = Json::array();
}
void DataWriter::MakeObject() {
  if (!W(_value).is_object()) W(_value) = Json::object();
}
// Adds a null element and returns a writer for it. Finish with that writer before appending again,
// as growth may move the elements and leave it pointing at the old place.
DataWriter DataWriter::Append() {
  MakeArray();
  W(_value).push_back(nullptr);
  return DataWriter(&W(_value).back());
}
// Returns the existing member or adds a null one. Adding another member can move this one, so the
// rule for Append holds here too.
DataWriter DataWriter::Member(std::string_view name) {
  MakeObject();
  return DataWriter(&W(_value)[std::string(name)]);
}
// Copies the whole subtree, so later changes to the other writer do not show up here.
void DataWriter::Assign(const DataWriter& other) {
  W(_value) = W(other._value);
}

std::string DataWriter::Dump(int indent) const {
  return W(_value).dump(indent);
}

// Copies the tree, so the node is unaffected by later writes and may outlive the writer. The new
// document has no stored number texts, so Written() falls back to the shortest form.
DataNode DataWriter::AsNode(std::string file) const {
  auto document = std::make_shared<DataDocument>();
  document->file = std::move(file);
  document->root = W(_value);
  return DataNode::Root(document);
}

}  // namespace engine
