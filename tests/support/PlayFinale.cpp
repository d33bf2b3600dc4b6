/*
 * Plays the medication room and the celebration by taps and drags aimed at exported picture
 * coordinates and node centres. playFinale enters through map entry 4 and hands over to
 * playMedication, which takes the cards in turn: wait for picking, read the wanted medicine from
 * the card's own hint, drag it over. A step that fails ends the chain with false, and pressReplay
 * needs LastScene to be running already.
 */
#include "tests/support/PlayFinale.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/Director.h"
#include "scenes/LastScene.h"
#include "scenes/MedicationScene.h"
#include "tests/support/PlayMap.h"

using engine::Vec2;

namespace playfinale {

Harness::Config allCured() {
  Harness::Config c;
  c.store = {{"level", 4}, {"minigame1", 1}, {"minigame2", 1}, {"minigame3", 1}};
  return c;
}

namespace {
const std::map<std::string, std::vector<double>>& allGeometry() { return exportedGeometry(); }

bool settled() { return !engine::Director::instance().isInTransition(); }
}  // namespace

std::vector<double> geometry(const std::string& name) {
  auto it = allGeometry().find(name);
  return it == allGeometry().end() ? std::vector<double>{} : it->second;
}

Vec2 geometryPoint(const std::string& name) {
  std::vector<double> v = geometry(name);
  // Numbers after the second are ignored; an unknown name or a list shorter than two gives (-1,
  // -1).
  return v.size() >= 2 ? Vec2(static_cast<float>(v[0]), static_cast<float>(v[1])) : Vec2(-1, -1);
}

Vec2 medicinePoint(int n) { return geometryPoint("medicine_place_" + std::to_string(n)); }
Vec2 cardPoint(int k) { return geometryPoint("order_card_rest_" + std::to_string(k)); }

bool waitForPicking(Harness& h, double maxSeconds) {
  auto* room = h.scene<MedicationScene>();
  return room && h.runUntil([room] { return room->pickEnabled; }, maxSeconds);
}

int shownOnCard(MedicationScene* room, int k) {
  const std::string folder = "doctor dressup/tools/grid/";
  for (engine::Node* child : room->card(k)->getChildren()) {
    auto* hint = dynamic_cast<engine::Sprite*>(child);
    if (!hint || hint->getOpacity() != 255 || hint->getFile().rfind(folder, 0) != 0) continue;
    // stoi stops at the first character that is not a digit, so a file named "7.png" in that
    // folder gives 7.
    return std::stoi(hint->getFile().substr(folder.size()));
  }
  return 0;
}

bool giveMedicine(Harness& h, int n, int k, double seconds) {
  auto* room = h.scene<MedicationScene>();
  if (!room || n < 1 || n > 9 || k < 1 || k > 3) return false;
  // Up or down right of the cards to the card's height, then left onto it, so that the
  // medicine meets no other card on its way.
  const Vec2 from = medicinePoint(n), to = cardPoint(k), turn(250, to.y);
  // 0.3 s gives 18 moves, one per frame: move 9 (f = 0.5) is exactly at the turn, move 18 on the
  // card. With fewer than two moves the finger would jump straight to the card and skip the turn.
  const int moves = std::max(2, static_cast<int>(seconds * 60));
  h.down(from);
  h.frames(1);
  for (int i = 1; i <= moves; ++i) {
    const float f = static_cast<float>(i) / moves;
    h.move(f < 0.5f ? from + (turn - from) * (2 * f) : turn + (to - turn) * (2 * f - 1));
    h.frames(1);
  }
  h.up(to);
  h.frames(1);
  return room->medicines[n - 1]->getTag() == MedicationScene::kGiven;
}

bool playMedication(Harness& h) {
  auto* room = h.scene<MedicationScene>();
  if (!room) return false;
  for (int k = 1; k <= 3; ++k)
    for (int given = 0; given < 3; ++given) {
      // giveMedicine does not wait by itself, so picking must be enabled again before each drag.
      if (!waitForPicking(h)) return false;
      const int n = shownOnCard(room, k);
      // A card must ask for three medicines; a 0 before the third is a failure.
      if (n == 0 || !giveMedicine(h, n, k)) return false;
    }
  if (!h.runUntil([room] { return room->nextSceneButton->isVisible(); }, 3)) return false;
  h.tap(Harness::centre(room->nextSceneButton));
  return h.runUntil([&h] { return h.top() == "LastScene" && settled(); }, 1);
}

bool playFinale(Harness& h) {
  // tapMapEntry accepts any scene other than the map, hence the check of the name.
  return playmap::tapMapEntry(h, 4) && h.top() == "MedicationScene" && playMedication(h);
}

bool pressReplay(Harness& h) {
  auto* party = h.scene<LastScene>();
  if (!party) return false;
  h.tap(Harness::centre(party->replayButton));
  return h.runUntil([&h] { return h.top() == "SelectionScene" && settled(); }, 1);
}

}  // namespace playfinale
