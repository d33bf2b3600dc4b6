// The heart operation's layout: the open chest with heart and vessels, the rings, the
// five tools with their working copies and probes, and the marks, cuts and creams.
#include "engine/Action.h"
#include "scenes/HeartOperationScene.h"
#include "shared/SceneFrame.h"
#include "shared/TreatmentFrame.h"

using namespace engine;

void HeartOperationScene::buildLayout() {
  background = frame::addSprite(this, "heartoperationscene/used tool/heart/bg.png", pos(0.5f, 0.5f));
  tray = frame::addSprite(this, "checkupscene/tool/tabel.png", pos(0.5f, 0.116667f));
  heart = frame::addSprite(this, "heartoperationscene/used tool/heart/2.png", pos(0.471354f, 0.518555f));
  upperVessels = frame::addSprite(this, "heartoperationscene/used tool/heart/1.png", pos(0.395833f, 0.759766f));
  rightVessel = frame::addSprite(this, "heartoperationscene/used tool/heart/3.png", pos(0.739584f, 0.628906f));
  leftVessel = frame::addSprite(this, "heartoperationscene/used tool/heart/4.png", pos(0.127604f, 0.629883f));
  rightVesselCut = frame::addSprite(this, "heartoperationscene/used tool/heart/3-second-part.png", pos(0.739584f, 0.628906f));
  rightVesselCut->setVisible(false);
  leftVesselCut = frame::addSprite(this, "heartoperationscene/used tool/heart/4-second-part.png", pos(0.127604f, 0.629883f));
  leftVesselCut->setVisible(false);
  stud1 = frame::addSprite(this, "heartoperationscene/used tool/heart/stud-1.png", pos(0.117187f, 0.627409f));
  stud1->setVisible(false);
  stud2 = frame::addSprite(this, "heartoperationscene/used tool/heart/stud-2.png", pos(0.798177f, 0.633269f));
  stud2->setVisible(false);
  stud2->setScaleX(1.05f);

  frame::buildWoundRings(this, point(1), true, targetRingA, targetRingB);

  trayTool1 = frame::addSprite(this, "heartoperationscene/tabel tool/1.png", pos(0.1125f, 0.175f));
  usedTool1 = frame::addSprite(this, "heartoperationscene/used tool/1.png", pos(0.1125f, 0.205f));
  usedTool1->setAnchorPoint({0.5f, 0.65f});
  usedTool1->setOpacity(0);
  tool1Probe = frame::addSprite(usedTool1, "common/r1.png", pos(0.160938f, 0.35f));
  tool1Probe->setVisible(false);

  static const char* markFiles[4] = {"heartoperationscene/used tool/1a.png", "heartoperationscene/used tool/1b.png",
                                     "heartoperationscene/used tool/1c.png", "heartoperationscene/used tool/1d.png"};
  static const float markAt[4][2] = {{0.041146f, 0.738672f}, {0.13099f, 0.769922f}, {0.802865f, 0.777734f},
                                     {0.923959f, 0.736719f}};
  static const char* cutFiles[4] = {"heartoperationscene/used tool/cut/1.png", "heartoperationscene/used tool/cut/2.png",
                                    "heartoperationscene/used tool/cut/3.png", "heartoperationscene/used tool/cut/4.png"};
  static const float cutAt[4][2] = {{0.059896f, 0.613737f}, {0.188802f, 0.642057f}, {0.735677f, 0.64987f},
                                    {0.860677f, 0.619596f}};
  for (int i = 0; i < 4; ++i) {
    marks[i] = frame::addSprite(this, markFiles[i], pos(markAt[i][0], markAt[i][1]));
    marks[i]->setVisible(false);
  }
  for (int i = 0; i < 4; ++i) {
    cuts[i] = frame::addSprite(this, cutFiles[i], pos(cutAt[i][0], cutAt[i][1]));
    cuts[i]->setVisible(false);
  }

  trayTool2 = frame::addSprite(this, "heartoperationscene/tabel tool/2.png", pos(0.310937f, 0.161458f));
  trayTool2->setOpacity(250);
  SpriteFrameCache::instance().addSpriteFramesWithFile("heartoperationscene/used tool/scissor.plist");
  scissors = Sprite::createWithSpriteFrameName("s1.png");
  scissors->setPosition(pos(0.346875f, 0.161458f));
  scissors->setVisible(false);
  addChild(scissors, 0);
  scissorsProbe = frame::addSprite(scissors, "common/r1.png", pos(0.20375f, 0.2375f));
  scissorsProbe->setVisible(false);

  trayTool3 = frame::addSprite(this, "heartoperationscene/tabel tool/3.png", pos(0.508438f, 0.146875f));
  usedTool4 = frame::addSprite(this, "heartoperationscene/used tool/4.png", pos(0.508438f, 0.146875f));
  usedTool4->setOpacity(0);
  trayTool4 = frame::addSprite(this, "heartoperationscene/tabel tool/4.png", pos(0.701875f, 0.146875f));
  usedTool3 = frame::addSprite(this, "heartoperationscene/used tool/3.png", pos(0.701875f, 0.146875f));
  usedTool3->setOpacity(0);

  static const char* creamFiles[4] = {
      "heartoperationscene/used tool/cream/1.png", "heartoperationscene/used tool/cream/2.png",
      "heartoperationscene/used tool/cream/3.png", "heartoperationscene/used tool/cream/4.png"};
  static const float creamAt[4][2] = {{0.057292f, 0.61569f}, {0.188802f, 0.640104f}, {0.746094f, 0.660612f},
                                      {0.864583f, 0.622526f}};
  for (int i = 0; i < 4; ++i) {
    creams[i] = frame::addSprite(this, creamFiles[i], pos(creamAt[i][0], creamAt[i][1]));
    creams[i]->setOpacity(0);
  }
  trayTool5 = frame::addSprite(this, "heartoperationscene/tabel tool/5.png", pos(0.903437f, 0.138542f));
}
