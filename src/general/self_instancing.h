// SelfInstancingComponent: services that bring themselves to life before the first scene.
//
// CreateInstances (called once per run by the app) makes one object for every concrete
// registered subclass, in registration order: it reuses an active one already in a scene, else
// makes a plain object named after the type, or copies the template configured for the type when
// the service asks for one. Each gets Initialize at once and OnLaunch one frame later. A failure
// in one service is collected in PreloadLogs and the others go on; when anything failed, the
// "GUI Logs Output" object with a GUILogs component shows the collected texts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/routine.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "general/resources.h"

namespace general {

/// The texts of the start-up failures of this run; shared with the log window.
using LogList = std::shared_ptr<std::vector<std::string>>;

class SelfInstancingComponent : public engine::Component {
 public:
  /// The run's collected failure texts (made empty on first use, never cleared).
  static LogList PreloadLogs();

  bool IsEmptyObject() const;
  /// False keeps a subclass from being made at start-up.
  virtual bool ShouldCreateSelfInstanceAutomatically() const { return true; }
  /// True makes start-up copy the template configured for the type instead of a plain object.
  virtual bool ShouldBeCreatedFromTemplate() const { return false; }
  /// Called once, right after creation.
  virtual void Initialize() {}
  /// Called one frame after Initialize.
  virtual void OnLaunch() {}

  /// The template configured for this component's runtime type, or empty.
  ObjectTemplate Template() const;
  /// A copy of Template(), or null when there is none.
  engine::SceneObject* TryInstantiateTemplate() const;
  /// Starts the deferred launch: OnLaunch at the next frame.
  void Launch();

  /// The start-up entry: once per run, before the first scene.
  static void CreateInstances();
  /// Finds or makes the service of `type`; null when it is not made (see CreateInstances).
  static SelfInstancingComponent* CreateSelfInstance(const engine::TypeInfo& type);
  /// A new object named after the type's short name, with one new component of the type.
  static engine::SceneObject* CreateEmpty(const engine::TypeInfo& type);
  /// The template that SelfInstancingTemplates maps to the type's template key, or empty.
  static ObjectTemplate GetTemplate(const engine::TypeInfo& type);
  /// The key of a type's template: the key set for it, else its full name.
  static std::string TemplateKey(const engine::TypeInfo& type);
  /// Names a type's template by the key stored data uses for it.
  static void SetTemplateKey(const engine::TypeInfo& type, std::string key);
  /// Makes the log window ("GUI Logs Output", kept across scene loads) over PreloadLogs.
  static void CreateLogsOutput();

  static void Describe(engine::TypeBuilder<SelfInstancingComponent>& type);

 protected:
  template <class T>
  static T* CreateSelfInstance() {
    SelfInstancingComponent* service = CreateSelfInstance(engine::TypeOf<T>());
    if (!service) return nullptr;
    if (T* typed = dynamic_cast<T*>(service)) return typed;
    return service->GetSceneObject().template GetComponent<T>();  // a template copy's own T
  }

 private:
  engine::Routine LaunchRoutine();
};

}  // namespace general
