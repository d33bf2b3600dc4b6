/*
 * Turns property-list XML into a tree of PlistValue and reads that tree back through typed lookups
 * with fallbacks. loadPlist fetches the file's text and passes it to parsePlist, where pugixml
 * builds a node tree and Mapper walks it: value() recurses through dicts and arrays, while text()
 * and decode() produce the strings at the leaves. A failure travels up as false, with its message
 * and byte offset kept in the Mapper until parsePlist turns them into a line number. The tree is
 * built in a local value and moved out only on success, so callers don't see half a tree.
 */
#include "engine/Plist.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <pugixml.hpp>

#include "engine/Assets.h"
#include "engine/FileRead.h"

namespace engine {
namespace {

// Far more than any definition needs.
constexpr size_t kMaxPlistBytes = 8u << 20;

const PlistValue& emptyValue() {
  // Allocated once and not deleted, so the references dict() and array() hand out stay valid even
  // while other statics are being destroyed.
  static const PlistValue* v = new PlistValue();
  return *v;
}

// Succeeds only if the whole trimmed text is one finite number: " 12.5 " gives 12.5, while "12px",
// blank text, "inf" and the overflowing "1e999" are refused. On failure out keeps its old value.
bool parseNumber(const std::string& s, double& out) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return false;
  size_t e = s.find_last_not_of(" \t\r\n");
  std::string t = s.substr(b, e - b + 1);
  const char* start = t.c_str();
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(start, &end);
  if (end == start || *end != '\0' || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// Expects cp to be at most 0x10FFFF, which decode() checks, so four bytes are enough. For example,
// 0x20AC takes the three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string& s, unsigned long cp) {
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Maps the XML tree (from pugixml, which owns the XML syntax) to values. Text is taken
// raw and its entities decoded here, so that an unknown entity is an error. Every
// failure records the offset of the node; the line is computed from it.
class Mapper {
 public:
  explicit Mapper(const std::string& s) : s_(s) {}

  // The root may be a <plist> wrapper or a bare value element. An empty <plist> succeeds and
  // leaves out as it was passed in, which from parsePlist means Kind::None.
  bool document(const pugi::xml_document& doc, PlistValue& out) {
    pugi::xml_node root;
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
      if (n.type() == pugi::node_element) {
        if (root) return fail(n, "unexpected content after the document");
        root = n;
      } else if (!onlySpace(n)) {
        return fail(n, "unexpected content outside the document");
      }
    }
    if (!root) return failAt(0, "expected an element");
    if (std::strcmp(root.name(), "plist") != 0) return value(root, out, 0);
    pugi::xml_node inner;
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
      if (n.type() == pugi::node_element) {
        if (inner) return fail(n, "expected </plist>");
        inner = n;
      } else if (!onlySpace(n)) {
        return fail(n, "text inside <plist>");
      }
    }
    return !inner || value(inner, out, 0);
  }

  std::string message() const { return "line " + std::to_string(lineAt(s_, errorPos_)) + ": " + error_; }

  // Counts the newlines before pos, so the first line is 1; a pos beyond the end yields the last
  // line.
  static int lineAt(const std::string& s, size_t pos) {
    int line = 1;
    for (size_t i = 0; i < pos && i < s.size(); ++i)
      if (s[i] == '\n') ++line;
    return line;
  }

 private:
  // Bounds the recursion of value(), and so its stack use. The outermost value has depth 0, so an
  // element 65 levels below it is the first to be refused.
  static constexpr int kMaxDepth = 64;

  bool failAt(size_t pos, const std::string& what) {
    error_ = what;
    errorPos_ = pos;
    return false;
  }

  // Points at the node's first visible character.
  bool fail(pugi::xml_node n, const std::string& what) {
    size_t pos = n.offset_debug() < 0 ? 0 : static_cast<size_t>(n.offset_debug());
    // A text node starts right after the preceding tag, so without this skip the reported line
    // could be that tag's. Stepping pos along with t works because the value is still raw source:
    // entities and line ends were left unconverted by the parse options.
    if (n.type() == pugi::node_pcdata) {
      const char* t = n.value();
      for (; *t == ' ' || *t == '\t' || *t == '\r' || *t == '\n'; ++t) ++pos;
    }
    return failAt(pos, what);
  }

  // Tells whether a node between elements may be ignored. Comments and the like may, blank text
  // may, but CDATA may not, even when it is empty.
  static bool onlySpace(pugi::xml_node n) {
    if (n.type() != pugi::node_pcdata) return n.type() != pugi::node_cdata;
    for (const char* t = n.value(); *t; ++t)
      if (*t != ' ' && *t != '\t' && *t != '\r' && *t != '\n') return false;
    return true;
  }

