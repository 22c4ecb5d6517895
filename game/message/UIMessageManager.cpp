/*
 * Connects the banner's logic to its layout elements. Bind has to run first: until then the
 * element pointers are null, the calls change nothing and Message returns an empty string.
 */
#include "game/message/UIMessageManager.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewFind.h"

void UIMessageManager::Bind() {
  _TransformHud = engine::ViewFind::Object(gameObject(), "messageBanner");
  _LabelMessage = engine::ViewFind::Child<engine::Text>(gameObject(), "messageText");
  _ImageIcon = engine::ViewFind::Child<engine::Image>(gameObject(), "messageIcon");
  // Starts the banner hidden, whatever state the layout gives it.
  Hide();
}

void UIMessageManager::SetMessage(const std::string& text, const std::string& icon) {
  if (_LabelMessage) _LabelMessage->text = text;
  if (_ImageIcon) {
    _ImageIcon->sprite = icon;
    // A plain message after a notice has an empty icon, so the image is switched off rather than
    // left showing the old one.
    _ImageIcon->gameObject().setActive(!icon.empty());
  }
}

void UIMessageManager::Show() {
  if (_TransformHud) _TransformHud->setActive(true);
}

void UIMessageManager::Hide() {
  if (_TransformHud) _TransformHud->setActive(false);
}

bool UIMessageManager::IsShown() const { return _TransformHud && _TransformHud->activeSelf(); }

const std::string& UIMessageManager::Message() const {
  // Static, so the returned reference stays valid when there is no label.
  static const std::string kEmpty;
  return _LabelMessage ? _LabelMessage->text : kEmpty;
}
