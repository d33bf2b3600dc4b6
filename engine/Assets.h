#pragma once
// Where asset files live. Every picture, sound, font and definition file is named
// by a path relative to one root folder.
#include <string>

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

}  // namespace engine::assets
