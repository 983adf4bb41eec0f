/*
 * Starts the self-instancing services: for each registered implementation, CreateInstances finds
 * an active service in the scenes or makes one, initializes it and schedules its launch.
 * Exceptions are turned into text and gathered in a list held by the world, which the log window
 * then shows. Template keys live in a separate map shared by the whole process and must be set
 * before start-up reads them.
 */
#include "general/self_instancing.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <exception>
#include <map>
#include <typeinfo>

#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "general/extensions.h"
#include "general/gui_logs.h"
#include "general/self_instancing_templates.h"

namespace general {

namespace {
// The list exists from the start, so callers use the pointer without a null check. Sharing it lets
// the log window receive the same list that start-up fills.
struct PreloadLogSlot {
  LogList logs = std::make_shared<std::vector<std::string>>();
};

// Turns a name such as St13runtime_error into std::runtime_error, or keeps the raw name when
// demangling fails.
std::string Demangle(const char* name) {
  int status = 0;
  char* plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string result = status == 0 && plain ? plain : name;
  std::free(plain);  // NOLINT(cppcoreguidelines-no-malloc): the demangler's buffer
  return result;
}

// The full text of the exception being handled: its type, its message and where it came from
// (the stage and the service type, which stand in for a stack trace).
std::string CurrentExceptionText(const engine::TypeInfo& service, std::string_view stage) {
  // Rethrows to recover the exception's type, so this must be called from inside a catch block;
  // with no exception in flight, a bare throw ends the program.
  try {
    throw;
  } catch (const std::exception& error) {
    return fmt::format("{}: {}\n  at {}.{}", Demangle(typeid(error).name()), error.what(), service.fullName,
                       stage);
  } catch (...) {
    return fmt::format("unknown exception\n  at {}.{}", service.fullName, stage);
  }
}

// Searches depth first and leaves out the whole subtree of an inactive object. The result alone
// can't signal a match, because the cast may give null for a matching component; found tells the
// two cases apart and stops the search.
SelfInstancingComponent* FindActive(engine::SceneObject& object, const engine::TypeInfo& type, bool& found) {
  if (!object.IsActiveInHierarchy()) return nullptr;
  for (engine::Component* component : object.Components())
    if (component->IsActiveAndEnabled() && type.fromObject && type.fromObject(component)) {
      found = true;
      return dynamic_cast<SelfInstancingComponent*>(component);
    }
  for (engine::Transform* child : object.GetTransform().GetChildren()) {
    SelfInstancingComponent* service = FindActive(child->GetSceneObject(), type, found);
    if (found) return service;
  }
  return nullptr;
}
}  // namespace

LogList SelfInstancingComponent::PreloadLogs() {
  return engine::World::Current().Get<PreloadLogSlot>().logs;
}

// Looks at child objects alone; other components on the same object don't count.
bool SelfInstancingComponent::IsEmptyObject() const {
  return GetTransform().GetChildren().empty();
}

ObjectTemplate SelfInstancingComponent::Template() const {
  // Without runtime type information there is no key to look up, so the template is empty.
  return GetTypeInfo() ? GetTemplate(*GetTypeInfo()) : ObjectTemplate();
}

engine::SceneObject* SelfInstancingComponent::TryInstantiateTemplate() const {
  ObjectTemplate objectTemplate = Template();
  return objectTemplate ? objectTemplate() : nullptr;
}

void SelfInstancingComponent::Launch() {
  StartRoutine(LaunchRoutine());
}

engine::Routine SelfInstancingComponent::LaunchRoutine() {
  // Waits one frame, so OnLaunch runs after CreateInstances has initialized the other services
  // too. The "Launch" stage there covers starting this routine, not OnLaunch itself.
  co_yield nullptr;
  OnLaunch();
}

engine::SceneObject* SelfInstancingComponent::CreateEmpty(const engine::TypeInfo& type) {
  engine::SceneObject* object = engine::World::Current().CreateSceneObject(type.name);
  object->AddComponent(type);
  return object;
}

ObjectTemplate SelfInstancingComponent::GetTemplate(const engine::TypeInfo& type) {
  ObjectTemplate objectTemplate;
  SelfInstancingTemplates::Instance().TryGetValue(TemplateKey(type), objectTemplate);
  return objectTemplate;
}

namespace {
// Written while types are registered, read at start-up; both on the main thread.
std::map<const engine::TypeInfo*, std::string>& TemplateKeys() {
  // Built on first use, so registration code can set keys without depending on static
  // initialization order.
  static std::map<const engine::TypeInfo*, std::string> keys;
  return keys;
}
}  // namespace

std::string SelfInstancingComponent::TemplateKey(const engine::TypeInfo& type) {
  auto found = TemplateKeys().find(&type);
  return found == TemplateKeys().end() ? type.fullName : found->second;
}

void SelfInstancingComponent::SetTemplateKey(const engine::TypeInfo& type, std::string key) {
  TemplateKeys()[&type] = std::move(key);
}

SelfInstancingComponent* SelfInstancingComponent::CreateSelfInstance(const engine::TypeInfo& type) {
  engine::World& world = engine::World::Current();
  // An active service already in a scene wins, and neither ShouldCreateSelfInstanceAutomatically
  // nor ShouldBeCreatedFromTemplate is asked.
  for (engine::SceneObject* root : world.AllRoots()) {
    bool found = false;
    SelfInstancingComponent* existing = FindActive(*root, type, found);
    if (found) return existing;
  }
  // The plain object comes first because those two questions are virtual calls and need an
  // instance; it is destroyed again when the answer is no or a template copy replaces it.
  engine::SceneObject* plain = CreateEmpty(type);
  SelfInstancingComponent* service = nullptr;
  for (engine::Component* component : plain->Components())
    if (type.fromObject && type.fromObject(component))
      service = dynamic_cast<SelfInstancingComponent*>(component);
  if (!service) {
    world.Destroy(plain, true);
    return nullptr;
  }
  if (!service->ShouldCreateSelfInstanceAutomatically()) {
    world.Destroy(plain, true);
    return nullptr;
  }
  if (!service->ShouldBeCreatedFromTemplate()) return service;
  engine::SceneObject* copy = service->TryInstantiateTemplate();
  // With no template configured, the plain object stays as the service.
  if (!copy) return service;
  // The copy must be made before this line: service is a component of the plain object and can't
  // be used afterwards. The result is null if the copy's root has no such component, and
  // CreateInstances then skips the type.
  world.Destroy(plain, true);
  return copy->GetComponent<SelfInstancingComponent>();
}

void SelfInstancingComponent::CreateInstances() {
  LogList logs = PreloadLogs();
  const engine::TypeInfo& base = engine::TypeOf<SelfInstancingComponent>();
  for (const engine::TypeInfo* type : Extensions::GetImplementations(base)) {
    std::string_view stage = "CreateSelfInstance";
    try {
      SelfInstancingComponent* service = CreateSelfInstance(*type);
      if (!service) continue;
      stage = "Initialize";
      // Initialize may destroy its own service; the Ref notices, and Launch is then skipped.
      engine::Ref<SelfInstancingComponent> alive = service;
      service->Initialize();
      stage = "Launch";
      if (SelfInstancingComponent* still = alive.Get(); still && still->IsAlive()) still->Launch();
    } catch (...) {
      // Caught per type, so the loop goes on; stage names the step that was running when the
      // exception was thrown.
      logs->push_back(CurrentExceptionText(*type, stage));
    }
  }
  // Tests the run's whole list, so texts put there before this call open the window as well.
  if (!logs->empty()) CreateLogsOutput();
}

void SelfInstancingComponent::CreateLogsOutput() {
  engine::World& world = engine::World::Current();
  engine::SceneObject* object = world.CreateSceneObject("GUI Logs Output");
  // Start-up runs before the first scene, so the window has to outlive that scene's load to be
  // seen.
  world.DontDestroyOnLoad(*object);
  object->AddComponent<GUILogs>()->SetMessages(PreloadLogs());
}

void SelfInstancingComponent::Describe(engine::TypeBuilder<SelfInstancingComponent>& type) {
  type.Base<engine::Component>();
}

}  // namespace general
