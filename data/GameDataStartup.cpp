/*
 * Brings the game data up in a fixed order: tables, the player's save, then the language and the
 * texts bound to the locale. PlayerData's static fields are the shared state, so the save must be
 * loaded before DefaultLanguage is compared or applied. A reload repeats only the save and
 * language steps and leaves the tables and the binding from Start as they were.
 */
#include "data/GameDataStartup.h"

#include "data/language/ApplicationLanguage.h"
#include "data/save/PlayerData.h"
#include "engine/core/Engine.h"
#include "engine/locale/ILocale.h"
#include "engine/log/Logger.h"

void GameDataStartup::Start(engine::Engine& engine, const std::string& tablesDirectory,
                            const std::string& chosenLanguage) {
  GameTables::Load(tablesDirectory);
  PlayerData::Load();
  if (engine::ILocale* locale = engine.service<engine::ILocale>()) {
    // A language chosen for this run wins and becomes the player's choice.
    if (!chosenLanguage.empty() && chosenLanguage != PlayerData::DefaultLanguage && locale->setLanguage(chosenLanguage)) {
      PlayerData::DefaultLanguage = chosenLanguage;
      PlayerData::SaveDefaultLanguage();
    }
    // Also covers a refused choice: with "en" saved and a chosen code for which setLanguage
    // returns false, nothing is saved and the locale is put on "en".
    UseSavedLanguage(*locale);
    ApplicationLanguage::Bind(*locale);
  } else {
    engine::logWarn("GameDataStartup@@@ no locale service; texts show their keys");
  }
  engine::logInfo("GameDataStartup@@@ tables loaded, player level {}, language {}", PlayerData::Level,
                  PlayerData::DefaultLanguage);
}

void GameDataStartup::UseSavedLanguage(engine::ILocale& locale) {
  // The player's language choice outlives the session; a code the locale lacks keeps its language.
  if (locale.language() != PlayerData::DefaultLanguage) locale.setLanguage(PlayerData::DefaultLanguage);
}

void GameDataStartup::ReloadSave(engine::Engine& engine) {
  PlayerData::Load();
  if (engine::ILocale* locale = engine.service<engine::ILocale>()) UseSavedLanguage(*locale);
  engine::logInfo("GameDataStartup@@@ save reloaded, player level {}, language {}", PlayerData::Level,
                  PlayerData::DefaultLanguage);
}
