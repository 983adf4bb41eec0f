#include "general/example.h"

#include <variant>

#include "engine/storage/storage.h"

namespace general {

ExampleRecord::ExampleRecord() {
  const engine::Preferences& prefs = engine::Storage::Prefs();
  if (const engine::SaveValue* old = prefs.Find("Health"); old && std::holds_alternative<int32_t>(*old))
    health = std::get<int32_t>(*old);
  if (const engine::SaveValue* old = prefs.Find("Name"); old && std::holds_alternative<std::string>(*old))
    name = std::get<std::string>(*old);
}

void ExampleRecord::Describe(engine::TypeBuilder<ExampleRecord>& type) {
  type.Base<DataSaveHolderData>()
      .Field("health", &ExampleRecord::health)
      .Note(
          "A sample number kept in the record; seeded from the Health preference for a record made for the "
          "first time.")
      .Field("name", &ExampleRecord::name)
      .Note(
          "A sample text kept in the record; seeded from the Name preference for a record made for the first "
          "time.")
      .Field("listStrings", &ExampleRecord::listStrings)
      .Note("A sample list of texts kept in the record.");
}

void Example::Describe(engine::TypeBuilder<Example>& type) {
  type.Base<engine::Component>();
}

void Example::OnAwake() {
  exampleData = std::make_unique<ExampleData>();
}

void Example::OnStart() {
  exampleData->SetName("New Name");
}

}  // namespace general
