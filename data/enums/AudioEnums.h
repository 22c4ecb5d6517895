/*
 * Numbers the sound effects and music tracks so that code can refer to them without file names.
 */
#pragma once
#include <cstdint>

// Sound effects and music tracks by identifier.
class AudioEnums {
 public:
  // Values follow from position, from None at 0 to FxRocketExplode at 34. Inserting an entry in
  // the middle renumbers all that come after it.
  enum class SoundId : int32_t {
    None,
    ExploseGold,
    MergeCompleted,
    TapOnCraft,
    BoxOpen,
    BoxAppear,
    TapOnButton,
    Backward,
    Diamonds,
    Coins,
    Stars,
    LuckyRewardAppear,
    PopUpAppear,
    ChatBoxAppear,
    TapOnItem,
    PutItemsEarning,
    PutItemsBack,
    ItemTouchTalk,
    DialogAppear,
    WelcomeBackDialog,
    BalloonClick,
    UpgradeLevelUp,
    PlayerLevelUp,
    ClickSpin,
    OfflineGetCoins,
    NoticeMissionCompleted,
    ClaimReward,
    NewItems,
    FxHitEnemy,
    FxVirusEnemyExplode,
    Shoot,
    FxRockEnemyExplode,
    FxTrapEnemyExplode,
    FxBossEnemyExplode,
    FxRocketExplode,
  };
  enum class MusicId : int32_t { None = 0, Background = 1, Background_SpeedUp = 2 };
};
