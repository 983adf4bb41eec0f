// VersionHandler: notices a start with another version than the previous start, runs the
// configured version-change handlers and stores the running version.
//
// The second service of start-up. All its work is in Initialize; the result is readable for the
// rest of the run. A malformed version or a failing handler ends Initialize before the version is
// stored, so the next start compares against the old one again.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/data_asset.h"
#include "general/singletons.h"

namespace general {

enum class VersionComparer : uint8_t { None = 0, NotEqual = 1, Greater = 2, Less = 3, Always = 4 };
enum class VersionComparisonResult : uint8_t { Same = 0, Upgrade = 1, Downgrade = 2 };

struct VersionChangeInfo {
  VersionComparisonResult ComparisonResult = VersionComparisonResult::Same;
  int32_t CurrentVersionNumber = 0;
  int32_t LastVersionNumber = 0;
};

/// A data asset that migrates after a version change.
class IVersionChangeHandler {
 public:
  virtual ~IVersionChangeHandler() = default;
  virtual VersionComparer GetVersionComparer() const = 0;
  virtual void Execute(const VersionChangeInfo& info) = 0;
};

class VersionHandlerSettings : public AssetSingleton<VersionHandlerSettings> {
 public:
  /// Data assets, each expected to be an IVersionChangeHandler.
  std::vector<engine::Ref<engine::DataAsset>> handlers;

  /// Every element as a handler, in order; an empty element stays null, one that is not a
  /// handler throws InvalidCast.
  std::vector<IVersionChangeHandler*> Handlers() const;

  static void Describe(engine::TypeBuilder<VersionHandlerSettings>& type);
};

class VersionHandler : public ComponentSingleton<VersionHandler> {
 public:
  static constexpr int POWER_FACTOR = 3;
  static constexpr const char* ZERO_VERSION = "0.0.0";

  void Initialize() override;

  static const VersionChangeInfo& GetVersionChangeInfo();
  static int32_t CurrentVersionNumber() { return GetVersionChangeInfo().CurrentVersionNumber; }
  static int32_t LastVersionNumber() { return GetVersionChangeInfo().LastVersionNumber; }
  static VersionComparisonResult GetVersionComparisonResult() {
    return GetVersionChangeInfo().ComparisonResult;
  }
  /// The tests of the comparers that have one (None has none), on this run's record.
  static const std::map<VersionComparer, std::function<bool()>>& CompareFunction();
  /// The comparer's test on this run's record; false for None or an undefined value.
  static bool TryCompare(VersionComparer comparer);
  /// "1.2.3" -> 1002003: the first three parts, each at least three digits. Empty gives 0.
  /// Throws std::out_of_range for fewer than three parts or a number beyond 32 bits, and
  /// std::invalid_argument for a negative part.
  static int32_t AppVersionToInt(std::string_view version);

  /// The product name followed by "_VERSION".
  static std::string VersionPrefsKey();
  /// The version stored at the previous start, "0.0.0" when absent.
  static std::string LastVersion();
  static void SetLastVersion(const std::string& version);

  static void Describe(engine::TypeBuilder<VersionHandler>& type);

 private:
  void HandleVersion();
};

}  // namespace general
