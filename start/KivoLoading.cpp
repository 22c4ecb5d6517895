/*
 * Loads the scene that follows the active one in the build order and shows the load's progress
 * while it runs. Start launches a routine that, once a frame, passes the operation's progress to
 * showProgress until the load is done.
 */
#include "start/KivoLoading.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/log/Logger.h"
#include "engine/routine/RoutineWait.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "start/session/TextTip.h"

void KivoLoading::Start() { loadNextLevel(); }

void KivoLoading::loadNextLevel() { startRoutine(loadGameScene()); }

std::string KivoLoading::percentText(float progress) {
  // Seven significant digits, as a float prints: 0.45f * 100 is "45", not "45.000002".
  std::string s = fmt::format("{:.7g}", static_cast<double>(progress * 100.0f));
  // Tiny values switch the general format to an exponent: a progress of 0.0000001 gives 1e-05,
  // which the fixed format turns into 0.000010 and the trimming below into 0.00001.
  if (s.find('e') != std::string::npos) s = fmt::format("{:.6f}", static_cast<double>(progress * 100.0f));
  // Only a text with a point is trimmed, or 10 would shrink to 1.
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  return s;
}

void KivoLoading::showProgress(float progress) {
  const std::string& tip = ConstValue::TextTip::gameLoadingTip;
  if (progress >= 0.9f) {
    if (loadingImage) loadingImage->setFillAmount(1);
    if (loadingText) loadingText->text = tip + "100%";
    return;
  }
  if (loadingImage) loadingImage->setFillAmount(progress);
  if (loadingText) loadingText->text = tip + percentText(progress) + "%";
}

engine::Routine KivoLoading::loadGameScene() {
  engine::Engine& e = engine();
  const int next = e.scenes().activeSceneIndex() + 1;
  auto op = e.scenes().loadSceneAsync(next);
  if (!op) {
    engine::logError("KivoLoading@@@no scene at build position {}", next);
    co_return;
  }
  op->allowSceneActivation = true;
  while (!op->isDone()) {
    showProgress(op->progress());
    co_await engine::nextFrame();
  }
}
