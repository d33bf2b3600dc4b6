#pragma once
// Where asset files live. Every picture, sound, font and definition file is named
// by a path relative to one root folder.
#include <string>

namespace engine::assets {

void setRoot(const std::string& dir);
const std::string& root();
// Root joined with the relative name; an absolute name is returned unchanged.
std::string fullPath(const std::string& relative);
// Reads a whole file (relative or absolute); false when it cannot be read.
bool readFile(const std::string& relative, std::string& out);

}  // namespace engine::assets
