// The grown-ups' check before every link out: off, a tap opens the link; on, a tap opens
// the check, and only the digits it asks for open the link, once.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "scenes/LastScene.h"
#include "scenes/MainScene.h"
#include "shared/ParentalGate.h"
#include "shared/SceneFrame.h"
#include "platform/CommandLine.h"
#include "tests/support/Harness.h"
#include "tests/support/PlayFinale.h"

using engine::Vec2;
using gate::ParentalGate;

namespace {

// The link addresses as the build was configured, read from the build's own settings.
std::string configured(const std::string& name) {
  std::ifstream in(std::string(WARDMEDIC_BUILD_DIR) + "/CMakeCache.txt");
  const std::string key = name + ":STRING=";
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key, 0) == 0) return line.substr(key.size());
  return "<" + name + " not configured>";
}

struct LinkButton {
  const char* name;
  std::function<engine::Node*(Harness&)> scene;  // gets the scene there and gives its layer
  std::function<Vec2(Harness&)> where;
  std::string link;
};

engine::Node* title(Harness& h) {
  h.step(1.2);  // the store buttons have slid in
  return h.scene<MainScene>();
}

engine::Node* celebration(Harness& h) {
  frame::replaceWith(LastScene::scene(), frame::fade0());
  h.step(2.0);
  return h.scene<LastScene>();
}

const std::vector<LinkButton>& linkButtons() {
  static const std::vector<LinkButton> buttons = {
      {"title, developer page", title, [](Harness& h) { return Harness::centre(h.scene<MainScene>()->developerButton); },
       configured("WARDMEDIC_DEVELOPER_URL")},
      {"title, store page", title, [](Harness& h) { return Harness::centre(h.scene<MainScene>()->storeButton); },
       configured("WARDMEDIC_STORE_URL")},
      {"title, privacy policy", title,
       [](Harness& h) {
         auto* m = h.scene<MainScene>();
         return m->privacyMenu->convertToWorldSpace(m->privacyButton->getPosition());
       },
       configured("WARDMEDIC_PRIVACY_URL")},
      {"celebration, developer page", celebration,
       [](Harness&) { return playfinale::geometryPoint("celebration_developer_pos"); },
       configured("WARDMEDIC_DEVELOPER_URL")},
      {"celebration, store page", celebration,
       [](Harness&) { return playfinale::geometryPoint("celebration_store_pos"); }, configured("WARDMEDIC_STORE_URL")},
  };
  return buttons;
}

Vec2 keyCentre(ParentalGate* g, int digit) {
  engine::Rect k = g->keyRect(digit);
  return {k.midX(), k.midY()};
}

// What is done once the link button has been tapped with the check on.
enum class Then { Nothing, WrongDigit, Back, TapBesideThePanel, RightDigitsThenWrong, RightDigits };

}  // namespace

TEST(ParentalGate, OffByDefaultOneTapOpensTheConfiguredLink) {
  for (const LinkButton& b : linkButtons()) {
    SCOPED_TRACE(b.name);
    Harness h;
    EXPECT_FALSE(gate::isEnabled());
    engine::Node* scene = b.scene(h);
    ASSERT_NE(scene, nullptr);
    h.tap(b.where(h));
    EXPECT_EQ(h.host().links, std::vector<std::string>{b.link});
    EXPECT_EQ(ParentalGate::shownOn(scene), nullptr);
  }
}

