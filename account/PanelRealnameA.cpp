/*
 * Fills two text fields from the session's user record each time the panel opens, masking the card
 * number on the way. Masking works on code point offsets, so a cut never falls inside a multi-byte
 * character.
 */
#include "account/PanelRealnameA.h"

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "start/session/GlobalData.h"

namespace {
// Byte offsets of each code point's start, plus the end.
std::vector<size_t> codePointStarts(std::string_view s) {
  // Bytes of the form 10xxxxxx continue a character and are skipped: a one-byte letter followed by
  // a two-byte one gives 0, 1 and the end, 3.
  std::vector<size_t> starts;
  for (size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) starts.push_back(i);
  starts.push_back(s.size());
  return starts;
}
}  // namespace

std::string PanelRealnameA::maskIdCard(std::string_view idCard) {
  const std::vector<size_t> at = codePointStarts(idCard);
  const size_t count = at.size() - 1;
  // With 13 characters the table ends at index 13, so at[14] below would be out of range. With
  // exactly 14, at[14] is the end and nothing follows the stars.
  if (count < 14) return std::string(count, '*');
  return std::string(idCard.substr(0, at[6])) + "********" + std::string(idCard.substr(at[14]));
}

void PanelRealnameA::OnInit(const engine::PanelDataPtr& data) {
  mPrivateData = std::dynamic_pointer_cast<PanelRealnameAData>(data);
  if (!mPrivateData) mPrivateData = std::make_shared<PanelRealnameAData>();
  mask = &bind<engine::Button>("mask");
  btnSure = &bind<engine::Button>("btnSure");
  TextName = &bind<engine::Text>("TextName");
  TextID = &bind<engine::Text>("TextID");
  mask->addListener([this] { Close(); });
  btnSure->addListener([this] { Close(); });
}

void PanelRealnameA::OnOpen(const engine::PanelDataPtr& data) {
  if (auto d = std::dynamic_pointer_cast<PanelRealnameAData>(data)) mPrivateData = d;
  const UserInfo& user = GlobalData::UserInfo;
  TextName->text = user.realName;
  // An empty number leaves the text element as it was.
  if (!user.idCard.empty()) TextID->text = maskIdCard(user.idCard);
}

void PanelRealnameA::ClearUIComponents() {
  mask = nullptr;
  btnSure = nullptr;
  TextName = nullptr;
  TextID = nullptr;
  mPrivateData.reset();
}
