// The framework's name constants: bus messages, save keys, analytics names, popup names.
//
// Data stores a member by value; its text is always engine::EnumToString(member), the member's
// name exactly as written here, or the decimal digits of a value without a member. The names are
// stored data (save keys on devices, analytics names, popup descriptors), so neither names nor
// values may change. Each list is written once and feeds both the enumeration and its
// registration (core::RegisterCoreTypes).
#pragma once

#include <cstdint>

// clang-format off
#define CORE_ENUM_MEMBER(name, value) name = value,
#define CORE_ENUM_ENTRY(name, value) {#name, value},

// Payloads are listed beside each message; see core/events/event_controller.h for their types.
#define CORE_DEFAULT_EVENT_MESSAGES(X)                                                               \
  X(LoadScene, 0)                       /* text scene name */                                        \
  X(ReloadScene, 1)                     /* flag show advertisement */                                \
  X(HideSceneLoader, 2)                                                                              \
  X(SetPopupInQueueByName, 3)           /* text popup name, argument list */                         \
  X(ClosePopupByName, 4)                /* text popup name */                                        \
  X(SetPopupInQueueByInfo, 5)           /* PopupInfo */                                              \
  X(ClosePopupByInfo, 6)                /* PopupInfo */                                              \
  X(ShowPopupByName, 7)                 /* text popup name, argument list */                         \
  X(ShowPopupByInfo, 8)                 /* PopupInfo */                                              \
  X(ShowPopupByNameInstantly, 9)        /* text popup name, argument list */                         \
  X(ShowPopupByInfoInstantly, 10)       /* PopupInfo */                                              \
  X(PlaySoundEffect, 11)                                                                             \
  X(SetMusicVolume, 12)                                                                              \
  X(PlayMusic, 13)                                                                                   \
  X(SwitchSoundEffect, 14)                                                                           \
  X(SwitchMusic, 15)                                                                                 \
  X(SendAnalyticsEvent, 16)             /* text event name */                                        \
  X(SetCurrencyUI, 18)                  /* CurrencyTypes, integer value, flag animate */             \
  X(OnCurrencyChange, 20)                                                                            \
  X(OnLevelStart, 21)                                                                                \
  X(OnShopItemPicked, 22)               /* ShopItemInfo */                                           \
  X(AddCurrencyUI, 23)                  /* CurrencyTypes, integer value, flag animate */             \
  X(EnableUINavigation, 24)                                                                          \
  X(DisableUINavigation, 25)                                                                         \
  X(OnLevelFinish, 26)                                                                               \
  X(OnRoundFinish, 27)                                                                               \
  X(OnPlayerLose, 28)                                                                                \
  X(OnTargetCompleted, 29)                                                                           \
  X(DoFlyingCurrencyUI, 30)             /* CurrencyTypes, transform, integer count, integer value */ \
  X(OnLevelLoaded, 31)                                                                               \
  X(DoFlyingCurrencyUI_Info, 32)        /* FlyingCurrencyInfo, then as DoFlyingCurrencyUI */         \
  X(OnCameraHorizontalSensitiveSet, 33) /* number sensitivity */                                     \
  X(OnCameraVerticalSensitiveSet, 34)   /* number sensitivity */                                     \
  X(OnCameraRotationSwitch, 35)         /* flag enable */                                            \
  X(OnRigidbodyMouseGrab, 36)           /* rigid body */                                             \
  X(OnRigidbodyMouseRelease, 37)        /* rigid body */                                             \
  X(SwitchCrosshairVisibility, 38)      /* flag visible, number fade duration */                     \
  X(ShowPopupByInfoWithParams, 39)      /* PopupInfo, argument list */                               \
  X(OnGameplayStart, 40)                                                                             \
  X(OnGameplayStop, 41)                                                                              \
  X(OnLevelGenerated, 42)                                                                            \
  X(OnPlayerLoseReason, 43)             /* text reason */                                            \
  X(OnGameObjectTargetCompleted, 44)    /* scene object */                                           \
  X(OnLevelEnd, 45)                                                                                  \
  X(LoadAllAds, 46)                                                                                  \
  X(LoadBannerAd, 47)                                                                                \
  X(LoadInterstitialAd, 48)                                                                          \
  X(LoadRewardedAd, 49)                                                                              \
  X(ShowAdBanner, 50)                                                                                \
  X(HideAdBanner, 51)                                                                                \
  X(OnPlayerRevive, 52)                                                                              \
  X(OnShopButtonSelect, 53)             /* button */                                                 \
  X(OnLevelSkip, 54)

