#include "engine/Plist.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/Assets.h"

namespace engine {
namespace {

const PlistValue& emptyValue() {
  static const PlistValue* v = new PlistValue();
  return *v;
}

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

// Recursive-descent reader over the document text. Every failure records the
// position; the line is computed from it when the message is built.
class Parser {
 public:
  explicit Parser(const std::string& s) : s_(s) {}

  bool document(PlistValue& out) {
    skipMisc();
    if (!ok_) return false;
    Tag tag;
    if (!openTag(tag)) return fail("expected an element");
    if (tag.name == "plist") {
      if (!tag.selfClosing) {
        skipMisc();
        if (!ok_) return false;
        if (!closing("plist")) {
          if (!value(out, 0)) return false;
          skipMisc();
          if (!ok_) return false;
          if (!closing("plist")) return fail("expected </plist>");
        }
      }
    } else if (!valueFromTag(tag, out, 0)) {
      return false;
    }
    skipMisc();
    if (!ok_) return false;
    if (pos_ < s_.size()) return fail("unexpected content after the document");
    return true;
  }

  std::string message() const {
    int line = 1;
    for (size_t i = 0; i < errorPos_ && i < s_.size(); ++i)
      if (s_[i] == '\n') ++line;
    return "line " + std::to_string(line) + ": " + error_;
  }

 private:
  static constexpr int kMaxDepth = 64;

  struct Tag {
    std::string name;
    bool selfClosing = false;
  };

  bool fail(const std::string& what) {
    if (ok_) {
      ok_ = false;
      error_ = what;
      errorPos_ = pos_;
    }
    return false;
  }

  bool atEnd() const { return pos_ >= s_.size(); }
  bool startsWith(const char* p) const { return s_.compare(pos_, std::char_traits<char>::length(p), p) == 0; }

  void skipSpace() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\r' || s_[pos_] == '\n'))
      ++pos_;
  }

  // Whitespace, comments, processing instructions and declarations.
  void skipMisc() {
    for (;;) {
      skipSpace();
      if (startsWith("<!--")) {
        size_t e = s_.find("-->", pos_ + 4);
        if (e == std::string::npos) {
          fail("unterminated comment");
          return;
        }
        pos_ = e + 3;
      } else if (startsWith("<?")) {
        size_t e = s_.find("?>", pos_ + 2);
        if (e == std::string::npos) {
          fail("unterminated <?...?>");
          return;
        }
        pos_ = e + 2;
      } else if (startsWith("<!")) {
        // <!DOCTYPE ...>, possibly with an internal subset in brackets.
        size_t i = pos_ + 2;
        int bracket = 0;
        while (i < s_.size() && !(s_[i] == '>' && bracket == 0)) {
          if (s_[i] == '[') ++bracket;
          if (s_[i] == ']') --bracket;
          ++i;
        }
        if (i >= s_.size()) {
          fail("unterminated declaration");
          return;
        }
        pos_ = i + 1;
      } else {
        return;
      }
    }
  }

  static bool nameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == ':' || c == '.';
  }

  // "<name attr="..." ...>" or "<name/>"; attributes are skipped.
  bool openTag(Tag& tag) {
    if (atEnd() || s_[pos_] != '<' || startsWith("</")) return false;
    size_t save = pos_;
    ++pos_;
    size_t b = pos_;
    while (pos_ < s_.size() && nameChar(s_[pos_])) ++pos_;
    if (pos_ == b) {
      pos_ = save;
      return fail("bad element name");
    }
    tag.name = s_.substr(b, pos_ - b);
    for (;;) {
      skipSpace();
      if (atEnd()) return fail("unterminated <" + tag.name + ">");
      char c = s_[pos_];
      if (c == '>') {
        ++pos_;
        tag.selfClosing = false;
        return true;
      }
      if (c == '/') {
        if (pos_ + 1 < s_.size() && s_[pos_ + 1] == '>') {
          pos_ += 2;
          tag.selfClosing = true;
          return true;
        }
        return fail("bad tag <" + tag.name + ">");
      }
      // attribute name="value"
      size_t nb = pos_;
      while (pos_ < s_.size() && nameChar(s_[pos_])) ++pos_;
      if (pos_ == nb) return fail("bad attribute in <" + tag.name + ">");
      skipSpace();
      if (atEnd() || s_[pos_] != '=') return fail("bad attribute in <" + tag.name + ">");
      ++pos_;
      skipSpace();
      if (atEnd() || (s_[pos_] != '"' && s_[pos_] != '\'')) return fail("bad attribute in <" + tag.name + ">");
      char q = s_[pos_++];
      size_t e = s_.find(q, pos_);
      if (e == std::string::npos) return fail("unterminated attribute in <" + tag.name + ">");
      pos_ = e + 1;
    }
  }

  // Consumes "</name>" when it is next (after no whitespace skipping by the caller).
  bool closing(const std::string& name) {
    if (!startsWith("</")) return false;
    size_t p = pos_ + 2;
    if (s_.compare(p, name.size(), name) != 0) return false;
    p += name.size();
    while (p < s_.size() && (s_[p] == ' ' || s_[p] == '\t' || s_[p] == '\r' || s_[p] == '\n')) ++p;
    if (p >= s_.size() || s_[p] != '>') return false;
    pos_ = p + 1;
    return true;
  }

