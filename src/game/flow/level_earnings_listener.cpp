/*
 * Measures what a level earned by comparing saved balances with a snapshot taken by Initialize,
 * and can write that snapshot back. Bus messages, the component's start or a direct call take the
 * snapshot; a loss, a loss of focus and the component's destruction lead to
 * RemoveCurrencyEarnings. A win sets `_levelFinished`, after which balances are no longer touched.
 * Focus changes keep a second pair of amounts, so that what was removed can be put back.
 */
#include "game/flow/level_earnings_listener.h"

#include "core/events/event_controller.h"
#include "core/saves/currency_helper.h"
#include "engine/base/serde.h"
#include "engine/scene/application.h"
#include "engine/scene/world.h"

namespace game {

using Message = core::DefaultEventMessage;
using core::CurrencyHelper;
using core::CurrencyTypes;

void LevelEarningsListener::Describe(engine::TypeBuilder<LevelEarningsListener>& type) {
  using T = LevelEarningsListener;
  type.Base<engine::Component>()
      .Field("_initializeType", &T::_initializeType)
      .Note(
          "When the starting balances are taken: on \"OnLevelLoaded\", \"OnLevelStart\" or "
          "\"OnLevelGenerated\", when the component starts, or only when Initialize is called.")
      .Field("_removeSoftCurrencyEarningsOnLose", &T::_removeSoftCurrencyEarningsOnLose)
      .Note(
          "Whether soft currency earned in the level is taken back when it is lost, left unfinished or the "
          "app loses focus (given back when focus returns).")
      .Field("_removeHardCurrencyEarningsOnLose", &T::_removeHardCurrencyEarningsOnLose)
      .Note(
          "Whether hard currency earned in the level is taken back when it is lost, left unfinished or the "
          "app loses focus (given back when focus returns).")
      .Property("SoftCurrencyDelta", &T::GetSoftCurrencyDelta)
      .Note(
          "The saved soft balance now minus the one at the level's start; 0 before Initialize, negative when "
          "the level cost coins.")
      .Property("HardCurrencyDelta", &T::GetHardCurrencyDelta)
      .Note(
          "The saved hard balance now minus the one at the level's start; 0 before Initialize, negative when "
          "the level cost currency.")
      .Operation("Initialize", &T::Initialize)
      .Note("Takes the soft and hard balances now as the level's starting ones.");
}

// Listening follows the enabled state: while disabled, the component misses wins, losses and focus
// changes.
void LevelEarningsListener::OnOnEnable() {
  Subscribe(true);
}
void LevelEarningsListener::OnOnDisable() {
  Subscribe(false);
}

void LevelEarningsListener::OnStart() {
  if (_initializeType == InitializeTypes::OnComponentStart) Initialize();
}

// Covers a level that is left without a result. After a win, or before Initialize, the call does
// nothing.
void LevelEarningsListener::OnOnDestroy() {
  RemoveCurrencyEarnings();
}

// One routine adds and removes, so the two sets of listeners stay matched; a new message belongs
// here only once. `_initializeType` must not change while the component is enabled, or disabling
// would try to remove a listener for another message.
void LevelEarningsListener::Subscribe(bool add) {
  auto edit = [add](Message message, engine::Delegate<> listener) {
    if (add)
      core::EventController::AddListener(message, std::move(listener));
    else
      core::EventController::RemoveListener(message, std::move(listener));
  };
  // Types without a message give an empty optional: OnStart or a direct call takes the snapshot
  // for them.
  if (std::optional<Message> message = InitializeMessage(_initializeType))
    edit(*message, engine::Bind(this, &LevelEarningsListener::Initialize));
  edit(Message::OnLevelFinish, engine::Bind(this, &LevelEarningsListener::OnLevelFinish));
  edit(Message::OnPlayerLose, engine::Bind(this, &LevelEarningsListener::OnPlayerLose));
  auto& focus = GetWorld().Get<engine::Application>().OnFocus;
  if (add)
    focus.AddListener(engine::Bind(this, &LevelEarningsListener::OnFocusChanged));
  else
    focus.RemoveListener(engine::Bind(this, &LevelEarningsListener::OnFocusChanged));
}

// Calling it again moves the baseline. With 100 coins at the first call and 130 now, the delta is
// 30; a second call makes it 0.
void LevelEarningsListener::Initialize() {
  _initialized = true;
  _cachedSoftCurrencyValue = CurrencyHelper::GetCurrency(CurrencyTypes::Soft);
  _cachedHardCurrencyValue = CurrencyHelper::GetCurrency(CurrencyTypes::Hard);
}

int32_t LevelEarningsListener::GetSoftCurrencyDelta() const {
  return _initialized ? CurrencyHelper::GetCurrency(CurrencyTypes::Soft) - _cachedSoftCurrencyValue : 0;
}

int32_t LevelEarningsListener::GetHardCurrencyDelta() const {
  return _initialized ? CurrencyHelper::GetCurrency(CurrencyTypes::Hard) - _cachedHardCurrencyValue : 0;
}

// Makes both RemoveCurrencyEarnings and ReturnCurrencyEarnings return early from here on, so
// leaving the scene after a win keeps the earnings.
void LevelEarningsListener::OnLevelFinish() {
  _levelFinished = true;
}

void LevelEarningsListener::OnPlayerLose() {
  RemoveCurrencyEarnings();
}

// With 100 at the start and 130 now, losing focus remembers 130 and saves 100; regaining it saves
// 130 again. If the app is closed in between, the save stays at 100. This applies only to
// currencies whose remove flag is on.
void LevelEarningsListener::OnFocusChanged(bool focused) {
  if (!focused) {
    // A second loss while out of focus would cache the start amounts over the real ones.
    if (_unfocusCached) return;
    _unfocusCached = true;
    // The balances must be read before the removal below overwrites them.
    _cachedBeforeApplicationUnfocusSoftCurrencyValue = CurrencyHelper::GetCurrency(CurrencyTypes::Soft);
    _cachedBeforeApplicationUnfocusHardCurrencyValue = CurrencyHelper::GetCurrency(CurrencyTypes::Hard);
    RemoveCurrencyEarnings();
    return;
  }
  // A regain without a remembered loss is ignored, as the cached amounts would be stale or still
  // 0.
  if (!_unfocusCached) return;
  _unfocusCached = false;
  ReturnCurrencyEarnings();
}

// Writes the starting balance instead of subtracting a delta, so a repeated call, such as a loss
// followed by destruction, gives the same result.
void LevelEarningsListener::RemoveCurrencyEarnings() {
  if (!_initialized || _levelFinished) return;
  if (_removeSoftCurrencyEarningsOnLose)
    CurrencyHelper::SaveCurrency(CurrencyTypes::Soft, _cachedSoftCurrencyValue);
  if (_removeHardCurrencyEarningsOnLose)
    CurrencyHelper::SaveCurrency(CurrencyTypes::Hard, _cachedHardCurrencyValue);
}

// Uses the same conditions and flags as the removal, so a currency that was never reset is not
// overwritten here.
void LevelEarningsListener::ReturnCurrencyEarnings() {
  if (!_initialized || _levelFinished) return;
  if (_removeSoftCurrencyEarningsOnLose)
    CurrencyHelper::SaveCurrency(CurrencyTypes::Soft, _cachedBeforeApplicationUnfocusSoftCurrencyValue);
  if (_removeHardCurrencyEarningsOnLose)
    CurrencyHelper::SaveCurrency(CurrencyTypes::Hard, _cachedBeforeApplicationUnfocusHardCurrencyValue);
}

}  // namespace game
