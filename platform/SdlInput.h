#pragma once
// SDL's input and window events turned into the game's, for every host that runs over
// SDL (the desktop window and the browser page): the mouse and touch-screen fingers, the
// Back key, going to the background and back, and size changes of the drawing surface.
#include <SDL.h>

namespace platform {

class SdlInput {
 public:
  SdlInput(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
  // False when the event asks the program to quit.
  bool handle(const SDL_Event& e);
  // Both are idempotent: a second background while in the background does nothing.
  void enterBackground();
  void enterForeground();
  bool inBackground() const { return background_; }
  // The drawing surface changed size: the frame size follows the renderer's output.
  void outputResized();

 private:
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  bool background_ = false;
};

}  // namespace platform
