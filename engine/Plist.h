#pragma once
// Reader for XML property lists, the definition format of frame sets and particle
// effects. The XML is read by pugixml; the subset those files use maps to values: dict,
// array, key, string, real, integer, true and false, with comments, the XML declaration
// and the doctype skipped.
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct PlistEntry;  // a dict entry: key and value

class PlistValue {
 public:
  enum class Kind { None, Dict, Array, String, Real, Integer, Boolean };

  Kind kind = Kind::None;
  std::string text;                                       // String
  double value = 0;                                       // Real, Integer, Boolean (0/1)
  std::vector<PlistEntry> entries;                        // Dict, in file order
  std::vector<PlistValue> items;                          // Array

  bool isDict() const { return kind == Kind::Dict; }
  bool isArray() const { return kind == Kind::Array; }
  bool isString() const { return kind == Kind::String; }
  bool isNumber() const { return kind == Kind::Real || kind == Kind::Integer; }

  // Dict lookup; the last entry wins when a key repeats. Null when absent or not a dict.
  const PlistValue* find(const std::string& key) const;
  bool has(const std::string& key) const { return find(key) != nullptr; }

  // Typed reads of a dict entry. A number written as a string ("12.5") reads as a
  // number; booleans read as 1/0 and numbers as booleans (non-zero is true).
  double number(const std::string& key, double fallback = 0) const;
  std::string string(const std::string& key, const std::string& fallback = "") const;
  bool boolean(const std::string& key, bool fallback = false) const;
  // A nested dict or array entry; an empty value when absent or of another kind.
  const PlistValue& dict(const std::string& key) const;
  const PlistValue& array(const std::string& key) const;

  // This value as a number (strings parsed); false when it is not one.
  bool asNumber(double& out) const;
};

// Complete only here, after its value type: a pair over an incomplete type is not
// allowed by every standard library.
struct PlistEntry {
  std::string first;
  PlistValue second;
};

// Parses a whole document. On failure returns false and sets `error` to a message
// with the line number; `out` is then left empty.
bool parsePlist(const std::string& xml, PlistValue& out, std::string& error);

// Reads and parses a file relative to the asset root (a regular file of at most 8 MB).
bool loadPlist(const std::string& file, PlistValue& out, std::string& error);

}  // namespace engine