#define CORE_DEFAULT_SAVE_NAMES(X)  \
  X(MusicEnabled, 0)                \
  X(SoundEnabled, 1)                \
  X(IsAdsDisabled, 2)               \
  X(WEBGLControlType, 3)            \
  X(LosesCount, 4)                  \
  X(CurrentLevelID, 5)              \
  X(CameraHorizontalSensitivity, 6) \
  X(CameraVerticalSensitivity, 7)   \
  X(EarnedStarsCount, 8)            \
  X(RateAppShowCount, 9)            \
  X(AppWasRated, 10)                \
  X(SelectedItemID, 11)

#define CORE_CUSTOM_SAVE_NAMES(X)   \
  X(GoldHeadFailedTriggersCount, 0) \
  X(ABTest_InterstitialTimer, 1)

// Advertisement events: interstitial 12-16, rewarded 17-21, banner 22-26, each block in the order
// request, failed to load, shown, failed to show, closed.
#define CORE_DEFAULT_ANALYTICS_EVENT_NAMES(X) \
  X(Game_Initialized, 0)                      \
  X(Ads_Initialized, 1)                       \
  X(Analytics_Initialized, 2)                 \
  X(Internet_Time_Initialized, 4)             \
  X(In_App_Review, 5)                         \
  X(In_App_Update_Start_Error, 6)             \
  X(Game_Purchase, 7)                         \
  X(Outcome, 10)                              \
  X(Income, 11)                               \
  X(Ad_Request_Interstitial, 12)              \
  X(Ad_FailToLoad_Interstitial, 13)           \
  X(Ad_Show_Interstitial, 14)                 \
  X(Ad_FailToShow_Interstitial, 15)           \
  X(Ad_Close_Interstitial, 16)                \
  X(Ad_Request_Rewarded, 17)                  \
  X(Ad_FailToLoad_Rewarded, 18)               \
  X(Ad_Show_Rewarded, 19)                     \
  X(Ad_FailToShow_Rewarded, 20)               \
  X(Ad_Close_Rewarded, 21)                    \
  X(Ad_Request_Banner, 22)                    \
  X(Ad_FailToLoad_Banner, 23)                 \
  X(Ad_Show_Banner, 24)                       \
  X(Ad_FailToShow_Banner, 25)                 \
  X(Ad_Close_Banner, 26)                      \
  X(Application_Pause, 27)                    \
  X(Application_Resume, 28)                   \
  X(Application_HasFocus, 29)                 \
  X(Application_HasNotFocus, 30)              \
  X(Scene_Loaded, 31)                         \
  X(Level_Loaded, 32)                         \
  X(Level_Start, 33)                          \
  X(Level_Finish, 34)                         \
  X(Level_Fail, 35)                           \
  X(Level_Skip, 36)                           \
  X(Target_Complete, 37)                      \
  X(Revive, 38)

#define CORE_CUSTOM_ANALYTICS_EVENT_NAMES(X) \
  X(AB_Test, 0)

#define CORE_DEFAULT_ANALYTICS_PARAMETER_NAMES(X) \
  X(all_systems_initialized, 0)                   \
  X(level_id, 1)                                  \
  X(number, 2)                                    \
  X(item_name, 3)                                 \
  X(item_id, 4)                                   \
  X(price, 5)                                     \
  X(currency, 6)                                  \
  X(value, 7)                                     \
  X(reason, 11)                                   \
  X(ad_module_name, 12)                           \
  X(placement_name, 13)                           \
  X(ad_loaded, 14)                                \
  X(target_id, 15)                                \
  X(targets_count, 16)                            \
  X(targets_left, 17)                             \
  X(control_type, 18)

#define CORE_DEFAULT_POPUP_NAMES(X)         \
  X(UnfocusPopup, 0)                        \
  X(MessagePopup, 1)                        \
  X(CombatPopup, 2)                         \
  X(TargetsCounterPopup, 3)                 \
  X(CurrencyPopup, 4)                       \
  X(LevelStartPopup, 5)                     \
  X(LevelFinishSimplePopup, 6)              \
  X(LevelFinishCurrencyPopup, 7)            \
  X(ShopCurrencyPopup, 8)                   \
  X(PausePopup, 9)                          \
  X(SettingsPopup, 10)                      \
  X(ToolsPanelPopup, 11)                    \
  X(AttributesPopup, 12)                    \
  X(PlayerLosePopup, 13)                    \
  X(LevelsListPopup, 14)                    \
  X(MobileControlVehiclePopup, 15)          \
  X(MobileControlJoystickTouchPadPopup, 16) \
  X(NotificationsListPopup, 17)             \
  X(LevelFinishStarsPopup, 18)              \
  X(ThanksForPlayingPopup, 19)              \
  X(RateAppPopup, 20)                       \
  X(PlayerLoseRevivePopup, 21)              \
  X(PlayerLoseLevelSkipPopup, 22)

