// The medication room, played through the harness with real input: the arrival, the
// three cards and their orders, refused and carried medicines, the pauses, the second
// finger, the card's spin, the next button and the Back key; and the dressed doctor of
// the room and the celebration against the dress-up room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Store.h"
#include "scenes/DressUpScene.h"
#include "scenes/LastScene.h"
#include "scenes/MedicationScene.h"
#include "scenes/SelectionScene.h"
#include "shared/SceneFrame.h"
#include "tests/support/PlayFinale.h"
#include "tests/support/PlayMap.h"
#include "tests/support/PlayTreatment.h"

using engine::Node;
using engine::Sprite;
using engine::Vec2;
using playfinale::cardPoint;
using playfinale::medicinePoint;

namespace {

// What each card takes, written out: its range and its order.
struct Card {
  int first, last;
  int order[3];
};
constexpr Card kCards[3] = {{1, 3, {1, 3, 2}}, {4, 6, {6, 4, 5}}, {7, 9, {8, 9, 7}}};

Harness::Config level4() {
  Harness::Config c;
  c.store = {{"level", 4}, {"minigame1", 1}, {"minigame2", 1}, {"minigame3", 1}};
  return c;
}

// Into the room the way a player gets there: the map's last entry.
struct Room {
  Harness h{level4()};
  MedicationScene* m = nullptr;
  Room() {
    frame::replaceWith(SelectionScene::scene(), frame::fade0());
    h.frames(1);
    h.audio().clear();
    if (playmap::tapMapEntry(h, 4)) m = h.scene<MedicationScene>();
  }
  Sprite* medicine(int n) const { return m->medicines[n - 1].get(); }
  int hintOpacity(int n) const { return m->orderHints[n - 1]->getOpacity(); }
  // The medicines have arrived and can be picked up.
  void ready() { ASSERT_TRUE(playfinale::waitForPicking(h)) << "picking never began"; }
  void give(int n, int k) {
    ready();
    ASSERT_TRUE(playfinale::giveMedicine(h, n, k)) << "card " << k << " refused medicine " << n;
  }
  // Every medicine of card k, in its order, and the wait for its spin and tick.
  void fill(int k) {
    for (int n : kCards[k - 1].order) give(n, k);
  }
};

void expectAt(Node* node, Vec2 want, float tolerance = 0.01f) {
  EXPECT_NEAR(node->getPositionX(), want.x, tolerance);
  EXPECT_NEAR(node->getPositionY(), want.y, tolerance);
}

}  // namespace

TEST(Medication, EntryWaitsForTheMedicinesThenShowsTheHand) {
  Room r;
  ASSERT_NE(r.m, nullptr);
  MedicationScene& m = *r.m;
  EXPECT_EQ(SelectionScene::selectedPart, 5);
  EXPECT_EQ(r.h.audio().countOf("music"), 0);
  EXPECT_EQ(m.card1Next, 1);
  EXPECT_EQ(m.card2Next, 6);
  EXPECT_EQ(m.card3Next, 8);
  EXPECT_FALSE(m.pickEnabled);
  EXPECT_FALSE(m.dragHand->isVisible());
  EXPECT_FALSE(m.nextSceneButton->isVisible());
  ASSERT_EQ(m.medicines.size(), 9u);
  ASSERT_EQ(m.orderHints.size(), 9u);
  for (int n = 1; n <= 9; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(r.medicine(n)->getTag(), n);
    EXPECT_EQ(r.medicine(n)->getFile(), "doctor dressup/tools/" + std::to_string(n) + ".png");
    EXPECT_EQ(m.orderHints[n - 1]->getParent(), m.card((n - 1) / 3 + 1));
    EXPECT_EQ(r.hintOpacity(n), n == 1 || n == 6 || n == 8 ? 255 : 0);
  }
  for (int k = 1; k <= 3; ++k) {
    EXPECT_LT(m.card(k)->getBoundingBox().maxX(), 0) << "card " << k << " waits beyond the left edge";
    EXPECT_EQ(m.cardTick(k)->getOpacity(), 0);
  }
  EXPECT_GT(r.medicine(9)->getBoundingBox().minX(), 640);

  r.h.step(2.55);
  EXPECT_TRUE(m.pickEnabled);
  EXPECT_TRUE(m.dragHand->isVisible());
  EXPECT_EQ(play::plays(r.h.audio(), "sounds/sparkle.mp3"), 1);
  for (int n = 1; n <= 9; ++n) expectAt(r.medicine(n), medicinePoint(n), 0.05f);
  for (int k = 1; k <= 3; ++k) expectAt(m.card(k), cardPoint(k), 0.05f);
  // The cards end in the order 3, 2, 1 from the top.
  EXPECT_GT(m.orderCard3->getPositionY(), m.orderCard2->getPositionY());
  EXPECT_GT(m.orderCard2->getPositionY(), m.orderCard1->getPositionY());
}

