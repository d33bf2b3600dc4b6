#pragma once
// The entries the host calls, shared by the phone (through JNI) and the desktop host.

namespace platform {

// The renderer's native-init entry: the first call creates and runs the application,
// later calls (surface recreated) reload textures and drawing state and keep every scene.
void rendererInit(int width, int height);

}  // namespace platform
