#pragma once
// The title: entrance animations, the pulsing play button, two store buttons, the
// privacy-policy button, and the quit dialog on the Back key. Also the base class of
// nine scenes, which take nothing from it.
#include <string>

#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "shared/Layout.h"
#include "shared/SceneBase.h"
#include "shared/SceneFrame.h"

class MainScene : public frame::SceneBase {
 public:
  WARDMEDIC_SCENE_LAYER;
  ~MainScene() override;

  void rotateText();
  void CreatePrivacyPolicyButton();
  void OnPrivacyPolicyButtonClicked(engine::MenuItemImage* sender);
  void openURL(const std::string& link);

  // The ear treatment's thought-bubble counter.
  static int thinkcount;

  engine::Sprite* titleText = nullptr;
  engine::Sprite* playButton = nullptr;
  engine::Sprite* developerButton = nullptr;  // "mainscene/3.png"
  engine::Sprite* storeButton = nullptr;      // "mainscene/2.png"
  engine::Sprite* quitDialog = nullptr;
  engine::Sprite* noButton = nullptr;
  engine::Sprite* yesButton = nullptr;
  engine::Menu* privacyMenu = nullptr;
  engine::MenuItemImage* privacyButton = nullptr;

 private:
  static const frame::Layout<MainScene> layout;
};
