/*
 * Sorts SDL events into touches, Back and lifecycle calls for the game. Touch positions are
 * converted to renderer output pixels before they go to the Director. The background flag is
 * shared by the window events and by hosts that call enterBackground and enterForeground directly,
 * so the application hears of each change once.
 */
#include "platform/SdlInput.h"

#include <algorithm>

#include "engine/Director.h"
#include "platform/Application.h"
#include "platform/Entries.h"

namespace platform {
namespace {

using engine::Director;
using engine::TouchPhase;
using engine::Vec2;

// The size is at least 1 x 1, even if SDL reports zero or the query fails.
Vec2 outputSize(SDL_Renderer* r) {
  int w = 1, h = 1;
  SDL_GetRendererOutputSize(r, &w, &h);
  return Vec2(static_cast<float>(std::max(1, w)), static_cast<float>(std::max(1, h)));
}

}  // namespace

bool SdlInput::handle(const SDL_Event& e) {
  auto& d = Director::instance();
  // Window coordinates of the mouse into the renderer's pixels (they differ on high-density screens).
  auto toPixels = [&](int x, int y) {
    // With a window 320 wide and an output 640 wide, x = 100 becomes 200.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    Vec2 out = outputSize(renderer_);
    return Vec2(x * out.x / std::max(1, ww), y * out.y / std::max(1, wh));
  };
  switch (e.type) {
    case SDL_QUIT: return false;
    // The mouse is finger 0; the copies SDL makes of touches are left out (the fingers come on their own).
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        d.handleTouches(TouchPhase::Began, {{0, toPixels(e.button.x, e.button.y)}});
      break;
    case SDL_MOUSEMOTION:
      // Motion counts only while the left button is held, since a hovering mouse is no finger.
      if ((e.motion.state & SDL_BUTTON_LMASK) && e.motion.which != SDL_TOUCH_MOUSEID)
        d.handleTouches(TouchPhase::Moved, {{0, toPixels(e.motion.x, e.motion.y)}});
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        d.handleTouches(TouchPhase::Ended, {{0, toPixels(e.button.x, e.button.y)}});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      Vec2 out = outputSize(renderer_);
      // SDL gives finger positions as fractions of the window, so they scale by the output size
      // directly.
      Vec2 p(e.tfinger.x * out.x, e.tfinger.y * out.y);
      // Keeps the low 16 bits and adds 1, giving 1 to 65536: finger 0 becomes 1 and never collides
      // with the mouse's id 0.
      int id = static_cast<int>(e.tfinger.fingerId & 0xffff) + 1;
      TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                                  : (e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved);
      d.handleTouches(phase, {{id, p}});
      break;
    }
    case SDL_KEYDOWN:
      // Key repeats are dropped, so holding the key goes back one step only.
      if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                            e.key.keysym.sym == SDLK_AC_BACK))
        d.handleBackKey();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        enterBackground();
      } else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
        // Restoring a window may send both events; the second finds the flag already cleared and
        // does nothing.
        enterForeground();
      } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        outputResized();
      }
      break;
    case SDL_RENDER_DEVICE_RESET:
    case SDL_RENDER_TARGETS_RESET: {
      Vec2 out = outputSize(renderer_);
      rendererInit(static_cast<int>(out.x), static_cast<int>(out.y));  // reload, keep every scene
      break;
    }
    default: break;
  }
  return true;
}

void SdlInput::enterBackground() {
  if (background_) return;
  // The flag changes before the call and even without an Application, so it follows the window's
  // state alone.
  background_ = true;
  if (Application::instance()) Application::instance()->applicationDidEnterBackground();
}

void SdlInput::enterForeground() {
  if (!background_) return;
  background_ = false;
  if (Application::instance()) Application::instance()->applicationWillEnterForeground();
}

void SdlInput::outputResized() {
  Vec2 out = outputSize(renderer_);
  Director::instance().setFrameSize(engine::Size(out.x, out.y));
}

}  // namespace platform