#define CORE_CUSTOM_POPUP_NAMES(X) \
  X(Tutorial_0_Popup, 0)           \
  X(Tutorial_1_Popup, 1)           \
  X(BannerPlatePopup, 2)           \
  X(WardrobePopup, 3)

// The member name of a currency is part of its save key.
#define CORE_CURRENCY_TYPES(X) \
  X(Hard, 1)                   \
  X(Soft, 2)                   \
  X(Ads, 3)
// Stored under DefaultSaveNames::WEBGLControlType.
#define CORE_CONTROL_TYPE_NAMES(X) \
  X(Keyboard, 0)                   \
  X(Mobile, 1)
#define CORE_LEVEL_ITEM_STATES(X) \
  X(Closed, 0)                    \
  X(Opened, 1)                    \
  X(Completed, 2)
#define CORE_SHOP_ITEM_STATES(X) \
  X(NotPurchased, 0)             \
  X(Purchased, 1)                \
  X(Picked, 2)
// Frame: each frame; PhysicsStep: each physics step; AfterFrame: after the frame's updates;
// EndOfFrame: at the end of the frame, from a routine.
#define CORE_UPDATE_TYPES(X) \
  X(Frame, 0)                \
  X(PhysicsStep, 1)          \
  X(AfterFrame, 2)           \
  X(EndOfFrame, 3)
#define CORE_ATTRIBUTE_NAMES(X) \
  X(Health, 0)                  \
  X(Shield, 1)                  \
  X(Stamina, 2)
// Where a bus component takes its key from: a DefaultEventMessage member, a CustomEventMessage
// member, the value of a VariableString asset, or a text typed into the component.
#define CORE_EVENT_MESSAGE_TYPES(X) \
  X(Default, 0)                     \
  X(Custom, 1)                      \
  X(VariableString, 2)              \
  X(String, 3)
// clang-format on

namespace core {

enum class DefaultEventMessage : int32_t { CORE_DEFAULT_EVENT_MESSAGES(CORE_ENUM_MEMBER) };
/// The game's own bus messages: none yet, so every value reads as its digits.
enum class CustomEventMessage : int32_t {};
enum class DefaultSaveNames : int32_t { CORE_DEFAULT_SAVE_NAMES(CORE_ENUM_MEMBER) };
enum class CustomSaveNames : int32_t { CORE_CUSTOM_SAVE_NAMES(CORE_ENUM_MEMBER) };
enum class DefaultAnalyticsEventName : int32_t { CORE_DEFAULT_ANALYTICS_EVENT_NAMES(CORE_ENUM_MEMBER) };
enum class CustomAnalyticsEventName : int32_t { CORE_CUSTOM_ANALYTICS_EVENT_NAMES(CORE_ENUM_MEMBER) };
enum class DefaultAnalyticsParameterName : int32_t {
  CORE_DEFAULT_ANALYTICS_PARAMETER_NAMES(CORE_ENUM_MEMBER)
};
enum class DefaultPopupNames : int32_t { CORE_DEFAULT_POPUP_NAMES(CORE_ENUM_MEMBER) };
enum class CustomPopupNames : int32_t { CORE_CUSTOM_POPUP_NAMES(CORE_ENUM_MEMBER) };

enum class CurrencyTypes : int32_t { CORE_CURRENCY_TYPES(CORE_ENUM_MEMBER) };
enum class ControlTypeNames : int32_t { CORE_CONTROL_TYPE_NAMES(CORE_ENUM_MEMBER) };
enum class LevelItemStates : int32_t { CORE_LEVEL_ITEM_STATES(CORE_ENUM_MEMBER) };
enum class ShopItemStates : int32_t { CORE_SHOP_ITEM_STATES(CORE_ENUM_MEMBER) };
enum class UpdateTypes : int32_t { CORE_UPDATE_TYPES(CORE_ENUM_MEMBER) };
enum class AttributeNames : int32_t { CORE_ATTRIBUTE_NAMES(CORE_ENUM_MEMBER) };
enum class EventMessageType : int32_t { CORE_EVENT_MESSAGE_TYPES(CORE_ENUM_MEMBER) };

/// Registers every enumeration above with its member names.
void RegisterNameTypes();

}  // namespace core
