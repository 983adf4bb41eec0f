#include "engine/base/data_node.h"

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;  // members keep their file order

struct DataDocument {
  std::string file;
  Json root;
};

namespace {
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
    default:
      return "a number";
  }
}
}  // namespace

std::shared_ptr<DataDocument> DataNode::Parse(std::string_view text, std::string file) {
  auto document = std::make_shared<DataDocument>();
  document->file = std::move(file);
  try {
    document->root = Json::parse(text.begin(), text.end(), nullptr, true, true);
  } catch (const Json::parse_error& e) {
    // Turn the byte offset into a line and column.
    size_t line = 1, column = 1;
    for (size_t i = 0; i < e.byte && i < text.size(); ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    std::string what = e.what();
    size_t colon = what.find("syntax error");
    throw DataError(fmt::format("{}:{}:{}: {}", document->file, line, column,
                                colon == std::string::npos ? what : what.substr(colon)));
  }
  return document;
}

DataNode DataNode::Root(const std::shared_ptr<DataDocument>& document) {
  return DataNode(document, &document->root, "");
}

bool DataNode::IsNull() const {
  return !_value || J(_value).is_null();
}
bool DataNode::IsBool() const {
  return _value && J(_value).is_boolean();
}
bool DataNode::IsNumber() const {
  return _value && J(_value).is_number();
}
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

int64_t DataNode::AsInt() const {
  if (!IsNumber())
    Fail(fmt::format("expected a whole number, found {}", _value ? KindName(J(_value)) : "nothing"));
  const Json& value = J(_value);
  if (value.is_number_integer()) return value.get<int64_t>();
  double d = value.get<double>();
  if (d != std::floor(d)) Fail(fmt::format("expected a whole number, found {}", d));
  return static_cast<int64_t>(d);
}

double DataNode::AsDouble() const {
  if (!IsNumber()) Fail(fmt::format("expected a number, found {}", _value ? KindName(J(_value)) : "nothing"));
  return J(_value).get<double>();
}

std::string DataNode::AsString() const {
  if (!IsString()) Fail(fmt::format("expected a text, found {}", _value ? KindName(J(_value)) : "nothing"));
  return J(_value).get<std::string>();
}

size_t DataNode::Size() const {
  if (!_value) return 0;
  const Json& value = J(_value);
  return value.is_array() || value.is_object() ? value.size() : 0;
}

DataNode DataNode::operator[](size_t index) const {
  if (!IsArray() || index >= Size()) return {};
  return DataNode(_document, &J(_value)[index], _path + "/" + std::to_string(index));
}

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
  static const std::string none = "<no file>";
  return _document ? _document->file : none;
}

std::string DataNode::Where() const {
  return File() + ": " + (_path.empty() ? "/" : _path);
}

void DataNode::Fail(std::string_view message) const {
  throw DataError(Where() + ": " + std::string(message));
}

// DataWriter

DataWriter::DataWriter() : _owned(new Json(), [](void* p) { delete static_cast<Json*>(p); }) {
  _value = _owned.get();
}
DataWriter::DataWriter(void* borrowed) : _owned(nullptr, [](void*) {}), _value(borrowed) {}
DataWriter::~DataWriter() = default;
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
  if (!W(_value).is_array()) W(_value) = Json::array();
}
void DataWriter::MakeObject() {
  if (!W(_value).is_object()) W(_value) = Json::object();
}
DataWriter DataWriter::Append() {
  MakeArray();
  W(_value).push_back(nullptr);
  return DataWriter(&W(_value).back());
}
DataWriter DataWriter::Member(std::string_view name) {
  MakeObject();
  return DataWriter(&W(_value)[std::string(name)]);
}
void DataWriter::Assign(const DataWriter& other) {
  W(_value) = W(other._value);
}

std::string DataWriter::Dump(int indent) const {
  return W(_value).dump(indent);
}

DataNode DataWriter::AsNode(std::string file) const {
  auto document = std::make_shared<DataDocument>();
  document->file = std::move(file);
  document->root = W(_value);
  return DataNode::Root(document);
}

}  // namespace engine
