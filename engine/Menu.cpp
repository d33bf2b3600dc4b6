/*
 * Builds image buttons and a layer that follows one finger across them. A press on an item starts
 * tracking by touch id, moves shift the highlight to the item under the finger, and a release
 * activates the highlighted item if the finger is still over it. trackedId_ is -1 while idle.
 */
#include "engine/Menu.h"

namespace engine {

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, Callback cb) {
  auto* item = new MenuItemImage();
  item->normal_ = Sprite::create(normal);
  // Both pictures start at the item's origin, so they take the same place when setSelected() swaps
  // them.
  item->normal_->setAnchorPoint({0, 0});
  item->addChild(item->normal_);
  if (!selected.empty()) {
    item->selectedImage_ = Sprite::create(selected);
    item->selectedImage_->setAnchorPoint({0, 0});
    item->selectedImage_->setVisible(false);
    item->addChild(item->selectedImage_);
  }
  item->setContentSize(item->normal_->getContentSize());
  item->cb_ = std::move(cb);
  item->autorelease();
  return item;
}

void MenuItemImage::setSelected(bool s) {
  selected_ = s;
  if (selectedImage_) {
    selectedImage_->setVisible(s);
    normal_->setVisible(!s);
  }
}

void MenuItemImage::activate() {
  if (enabled_ && cb_) {
    // The copy keeps the callable alive if the call destroys the item.
    auto cb = cb_;
    cb(this);
  }
}

Menu* Menu::create() {
  auto* m = new Menu();
  if (!m->init()) {
    delete m;
    return nullptr;
  }
  m->setTouchEnabled(true);
  m->autorelease();
  return m;
}

Menu* Menu::createWithItem(MenuItemImage* item) {
  Menu* m = create();
  if (m && item) m->addChild(item);
  return m;
}

MenuItemImage* Menu::itemAt(Vec2 world) {
  if (!isVisibleInTree()) return nullptr;
  Vec2 local = convertToNodeSpace(world);
  // Searched from the end, so the later child wins where items overlap.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    auto* item = dynamic_cast<MenuItemImage*>(*it);
    if (item && item->isVisible() && item->isEnabled() && item->getBoundingBox().containsPoint(local)) return item;
  }
  return nullptr;
}

void Menu::onTouchesBegan(const Touches& t) {
  // Only the first touch of an event can start a press, and later fingers are ignored while one is
  // tracked.
  if (t.empty() || trackedId_ != -1) return;
  selected_ = itemAt(t[0]->getLocation());
  if (selected_) {
    trackedId_ = t[0]->getId();
    selected_->setSelected(true);
  }
}

void Menu::onTouchesMoved(const Touches& t) {
  for (Touch* touch : t) {
    if (touch->getId() != trackedId_) continue;
    MenuItemImage* now = itemAt(touch->getLocation());
    if (now != selected_) {
      if (selected_) selected_->setSelected(false);
      selected_ = now;
      if (selected_) selected_->setSelected(true);
    }
  }
}

void Menu::onTouchesEnded(const Touches& t) {
  for (Touch* touch : t) {
    if (touch->getId() != trackedId_) continue;
    trackedId_ = -1;
    // This reference keeps the item alive through its callback, even if the callback removes it
    // from the menu.
    RefPtr<MenuItemImage> item = selected_;
    selected_ = nullptr;
    if (item) {
      item->setSelected(false);
      if (item->getParent() == this && itemAt(touch->getLocation()) == item.get()) {

        item->activate();
      }
    }
  }
}

void Menu::onTouchesCancelled(const Touches& t) {
  for (Touch* touch : t) {
    if (touch->getId() != trackedId_) continue;
    trackedId_ = -1;
    if (selected_) selected_->setSelected(false);
    selected_ = nullptr;
  }
}

}  // namespace engine
