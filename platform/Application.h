#pragma once
// The application object: the engine's single application, created by the first
// renderer set-up. Its launch handler configures the engine and runs the title.

namespace platform {

class Application {
 public:
  Application();
  ~Application();
  static Application* instance();
  // Calls the launch handler.
  bool run();
  bool applicationDidFinishLaunching();
  void applicationDidEnterBackground();
  void applicationWillEnterForeground();
};

// Destroys the application object (end of a run; the next renderer set-up starts anew).
void destroyApplication();

}  // namespace platform