// Medicine 2 lies at its place from 0.5 s, but nothing is picked before 2.5 s.
TEST(Medication, TouchesDuringTheArrivalPickNothing) {
  for (double at : {0.1, 0.6, 1.5, 2.4}) {
    SCOPED_TRACE(at);
    Room r;
    ASSERT_NE(r.m, nullptr);
    r.h.step(at);
    r.h.audio().clear();
    r.h.down(medicinePoint(2));
    EXPECT_FALSE(r.m->holding);
    EXPECT_EQ(play::plays(r.h.audio(), "sounds/click.mp3"), 0);
    r.h.move(cardPoint(1));
    r.h.frames(1);
    EXPECT_NEAR(r.medicine(2)->getRotation(), 0, 0.01f);
    r.h.up(cardPoint(1));
  }
}

// Each card takes its three medicines only in its order: before each step every other
// medicine of its range is dropped on it and refused, then the wanted one is taken.
TEST(Medication, EveryCardTakesItsMedicinesOnlyInItsOrder) {
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE("card " + std::to_string(k));
    Room r;
    ASSERT_NE(r.m, nullptr);
    const Card& rule = kCards[k - 1];
    std::vector<int> given;
    for (int step = 0; step < 3; ++step) {
      const int wanted = rule.order[step];
      for (int n = rule.first; n <= rule.last; ++n) {
        if (n == wanted || std::find(given.begin(), given.end(), n) != given.end()) continue;
        SCOPED_TRACE("refused " + std::to_string(n));
        r.ready();
        EXPECT_FALSE(playfinale::giveMedicine(r.h, n, k));
        EXPECT_EQ(r.m->cardNext(k), wanted);
        EXPECT_EQ(r.hintOpacity(wanted), 255);
      }
      SCOPED_TRACE("wanted " + std::to_string(wanted));
      r.ready();
      EXPECT_EQ(playfinale::shownOnCard(r.m, k), wanted) << "the card shows another medicine";
      ASSERT_TRUE(playfinale::giveMedicine(r.h, wanted, k));
      given.push_back(wanted);
      const int next = step < 2 ? rule.order[step + 1] : 0;
      EXPECT_EQ(r.m->cardNext(k), next);
      // The medicine flies into the card and shrinks to nothing; the hint moves on.
      r.h.step(0.55);
      expectAt(r.medicine(wanted), r.m->card(k)->getPosition(), 0.5f);
      EXPECT_FLOAT_EQ(r.medicine(wanted)->getScale(), 0);
      EXPECT_EQ(r.hintOpacity(wanted), 0);
      if (next) {
        r.h.step(0.5);
        EXPECT_EQ(r.hintOpacity(next), 255);
      }
    }
    r.h.step(1.2);
    EXPECT_EQ(r.m->cardTick(k)->getOpacity(), 255);
    EXPECT_EQ(playfinale::shownOnCard(r.m, k), 0);
    // The other cards still want their first medicine.
    for (int other = 1; other <= 3; ++other)
      if (other != k) {
        EXPECT_EQ(r.m->cardNext(other), kCards[other - 1].order[0]);
        EXPECT_EQ(playfinale::shownOnCard(r.m, other), kCards[other - 1].order[0]);
      }
  }
}

