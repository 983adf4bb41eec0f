// The framework's name constants: bus messages, save keys, analytics names, popup names.
//
// Data stores a member by value; its text is always engine::EnumToString(member), the member's
// name exactly as written here, or the decimal digits of a value without a member. The names are
// stored data (save keys on devices, analytics names, popup descriptors), so neither names nor
// values may change. The registry reads the names from the enumerations themselves
// (core::RegisterNameTypes).
#pragma once

#include <cstdint>

namespace core {

// Payloads are listed beside each message; see core/events/event_controller.h for their types.
enum class DefaultEventMessage : int32_t {
  LoadScene = 0,    // text scene name
  ReloadScene = 1,  // flag show advertisement
  HideSceneLoader = 2,
  SetPopupInQueueByName = 3,      // text popup name, argument list
  ClosePopupByName = 4,           // text popup name
  SetPopupInQueueByInfo = 5,      // PopupInfo
  ClosePopupByInfo = 6,           // PopupInfo
  ShowPopupByName = 7,            // text popup name, argument list
  ShowPopupByInfo = 8,            // PopupInfo
  ShowPopupByNameInstantly = 9,   // text popup name, argument list
  ShowPopupByInfoInstantly = 10,  // PopupInfo
  PlaySoundEffect = 11,
  SetMusicVolume = 12,
  PlayMusic = 13,
  SwitchSoundEffect = 14,
  SwitchMusic = 15,
  SendAnalyticsEvent = 16,  // text event name
  SetCurrencyUI = 18,       // CurrencyTypes, integer value, flag animate
  OnCurrencyChange = 20,
  OnLevelStart = 21,
  OnShopItemPicked = 22,  // ShopItemInfo
  AddCurrencyUI = 23,     // CurrencyTypes, integer value, flag animate
  EnableUINavigation = 24,
  DisableUINavigation = 25,
  OnLevelFinish = 26,
  OnRoundFinish = 27,
  OnPlayerLose = 28,
  OnTargetCompleted = 29,
  DoFlyingCurrencyUI = 30,  // CurrencyTypes, transform, integer count, integer value
  OnLevelLoaded = 31,
  DoFlyingCurrencyUI_Info = 32,         // FlyingCurrencyInfo, then as DoFlyingCurrencyUI
  OnCameraHorizontalSensitiveSet = 33,  // number sensitivity
  OnCameraVerticalSensitiveSet = 34,    // number sensitivity
  OnCameraRotationSwitch = 35,          // flag enable
  OnRigidbodyMouseGrab = 36,            // rigid body
  OnRigidbodyMouseRelease = 37,         // rigid body
  SwitchCrosshairVisibility = 38,       // flag visible, number fade duration
  ShowPopupByInfoWithParams = 39,       // PopupInfo, argument list
  OnGameplayStart = 40,
  OnGameplayStop = 41,
  OnLevelGenerated = 42,
  OnPlayerLoseReason = 43,           // text reason
  OnGameObjectTargetCompleted = 44,  // scene object
  OnLevelEnd = 45,
  LoadAllAds = 46,
  LoadBannerAd = 47,
  LoadInterstitialAd = 48,
  LoadRewardedAd = 49,
  ShowAdBanner = 50,
  HideAdBanner = 51,
  OnPlayerRevive = 52,
  OnShopButtonSelect = 53,  // button
  OnLevelSkip = 54,
};
/// The game's own bus messages: none yet, so every value reads as its digits.
enum class CustomEventMessage : int32_t {};
enum class DefaultSaveNames : int32_t {
  MusicEnabled = 0,
  SoundEnabled = 1,
  IsAdsDisabled = 2,
  WEBGLControlType = 3,
  LosesCount = 4,
  CurrentLevelID = 5,
  CameraHorizontalSensitivity = 6,
  CameraVerticalSensitivity = 7,
  EarnedStarsCount = 8,
  RateAppShowCount = 9,
  AppWasRated = 10,
  SelectedItemID = 11,
};
enum class CustomSaveNames : int32_t {
  GoldHeadFailedTriggersCount = 0,
  ABTest_InterstitialTimer = 1,
};
// Advertisement events: interstitial 12-16, rewarded 17-21, banner 22-26, each block in the order
// request, failed to load, shown, failed to show, closed.
enum class DefaultAnalyticsEventName : int32_t {
  Game_Initialized = 0,
  Ads_Initialized = 1,
  Analytics_Initialized = 2,
  Internet_Time_Initialized = 4,
  In_App_Review = 5,
  In_App_Update_Start_Error = 6,
  Game_Purchase = 7,
  Outcome = 10,
  Income = 11,
  Ad_Request_Interstitial = 12,
  Ad_FailToLoad_Interstitial = 13,
  Ad_Show_Interstitial = 14,
  Ad_FailToShow_Interstitial = 15,
  Ad_Close_Interstitial = 16,
  Ad_Request_Rewarded = 17,
  Ad_FailToLoad_Rewarded = 18,
  Ad_Show_Rewarded = 19,
  Ad_FailToShow_Rewarded = 20,
  Ad_Close_Rewarded = 21,
  Ad_Request_Banner = 22,
  Ad_FailToLoad_Banner = 23,
  Ad_Show_Banner = 24,
  Ad_FailToShow_Banner = 25,
  Ad_Close_Banner = 26,
  Application_Pause = 27,
  Application_Resume = 28,
  Application_HasFocus = 29,
  Application_HasNotFocus = 30,
  Scene_Loaded = 31,
  Level_Loaded = 32,
  Level_Start = 33,
  Level_Finish = 34,
  Level_Fail = 35,
  Level_Skip = 36,
  Target_Complete = 37,
  Revive = 38,
};
enum class CustomAnalyticsEventName : int32_t {
  AB_Test = 0,
};
enum class DefaultAnalyticsParameterName : int32_t {
  all_systems_initialized = 0,
  level_id = 1,
  number = 2,
  item_name = 3,
  item_id = 4,
  price = 5,
  currency = 6,
  value = 7,
  reason = 11,
  ad_module_name = 12,
  placement_name = 13,
  ad_loaded = 14,
  target_id = 15,
  targets_count = 16,
  targets_left = 17,
  control_type = 18,
};
enum class DefaultPopupNames : int32_t {
  UnfocusPopup = 0,
  MessagePopup = 1,
  CombatPopup = 2,
  TargetsCounterPopup = 3,
  CurrencyPopup = 4,
  LevelStartPopup = 5,
  LevelFinishSimplePopup = 6,
  LevelFinishCurrencyPopup = 7,
  ShopCurrencyPopup = 8,
  PausePopup = 9,
  SettingsPopup = 10,
  ToolsPanelPopup = 11,
  AttributesPopup = 12,
  PlayerLosePopup = 13,
  LevelsListPopup = 14,
  MobileControlVehiclePopup = 15,
  MobileControlJoystickTouchPadPopup = 16,
  NotificationsListPopup = 17,
  LevelFinishStarsPopup = 18,
  ThanksForPlayingPopup = 19,
  RateAppPopup = 20,
  PlayerLoseRevivePopup = 21,
  PlayerLoseLevelSkipPopup = 22,
};
enum class CustomPopupNames : int32_t {
  Tutorial_0_Popup = 0,
  Tutorial_1_Popup = 1,
  BannerPlatePopup = 2,
  WardrobePopup = 3,
};

// The member name of a currency is part of its save key.
enum class CurrencyTypes : int32_t {
  Hard = 1,
  Soft = 2,
  Ads = 3,
};
// Stored under DefaultSaveNames::WEBGLControlType.
enum class ControlTypeNames : int32_t {
  Keyboard = 0,
  Mobile = 1,
};
enum class LevelItemStates : int32_t {
  Closed = 0,
  Opened = 1,
  Completed = 2,
};
enum class ShopItemStates : int32_t {
  NotPurchased = 0,
  Purchased = 1,
  Picked = 2,
};
// Frame: each frame; PhysicsStep: each physics step; AfterFrame: after the frame's updates;
// EndOfFrame: at the end of the frame, from a routine.
enum class UpdateTypes : int32_t {
  Frame = 0,
  PhysicsStep = 1,
  AfterFrame = 2,
  EndOfFrame = 3,
};
enum class AttributeNames : int32_t {
  Health = 0,
  Shield = 1,
  Stamina = 2,
};
// Where a bus component takes its key from: a DefaultEventMessage member, a CustomEventMessage
// member, the value of a VariableString asset, or a text typed into the component.
enum class EventMessageType : int32_t {
  Default = 0,
  Custom = 1,
  VariableString = 2,
  String = 3,
};

/// Registers every enumeration above.
void RegisterNameTypes();

}  // namespace core