TEST(ParentalGate, OnOnlyTheAskedDigitsOpenTheLinkAndOnlyOnce) {
  struct Case {
    Then then;
    bool opens;
  };
  const Case cases[] = {{Then::Nothing, false},           {Then::WrongDigit, false},
                        {Then::Back, false},              {Then::TapBesideThePanel, false},
                        {Then::RightDigitsThenWrong, false}, {Then::RightDigits, true}};
  for (const LinkButton& b : linkButtons()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << b.name << ", then " << static_cast<int>(c.then));
      Harness h;
      gate::setEnabled(true);
      engine::Node* scene = b.scene(h);
      ASSERT_NE(scene, nullptr);
      const std::string top = h.top();
      h.tap(b.where(h));
      ParentalGate* g = ParentalGate::shownOn(scene);
      ASSERT_NE(g, nullptr);
      EXPECT_TRUE(h.host().links.empty());
      const std::vector<int> answer = g->answer();
      ASSERT_EQ(answer.size(), 3u);
      const int wrong = (answer[0] + 1) % 10;
      switch (c.then) {
        case Then::Nothing: break;
        case Then::WrongDigit: h.tap(keyCentre(g, wrong)); break;
        case Then::Back: h.back(); break;
        case Then::TapBesideThePanel: h.tap({320, ParentalGate::panelRect().minY() - 40}); break;
        case Then::RightDigitsThenWrong:
          h.tap(keyCentre(g, answer[0]));
          h.tap(keyCentre(g, answer[1]));
          h.tap(keyCentre(g, (answer[2] + 1) % 10));
          break;
        case Then::RightDigits:
          for (int d : answer) h.tap(keyCentre(g, d));
          break;
      }
      h.step(0.5);
      EXPECT_EQ(h.host().links, c.opens ? std::vector<std::string>{b.link} : std::vector<std::string>{});
      EXPECT_EQ(ParentalGate::shownOn(scene) != nullptr, c.then == Then::Nothing);
      // The scene below took none of it: no quit dialog, no way back to the map.
      EXPECT_EQ(h.top(), top);
      if (top == "MainScene") EXPECT_EQ(h.scene<MainScene>()->quitDialog->getScale(), 0.0f);
    }
  }
}

// The check asks in words, so a child who cannot read cannot follow it; while it is open
// a tap on the scene's buttons (here: play, under the panel) reaches only the check.
TEST(ParentalGate, AsksInWordsAndHoldsBackTheSceneBelow) {
  Harness h;
  gate::setEnabled(true);
  auto* m = static_cast<MainScene*>(title(h));
  h.tap(Harness::centre(m->developerButton));
  ParentalGate* g = ParentalGate::shownOn(m);
  ASSERT_NE(g, nullptr);
  const char* words[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
  std::string expected = "Tap ";
  for (size_t i = 0; i < g->answer().size(); ++i) expected += (i ? ", " : "") + std::string(words[g->answer()[i]]);
  EXPECT_EQ(g->question(), expected);
  EXPECT_EQ(g->question().find_first_of("0123456789"), std::string::npos);

  const engine::Rect panel = ParentalGate::panelRect();
  for (int d = 0; d < 10; ++d) {
    engine::Rect k = g->keyRect(d);
    EXPECT_TRUE(k.minX() >= panel.minX() && k.maxX() <= panel.maxX() && k.minY() >= panel.minY() &&
                k.maxY() <= panel.maxY())
        << d;
  }
  ParentalGate::openLink(m, "https://example.org/second");  // a second link while it is open: ignored
  EXPECT_EQ(ParentalGate::shownOn(m), g);
  EXPECT_EQ(m->getChildren().back(), g);
  h.tap(Harness::centre(m->playButton));  // under the panel: the map stays shut
  h.step(1.5);
  EXPECT_EQ(h.stack(), std::vector<std::string>{"MainScene"});
  EXPECT_TRUE(h.host().links.empty());
}

TEST(ParentalGate, SwitchedOnFromTheCommandLineAndOffAtEveryBoot) {
  struct Case {
    std::vector<const char*> args;
    bool ok, on;
  };
  const Case cases[] = {{{"wardmedic"}, true, false},
                        {{"wardmedic", "--parental-gate"}, true, true},
                        {{"wardmedic", "--headless", "--parental-gate", "--seconds", "1"}, true, true},
                        {{"wardmedic", "--parental-gate=1"}, false, false}};
  for (const Case& c : cases) {
    platform::Options o;
    std::string error;
    std::vector<char*> argv;
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    EXPECT_EQ(platform::parseCommandLine(static_cast<int>(argv.size()), argv.data(), o, error), c.ok) << error;
    if (c.ok) EXPECT_EQ(o.parentalGate, c.on);
  }
  EXPECT_NE(platform::usageText().find("--parental-gate"), std::string::npos);

  gate::setEnabled(true);
  Harness h;  // a boot without the option
  EXPECT_FALSE(gate::isEnabled());
}
