// The dress-up room, played through the harness with real input.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/ScrollView.h"
#include "engine/Texture.h"
#include "scenes/DressUpScene.h"
#include "scenes/SelectionScene.h"
#include "shared/SceneFrame.h"
#include "tests/support/Harness.h"
#include "tests/support/PlayMap.h"

using engine::Node;
using engine::Sprite;
using engine::Vec2;

namespace {

Harness::Config storeWith(int level) {
  Harness::Config c;
  c.store = {{"level", level}};
  return c;
}

// Into the room the way a player gets there: the map's first entry.
DressUpScene* enterRoom(Harness& h) {
  frame::replaceWith(SelectionScene::scene(), frame::fade0());
  h.frames(1);
  if (!playmap::tapMapEntry(h, 0)) return nullptr;
  return h.scene<DressUpScene>();
}

// The room with its panel at rest and the buttons answering.
DressUpScene* readyRoom(Harness& h) {
  DressUpScene* d = enterRoom(h);
  if (d) h.step(2.1);
  return d;
}

Vec2 itemPoint(engine::ScrollView* list, int n) {
  return Harness::centre(list->getContainer()->getChildByTag(n));
}

// Sprites of the layer showing picture `file`.
int spritesShowing(Node* parent, const std::string& file) {
  int n = 0;
  for (Node* c : parent->getChildren())
    if (auto* s = dynamic_cast<Sprite*>(c); s && s->getFile() == file) ++n;
  return n;
}

std::string coatFile(int n) { return "doctor dressup/coat/" + std::to_string(n) + ".png"; }
std::string capFile(int n) { return "doctor dressup/caps/" + std::to_string(n) + ".png"; }

}  // namespace

TEST(DressUpRoom, EntryShowsTheDoctorWithoutACapAndLeavesTheMusic) {
  Harness h;
  frame::replaceWith(SelectionScene::scene(), frame::fade0());
  h.frames(1);
  h.audio().clear();
  ASSERT_TRUE(playmap::tapMapEntry(h, 0));
  auto* d = h.scene<DressUpScene>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(h.audio().countOf("music"), 0);
  EXPECT_EQ(SelectionScene::selectedPart, 1);

  EXPECT_EQ(d->doctorHead->getChildByTag(1), nullptr);
  EXPECT_EQ(d->wornCoat, nullptr);
  EXPECT_EQ(d->wornCap, nullptr);
  EXPECT_EQ(d->entryCoat->getFile(), coatFile(1));
  EXPECT_EQ(d->eyesClosed->getParent(), d->doctorHead);
  EXPECT_EQ(d->eyesClosed->getOpacity(), 0);
  EXPECT_FLOAT_EQ(d->coatButton->getScale(), 0.0f);
  EXPECT_FLOAT_EQ(d->capButton->getScale(), 0.0f);
  EXPECT_FALSE(d->coatList->isVisible());
  EXPECT_FALSE(d->capList->isVisible());
  EXPECT_FALSE(d->tickButton->isVisible());
  EXPECT_FALSE(d->chooseBurst->isActive());
  EXPECT_FALSE(d->starBurst->isActive());
  ASSERT_EQ(d->coatItems.size(), 5u);
  ASSERT_EQ(d->capItems.size(), 5u);
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(d->coatItems[n - 1]->getTag(), n);
    EXPECT_EQ(d->coatItems[n - 1]->getFile(), "doctor dressup/coat/grid/" + std::to_string(n) + ".png");
    EXPECT_EQ(d->capItems[n - 1]->getFile(), capFile(n));
  }
  // Stacked upwards: each item 80 points above the top of the one below.
  float below = d->coatItems[0]->getPositionY();
  float height = d->coatItems[0]->getContentSize().height;
  EXPECT_NEAR(d->coatItems[1]->getPositionY(), below + height + 80, 0.01f);

  // The panel waits off the right edge, then slides in.
  float restX = 640 - d->dressPanel->getContentSize().width / 2;
  EXPECT_NEAR(d->dressPanel->getPositionX(), restX + 300, 0.01f);
  h.step(2.1);
  EXPECT_NEAR(d->dressPanel->getPositionX(), restX, 0.01f);
}

