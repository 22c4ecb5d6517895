/*
 * Moves the save between the key-value store and the clipboard. Export first writes out the
 * balances and counters held in memory, then encodes the store. Import decodes the clipboard text
 * at once, queues the write to run between scenes and asks for the active scene to be loaded
 * again. A refusal goes straight to the current banner, while the outcome of the write is carried
 * into the next scene by a SaveImportNotice object.
 */
#include "ui/SaveTransfer.h"

#include "data/GameDataStartup.h"
#include "data/language/ApplicationLanguage.h"
#include "data/save/PlayerData.h"
#include "engine/core/Engine.h"
#include "engine/log/Logger.h"
#include "engine/platform/IClipboard.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/IKeyValueStore.h"
#include "game/core/ApplicationManager.h"
#include "game/core/TextFormat.h"
#include "ui/SaveImportNotice.h"
#include "ui/StatisticsManager.h"

namespace {

void Show(engine::Engine& engine, const std::string& text) {
  if (ApplicationManager* app = ApplicationManager::InstanceIn(engine)) app->ShowMessage(text);
}

}  // namespace

void SaveTransfer::ExportToClipboard(engine::Engine& engine) {
  engine::IKeyValueStore* store = engine.service<engine::IKeyValueStore>();
  engine::IClipboard* clipboard = engine.service<engine::IClipboard>();
  if (!store || !clipboard) {
    Show(engine, ApplicationLanguage::Text_description_save_copy_failed);
    return;
  }
  // Coins and counts wait in memory for their next write; the code must have them.
  PlayerData::SaveCoins();
  if (const StatisticsManager* stats = StatisticsManager::InstanceIn(engine)) stats->Save();
  const std::string code = SaveCode::Export(*store);
  const bool copied = clipboard->setText(code);
  engine::logInfo("save code: {} characters {}", code.size(), copied ? "copied" : "not copied");
  Show(engine, copied ? ApplicationLanguage::Text_description_save_copied
                      : ApplicationLanguage::Text_description_save_copy_failed);
}

bool SaveTransfer::ImportFromClipboard(engine::Engine& engine) {
  engine::IClipboard* clipboard = engine.service<engine::IClipboard>();
  SaveCode::Decoded decoded = SaveCode::Decode(clipboard ? clipboard->text() : std::string());
  if (decoded.problem != SaveCode::Problem::None) {
    engine::logWarn("save import refused: {}{}", SaveCode::ProblemName(decoded.problem),
                    decoded.key.empty() ? "" : " (\"" + decoded.key + "\")");
    Show(engine, Message(decoded.problem, decoded.key));
    return false;
  }
  const engine::DataPaths* paths = engine.service<engine::DataPaths>();
  const std::filesystem::path backupDir = paths ? paths->dataDir : std::filesystem::path();
  auto& scenes = engine.scenes();
  // Checked before anything is queued, so leaving here keeps the stored save as it was.
  if (!scenes.hasScene(scenes.activeSceneIndex())) {
    engine::logError("save import: the game scene cannot be started again");
    Show(engine, Message(SaveCode::Problem::StoreFailed, {}));
    return false;
  }
  // The callback runs after this function has returned, so it owns the decoded values and the
  // folder path. It is queued before loadScene so that it is in place for the switch.
  scenes.runBetweenScenes([&engine, values = std::move(decoded.values), backupDir] {
    // Starts as a failure, so a missing store is not reported as a successful import.
    SaveCode::Outcome outcome = SaveCode::Outcome{SaveCode::Problem::StoreFailed, {}, {}};
    if (engine::IKeyValueStore* store = engine.service<engine::IKeyValueStore>()) {
      const int64_t now = engine.wallClock().nowUnixMillis() / 1000;
      outcome = SaveCode::ImportDecoded(*store, values, backupDir, now);
    }
    // Loaded data is refreshed only after a successful write.
    if (outcome.problem == SaveCode::Problem::None) GameDataStartup::ReloadSave(engine);
    auto& go = engine.createObject("SaveImportNotice");
    engine.dontDestroyOnLoad(go);
    auto& notice = go.addComponent<SaveImportNotice>();
    notice.text = Message(outcome.problem, outcome.key);
    // The notice waits until the active scene's id differs from this one.
    notice.sceneId = engine.scenes().activeSceneId();
  });
  scenes.loadScene(scenes.activeSceneIndex());
  // True means accepted and queued; the write can still fail, and the notice then says so.
  return true;
}

std::string SaveTransfer::Message(SaveCode::Problem problem, const std::string& key) {
  using P = SaveCode::Problem;
  switch (problem) {
    case P::None: return ApplicationLanguage::Text_description_save_imported;
    case P::NotACode: return ApplicationLanguage::Text_description_save_not_code;
    case P::NewerVersion: return ApplicationLanguage::Text_description_save_newer;
    case P::Damaged: return ApplicationLanguage::Text_description_save_damaged;
    case P::BadValue: return TextFormat::Format(ApplicationLanguage::Text_description_save_bad_value, key);
    case P::BackupFailed: return ApplicationLanguage::Text_description_save_backup_failed;
    case P::StoreFailed: return ApplicationLanguage::Text_description_save_store_failed;
  }
  // Reached only by a value outside the cases above. Without a default, a compiler can warn when a
  // new problem has no text.
  return ApplicationLanguage::Text_description_save_store_failed;
}
