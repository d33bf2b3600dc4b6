#pragma once
// Menus of image buttons. An item activates when the finger that pressed it is
// released over it. Menus never keep touches from other layers.
#include <functional>
#include <string>

#include "engine/Layer.h"
#include "engine/Sprite.h"

namespace engine {

class MenuItemImage : public Node {
 public:
  using Callback = std::function<void(MenuItemImage* sender)>;
  static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback cb);
  void setEnabled(bool e) { enabled_ = e; }
  bool isEnabled() const { return enabled_; }
  void setSelected(bool s);
  bool isSelected() const { return selected_; }
  void activate();
  Sprite* getNormalImage() const { return normal_; }
  Sprite* getSelectedImage() const { return selectedImage_; }

 private:
  MenuItemImage() { anchor_ = {0.5f, 0.5f}; }
  Sprite* normal_ = nullptr;
  Sprite* selectedImage_ = nullptr;
  Callback cb_;
  bool enabled_ = true, selected_ = false;
};

class Menu : public Layer {
 public:
  static Menu* create();
  static Menu* createWithItem(MenuItemImage* item);
  void onTouchesBegan(const Touches& t) override;
  void onTouchesMoved(const Touches& t) override;
  void onTouchesEnded(const Touches& t) override;
  void onTouchesCancelled(const Touches& t) override;

 private:
  MenuItemImage* itemAt(Vec2 world);
  RefPtr<MenuItemImage> selected_;
  int trackedId_ = -1;
};

}  // namespace engine