// The doctor's head rocks to 3 degrees and -3 degrees in a loop of 10.6 s, and the eyes
// close for a moment every 5.28 s. Times are taken in the middle of each hold.
TEST(DressUpRoom, DoctorRocksItsHeadAndBlinks) {
  struct Case {
    double at;
    float rotation;
    int eyes;
  };
  const Case cases[] = {
      {2.0, 0, 0},   {4.0, 3, 0},    {5.15, 0, 255}, {5.6, 0, 0},    {6.5, 0, 0}, {8.8, -3, 0},
      {10.1, 0, 0},  {10.43, 0, 255}, {10.8, 0, 0},  {14.6, 3, 0},
  };
  Harness h;
  DressUpScene* d = enterRoom(h);
  ASSERT_NE(d, nullptr);
  double now = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    h.step(c.at - now);
    now = c.at;
    EXPECT_NEAR(d->doctorHead->getRotation(), c.rotation, 0.01f);
    EXPECT_EQ(d->eyesClosed->getOpacity(), c.eyes);
  }
}

// The list buttons grow in at 0.5 s and 1.0 s and answer once the cap button has grown.
TEST(DressUpRoom, ListButtonsAnswerOnlyAfterTheyHaveGrownIn) {
  struct Case {
    double at;
    bool answers;
  };
  const Case cases[] = {{0.6, false}, {1.1, false}, {1.3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    Harness h;
    DressUpScene* d = enterRoom(h);
    ASSERT_NE(d, nullptr);
    h.step(c.at);
    h.audio().clear();
    h.tap(d->coatButton->getPosition());
    EXPECT_EQ(d->coatList->isVisible(), c.answers);
    EXPECT_EQ(h.audio().countOf("effect"), c.answers ? 1 : 0);
  }
}

TEST(DressUpRoom, ListButtonsSwapTheListsAndSlideTheItemsIn) {
  Harness h;
  DressUpScene* d = readyRoom(h);
  ASSERT_NE(d, nullptr);
  std::vector<Vec2> homes;
  for (auto& item : d->coatItems) homes.push_back(item->getPosition());

  h.audio().clear();
  h.tap(Harness::centre(d->coatButton));
  ASSERT_EQ(h.audio().calls.size(), 1u);
  EXPECT_NE(h.audio().calls[0].find("play sounds/click.mp3"), std::string::npos);
  EXPECT_TRUE(d->coatList->isVisible());
  EXPECT_FALSE(d->capList->isVisible());
  EXPECT_FALSE(d->listReady);
  EXPECT_LT(d->coatItems[0]->getPositionY(), homes[0].y - 200);  // dropped, springing back
  // Pressed again mid-slide: the items still come to rest at their places.
  h.step(0.25);
  h.tap(Harness::centre(d->coatButton));
  h.step(0.55);
  EXPECT_TRUE(d->listReady);
  for (size_t i = 0; i < homes.size(); ++i) {
    EXPECT_NEAR(d->coatItems[i]->getPositionX(), homes[i].x, 0.01f) << i;
    EXPECT_NEAR(d->coatItems[i]->getPositionY(), homes[i].y, 0.01f) << i;
  }

  h.tap(Harness::centre(d->capButton));
  EXPECT_TRUE(d->capList->isVisible());
  EXPECT_FALSE(d->coatList->isVisible());
}

// A tap chooses, a drag scrolls: the finger's travel between down and up decides.
TEST(DressUpRoom, FingerTravelUnderTwentyPointsChoosesMoreScrolls) {
  struct Case {
    float dx, dy;
    bool chooses;
  };
  const Case cases[] = {{0, 0, true},   {0, -10, true},  {19, 0, true},    {0, -19, true},
                        {20, 0, false}, {0, -25, false}, {0, -150, false}, {-30, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "moved " << c.dx << ", " << c.dy);
    Harness h;
    DressUpScene* d = readyRoom(h);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(playmap::openCoatList(h));
    Vec2 at = itemPoint(d->coatList, 2);
    Vec2 from(std::round(at.x), std::round(at.y));
    float offset = d->coatList->getContentOffset().y;
    h.audio().clear();
    h.drag(from, from + Vec2(c.dx, c.dy), 0.2);
    EXPECT_EQ(d->coatChosen, c.chooses);
    EXPECT_EQ(d->chosenCoat, c.chooses ? 2 : 0);
    // One sparkle when the finger lands on an item; a choice adds one and a compliment.
    EXPECT_EQ(h.audio().countOf("effect"), c.chooses ? 4 : 1);
    if (c.dy <= -25) {
      EXPECT_LT(d->coatList->getContentOffset().y, offset);  // the list scrolled
    }
  }
}

// Each touch measures its own travel: a drag from beside the items to where an earlier
// touch began is still a drag.
TEST(DressUpRoom, EveryTouchMeasuresItsOwnTravel) {
  Harness h;
  DressUpScene* d = readyRoom(h);
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(playmap::openCoatList(h));
  Vec2 item = itemPoint(d->coatList, 2);
  h.drag(item, item + Vec2(40, 0), 0.2);  // sideways: the list does not scroll
  EXPECT_FALSE(d->coatChosen);
  Vec2 beside(item.x + 45, item.y);
  ASSERT_FALSE(d->coatItems[1]->getBoundingBox().containsPoint(
      d->coatList->getContainer()->convertToNodeSpace(beside)));
  h.drag(beside, item, 0.2);
  EXPECT_FALSE(d->coatChosen);
}

// Only what the window shows can be chosen; scrolling brings the rest in.
TEST(DressUpRoom, ItemsOutsideTheWindowNeedAScrollFirst) {
  Harness h;
  DressUpScene* d = readyRoom(h);
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(playmap::openCoatList(h));
  engine::Rect window = playmap::listWindow(d->coatList);
  Vec2 hidden = itemPoint(d->coatList, 5);
  ASSERT_GT(hidden.y, window.maxY());
  ASSERT_LT(hidden.y, 960);
  h.tap(hidden);
  EXPECT_FALSE(d->coatChosen);

  playmap::scrollList(h, d->coatList, -200);
  EXPECT_NEAR(d->coatList->getContentOffset().y, -200, 1.0f);
  ASSERT_TRUE(playmap::chooseCoat(h, 5));
  EXPECT_EQ(DressUpScene::coatselected, 5);
}

TEST(DressUpRoom, EveryPieceHasItsCompliment) {
  const char* voices[] = {"", "sounds/cool.mp3", "sounds/cool.mp3", "sounds/love it.mp3",
                          "sounds/15 - Fabulous.wav", "sounds/12 - Perfect!.wav"};
  Harness h;
  DressUpScene* d = readyRoom(h);
  ASSERT_NE(d, nullptr);
  for (bool coats : {true, false}) {
    ASSERT_TRUE(coats ? playmap::openCoatList(h) : playmap::openCapList(h));
    for (int n = 1; n <= 5; ++n) {
      SCOPED_TRACE(testing::Message() << (coats ? "coat " : "cap ") << n);
      h.audio().clear();
      ASSERT_TRUE(coats ? playmap::chooseCoat(h, n) : playmap::chooseCap(h, n));
      int voiceCount = 0;
      for (const auto& call : h.audio().calls)
        voiceCount += call.find(std::string("play ") + voices[n]) != std::string::npos;
      EXPECT_GE(voiceCount, 1);
      EXPECT_EQ(h.audio().countOf("effect"), 4);  // down sparkle, up sparkle, voice, sparkle
    }
  }
}

TEST(DressUpRoom, ACoatFliesOntoTheDoctorAndReplacesTheLastOne) {
  Harness h;
  DressUpScene* d = readyRoom(h);
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(playmap::openCoatList(h));
  Vec2 p = itemPoint(d->coatList, 3);
  h.tap(p);
  ASSERT_NE(d->flyingCoat, nullptr);
  EXPECT_FALSE(d->listReady);
  EXPECT_EQ(DressUpScene::coatselected, 3);
  EXPECT_EQ(d->flyingCoat->getFile(), coatFile(3));
  EXPECT_TRUE(d->chooseBurst->isActive());
  EXPECT_NEAR(d->flyingCoat->getPositionX(), p.x, 0.01f);
  EXPECT_FLOAT_EQ(d->flyingCoat->getScale(), 0.0f);
  h.step(0.27);
  EXPECT_GT(d->flyingCoat->getScale(), 1.35f);  // grown to 1.5 half-way
  h.step(0.3);
  EXPECT_EQ(d->flyingCoat, nullptr);
  ASSERT_NE(d->wornCoat, nullptr);
  const Vec2 coatAt(0.468229f * 640, 0.614258f * 960);
  EXPECT_NEAR(d->wornCoat->getPositionX(), coatAt.x, 0.01f);
  EXPECT_NEAR(d->wornCoat->getPositionY(), coatAt.y, 0.01f);
  EXPECT_TRUE(d->listReady);
  EXPECT_TRUE(d->starBurst->isActive());
  EXPECT_EQ(d->starBurst->getPosition(), d->wornCoat->getPosition());

  ASSERT_TRUE(playmap::chooseCoat(h, 4));
  EXPECT_EQ(d->wornCoat->getFile(), coatFile(4));
  EXPECT_EQ(spritesShowing(d, coatFile(3)), 0);
  EXPECT_EQ(spritesShowing(d, coatFile(4)), 1);
  EXPECT_EQ(spritesShowing(d, coatFile(1)), 1);  // the entry coat stays underneath
  EXPECT_EQ(d->entryCoat->getParent(), d);
}

TEST(DressUpRoom, ACapFliesOnACurveOntoTheHead) {
  Harness h;
  DressUpScene* d = readyRoom(h);
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(playmap::openCapList(h));
  Vec2 p = itemPoint(d->capList, 2);
  h.tap(p);
  ASSERT_NE(d->flyingCap, nullptr);
  EXPECT_EQ(d->flyingCap->getTag(), 1);
  EXPECT_EQ(DressUpScene::capselected, 2);
  h.step(0.35);
  // Half-way along the curve it has climbed towards the head and grown part of the way.
  EXPECT_GT(d->flyingCap->getPositionY(), p.y + 100);
  EXPECT_GT(d->flyingCap->getScale(), 0.3f);
  EXPECT_LT(d->flyingCap->getScale(), 0.7f);
  h.step(0.3);
  ASSERT_NE(d->flyingCap, nullptr);  // the curve takes 0.7 s
  h.step(0.1);
  EXPECT_EQ(d->flyingCap, nullptr);
  EXPECT_TRUE(d->listReady);
  ASSERT_NE(d->wornCap, nullptr);
  EXPECT_EQ(d->wornCap->getParent(), d->doctorHead);
  EXPECT_EQ(d->wornCap->getTag(), 1);
  EXPECT_EQ(d->wornCap->getFile(), capFile(2));
  EXPECT_TRUE(d->starBurst->isActive());
  EXPECT_NEAR(d->starBurst->getPositionX(), 0.45401f * 640, 0.01f);
  EXPECT_NEAR(d->starBurst->getPositionY(), 0.894766f * 960, 0.01f);

  ASSERT_TRUE(playmap::chooseCap(h, 5));
  int caps = 0;
  for (Node* c : d->doctorHead->getChildren()) caps += c->getTag() == 1;
  EXPECT_EQ(caps, 1);
  EXPECT_EQ(d->wornCap->getFile(), capFile(5));
  EXPECT_EQ(spritesShowing(d, capFile(2)), 0);  // no flown cap left on the layer
}

// Once the panel rests, every item of either list shows whole on the panel, inside the
// screen.
TEST(DressUpRoom, ListItemsShowWholeOnThePanel) {
  Harness h;
  DressUpScene* d = readyRoom(h);
  ASSERT_NE(d, nullptr);
  const engine::Rect panel = d->dressPanel->getBoundingBox();
  for (bool coats : {true, false}) {
    SCOPED_TRACE(coats ? "coat list" : "cap list");
    engine::ScrollView* list = coats ? d->coatList : d->capList;
    for (int n = 1; n <= 5; ++n) {
      Node* item = list->getContainer()->getChildByTag(n);
      ASSERT_NE(item, nullptr);
      const engine::Rect box = item->getBoundingBox();
      const Vec2 left = item->getParent()->convertToWorldSpace({box.minX(), box.midY()});
      const Vec2 right = item->getParent()->convertToWorldSpace({box.maxX(), box.midY()});
      EXPECT_GE(left.x, panel.minX()) << "item " << n;
      EXPECT_LE(right.x, std::min(panel.maxX(), 640.0f)) << "item " << n;
    }
  }
}

// A chosen piece flies to the very place where it is then worn, at its worn size: the
// coat onto the figure, the cap onto the head (held upright here, as the figure is drawn).
TEST(DressUpRoom, APieceEndsItsFlightWhereItIsWorn) {
  struct Case {
    const char* piece;
    bool coat;
    int n;
  };
  for (const Case& c : {Case{"coat", true, 2}, Case{"cap", false, 1}, Case{"cap", false, 2}}) {
    SCOPED_TRACE(std::string(c.piece) + " " + std::to_string(c.n));
    Harness h;
    DressUpScene* d = readyRoom(h);
    ASSERT_NE(d, nullptr);
    d->doctorHead->stopAllActions();
    d->doctorHead->setRotation(0);
    ASSERT_TRUE(c.coat ? playmap::openCoatList(h) : playmap::openCapList(h));
    h.tap(itemPoint(c.coat ? d->coatList : d->capList, c.n));
    Sprite* const* flying = c.coat ? &d->flyingCoat : &d->flyingCap;
    ASSERT_NE(*flying, nullptr);
    // The flight's last frame also puts the piece on, so the end lies within one frame's
    // travel past the last place seen.
    Vec2 before, last;
    float lastScale = 0;
    for (int i = 0; i < 120 && *flying; ++i) {
      before = last;
      last = (*flying)->getParent()->convertToWorldSpace((*flying)->getPosition());
      lastScale = (*flying)->getScale();
      h.frames(1);
    }
    ASSERT_EQ(*flying, nullptr) << "the flight never ended";
    Sprite* worn = c.coat ? d->wornCoat : d->wornCap;
    ASSERT_NE(worn, nullptr);
    const Vec2 wornAt = worn->getParent()->convertToWorldSpace(worn->getPosition());
    const Vec2 step = last - before;
    auto dot = [](Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; };
    const float along = std::clamp(dot(wornAt - last, step) / std::max(dot(step, step), 1e-6f), 0.0f, 1.0f);
    EXPECT_LT((last + step * along - wornAt).length(), 3.0f)
        << "flight heads for (" << (last + step).x << ", " << (last + step).y << "), worn at (" << wornAt.x << ", "
        << wornAt.y << ")";
    EXPECT_NEAR(lastScale, 1.0f, 0.05f);
  }
}

// A piece on its way keeps the lists closed, also when the other list is opened meanwhile.
TEST(DressUpRoom, NothingMoreIsChosenWhileAPieceFlies) {
  Harness h;
  DressUpScene* d = readyRoom(h);
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(playmap::openCoatList(h));
  h.tap(itemPoint(d->coatList, 1));
  h.tap(itemPoint(d->coatList, 2));
  EXPECT_EQ(d->chosenCoat, 1);

  // A cap flight of 0.7 s outlasts the 0.5 s slide of the coat list opened meanwhile.
  h.step(0.6);
  ASSERT_TRUE(playmap::openCapList(h));
  h.tap(itemPoint(d->capList, 1));
  ASSERT_NE(d->flyingCap, nullptr);
  h.tap(Harness::centre(d->coatButton));
  h.step(0.55);  // the coat items are back, the cap still flies
  ASSERT_NE(d->flyingCap, nullptr);
  EXPECT_FALSE(d->listReady);
  h.tap(itemPoint(d->coatList, 4));
  EXPECT_EQ(d->chosenCoat, 1);
  EXPECT_EQ(d->flyingCoat, nullptr);
  h.step(0.3);
  EXPECT_TRUE(d->listReady);
  EXPECT_EQ(d->wornCap->getFile(), capFile(1));
}

TEST(DressUpRoom, TickShowsOnceBothPiecesWereChosenInThisVisit) {
  Harness h;
  DressUpStatics::coatselected = 4;  // an earlier visit's choice does not count
  DressUpStatics::capselected = 2;
  DressUpScene* d = readyRoom(h);
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->tickButton->isVisible());
  ASSERT_TRUE(playmap::openCapList(h));
  ASSERT_TRUE(playmap::chooseCap(h, 3));
  EXPECT_FALSE(d->tickButton->isVisible());
  h.tap({585, 102});  // the tick's place answers nothing while it is hidden
  EXPECT_EQ(h.top(), "DressUpScene");
  ASSERT_TRUE(playmap::openCoatList(h));
  h.tap(itemPoint(d->coatList, 2));
  EXPECT_TRUE(d->tickButton->isVisible());  // at once, while the coat still flies
  EXPECT_EQ(d->tickButton->getLocalZOrder(), 10);
  EXPECT_NEAR(d->tickButton->getPositionX(), 640 - d->tickButton->getContentSize().width / 2, 0.01f);
}

