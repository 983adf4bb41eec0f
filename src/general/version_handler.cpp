/*
 * Turns version strings into comparable numbers and runs the handlers whose comparer fits the
 * change since the previous start. Initialize drives it: HandleVersion writes both numbers and the
 * result into a record held by the current world, and the static getters and comparer tests read
 * that record. The record must therefore be filled before a test or handler runs. The running
 * version is written to the preferences last, because the comparison needs the old one.
 */
#include "general/version_handler.h"

#include <fmt/format.h>

#include <charconv>
#include <stdexcept>

#include "engine/base/errors.h"
#include "engine/storage/storage.h"
#include "general/application_info.h"

namespace general {

namespace {
struct VersionState {
  VersionChangeInfo info;
};

// The whole text must be a number: "12" gives 12, while "3b", "+4", an empty part or one too large
// for 32 bits gives 0. A negative number passes through and is refused by AppVersionToInt.
int32_t ParsePart(std::string_view text) {
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}
}  // namespace

// The list is built completely before a handler runs, so an asset of the wrong type throws before
// any migration starts. An empty element throws later, in HandleVersion, after the handlers ahead
// of it have had their turn.
std::vector<IVersionChangeHandler*> VersionHandlerSettings::Handlers() const {
  std::vector<IVersionChangeHandler*> result;
  for (const engine::Ref<engine::DataAsset>& element : handlers) {
    engine::DataAsset* asset = element.Get();
    if (!asset) {
      result.push_back(nullptr);
      continue;
    }
    auto* handler = dynamic_cast<IVersionChangeHandler*>(asset);
    if (!handler)
      throw engine::InvalidCast(fmt::format("{} is not a version change handler", asset->GetName()));
    result.push_back(handler);
  }
  return result;
}

void VersionHandlerSettings::Describe(engine::TypeBuilder<VersionHandlerSettings>& type) {
  type.Base<engine::DataAsset>()
      .Field("handlers", &VersionHandlerSettings::handlers)
      .Note(
          "Data assets run after a version change, each a version-change handler; an empty element or one "
          "that is not a handler ends the start-up step with an error before the version is stored.");
}

const VersionChangeInfo& VersionHandler::GetVersionChangeInfo() {
  return engine::World::Current().Get<VersionState>().info;
}

// The map is built once, but its tests read the record when called, so they follow the current
// world. Before HandleVersion has filled the record both numbers are 0, and of these tests only
// Always passes.
const std::map<VersionComparer, std::function<bool()>>& VersionHandler::CompareFunction() {
  static const std::map<VersionComparer, std::function<bool()>> tests = {
      {VersionComparer::NotEqual, [] { return CurrentVersionNumber() != LastVersionNumber(); }},
      {VersionComparer::Less, [] { return CurrentVersionNumber() < LastVersionNumber(); }},
      {VersionComparer::Greater, [] { return CurrentVersionNumber() > LastVersionNumber(); }},
      {VersionComparer::Always, [] { return true; }},
  };
  return tests;
}

bool VersionHandler::TryCompare(VersionComparer comparer) {
  auto test = CompareFunction().find(comparer);
  return test != CompareFunction().end() && test->second();
}

// For example, "1.12.5" becomes "001", "012" and "005", joined to "001012005" and read as 1012005.
// Numeric order matches version order while the second and third parts stay at 999 or below. The
// first part may be longer: "2147.483.647" is the largest that fits, and "2148.0.0" throws.
int32_t VersionHandler::AppVersionToInt(std::string_view version) {
  if (version.empty()) return 0;
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    size_t dot = version.find('.', start);
    parts.push_back(
        version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (parts.size() < 3)
    throw std::out_of_range(fmt::format("version \"{}\" has fewer than three parts", version));
  std::string joined;
  for (size_t i = 0; i < 3; ++i) {
    std::string digits = std::to_string(ParsePart(parts[i]));
    if (digits.size() < POWER_FACTOR) digits.insert(0, POWER_FACTOR - digits.size(), '0');
    joined += digits;
  }
  // Must come before the conversion: a first part of -1 is padded to "0-1", and from_chars would
  // stop at the minus sign and report 0 without an error.
  if (joined.find('-') != std::string::npos)
    throw std::invalid_argument(fmt::format("version \"{}\" has a negative part", version));
  // The 64-bit type lets a number just above the 32-bit limit be parsed and then compared; a
  // longer one is reported by from_chars as an error.
  int64_t number = 0;
  auto [end, error] = std::from_chars(joined.data(), joined.data() + joined.size(), number);
  if (error != std::errc() || number > INT32_MAX)
    throw std::out_of_range(fmt::format("version \"{}\" does not fit a 32-bit number", version));
  return static_cast<int32_t>(number);
}

// The key contains the product name, so after a rename the stored version is not found and the
// next start compares against "0.0.0".
std::string VersionHandler::VersionPrefsKey() {
  return ApplicationInfo::Get().productName + "_VERSION";
}

std::string VersionHandler::LastVersion() {
  return engine::Storage::Prefs().Get(VersionPrefsKey(), std::string(ZERO_VERSION));
}

void VersionHandler::SetLastVersion(const std::string& version) {
  engine::Storage::Prefs().Set(VersionPrefsKey(), version);
}

void VersionHandler::Initialize() {
  ComponentSingleton::Initialize();
  // An instance that the base did not register leaves the record and the stored version untouched.
  if (!IsRegistered()) return;
  HandleVersion();
  // Storing earlier would make LastVersion return the running version, and each start would look
  // unchanged. Handlers can still read the old string through LastVersion.
  SetLastVersion(ApplicationInfo::Get().version);
}

void VersionHandler::HandleVersion() {
  int32_t current = AppVersionToInt(ApplicationInfo::Get().version);
  int32_t last = AppVersionToInt(LastVersion());
  // A reference into the world's record, so the assignment below is what TryCompare and the
  // getters see. On a first start, "1.0.0" gives 1000000 against 0, an Upgrade, so handlers run
  // then too.
  VersionChangeInfo& info = engine::World::Current().Get<VersionState>().info;
  info = {last < current    ? VersionComparisonResult::Upgrade
          : last == current ? VersionComparisonResult::Same
                            : VersionComparisonResult::Downgrade,
          current, last};
  // With equal numbers no handler runs, not even one whose comparer is Always.
  if (info.ComparisonResult == VersionComparisonResult::Same) return;
  for (IVersionChangeHandler* handler : VersionHandlerSettings::Instance().Handlers()) {
    if (!handler) throw engine::NullReference("a version change handler is missing");
    VersionComparer comparer = handler->GetVersionComparer();
    // None is reported by name and skipped, and the remaining handlers still run. A value outside
    // the enum is skipped without a message, because TryCompare finds no test for it.
    if (comparer == VersionComparer::None) {
      auto* object = dynamic_cast<engine::Object*>(handler);
      const engine::TypeInfo* type = object ? object->GetTypeInfo() : nullptr;
      engine::Log::Error("Game Version Processor <b>{}</b> has <b>{}</b> comparer!",
                         type ? type->fullName : std::string("?"), engine::EnumToString(comparer));
      continue;
    }
    if (TryCompare(comparer)) handler->Execute(info);
  }
}

void VersionHandler::Describe(engine::TypeBuilder<VersionHandler>& type) {
  type.Base<SelfInstancingComponent>();
}

}  // namespace general
