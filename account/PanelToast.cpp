/*
 * Puts the text of the latest opening on screen and keeps a single pending close in tween, which
 * OnOpen replaces and closeLater clears.
 */
#include "account/PanelToast.h"

#include "engine/routine/RoutineWait.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string_view>

static_assert(std::string_view(PanelToast::Name) == PanelToastData::PanelName);

void PanelToast::OnInit(const engine::PanelDataPtr& data) {
  mPrivateData = std::dynamic_pointer_cast<PanelToastData>(data);
  if (!mPrivateData) mPrivateData = std::make_shared<PanelToastData>();
  bg = &bind<engine::Image>("bg");
  Text = &bind<engine::Text>("Text");
}

void PanelToast::OnOpen(const engine::PanelDataPtr& data) {
  if (auto d = std::dynamic_pointer_cast<PanelToastData>(data)) mPrivateData = d;
  if (!mPrivateData) mPrivateData = std::make_shared<PanelToastData>();
  if (Text) Text->text = mPrivateData->toastStr;
  // The earlier wait is stopped first: with openings at 0 s and 0.8 s, it would otherwise close
  // the second text at 1.0 s instead of 1.8 s.
  if (tween) stopRoutine(tween);
  tween = startRoutine(closeLater());
}

void PanelToast::ClearUIComponents() { bg = nullptr; }

const std::string& PanelToast::shownText() const {
  static const std::string none;
  return Text ? Text->text : none;
}

engine::Routine PanelToast::closeLater() {
  co_await engine::waitForSecondsRealtime(kShowSeconds);
  tween.reset();
  Close();
}
