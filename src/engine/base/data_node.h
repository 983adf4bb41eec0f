// DataNode and DataWriter: our view of one value of a data file, without the JSON library.
//
// A DataNode knows its file and its place in it, so every error can say where: reading a value of
// the wrong kind throws DataError("levels/level_03.json: /children/2/position: expected ...").
// Nodes borrow the parsed document; they live no longer than the load that made them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/errors.h"

namespace engine {

struct DataDocument;  // the parsed file, private to data_node.cpp

class DataNode {
 public:
  DataNode() = default;

  /// The deepest nesting of arrays and objects that a file may have. The deepest shipped file
  /// has 18 levels; every reader of data recurses, so deeper data is refused while it is parsed.
  static constexpr size_t kMaxDepth = 128;

  /// Parses text; a syntax error throws DataError naming `file`, line and column, and a key given
  /// twice in one object or nesting deeper than kMaxDepth throws one naming the place.
  static std::shared_ptr<DataDocument> Parse(std::string_view text, std::string file);
  static DataNode Root(const std::shared_ptr<DataDocument>& document);

  bool IsValid() const { return _value != nullptr; }
  bool IsNull() const;
  bool IsBool() const;
  bool IsNumber() const;
  bool IsInteger() const;
  bool IsString() const;
  bool IsArray() const;
  bool IsObject() const;

  bool AsBool() const;
  /// A whole number; a fraction or one that does not fit 64 bits is refused.
  int64_t AsInt() const;
  double AsDouble() const;
  /// A number that fits a float (it may lose precision, never magnitude).
  float AsFloat() const;
  std::string AsString() const;

  size_t Size() const;
  DataNode operator[](size_t index) const;
  /// The member of an object, or an invalid node when it has none by that name.
  DataNode Member(std::string_view name) const;
  bool Has(std::string_view name) const { return Member(name).IsValid(); }
  /// Member names in file order.
  std::vector<std::string> MemberNames() const;
  /// The whole value as compact JSON text (for messages and copies).
  std::string Dump() const;
  /// For messages: a number as the file wrote it ("1e20", not 1e+20); any other value as Dump().
  std::string Written() const;

  const std::string& File() const;
  /// "file: /path/in/file".
  std::string Where() const;
  [[noreturn]] void Fail(std::string_view message) const;

 private:
  DataNode(std::shared_ptr<DataDocument> document, const void* value, std::string path)
      : _document(std::move(document)), _value(value), _path(std::move(path)) {}
  std::shared_ptr<DataDocument> _document;
  const void* _value = nullptr;  // a const nlohmann::json*
  std::string _path;
};

/// Builds a JSON value; used to print described fields, to save and to copy objects.
class DataWriter {
 public:
  DataWriter();  // an owning writer with a null value
  ~DataWriter();
  DataWriter(DataWriter&&) noexcept;
  DataWriter& operator=(DataWriter&&) noexcept;

  void SetNull();
  void SetBool(bool value);
  void SetInt(int64_t value);
  void SetDouble(double value);
  void SetString(std::string_view value);
  /// Makes this an array (if it is not) and returns a writer for a new last element.
  DataWriter Append();
  /// Makes this an object (if it is not) and returns a writer for the member.
  DataWriter Member(std::string_view name);
  void MakeArray();
  void MakeObject();
  /// Copies the value another writer built.
  void Assign(const DataWriter& other);

  std::string Dump(int indent = -1) const;
  /// The written value as a node, for reading it back (object copies).
  DataNode AsNode(std::string file) const;

 private:
  explicit DataWriter(void* borrowed);
  std::unique_ptr<void, void (*)(void*)> _owned;
  void* _value = nullptr;  // a nlohmann::json*
};

}  // namespace engine
