#pragma once
// Where asset files live. Every picture, sound, font and definition file is named
// by a path relative to one root folder.
#include <functional>
#include <string>

namespace engine {
class Scene;
}

namespace engine::assets {

void setRoot(const std::string& dir);
const std::string& root();
// Root joined with the relative name; an absolute name is returned unchanged.
std::string fullPath(const std::string& relative);
// Reads a whole file (relative or absolute); false when it cannot be read, is not a
// regular file (a FIFO or device would block) or is larger than 16 MB.
bool readFile(const std::string& relative, std::string& out);
// The file exists and is a regular file: safe to hand to a decoder that opens it itself.
bool isRegularFile(const std::string& relative);

// Files that arrive while the game runs (the browser fetches most of them after the
// title shows). A host that fetches so sets a hook that decides when a scene is built: it
// gets the scene's name and factory and returns the scene to run now, the factory's own
// or one that waits for the files and then builds it. Without a hook the factory runs.
using SceneFactory = std::function<Scene*()>;
using SceneArrival = std::function<Scene*(const std::string& name, const SceneFactory& build)>;
void setSceneArrival(SceneArrival hook);
Scene* arriveAt(const std::string& name, const SceneFactory& build);

// Called with each relative name that fullPath resolves: a trace of the files a run uses.
void setLookupObserver(std::function<void(const std::string& relative)> observer);

}  // namespace engine::assets
