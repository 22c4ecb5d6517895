/*
 * Connects the free pack and its wait text to the named elements of the scene. Bind has to run
 * before Init, which fills the pack and shows it unlocked until UpdateState says otherwise.
 */
#include "game/shop/UIDiamondManager.h"

#include "data/language/ApplicationLanguage.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewFind.h"
#include "game/shop/DiamondItemView.h"

using engine::ViewFind;

void UIDiamondManager::Bind() {
  engine::GameObject& root = gameObject();
  _TransformHud = ViewFind::Object(root, "diamondHud");
  _TextNextTimeViewFree = ViewFind::Child<engine::Text>(root, "freePackTime");
  _LabelDiamondShop = ViewFind::Child<engine::Text>(root, "diamondTitle");
  if (engine::GameObject* pack = ViewFind::Object(root, "freePack")) {
    _ItemViewFree = pack->getComponent<DiamondItemView>();
    if (!_ItemViewFree) _ItemViewFree = &pack->addComponent<DiamondItemView>();
    _ItemViewFree->Bind();
  }
  if (_TransformHud) _TransformHud->setActive(false);
}

void UIDiamondManager::Init() {
  if (_ItemViewFree) _ItemViewFree->Init();
  UpdateState(true);
}

void UIDiamondManager::UpdateState(bool is_unlocked) {
  if (_ItemViewFree) _ItemViewFree->SetLocked(!is_unlocked);
  // A locked pack leaves this text alone, because DiamondManager writes the remaining time into
  // it.
  if (is_unlocked && _TextNextTimeViewFree) _TextNextTimeViewFree->text = ApplicationLanguage::Text_label_watch_now;
}