  // The character data of an element with its entities decoded; no child elements.
  bool text(pugi::xml_node e, std::string& out) {
    out.clear();
    // Pieces are joined in order, so a comment in the middle disappears: "a<!-- x -->b" reads as
    // "ab".
    for (pugi::xml_node n = e.first_child(); n; n = n.next_sibling()) {
      if (n.type() == pugi::node_cdata) {
        // Entities have no meaning inside CDATA, so "&amp;" there stays five characters.
        out += n.value();
      } else if (n.type() == pugi::node_pcdata) {
        if (!decode(n, out)) return false;
      } else if (n.type() == pugi::node_element) {
        return fail(n, std::string("expected </") + e.name() + ">");
      }
    }
    return true;
  }

  // Appends to out instead of replacing it, because text() may already have collected earlier
  // pieces of the same element.
  bool decode(pugi::xml_node n, std::string& out) {
    const std::string raw = n.value();
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] != '&') {
        out += raw[i];
        continue;
      }
      size_t e = raw.find(';', i);
      // e - i is the name's length plus one, so names of up to 11 characters pass; "&#x10FFFF;"
      // needs only 9. The limit stops a stray & from pairing with a distant semicolon.
      if (e == std::string::npos || e - i > 12) return fail(n, "bad entity");
      std::string name = raw.substr(i + 1, e - i - 1);
      if (name == "amp") out += '&';
      else if (name == "lt") out += '<';
      else if (name == "gt") out += '>';
      else if (name == "quot") out += '"';
      else if (name == "apos") out += '\'';
      else if (name.size() > 1 && name[0] == '#') {
        bool hex = name[1] == 'x' || name[1] == 'X';
        std::string digits = name.substr(hex ? 2 : 1);
        char* end = nullptr;
        unsigned long cp = digits.empty() ? 0 : std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
        // The empty test must come first: end is still null when there were no digits to convert,
        // as in "&#x;".
        if (digits.empty() || *end != '\0' || cp == 0 || cp > 0x10FFFF) return fail(n, "bad entity &" + name + ";");
        appendUtf8(out, cp);
      } else {
        return fail(n, "unknown entity &" + name + ";");
      }
      // Continues after the semicolon, so decoded output is not scanned again: "&amp;lt;" becomes
      // the text "&lt;", not "<".
      i = e;
    }
    return true;
  }

  // Needs a fresh out, since entries and items are appended to whatever it already holds. Both
  // container branches pass a new value down for each child.
  bool value(pugi::xml_node e, PlistValue& out, int depth) {
    if (depth > kMaxDepth) return fail(e, "nesting too deep");
    const std::string n = e.name();
    if (n == "dict") {
      out.kind = PlistValue::Kind::Dict;
      pugi::xml_node key;
      for (pugi::xml_node c = e.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) {
          if (!onlySpace(c)) return fail(c, "expected <key> or </dict>");
          continue;
        }
        // Elements alternate between key and value. A key waits here until the next element
        // arrives, and one still waiting after the loop is an error.
        if (!key) {
          if (std::strcmp(c.name(), "key") != 0) return fail(c, std::string("expected <key>, found <") + c.name() + ">");
          key = c;
          continue;
        }
        PlistEntry entry;
        // A second <key> where a value belongs reaches value() and fails there as an unsupported
        // element.
        if (!text(key, entry.first) || !value(c, entry.second, depth + 1)) return false;
        // Repeated keys are all stored; find() decides which one counts.
        out.entries.push_back(std::move(entry));
        key = {};
      }
      if (key) return fail(key, "a <key> without a value");
      return true;
    }
    if (n == "array") {
      out.kind = PlistValue::Kind::Array;
      for (pugi::xml_node c = e.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) {
          if (!onlySpace(c)) return fail(c, "text inside <array>");
          continue;
        }
        PlistValue v;
        if (!value(c, v, depth + 1)) return false;
        out.items.push_back(std::move(v));
      }
      return true;
    }
    if (n == "true" || n == "false") {
      out.kind = PlistValue::Kind::Boolean;
      out.value = n == "true" ? 1 : 0;
      std::string inside;
      if (!text(e, inside)) return false;
      if (inside.find_first_not_of(" \t\r\n") != std::string::npos) return fail(e, "text inside <" + n + ">");
      return true;
    }
    if (n == "string" || n == "real" || n == "integer") {
      std::string t;
      if (!text(e, t)) return false;
      if (n == "string") {
        out.kind = PlistValue::Kind::String;
        out.text = std::move(t);
        return true;
      }
      double v = 0;
      if (!parseNumber(t, v)) return fail(e, "bad number in <" + n + ">: \"" + t.substr(0, 40) + "\"");
      out.kind = n == "real" ? PlistValue::Kind::Real : PlistValue::Kind::Integer;
      // Fractions in an <integer> are cut towards zero: "3.9" gives 3 and "-3.9" gives -3.
      out.value = n == "integer" ? std::trunc(v) : v;
      return true;
    }
    return fail(e, "unsupported element <" + n + ">");
  }

  // Only a reference, used to compute line numbers, so the XML text must outlive the Mapper.
  const std::string& s_;
  std::string error_;
  size_t errorPos_ = 0;
};

}  // namespace

