/*
 * Turns a game event into one report to the mobile analytics SDK. The enum overload and the
 * event-system listener both end in the string_view overload of SendEvent, which shows the event
 * to the observer, logs it, then builds the final fields and reports them. The observer is stored
 * in the world rather than in the manager, so it can be set before a manager exists. One flag
 * pairs the subscription made on enable with its removal on destroy.
 */
#include "services/analytics/analytics_manager.h"

#include "core/events/event_controller.h"
#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "services/analytics/fps_counter.h"
#include "services/sdk/mobile_analytics.h"

namespace services {

void AnalyticsManager::Describe(engine::TypeBuilder<AnalyticsManager>& type) {
  type.Base<core::Singleton<AnalyticsManager>>()
      .Field("_addRealTimeSinceStartupParameter", &AnalyticsManager::_addRealTimeSinceStartupParameter)
      .Note("Adds time_since_startup to every event.")
      .Field("_addAverageFPSParameter", &AnalyticsManager::_addAverageFPSParameter)
      .Note("Adds average_fps to every event.")
      .Field("_mergeInSingleParameterByDefault", &AnalyticsManager::_mergeInSingleParameterByDefault)
      .Note("Folds two or more fields of every event into one parameters JSON text.")
      .Operation("SendEventByEventSystem", &AnalyticsManager::SendEventByEventSystem)
      .Note("Sends an event by its name alone, without fields.");
}

void AnalyticsManager::OnAwake() {
  Singleton::OnAwake();
  // The flag is read once here, so the counter is started only for a manager that has it set when
  // it wakes.
  if (_addAverageFPSParameter) FPSCounter::StartFPSCounter();
}

void AnalyticsManager::OnOnEnable() {
  // One subscription per instance, however often it is enabled.
  if (_subscribed) return;
  _subscribed = true;
  // Disabling does not unsubscribe: a disabled manager goes on sending these events until it is
  // destroyed.
  core::EventController::AddListener(core::DefaultEventMessage::SendAnalyticsEvent,
                                     engine::Bind(this, &AnalyticsManager::SendEventByEventSystem));
}

void AnalyticsManager::OnOnDestroy() {
  Singleton::OnOnDestroy();
  if (_subscribed)
    core::EventController::RemoveListener(core::DefaultEventMessage::SendAnalyticsEvent,
                                          engine::Bind(this, &AnalyticsManager::SendEventByEventSystem));
  _subscribed = false;
}

void AnalyticsManager::SendEvent(core::DefaultAnalyticsEventName eventName,
                                 std::optional<AnalyticsFields> customFields, bool mergeInSingleParameter) {
  SendEvent(engine::EnumToString(eventName), std::move(customFields), mergeInSingleParameter);
}

namespace {
struct EventObservers {
  AnalyticsManager::EventObserver observer;
};
}  // namespace

void AnalyticsManager::SetEventObserver(EventObserver observer) {
  // Stored in the world that is current at this call, while SendEvent reads from the manager's own
  // world, so set it while that world is current.
  engine::World::Current().Get<EventObservers>().observer = std::move(observer);
}

void AnalyticsManager::SendEvent(std::string_view eventName, std::optional<AnalyticsFields> customFields,
                                 bool mergeInSingleParameter) {
  // The pointer refers to this call's argument, which is moved from below; an observer that wants
  // the fields later must copy them.
  if (const EventObserver& observer = GetWorld().Get<EventObservers>().observer)
    observer(eventName, customFields ? &*customFields : nullptr);
  if (customFields)
    engine::Log::Info("[Analytics]: SendEvent | eventName = {} | customFields = {}", eventName,
                      customFields->ToJson());
  else
    engine::Log::Info("[Analytics]: SendEvent | eventName = {}", eventName);
  std::optional<AnalyticsFields> fields = std::move(customFields);
  // Folding comes before the two additions so that they stay separate fields. {level: 3, coins:
  // 50} becomes one "parameters" text, while {level: 3} is left as it is. Passing false cannot
  // switch off a default that is on.
  if ((mergeInSingleParameter || _mergeInSingleParameterByDefault) && fields && fields->Size() >= 2)
    fields = AnalyticsFields{{"parameters", fields->ToJson()}};
  if (_addRealTimeSinceStartupParameter) {
    if (!fields) fields.emplace();
    fields->Set("time_since_startup", static_cast<float>(GetWorld().Time().unscaledTime));
  }
  if (_addAverageFPSParameter) {
    if (!fields) fields.emplace();
    fields->Set("average_fps", FPSCounter::AverageFPS());
  }
  // True only when both additions are off and the caller gave no fields or an empty set.
  if (!fields || fields->Empty())
    MobileAnalytics().ReportEvent(eventName);
  else
    MobileAnalytics().ReportEvent(eventName, *fields);
}

void AnalyticsManager::SendEventByEventSystem(std::string eventName) {
  SendEvent(eventName, std::nullopt, false);
}

engine::Task<> AnalyticsManager::Initialize(std::function<void()> callback) {
  // Set before the callback runs, so the callback already sees IsInitialized as true.
  _isInitialized = true;
  engine::Log::Info("[Analytics]: Initialized");
  if (callback) callback();
  co_return;
}

void AnalyticsManager::SetCustomId(std::string customId, std::string addition) {
  engine::Log::Info("[Analytics]: SetCustomId | customId = {} | addition = {}", customId, addition);
  // UserID keeps the bare id while the SDK gets the joined text: "42" with "eu" is stored as "42"
  // and sent as "42 | eu".
  _userId = customId;
  MobileAnalytics().SetUserProfileID(addition.empty() ? customId : customId + " | " + addition);
}

}  // namespace services
