#include "general/extensions.h"

#include "engine/base/type_registry.h"
#include "engine/device/clipboard.h"

namespace general::Extensions {

void CopyToClipboard(const std::string& text) {
  engine::Clipboard::SetText(text);
}

namespace {
// Template instances carry their arguments in the name ("Pool<Ball>"); the module's lookup
// leaves them out as it leaves out open generic definitions.
bool IsGeneric(const engine::TypeInfo& type) {
  return type.fullName.find('<') != std::string::npos;
}

std::vector<const engine::TypeInfo*> GetAllMatchingTypes(
    const std::function<bool(const engine::TypeInfo&)>& predicate) {
  std::vector<const engine::TypeInfo*> result;
  for (const engine::TypeInfo* type : engine::TypeRegistry::Get().All())
    if (predicate(*type)) result.push_back(type);
  return result;
}
}  // namespace

std::vector<const engine::TypeInfo*> GetImplementations(const engine::TypeInfo& baseType) {
  return GetAllMatchingTypes([&baseType](const engine::TypeInfo& type) {
    return &type != &baseType && type.IsA(baseType) && !type.isAbstract && !type.isInterface &&
           (type.create || type.makeValue) && !IsGeneric(type);
  });
}

}  // namespace general::Extensions
