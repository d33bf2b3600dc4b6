// Start-up, surface recreation and the background/foreground handlers.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "platform/Application.h"
#include "platform/Entries.h"
#include "scenes/MainScene.h"
#include "tests/support/EngineStage.h"
#include "tests/support/Offscreen.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

Director& director() { return Director::instance(); }

TEST(Lifecycle, FirstRendererSetUpCreatesTheApplicationAndRunsTheTitle) {
  Harness::Config c;
  c.pixelWidth = 1080;
  c.pixelHeight = 1920;
  Harness h(c);
  ASSERT_NE(platform::Application::instance(), nullptr);
  EXPECT_EQ(h.stack(), std::vector<std::string>{"MainScene"});
  ASSERT_NE(h.scene<MainScene>(), nullptr);
  // The launch configuration.
  EXPECT_EQ(director().getFrameSize(), Size(1080, 1920));
  EXPECT_EQ(director().getWinSize(), Size(640, 960));
  EXPECT_TRUE(director().isProjection2D());
  EXPECT_FALSE(director().isDisplayStats());
  EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60);
  EXPECT_TRUE(director().isAnimating());
  EXPECT_EQ(h.scene<MainScene>()->screenSize, Size(640, 960));
  // Exact fit on a 9:16 screen: the corners of the screen are the corners of the design area.
  EXPECT_EQ(director().convertToGL({0, 0}), Vec2(0, 960));
  EXPECT_EQ(director().convertToGL({1080, 1920}), Vec2(640, 0));
  // A touch on the play button's spot of the stretched screen reaches it.
  h.step(1);  // slid in
  Vec2 play = Harness::centre(h.scene<MainScene>()->playButton);
  Vec2 view = director().convertToUI(play);
  EXPECT_NEAR(view.x, play.x * 1080 / 640, 0.01f);
  director().handleTouches(TouchPhase::Began, {{1, view}});
  director().handleTouches(TouchPhase::Ended, {{1, view}});
  h.step(1.2);
  EXPECT_EQ(h.top(), "SelectionScene");
}

TEST(Lifecycle, AnotherAspectRatioShowsTheWholeDesignAreaStretched) {
  Stage st;
  // Four corner marks of the design area, drawn on a 300 x 300 screen.
  struct Mark {
    Vec2 at;
    uint8_t r, g, b;
  };
  const Mark marks[] = {{{0, 0}, 255, 0, 0}, {{640, 0}, 0, 255, 0}, {{0, 960}, 0, 0, 255}, {{640, 960}, 255, 255, 0}};
  for (const Mark& m : marks) {
    Sprite* s = solidSprite(m.r, m.g, m.b, 64, 64);
    s->setPosition(m.at);  // centred on the corner: a quarter shows
    st.root->addChild(s);
  }
  // A clipped window, (100, 100)-(300, 400) in design points, over a larger red picture.
  ScrollView* window = ScrollView::create({200, 300});
  window->setPosition(100, 100);
  Sprite* content = solidSprite(255, 0, 0, 32, 32);
  content->setScale(20);
  window->getContainer()->addChild(content);
  st.root->addChild(window);
  Offscreen screen(300, 300);
  {
    Renderer wide(screen.sdl, Size(640, 960));
    Renderer* old = director().renderer();
    director().setRenderer(&wide);
    director().drawScene();
    director().setRenderer(old);
  }
  auto px = [&](int x, int y) { return screen.pixel(x, y); };
  // 32 design points are 15 pixels across and 10 down on this screen.
  EXPECT_EQ(px(5, 295), 0xff0000ffu);    // bottom-left
  EXPECT_EQ(px(294, 295), 0x00ff00ffu);  // bottom-right
  EXPECT_EQ(px(5, 4), 0x0000ffffu);      // top-left
  EXPECT_EQ(px(294, 4), 0xffff00ffu);    // top-right
  EXPECT_EQ(px(5, 20), 0x000000ffu);     // 10 pixels down is past the top-left mark
  EXPECT_EQ(px(20, 4), 0x000000ffu);     // 15 across is past it
  EXPECT_EQ(px(150, 150), 0x000000ffu);
  // The window is (47..140, 175..268) in pixels of this screen.
  EXPECT_EQ(px(50, 180), 0xff0000ffu);
  EXPECT_EQ(px(137, 265), 0xff0000ffu);
  EXPECT_EQ(px(44, 220), 0x000000ffu);
  EXPECT_EQ(px(143, 220), 0x000000ffu);
  EXPECT_EQ(px(90, 172), 0x000000ffu);
  EXPECT_EQ(px(90, 271), 0x000000ffu);
}