// A medicine of another card's range is not taken, even when it is the one its own card
// wants now; the right card then takes it.
TEST(Medication, AWrongCardDoesNotTakeAMedicine) {
  struct Case {
    int medicine, wrongCard, rightCard;
  };
  for (const Case& c : {Case{6, 1, 2}, Case{1, 2, 1}, Case{8, 2, 3}, Case{1, 3, 1}}) {
    SCOPED_TRACE(testing::Message() << "medicine " << c.medicine << " on card " << c.wrongCard);
    Room r;
    ASSERT_NE(r.m, nullptr);
    r.ready();
    EXPECT_FALSE(playfinale::giveMedicine(r.h, c.medicine, c.wrongCard));
    r.ready();
    EXPECT_TRUE(playfinale::giveMedicine(r.h, c.medicine, c.rightCard));
  }
}

// A refused medicine follows the finger over the card and, let go, goes back in 0.5 s
// to where it was picked, upright; the next pick waits for its return.
TEST(Medication, ARefusedOrDroppedMedicineIsCarriedAlongAndGoesHome) {
  struct Case {
    const char* what;
    int medicine;
    Vec2 drop;
  };
  const Case cases[] = {{"wrong medicine on card 1", 2, cardPoint(1)},
                        {"outside every card", 7, {330, 620}},
                        {"off the screen", 5, {-40, 1000}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Room r;
    ASSERT_NE(r.m, nullptr);
    r.ready();
    Sprite* med = r.medicine(c.medicine);
    const Vec2 home = med->getPosition();
    r.h.down(medicinePoint(c.medicine));
    ASSERT_TRUE(r.m->holding);
    EXPECT_EQ(r.m->heldMedicine, med);
    r.h.step(0.25);
    EXPECT_NEAR(med->getRotation(), -5, 0.01f);
    for (int i = 1; i <= 10; ++i) {
      r.h.move(medicinePoint(c.medicine) + (c.drop - medicinePoint(c.medicine)) * (i / 10.0f));
      r.h.frames(1);
    }
    expectAt(med, c.drop);
    EXPECT_TRUE(r.m->holding);
    EXPECT_EQ(med->getTag(), c.medicine);
    r.h.up(c.drop);
    EXPECT_FALSE(r.m->holding);
    EXPECT_FALSE(r.m->pickEnabled);
    r.h.step(0.25);
    r.h.down(medicinePoint(4));  // nothing is picked while it travels
    EXPECT_FALSE(r.m->holding);
    r.h.up(medicinePoint(4));
    r.h.step(0.3);
    expectAt(med, home);
    EXPECT_NEAR(med->getRotation(), 0, 0.01f);
    EXPECT_TRUE(r.m->pickEnabled);
    EXPECT_TRUE(playfinale::giveMedicine(r.h, 1, 1));
  }
}

// A quick tap tilts and straightens the medicine: it ends upright at home.
TEST(Medication, AQuickTapLeavesTheMedicineUpright) {
  Room r;
  ASSERT_NE(r.m, nullptr);
  r.ready();
  r.h.audio().clear();
  r.h.tap(medicinePoint(3));
  EXPECT_EQ(play::plays(r.h.audio(), "sounds/click.mp3"), 1);
  r.h.step(0.6);
  EXPECT_NEAR(r.medicine(3)->getRotation(), 0, 0.01f);
  expectAt(r.medicine(3), medicinePoint(3), 0.05f);
  EXPECT_TRUE(r.m->pickEnabled);
}

// After a delivery nothing is picked while the hint changes (1 s) or the card spins
// (1.6 s); the next pick works once the pause is over. The medicine is put on the card
// in one move so that the pause starts at a known frame.
TEST(Medication, NothingIsPickedDuringAHintChangeOrASpin) {
  struct Case {
    const char* what;
    std::vector<int> before;  // given to card 1 first
    int last;                 // the delivery that starts the pause
    double pause;
  };
  const Case cases[] = {{"hint change", {}, 1, 1.0}, {"spin", {1, 3}, 2, 1.6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Room r;
    ASSERT_NE(r.m, nullptr);
    for (int n : c.before) r.give(n, 1);
    r.ready();
    r.h.down(medicinePoint(c.last));
    r.h.move(cardPoint(1));
    ASSERT_EQ(r.medicine(c.last)->getTag(), MedicationScene::kGiven);
    r.h.up(cardPoint(1));
    double now = 0;
    for (double at = 0.1; at < c.pause - 0.05; at += 0.2) {
      SCOPED_TRACE(at);
      r.h.step(at - now);
      now = at;
      r.h.down(medicinePoint(6));
      EXPECT_FALSE(r.m->holding);
      r.h.up(medicinePoint(6));
    }
    r.h.step(c.pause + 0.05 - now);
    EXPECT_TRUE(r.m->pickEnabled);
    EXPECT_TRUE(playfinale::giveMedicine(r.h, 6, 2));
  }
}

TEST(Medication, AGivenMedicineCanNeverBePickedAgain) {
  Room r;
  ASSERT_NE(r.m, nullptr);
  r.give(1, 1);
  r.ready();
  for (Vec2 p : {medicinePoint(1), cardPoint(1), r.medicine(1)->getPosition()}) {
    r.h.down(p);
    EXPECT_FALSE(r.m->holding);
    r.h.up(p);
  }
}

// Only the dragged medicine goes: the hand shows from 2.5 s until the first delivery.
TEST(Medication, TheHandShowsUntilTheFirstDelivery) {
  Room r;
  ASSERT_NE(r.m, nullptr);
  r.h.step(2.4);
  EXPECT_FALSE(r.m->dragHand->isVisible());
  r.give(1, 1);
  EXPECT_FALSE(r.m->dragHand->isVisible());
  r.give(3, 1);
  r.h.step(3);
  EXPECT_FALSE(r.m->dragHand->isVisible());
}

// Overlapping medicines (one laid on another): the one on top, the highest tag, alone
// tilts and is held; the one below stays as it is.
TEST(Medication, OfOverlappingMedicinesTheHighestTagIsHeld) {
  Room r;
  ASSERT_NE(r.m, nullptr);
  r.ready();
  const Vec2 spot = medicinePoint(1);
  r.medicine(3)->setPosition(spot + Vec2(10, 5));
  r.h.audio().clear();
  r.h.down(spot);
  ASSERT_TRUE(r.m->holding);
  EXPECT_EQ(r.m->heldMedicine, r.medicine(3));
  EXPECT_EQ(play::plays(r.h.audio(), "sounds/click.mp3"), 1);
  r.h.step(0.3);
  EXPECT_NEAR(r.medicine(3)->getRotation(), -5, 0.01f);
  EXPECT_NEAR(r.medicine(1)->getRotation(), 0, 0.01f);
  r.h.move(spot + Vec2(0, 150));
  r.h.frames(1);
  expectAt(r.medicine(1), spot);
  r.h.up(spot + Vec2(0, 150));
  r.h.step(0.6);
  expectAt(r.medicine(3), spot + Vec2(10, 5));
}

// A second finger put down while a medicine is held picks nothing, and its moves and
// lift leave the held medicine alone; the first finger still delivers it.
TEST(Medication, ASecondFingerCannotStealTheHeldMedicine) {
  Room r;
  ASSERT_NE(r.m, nullptr);
  r.ready();
  Sprite* first = r.medicine(1);
  const Vec2 home = first->getPosition();
  r.h.down(medicinePoint(1), 1);
  r.h.move(medicinePoint(1) + Vec2(0, 80), 1);
  r.h.frames(1);
  r.h.down(medicinePoint(2), 2);
  EXPECT_EQ(r.m->heldMedicine, first);
  EXPECT_NEAR(r.m->heldHome.x, home.x, 0.01f);
  EXPECT_NEAR(r.m->heldHome.y, home.y, 0.01f);
  r.h.move(medicinePoint(2) + Vec2(40, 40), 2);
  r.h.frames(1);
  expectAt(first, medicinePoint(1) + Vec2(0, 80));
  expectAt(r.medicine(2), medicinePoint(2));
  r.h.up(medicinePoint(2) + Vec2(40, 40), 2);
  EXPECT_TRUE(r.m->holding);
  // Without the guard the second finger's medicine would be the held one and the first
  // would stay where the finger left it, off its place for good.
  r.h.move(cardPoint(1), 1);
  r.h.frames(1);
  EXPECT_EQ(first->getTag(), MedicationScene::kGiven);
  r.h.up(cardPoint(1), 1);
  r.h.step(1.2);
  expectAt(r.medicine(2), medicinePoint(2));
  EXPECT_NEAR(r.medicine(2)->getRotation(), 0, 0.01f);
}

TEST(Medication, SecondFingerLiftedFirstReturnsOnlyTheMedicineOfTheFirst) {
  Room r;
  ASSERT_NE(r.m, nullptr);
  r.ready();
  r.h.down(medicinePoint(4), 1);
  r.h.move({400, 700}, 1);
  r.h.frames(1);
  r.h.down(medicinePoint(5), 2);
  r.h.up(medicinePoint(5), 2);
  r.h.frames(1);
  r.h.up({400, 700}, 1);
  r.h.step(0.6);
  expectAt(r.medicine(4), medicinePoint(4), 0.05f);
  expectAt(r.medicine(5), medicinePoint(5), 0.05f);
  EXPECT_TRUE(r.m->pickEnabled);
}

// A full card turns four times forwards, never back, and ends upright at scale 0.8;
// its tick fades in and picking resumes 1.6 s after the delivery.
TEST(Medication, AFullCardSpinsFourTurnsForwardsAndShowsItsTick) {
  Room r;
  ASSERT_NE(r.m, nullptr);
  r.give(1, 1);
  r.give(3, 1);
  r.ready();
  r.h.audio().clear();
  ASSERT_TRUE(playfinale::giveMedicine(r.h, 2, 1));
  EXPECT_TRUE(r.m->starBurst->isActive());
  expectAt(r.m->starBurst, r.m->orderCard1->getPosition());
  float last = r.m->orderCard1->getRotation();
  float most = last;
  for (int f = 0; f < 120; ++f) {
    r.h.frames(1);
    float now = r.m->orderCard1->getRotation();
    EXPECT_GE(now, last - 0.001f) << "the card turned back at frame " << f;
    last = now;
    most = std::max(most, now);
  }
  EXPECT_NEAR(most, 4 * 360, 0.01f);
  EXPECT_NEAR(std::fmod(last, 360.0f), 0, 0.01f);
  EXPECT_FLOAT_EQ(r.m->orderCard1->getScale(), 0.8f);
  EXPECT_EQ(r.m->cardTick1->getOpacity(), 255);
  EXPECT_TRUE(r.m->pickEnabled);
  EXPECT_EQ(r.m->card1Next, 0);
}

// After the ninth delivery the next button shows and nothing can be picked; it records
// the finish and opens the celebration.
TEST(Medication, TheNextButtonRecordsTheFinishAndOpensTheCelebration) {
  Room r;
  ASSERT_NE(r.m, nullptr);
  r.fill(2);
  r.fill(3);
  r.fill(1);
  ASSERT_TRUE(play::waitFor(r.h, [&] { return r.m->nextSceneButton->isVisible(); }, 2, "the next button"));
  EXPECT_FALSE(r.m->pickEnabled);
  EXPECT_EQ(r.h.store().getInteger("alldone"), 0);
  r.h.tap(Harness::centre(r.m->nextSceneButton));
  EXPECT_EQ(r.h.store().getInteger("alldone"), 1);
  ASSERT_TRUE(play::waitFor(r.h, [&] { return r.h.top() == "LastScene"; }, 1, "the celebration"));
  EXPECT_EQ(r.h.stack(), std::vector<std::string>{"LastScene"});
  // Flushed: a fresh store on the same file reads it.
  engine::FileStore again(r.h.storeFile());
  EXPECT_EQ(again.getInteger("alldone"), 1);
}

TEST(Medication, BackAtAnyMomentGoesToTheMapWithoutRecordingTheFinish) {
  struct Case {
    const char* when;
    std::function<void(Room&)> before;
  };
  const Case cases[] = {
      {"at entry", [](Room&) {}},
      {"holding a medicine", [](Room& r) { r.ready(); r.h.down(medicinePoint(1)); }},
      {"during a spin", [](Room& r) { r.fill(2); }},
      {"with the next button shown",
       [](Room& r) {
         r.fill(1);
         r.fill(2);
         r.fill(3);
         r.h.step(2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    Room r;
    ASSERT_NE(r.m, nullptr);
    c.before(r);
    r.h.back();
    r.h.back();  // a second Back in the same frame builds no second map
    r.h.frames(2);
    EXPECT_EQ(r.h.stack(), std::vector<std::string>{"SelectionScene"});
    EXPECT_EQ(r.h.store().getInteger("alldone"), 0);
  }
}

// ---------------------------------------------------------------- the dressed doctor

namespace {

// The figure as the player sees it assembled: each top-level part's picture and place
// relative to the body, each head child's picture and place in the head, and whether
// the coat is drawn over the trousers and the cap over the hair.
struct Figure {
  std::vector<std::pair<std::string, Vec2>> parts, headChildren;
  bool coatOverTrousers = false, capOverHair = false;
};

int drawIndex(Node* n) {
  const auto& siblings = n->getParent()->getChildren();
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), n) - siblings.begin());
}

Figure figureOf(Sprite* body, Sprite* head, Sprite* shoes, Sprite* trousers, Sprite* coat, Sprite* hair, Sprite* eyes,
                Sprite* cap) {
  Figure f;
  for (Sprite* s : {body, head, shoes, trousers, coat}) f.parts.emplace_back(s->getFile(), s->getPosition() - body->getPosition());
  for (Sprite* s : {eyes, hair, cap}) {
    EXPECT_EQ(s->getParent(), head) << s->getFile();
    f.headChildren.emplace_back(s->getFile(), s->getPosition());
  }
  f.coatOverTrousers = drawIndex(coat) > drawIndex(trousers) && drawIndex(coat) > drawIndex(body) &&
                       drawIndex(coat) > drawIndex(head) && coat->getLocalZOrder() == trousers->getLocalZOrder();
  f.capOverHair = drawIndex(cap) > drawIndex(hair) && cap->getLocalZOrder() == hair->getLocalZOrder();
  return f;
}

void expectSameFigure(const Figure& got, const Figure& want) {
  ASSERT_EQ(got.parts.size(), want.parts.size());
  for (size_t i = 0; i < want.parts.size(); ++i) {
    EXPECT_EQ(got.parts[i].first, want.parts[i].first);
    EXPECT_NEAR(got.parts[i].second.x, want.parts[i].second.x, 0.01f) << want.parts[i].first;
    EXPECT_NEAR(got.parts[i].second.y, want.parts[i].second.y, 0.01f) << want.parts[i].first;
  }
  for (size_t i = 0; i < want.headChildren.size(); ++i) {
    EXPECT_EQ(got.headChildren[i].first, want.headChildren[i].first);
    EXPECT_NEAR(got.headChildren[i].second.x, want.headChildren[i].second.x, 0.01f);
    EXPECT_NEAR(got.headChildren[i].second.y, want.headChildren[i].second.y, 0.01f);
  }
  EXPECT_EQ(got.coatOverTrousers, want.coatOverTrousers);
  EXPECT_EQ(got.capOverHair, want.capOverHair);
}

// The coat's collar stops at the chin and the cap's band sits over the top of the face,
// from the picture sizes as placed (the head upright).
void expectClothesFit(Sprite* head, Sprite* coat, Sprite* cap) {
  const std::vector<double> face = playfinale::geometry("doctor_face_centre");  // x, y, radius in the head
  ASSERT_EQ(face.size(), 3u);
  const float headBottom = head->getPositionY() - head->getContentSize().height / 2;
  const float chin = headBottom + static_cast<float>(face[1] - face[2]);
  EXPECT_LE(coat->getBoundingBox().maxY(), chin + 8) << coat->getFile();
  EXPECT_GE(coat->getBoundingBox().maxY(), headBottom - 20) << coat->getFile();
  const float capBottom = cap->getBoundingBox().minY();  // in the head's space
  EXPECT_GT(capBottom, face[1]) << cap->getFile();
  EXPECT_LT(capBottom, face[1] + face[2]) << cap->getFile();
}

}  // namespace

// Every coat and every cap, chosen in the dress-up room by real input, dresses the
// doctor in the medication room and the celebration exactly as it sat there.
TEST(DressedDoctor, AssemblesAsInTheDressUpRoomWithEveryCoatAndCap) {
  struct Case {
    int coat, cap;
  };
  for (const Case& c : {Case{1, 1}, Case{2, 4}, Case{3, 5}, Case{4, 2}, Case{5, 3}}) {
    SCOPED_TRACE(testing::Message() << "coat " << c.coat << ", cap " << c.cap);
    Harness h(level4());
    frame::replaceWith(SelectionScene::scene(), frame::fade0());
    h.frames(1);
    ASSERT_TRUE(playmap::tapMapEntry(h, 0));
    ASSERT_TRUE(playmap::openCoatList(h) && playmap::chooseCoat(h, c.coat));
    ASSERT_TRUE(playmap::openCapList(h) && playmap::chooseCap(h, c.cap));
    auto* d = h.scene<DressUpScene>();
    ASSERT_NE(d, nullptr);
    const Figure dressed = figureOf(d->body, d->doctorHead, d->shoes, d->trousers, d->wornCoat, d->hair,
                                    d->eyesClosed, d->wornCap);
    ASSERT_TRUE(playmap::pressTick(h));
    h.frames(1);

    ASSERT_TRUE(playmap::tapMapEntry(h, 4));
    auto* m = h.scene<MedicationScene>();
    ASSERT_NE(m, nullptr);
    expectSameFigure(figureOf(m->doctorBody, m->doctorFace, m->doctorShoes, m->doctorTrousers, m->doctorCoat,
                              m->doctorHair, m->doctorEyesClosed, m->doctorCap),
                     dressed);
    expectAt(m->doctorBody, Vec2(0.470833f * 640, 0.401367f * 960));
    expectClothesFit(m->doctorFace, m->doctorCoat, m->doctorCap);

    ASSERT_TRUE(playfinale::playMedication(h));
    auto* l = h.scene<LastScene>();
    ASSERT_NE(l, nullptr);
    expectSameFigure(figureOf(l->doctorBody, l->doctorHead, l->doctorShoes, l->doctorTrousers, l->doctorCoat,
                              l->doctorHair, l->doctorEyesClosed, l->doctorCap),
                     dressed);
    const float drop = static_cast<float>(playfinale::geometry("celebration_doctor_drop").at(0));
    expectAt(l->doctorBody, Vec2(0.470833f * 640, 0.401367f * 960 - drop));
    expectClothesFit(l->doctorHead, l->doctorCoat, l->doctorCap);
  }
}