  // Character data up to the closing tag, entities decoded.
  bool textUntilClose(const std::string& name, std::string& out) {
    out.clear();
    for (;;) {
      if (atEnd()) return fail("unterminated <" + name + ">");
      char c = s_[pos_];
      if (c == '<') {
        if (startsWith("<!--")) {
          size_t e = s_.find("-->", pos_ + 4);
          if (e == std::string::npos) return fail("unterminated comment");
          pos_ = e + 3;
          continue;
        }
        if (startsWith("<![CDATA[")) {
          size_t e = s_.find("]]>", pos_ + 9);
          if (e == std::string::npos) return fail("unterminated CDATA");
          out.append(s_, pos_ + 9, e - pos_ - 9);
          pos_ = e + 3;
          continue;
        }
        if (closing(name)) return true;
        return fail("expected </" + name + ">");
      }
      if (c == '&') {
        if (!entity(out)) return false;
        continue;
      }
      out += c;
      ++pos_;
    }
  }

  bool entity(std::string& out) {
    size_t e = s_.find(';', pos_);
    if (e == std::string::npos || e - pos_ > 12) return fail("bad entity");
    std::string name = s_.substr(pos_ + 1, e - pos_ - 1);
    if (name == "amp") out += '&';
    else if (name == "lt") out += '<';
    else if (name == "gt") out += '>';
    else if (name == "quot") out += '"';
    else if (name == "apos") out += '\'';
    else if (name.size() > 1 && name[0] == '#') {
      bool hex = name[1] == 'x' || name[1] == 'X';
      std::string digits = name.substr(hex ? 2 : 1);
      if (digits.empty()) return fail("bad entity &" + name + ";");
      char* end = nullptr;
      unsigned long cp = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
      if (*end != '\0' || cp == 0 || cp > 0x10FFFF) return fail("bad entity &" + name + ";");
      appendUtf8(out, cp);
    } else {
      return fail("unknown entity &" + name + ";");
    }
    pos_ = e + 1;
    return true;
  }

  bool value(PlistValue& out, int depth) {
    Tag tag;
    if (!openTag(tag)) {
      if (!ok_) return false;
      return fail(atEnd() ? "unexpected end of file" : "expected a value element");
    }
    return valueFromTag(tag, out, depth);
  }

  bool valueFromTag(const Tag& tag, PlistValue& out, int depth) {
    if (depth > kMaxDepth) return fail("nesting too deep");
    const std::string& n = tag.name;
    if (n == "dict") {
      out.kind = PlistValue::Kind::Dict;
      if (tag.selfClosing) return true;
      for (;;) {
        skipMisc();
        if (!ok_) return false;
        if (closing("dict")) return true;
        if (atEnd()) return fail("unterminated <dict>");
        Tag k;
        if (!openTag(k)) return ok_ ? fail("expected <key> or </dict>") : false;
        if (k.name != "key") return fail("expected <key>, found <" + k.name + ">");
        std::string key;
        if (!k.selfClosing && !textUntilClose("key", key)) return false;
        skipMisc();
        if (!ok_) return false;
        PlistValue v;
        if (!value(v, depth + 1)) return false;
        out.entries.push_back({std::move(key), std::move(v)});
      }
    }
    if (n == "array") {
      out.kind = PlistValue::Kind::Array;
      if (tag.selfClosing) return true;
      for (;;) {
        skipMisc();
        if (!ok_) return false;
        if (closing("array")) return true;
        if (atEnd()) return fail("unterminated <array>");
        PlistValue v;
        if (!value(v, depth + 1)) return false;
        out.items.push_back(std::move(v));
      }
    }
    if (n == "true" || n == "false") {
      out.kind = PlistValue::Kind::Boolean;
      out.value = n == "true" ? 1 : 0;
      if (tag.selfClosing) return true;
      std::string ignored;
      if (!textUntilClose(n, ignored)) return false;
      if (ignored.find_first_not_of(" \t\r\n") != std::string::npos) return fail("text inside <" + n + ">");
      return true;
    }
    if (n == "string" || n == "real" || n == "integer") {
      std::string t;
      if (!tag.selfClosing && !textUntilClose(n, t)) return false;
      if (n == "string") {
        out.kind = PlistValue::Kind::String;
        out.text = std::move(t);
        return true;
      }
      double v = 0;
      if (!parseNumber(t, v)) return fail("bad number in <" + n + ">: \"" + t.substr(0, 40) + "\"");
      out.kind = n == "real" ? PlistValue::Kind::Real : PlistValue::Kind::Integer;
      out.value = n == "integer" ? std::trunc(v) : v;
      return true;
    }
    return fail("unsupported element <" + n + ">");
  }

  const std::string& s_;
  size_t pos_ = 0;
  bool ok_ = true;
  std::string error_;
  size_t errorPos_ = 0;
};

}  // namespace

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

std::string PlistValue::string(const std::string& key, const std::string& fallback) const {
  const PlistValue* v = find(key);
  return v && v->kind == Kind::String ? v->text : fallback;
}

bool PlistValue::boolean(const std::string& key, bool fallback) const {
  const PlistValue* v = find(key);
  if (!v) return fallback;
  if (v->kind == Kind::String) {
    if (v->text == "true" || v->text == "YES") return true;
    if (v->text == "false" || v->text == "NO") return false;
  }
  double n = 0;
  return v->asNumber(n) ? n != 0 : fallback;
}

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
  Parser p(xml);
  PlistValue v;
  if (!p.document(v)) {
    error = p.message();
    return false;
  }
  out = std::move(v);
  error.clear();
  return true;
}

bool loadPlist(const std::string& file, PlistValue& out, std::string& error) {
  std::string text;
  if (!assets::readFile(file, text)) {
    out = PlistValue();
    error = "cannot be read";
    return false;
  }
  return parsePlist(text, out, error);
}

}  // namespace engine
