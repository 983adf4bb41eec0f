// ExampleData and Example: the save-holder pattern, with a record that takes over values an older
// version kept under separate preference keys ("Health", "Name").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "general/data_save_holder.h"

namespace general {

struct ExampleRecord : DataSaveHolderData {
  int32_t health = 0;
  std::string name;
  std::vector<std::string> listStrings;

  /// Takes "Health" (int) and "Name" (string) from the preferences when present; a stored record
  /// read afterwards replaces them, so they only seed a record made for the first time.
  ExampleRecord();
  static void Describe(engine::TypeBuilder<ExampleRecord>& type);
};

class ExampleData : public DataSaveHolder<ExampleRecord> {
 public:
  using Data = ExampleRecord;
  static constexpr const char* Key = "TestKey";

  ExampleData() : DataSaveHolder(Key) {}

  const std::string& GetName() const { return data->name; }
  /// Stores the whole record at once.
  void SetName(std::string name) {
    data->name = std::move(name);
    SaveData();
  }
};

/// Makes its ExampleData when created and renames the record at its first frame.
class Example : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Example>& type);

 protected:
  void OnAwake() override;
  void OnStart() override;

 private:
  std::unique_ptr<ExampleData> exampleData;
};

}  // namespace general