TEST(Lifecycle, SurfaceRecreationReloadsTexturesAndKeepsEveryScene) {
  Harness h;
  auto* title = h.scene<MainScene>();
  platform::Application* app = platform::Application::instance();
  int notified = 0;
  director().addObserver("event_come_to_foreground", &notified, [&] { ++notified; });
  h.step(1.75);  // the title is half-way down its bounce
  SDL_Surface* before = SDL_DuplicateSurface(h.render());
  Vec2 kept = title->titleText->getPosition();

  platform::rendererInit(640, 960);

  EXPECT_EQ(platform::Application::instance(), app);  // no second application, no second launch
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(h.scene<MainScene>(), title);
  EXPECT_EQ(title->titleText->getPosition(), kept);  // nothing rebuilt
  ASSERT_FALSE(h.logLines().empty());
  EXPECT_NE(h.logLines().back().find("reloading textures"), std::string::npos);
  // The pictures come back from their files: the same frame is drawn.
  SDL_Surface* after = h.render();
  int differing = 0;
  for (int y = 0; y < after->h; ++y)
    differing += std::memcmp(static_cast<uint8_t*>(before->pixels) + y * before->pitch,
                             static_cast<uint8_t*>(after->pixels) + y * after->pitch, after->w * 4) != 0;
  EXPECT_EQ(differing, 0) << "rows";
  SDL_FreeSurface(before);

  // With a scene pushed over the title: the stack stays, and the title resumes after the pop.
  director().pushScene(Scene::create());
  h.frames(1);
  std::vector<Scene*> stack = director().getSceneStack();
  platform::rendererInit(640, 960);
  EXPECT_EQ(director().getSceneStack(), stack);
  EXPECT_EQ(notified, 2);
  director().popScene();
  h.step(0.5);
  EXPECT_EQ(h.scene<MainScene>(), title);
  EXPECT_NEAR(title->titleText->getPositionY(), 766.5625f, 0.01f);
  director().removeObserver(&notified);
}

TEST(Lifecycle, BackgroundStopsTimeAndSoundForegroundResumesThem) {
  Harness h;
  auto* title = h.scene<MainScene>();
  unsigned loop = h.audio().playEffect("sounds/beat.wav", true);
  h.step(1.75);
  Vec2 at = title->titleText->getPosition();
  double time = director().getTotalTime();
  platform::Application* app = platform::Application::instance();
  h.audio().calls.clear();

  app->applicationDidEnterBackground();
  EXPECT_FALSE(director().isAnimating());
  EXPECT_EQ(h.audio().calls, (std::vector<std::string>{"music pause", "effects pause all"}));
  EXPECT_TRUE(h.audio().musicPaused);
  EXPECT_TRUE(h.audio().effectsPaused);
  h.step(10);
  EXPECT_EQ(director().getTotalTime(), time);
  EXPECT_EQ(title->titleText->getPosition(), at);
  // No input while in the background either.
  h.back();
  h.tap(Harness::centre(title->playButton));
  EXPECT_EQ(title->quitDialog->getScale(), 0);
  EXPECT_TRUE(h.host().interstitials.empty());

  app->applicationWillEnterForeground();
  EXPECT_TRUE(director().isAnimating());
  EXPECT_EQ(h.audio().calls, (std::vector<std::string>{"music pause", "effects pause all", "music resume",
                                                       "effects resume all"}));
  EXPECT_EQ(h.audio().music, "sounds/game.mp3");  // resumed, not restarted
  EXPECT_FALSE(h.audio().musicPaused);
  EXPECT_TRUE(h.audio().isPlaying(loop));
  h.step(0.5);
  EXPECT_NEAR(director().getTotalTime(), time + 0.5, 1e-6);
  EXPECT_NEAR(title->titleText->getPositionY(), 766.5625f, 0.01f);
  EXPECT_EQ(h.stack(), std::vector<std::string>{"MainScene"});
}

}  // namespace