// The tick unlocks the first patient only when nothing was unlocked yet.
TEST(DressUpRoom, TickUnlocksTheFirstPatientOnce) {
  struct Case {
    int stored, after;
  };
  const Case cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Harness h(storeWith(c.stored));
    ASSERT_NE(readyRoom(h), nullptr);
    ASSERT_TRUE(playmap::playDressUp(h));
    EXPECT_EQ(h.store().getInteger("level"), c.after);
    // The map was built from the store after the write.
    EXPECT_EQ(SelectionScene::CurrentLevel, c.after);
    EXPECT_EQ(h.stack(), std::vector<std::string>{"SelectionScene"});
  }
}

TEST(DressUpRoom, BackKeepsTheChoiceButUnlocksNothing) {
  Harness h;
  DressUpScene* d = readyRoom(h);
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(playmap::openCoatList(h) && playmap::chooseCoat(h, 3));
  ASSERT_TRUE(playmap::openCapList(h) && playmap::chooseCap(h, 4));
  h.back();
  h.frames(1);
  EXPECT_EQ(h.stack(), std::vector<std::string>{"SelectionScene"});
  EXPECT_EQ(h.store().getInteger("level"), 0);
  EXPECT_EQ(SelectionScene::CurrentLevel, 0);
  EXPECT_EQ(DressUpScene::coatselected, 3);
  EXPECT_EQ(DressUpScene::capselected, 4);
}

