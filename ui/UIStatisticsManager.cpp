/*
 * Shows the player's running totals as a fixed list of text rows and offers export and import of
 * the save. Opening registers the screen as the current dialog, stops touches on the grid and
 * fills the rows; closing undoes the first two. RefreshView takes its numbers from
 * StatisticsManager and PlayerData and matches them to the rows purely by position. Bind has to
 * run first to find the rows and the panel.
 */
#include "ui/UIStatisticsManager.h"

#include <string>

#include "data/save/PlayerData.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewFind.h"
#include "game/core/ApplicationManager.h"
#include "game/grid/GameManager.h"
#include "game/number/Helper.h"
#include "game/number/NumberText.h"
#include "ui/SaveTransfer.h"
#include "ui/StatisticsManager.h"

using engine::ViewFind;

void UIStatisticsManager::Bind() {
  engine::GameObject& root = gameObject();
  transform_hub = ViewFind::Object(root, "UIStatisticsManagerHud");
  // Rows are found by name, statValue0 to statValue12. One that is not found stays null and is
  // skipped when values are written.
  for (int i = 0; i < kRows; ++i)
    statValue[static_cast<size_t>(i)] = ViewFind::Child<engine::Text>(root, "statValue" + std::to_string(i));
  if (auto* close = ViewFind::Child<engine::Button>(root, "btnCloseStatistics"))
    close->addListener([this] { DisableHud(); });
  if (auto* save = ViewFind::Child<engine::Button>(root, "btnExportSave"))
    save->addListener([this] { SaveTransfer::ExportToClipboard(engine()); });
  if (auto* load = ViewFind::Child<engine::Button>(root, "btnImportSave"))
    load->addListener([this] { SaveTransfer::ImportFromClipboard(engine()); });
  if (transform_hub) transform_hub->setActive(false);
}

bool UIStatisticsManager::IsShown() const { return transform_hub && transform_hub->activeSelf(); }

void UIStatisticsManager::EnableHud() {
  if (ApplicationManager* app = ApplicationManager::InstanceIn(engine())) app->SetDialog(this);
  if (transform_hub) transform_hub->setActive(true);
  if (GameManager* grid = GameManager::InstanceIn(engine())) grid->DisableTouch();
  RefreshView();
}

void UIStatisticsManager::DisableHud() {
  // A call while closed does nothing, so it cannot give touch back to the grid while another
  // dialog holds it. The check also covers a null transform_hub before the next line uses it.
  if (!IsShown()) return;
  transform_hub->setActive(false);
  if (GameManager* grid = GameManager::InstanceIn(engine())) grid->EnableTouch();
  if (ApplicationManager* app = ApplicationManager::InstanceIn(engine())) app->UnSetDialog(this);
}

void UIStatisticsManager::RefreshView() {
  const StatisticsManager* stats = StatisticsManager::InstanceIn(engine());
  // Without statistics the rows keep whatever text they had.
  if (!stats) return;
  NumberText numbers = NumberText::ForGame();
  // Each result becomes its own string before the shared formatter is used for the next row.
  auto count = [&numbers](int64_t n) { return std::string(numbers.AppendFromUnit(static_cast<double>(n), 0)); };
  // The order here is the order of the rows on screen: entry 0 goes to statValue0. A new entry
  // needs kRows raised and a matching text element in the layout.
  const std::string values[kRows] = {
      std::string(Helper::ConvertToTime(static_cast<double>(static_cast<int64_t>(stats->time_played)))),
      count(stats->sessions),
      count(PlayerData::HighLevelRound),
      count(PlayerData::LastLevelUnlocked),
      count(PlayerData::Level),
      count(stats->merges),
      count(stats->boxes_opened),
      count(stats->enemies_destroyed),
      std::string(numbers.AppendFromCashUnit(stats->coins_earned, stats->coins_earned_unit)),
      count(stats->diamonds_earned),
      count(stats->diamonds_spent),
      count(stats->videos_watched),
      std::string(numbers.AppendFromCashUnit(stats->offline_taken, stats->offline_taken_unit)),
  };
  for (int i = 0; i < kRows; ++i)
    if (engine::Text* t = statValue[static_cast<size_t>(i)]) t->text = values[i];
}