// A linear search from the back. The pointer leads into entries, so it is good only until that
// vector changes or is destroyed.
const PlistValue* PlistValue::find(const std::string& key) const {
  if (kind != Kind::Dict) return nullptr;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if (it->first == key) return &it->second;
  return nullptr;
}

bool PlistValue::asNumber(double& out) const {
  switch (kind) {
    case Kind::Real:
    case Kind::Integer:
    case Kind::Boolean:
      out = value;
      return true;
    case Kind::String:
      return parseNumber(text, out);
    default:
      return false;
  }
}

double PlistValue::number(const std::string& key, double fallback) const {
  const PlistValue* v = find(key);
  double out = 0;
  return v && v->asNumber(out) ? out : fallback;
}

// Does not convert: an <integer> under this key gives the fallback, unlike number(), which does
// parse strings.
std::string PlistValue::string(const std::string& key, const std::string& fallback) const {
  const PlistValue* v = find(key);
  return v && v->kind == Kind::String ? v->text : fallback;
}

bool PlistValue::boolean(const std::string& key, bool fallback) const {
  const PlistValue* v = find(key);
  if (!v) return fallback;
  // The words are matched exactly. Other strings are tried as numbers, so "2" is true and "0"
  // false, while "yes" gives the fallback.
  if (v->kind == Kind::String) {
    if (v->text == "true" || v->text == "YES") return true;
    if (v->text == "false" || v->text == "NO") return false;
  }
  double n = 0;
  return v->asNumber(n) ? n != 0 : fallback;
}

// Returning an empty value instead of null lets lookups be chained: if "a" is missing,
// dict("a").number("b", 1) is 1.
const PlistValue& PlistValue::dict(const std::string& key) const {
  const PlistValue* v = find(key);
  return v && v->kind == Kind::Dict ? *v : emptyValue();
}

const PlistValue& PlistValue::array(const std::string& key) const {
  const PlistValue* v = find(key);
  return v && v->kind == Kind::Array ? *v : emptyValue();
}

bool parsePlist(const std::string& xml, PlistValue& out, std::string& error) {
  out = PlistValue();
  pugi::xml_document doc;
  // Entities are decoded by the mapper; comments, declarations and the doctype are skipped.
  const unsigned options = (pugi::parse_default & ~pugi::parse_escapes & ~pugi::parse_eol) | pugi::parse_cdata;
  // Naming the encoding rules out a conversion, so the offsets pugixml reports are byte offsets
  // into xml, as lineAt() needs.
  pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size(), options, pugi::encoding_utf8);
  if (!r) {
    size_t at = r.offset < 0 ? 0 : static_cast<size_t>(r.offset);
    std::string what = r.description();
    // An element still open at the end is reported on the last character; say where it ends.
    if (r.status == pugi::status_end_element_mismatch && at + 1 >= xml.size()) {
      at = xml.size();
      what = "unexpected end of file";
    }
    error = "line " + std::to_string(Mapper::lineAt(xml, at)) + ": " + what;
    return false;
  }
  Mapper m(xml);
  PlistValue v;
  if (!m.document(doc, v)) {
    error = m.message();
    return false;
  }
  out = std::move(v);
  error.clear();
  return true;
}

bool loadPlist(const std::string& file, PlistValue& out, std::string& error) {
  FileRead f = readRegularFile(assets::fullPath(file), kMaxPlistBytes);
  if (f.status != FileRead::Ok) {
    // parsePlist is not reached on this path, so out has to be emptied here to keep the same
    // promise on failure.
    out = PlistValue();
    error = "cannot be read: " + f.reason;
    return false;
  }
  return parsePlist(f.text, out, error);
}

}  // namespace engine