// Back at any moment of the room goes to the map, unlocks nothing, and leaves no
// flight or slide behind that would act on the room once it is gone.
TEST(DressUpRoom, BackAtAnyMomentGoesToTheMap) {
  struct Case {
    const char* name;
    std::function<void(Harness&, DressUpScene*)> before;
  };
  const Case cases[] = {
      {"at entry", [](Harness&, DressUpScene*) {}},
      {"while the buttons grow", [](Harness& h, DressUpScene*) { h.step(0.6); }},
      {"while the panel slides in", [](Harness& h, DressUpScene*) { h.step(1.7); }},
      {"while the items slide in",
       [](Harness& h, DressUpScene* d) {
         h.step(2.1);
         h.tap(Harness::centre(d->coatButton));
       }},
      {"while a coat flies",
       [](Harness& h, DressUpScene* d) {
         h.step(2.1);
         ASSERT_TRUE(playmap::openCoatList(h));
         h.tap(itemPoint(d->coatList, 2));
         ASSERT_NE(d->flyingCoat, nullptr);
       }},
      {"while a cap flies with the tick shown",
       [](Harness& h, DressUpScene* d) {
         h.step(2.1);
         ASSERT_TRUE(playmap::openCoatList(h) && playmap::chooseCoat(h, 1));
         ASSERT_TRUE(playmap::openCapList(h));
         h.tap(itemPoint(d->capList, 2));
         ASSERT_NE(d->flyingCap, nullptr);
         ASSERT_TRUE(d->tickButton->isVisible());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    DressUpScene* d = enterRoom(h);
    ASSERT_NE(d, nullptr);
    c.before(h, d);
    if (HasFatalFailure()) return;
    h.back();
    h.frames(1);
    EXPECT_EQ(h.stack(), std::vector<std::string>{"SelectionScene"});
    h.step(1.0);
    EXPECT_EQ(h.stack(), std::vector<std::string>{"SelectionScene"});
    EXPECT_EQ(h.store().getInteger("level"), 0);
    EXPECT_EQ(SelectionScene::CurrentLevel, 0);
  }
}

// A new run of the game starts dressed in picture 1 again; the unlock stays.
TEST(DressUpRoom, ARestartForgetsTheDressButNotTheUnlock) {
  char tmpl[] = "/tmp/wardmedic-restart-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  Harness::Config config;
  config.storeFile = std::string(tmpl) + "/store.txt";
  {
    Harness h(config);
    ASSERT_NE(readyRoom(h), nullptr);
    ASSERT_TRUE(playmap::playDressUp(h, 3, 4));
    EXPECT_EQ(DressUpScene::coatselected, 3);
  }
  {
    Harness h(config);
    EXPECT_EQ(DressUpScene::coatselected, 1);
    EXPECT_EQ(DressUpScene::capselected, 1);
    ASSERT_TRUE(playmap::openMapFromTitle(h));
    EXPECT_EQ(SelectionScene::CurrentLevel, 1);
    ASSERT_TRUE(playmap::tapMapEntry(h, 1));
    EXPECT_EQ(h.top(), "FindSpecial");
  }
  std::error_code ec;
  std::filesystem::remove_all(tmpl, ec);
}

// Two ways out in the same frame build one map, so the interstitial keeps its rhythm.
TEST(DressUpRoom, LeavingTwiceInOneFrameBuildsOneMap) {
  Harness h;
  DressUpScene* d = readyRoom(h);
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(playmap::openCoatList(h) && playmap::chooseCoat(h, 1));
  ASSERT_TRUE(playmap::openCapList(h) && playmap::chooseCap(h, 1));
  Vec2 tick = Harness::centre(d->tickButton);
  h.down(tick);
  h.up(tick);
  h.back();
  h.frames(1);
  EXPECT_EQ(h.stack(), std::vector<std::string>{"SelectionScene"});
  EXPECT_FALSE(SelectionScene::adFlag);  // the second visit: the interstitial is due
  h.step(0.6);
  EXPECT_EQ(h.host().interstitials, std::vector<std::string>{"main"});
}

// Visits leave nothing behind: nodes and pictures stay at the count of the first visit.
TEST(DressUpRoom, FiftyRoundTripsLeaveNothingBehind) {
  Harness h;
  frame::replaceWith(SelectionScene::scene(), frame::fade0());
  h.frames(1);
  auto roundTrip = [&h](int i) {
    ASSERT_TRUE(playmap::tapMapEntry(h, 0)) << "trip " << i;
    ASSERT_EQ(h.top(), "DressUpScene");
    if (i % 2 == 0) {
      ASSERT_TRUE(playmap::openCoatList(h) && playmap::chooseCoat(h, 2)) << "trip " << i;
      ASSERT_TRUE(playmap::openCapList(h) && playmap::chooseCap(h, 3)) << "trip " << i;
      ASSERT_TRUE(playmap::pressTick(h)) << "trip " << i;
    } else {
      h.back();
    }
    h.frames(2);
    ASSERT_EQ(h.stack(), std::vector<std::string>{"SelectionScene"}) << "trip " << i;
  };
  roundTrip(0);
  roundTrip(1);
  if (HasFatalFailure()) return;
  long nodes = Node::liveCount();
  size_t pictures = engine::TextureCache::instance().count();
  for (int i = 2; i < 50 && !HasFatalFailure(); ++i) roundTrip(i);
  EXPECT_EQ(h.stack().size(), 1u);
  EXPECT_EQ(Node::liveCount(), nodes);
  EXPECT_EQ(engine::TextureCache::instance().count(), pictures);
}
