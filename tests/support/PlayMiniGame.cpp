#include "tests/support/PlayMiniGame.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/Director.h"
#include "shared/Progress.h"

using engine::Vec2;

namespace play {

namespace {

// The whole game, the countdown and the panel animations, with room to spare.
constexpr double kGameSeconds = 60;

// A point of `face`'s box that no other face's box holds (faces of the small layouts
// overlap at their edges).
Vec2 pointOnlyOn(FindSpecial* game, engine::Sprite* face) {
  engine::Rect box = face->getBoundingBox();
  const float fractions[] = {0.5f, 0.3f, 0.7f, 0.15f, 0.85f};
  for (float fy : fractions) {
    for (float fx : fractions) {
      Vec2 p(box.minX() + fx * box.size.width, box.minY() + fy * box.size.height);
      bool alone = true;
      for (engine::Sprite* other : game->faces)
        if (other != face && other->getBoundingBox().containsPoint(p)) alone = false;
      if (alone) return game->convertToWorldSpace(p);
    }
  }
  return Harness::centre(face);
}

engine::Sprite* firstFace(FindSpecial* game, int tag) {
  for (engine::Sprite* face : game->faces)
    if (face->getTag() == tag) return face;
  return nullptr;
}

// Opens game G the way the map does for case `part` (a fade of 0 s) and returns its layer.
template <class G>
G* openGame(Harness& h, int part) {
  SelectionStatics::selectedPart = part;
  engine::Director::instance().replaceScene(G::scene(), engine::Transition::fade(0));
  h.frames(1);
  return h.scene<G>();
}

bool answer(Harness& h, FindSpecial* game, int tag) {
  if (!waitForPattern(h, game)) return false;
  engine::Sprite* face = firstFace(game, tag);
  if (!face) return false;
  h.tap(pointOnlyOn(game, face));
  return true;
}

}  // namespace

FindSpecial* openFindSpecial(Harness& h) { return openGame<FindSpecial>(h, 2); }

void pressPlay(Harness& h, MiniGameFrame* game) {
  h.tap(Harness::centre(game->playButton));
  h.runUntil([game] { return game->pauseButton->isVisible(); }, 3);
}

bool waitForPattern(Harness& h, FindSpecial* game) {
  return h.runUntil([game] { return game->gameEnded || (game->patternActive && game->playing); }, kGameSeconds) &&
         !game->gameEnded;
}

Vec2 oddFacePoint(FindSpecial* game) {
  engine::Sprite* face = firstFace(game, 1);
  return face ? pointOnlyOn(game, face) : Vec2();
}

Vec2 ordinaryFacePoint(FindSpecial* game) {
  engine::Sprite* face = firstFace(game, 0);
  return face ? pointOnlyOn(game, face) : Vec2();
}

bool answerRight(Harness& h, FindSpecial* game) { return answer(h, game, 1); }
bool answerWrong(Harness& h, FindSpecial* game) { return answer(h, game, 0); }

namespace {

// Presses play when the intro shows, makes good moves until gameScore is at least `score`,
// then waits for the results. False when a move could not be made.
template <class G>
bool playTo(Harness& h, G* game, int score, bool (*goodMove)(Harness&, G*)) {
  if (game->playButton->isVisible()) pressPlay(h, game);
  while (game->gameScore < score)
    if (!goodMove(h, game)) return false;
  return waitForResults(h, game);
}

}  // namespace

bool playFindSpecialTo(Harness& h, FindSpecial* game, int score) { return playTo(h, game, score, &answerRight); }

bool waitForResults(Harness& h, MiniGameFrame* game) {
  return h.runUntil([game] { return game->resultsShown; }, kGameSeconds);
}

void tapPanelButton(Harness& h, engine::Node* button) { h.tap(Harness::centre(button)); }
void tapNext(Harness& h, MiniGameFrame* game) { tapPanelButton(h, game->nextButton); }
void tapRetry(Harness& h, MiniGameFrame* game) { tapPanelButton(h, game->retryButton); }
void tapSkip(Harness& h, MiniGameFrame* game) { tapPanelButton(h, game->skipButton); }

void finishFade(Harness& h) { h.step(1.1); }

namespace {

// A game of G from the map's opening (or the one running) to the dialogue: played to
// `score` by `playTo`, then next.
template <class G>
bool passGame(Harness& h, G* (*open)(Harness&), bool (*playTo)(Harness&, G*, int), int score) {
  G* game = h.scene<G>();
  if (!game) game = open(h);
  if (!game || !playTo(h, game, score) || !game->nextButton->isVisible()) return false;
  // As a child would: the results' count-up reaches the score before next is tapped.
  h.runUntil([game] { return game->shownScore >= game->gameScore; }, 8);
  tapNext(h, game);
  finishFade(h);
  return h.top() == "AnimationScene";
}

// The same, failed with 0 points and left through skip.
template <class G>
bool skipGame(Harness& h, G* (*open)(Harness&), bool (*playTo)(Harness&, G*, int)) {
  G* game = h.scene<G>();
  if (!game) game = open(h);
  if (!game || !playTo(h, game, 0)) return false;
  if (!game->skipButton->isVisible()) {
    // The first failure of the run offers retry only: retry once, fail again.
    tapRetry(h, game);
    finishFade(h);
    game = h.scene<G>();
    if (!game || !playTo(h, game, 0) || !game->skipButton->isVisible()) return false;
  }
  tapSkip(h, game);
  finishFade(h);
  return h.top() == "AnimationScene";
}

}  // namespace

bool passFindSpecial(Harness& h, int score) { return passGame(h, &openFindSpecial, &playFindSpecialTo, score); }
bool skipFindSpecial(Harness& h) { return skipGame(h, &openFindSpecial, &playFindSpecialTo); }

// ---- The germ game.

std::vector<double> pictureNumbers(const std::string& name) { return exportedNumbers(name); }

HitMiniGame* openHitMiniGame(Harness& h) { return openGame<HitMiniGame>(h, 3); }

namespace {

const char* bodyOf(int tag) {
  switch (tag) {
    case HitMiniGame::kCoin: return "hit_coin_body";
    case HitMiniGame::kClock: return "hit_clock_body";
    case HitMiniGame::kBomb: return "hit_bomb_body";
    default: return "hit_germ_body";
  }
}

}  // namespace

Vec2 itemPoint(HitMiniGame* game, engine::Sprite* item) {
  std::vector<double> body = pictureNumbers(bodyOf(item->getTag()));
  if (body.size() < 2) body = {0, 0};
  Vec2 p = item->getPosition() + Vec2(static_cast<float>(body[0]), static_cast<float>(body[1])) * item->getScale();
  return game->convertToWorldSpace(p);
}

engine::Sprite* itemUp(HitMiniGame* game, int tag) {
  for (engine::Sprite* item : game->items)
    if (item->getTag() == tag && item->getScale() >= 1) return item;
  return nullptr;
}

engine::Sprite* waitForItem(Harness& h, HitMiniGame* game, int tag, double maxSeconds) {
  engine::Sprite* found = nullptr;
  h.runUntil([&] { return game->gameEnded || (game->playing && (found = itemUp(game, tag))); }, maxSeconds);
  return game->gameEnded ? nullptr : found;
}

bool playHitMiniGameTo(Harness& h, HitMiniGame* game, int score) {
  if (game->playButton->isVisible()) pressPlay(h, game);
  while (game->gameScore < score && !game->gameEnded) {
    engine::Sprite* item = nullptr;
    for (int tag : {HitMiniGame::kCoin, HitMiniGame::kLockedGerm, HitMiniGame::kGerm})
      if (!item) item = itemUp(game, tag);
    if (item)
      h.tap(itemPoint(game, item));
    else
      h.frames(1);
  }
  // The germ game runs 60 s, longer than other waits here allow.
  return game->gameScore >= score && h.runUntil([game] { return game->resultsShown; }, 2 * kGameSeconds);
}

bool passHitMiniGame(Harness& h, int score) { return passGame(h, &openHitMiniGame, &playHitMiniGameTo, score); }
bool skipHitMiniGame(Harness& h) { return skipGame(h, &openHitMiniGame, &playHitMiniGameTo); }

// ---- The jumping game.

JumpingGame* openJumpingGame(Harness& h) { return openGame<JumpingGame>(h, 4); }

namespace {

bool jumpButtonsAnswer(JumpingGame* game) {
  return game->playing && game->smallJumpButton->getTag() == 1 && game->bigJumpButton->getTag() == 1;
}

bool jumpWith(Harness& h, JumpingGame* game, engine::Sprite* button) {
  if (!waitForJumpButtons(h, game)) return false;
  h.tap(Harness::centre(button));
  h.runUntil([game] { return game->gameEnded || jumpButtonsAnswer(game); }, 2);
  return true;
}

}  // namespace

bool waitForJumpButtons(Harness& h, JumpingGame* game) {
  return h.runUntil([game] { return game->gameEnded || jumpButtonsAnswer(game); }, kGameSeconds) &&
         !game->gameEnded;
}

int tileForJump(JumpingGame* game, bool big) {
  // The first jump moves one station less: the doctor hops onto the tile at S4.
  int from = (game->jumpCount == 0 ? JumpingGame::kS4 : JumpingGame::kS3) - (big ? 1 : 0);
  Vec2 at = game->stationPoint(from);
  for (int i = 0; i < JumpingGame::kTileCount; ++i)
    if (game->tiles[i]->getPosition().distance(at) < 1) return i;
  return -1;
}

bool smallJump(Harness& h, JumpingGame* game) { return jumpWith(h, game, game->smallJumpButton); }
bool bigJump(Harness& h, JumpingGame* game) { return jumpWith(h, game, game->bigJumpButton); }

namespace {

// The tile a small jump would bring carries a bad candy.
bool smallJumpMeetsBadCandy(JumpingGame* game) {
  int next = tileForJump(game, false);
  return next >= 0 && JumpingGame::isBad(game->candies[next]->getTag());
}

}  // namespace

bool safeJump(Harness& h, JumpingGame* game) {
  if (!waitForJumpButtons(h, game)) return false;
  return smallJumpMeetsBadCandy(game) ? bigJump(h, game) : smallJump(h, game);
}

bool playJumpingGameTo(Harness& h, JumpingGame* game, int score) { return playTo(h, game, score, &safeJump); }

bool loseJumpingGame(Harness& h, JumpingGame* game) {
  if (game->playButton->isVisible()) pressPlay(h, game);
  while (!game->gameEnded) {
    if (!waitForJumpButtons(h, game)) break;
    if (!(smallJumpMeetsBadCandy(game) ? smallJump(h, game) : bigJump(h, game))) break;
  }
  return waitForResults(h, game);
}

bool passJumpingGame(Harness& h, int score) { return passGame(h, &openJumpingGame, &playJumpingGameTo, score); }

bool failJumpingGame(Harness& h) {
  JumpingGame* game = h.scene<JumpingGame>();
  if (!game) game = openJumpingGame(h);
  return game && loseJumpingGame(h, game) && game->retryButton->isVisible() && !game->nextButton->isVisible();
}

bool skipJumpingGame(Harness& h) {
  if (!failJumpingGame(h)) return false;
  JumpingGame* game = h.scene<JumpingGame>();
  if (!game->skipButton->isVisible()) {
    // The first failure of the run offers retry only: retry once, fail again.
    tapRetry(h, game);
    finishFade(h);
    if (!failJumpingGame(h)) return false;
    game = h.scene<JumpingGame>();
    if (!game->skipButton->isVisible()) return false;
  }
  tapSkip(h, game);
  finishFade(h);
  return h.top() == "AnimationScene";
}

}  // namespace play
