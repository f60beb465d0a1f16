/*
 * Reads an XML text in one left-to-right pass into a flat list of elements, and asks two
 * command-line tools about files on disk. The parser moves one byte offset through the text,
 * shared by the main loop and the helpers that skip blanks and read names. A stack of indexes of
 * the open elements gives a new element its parent and tells where text belongs. The first failure
 * stores its message and ends the parse, leaving the elements read so far in the document. An
 * empty string means success, both in the error field and in the tool reports.
 */
#include "tests/support/xml_document.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vasko::testing {

namespace {

// Bytes from 0x80 up count as letters, so UTF-8 names pass without being decoded. The cast matters
// where char is signed: such a byte would be negative there and the comparison false.
bool name_start(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' ||
         static_cast<unsigned char>(c) >= 0x80;
}

bool name_char(char c) { return name_start(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// Without the cast, a signed char would put the bytes of UTF-8 text below 0x20 and refuse them.
bool allowed_char(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x20 || c == '\t' || c == '\n' || c == '\r';
}

// Good for one parse() only, because the offset and the document are not reset. It keeps a view,
// so the text must outlive it.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  XmlDocument parse() {
    // The whole text is checked before the offset moves, so this message reports byte 0 wherever
    // the character stands.
    for (const char c : text_) {
      if (!allowed_char(c)) return fail("a character XML does not allow");
    }
    // The declaration is skipped unread, and only at the very start: after a leading newline, the
    // "<?" test further down refuses it.
    if (text_.substr(0, 5) == "<?xml") {
      const std::size_t end = text_.find("?>");
      if (end == std::string_view::npos) return fail("unclosed XML declaration");
      at_ = end + 2;
    }
    bool root_seen = false;
    // Indexes, not pointers: adding an element can move the whole vector.
    std::vector<int> open;
    while (at_ < text_.size()) {
      if (text_[at_] != '<') {
        // Text runs up to the next '<' or the end and is appended, so in "<a>x<b/>y</a>" the text
        // of a becomes "xy".
        const std::size_t next = text_.find('<', at_);
        const std::string_view piece =
            text_.substr(at_, next == std::string_view::npos ? text_.npos : next - at_);
        std::string resolved;
        // resolve() has already stored the error through fail().
        if (!resolve(piece, resolved)) return document_;
        if (open.empty()) {
          if (resolved.find_first_not_of(" \t\r\n") != std::string::npos)
            return fail("text outside the root");
        } else {
          document_.elements[static_cast<std::size_t>(open.back())].text += resolved;
        }
        at_ = next == std::string_view::npos ? text_.size() : next;
        continue;
      }
      // Must come before the "<!" test, which would refuse comments too. The search starts behind
      // the four opening bytes, so "<!-->" does not close itself.
      if (text_.substr(at_, 4) == "<!--") {
        const std::size_t end = text_.find("-->", at_ + 4);
        if (end == std::string_view::npos) return fail("unclosed comment");
        at_ = end + 3;
        continue;
      }
      if (text_.substr(at_, 2) == "<?" || text_.substr(at_, 2) == "<!")
        return fail("a declaration not expected");
      if (text_.substr(at_, 2) == "</") {
        at_ += 2;
        const std::string name = read_name();
        skip_blanks();
        if (at_ >= text_.size() || text_[at_] != '>') return fail("malformed end tag");
        ++at_;
        // Only the innermost open element may be closed: in "<a><b></a>" the top of the stack is
        // b, so the tag is refused. The empty test comes first because back() needs an element.
        if (open.empty() || document_.elements[static_cast<std::size_t>(open.back())].name != name) {
          return fail("end tag </" + name + "> does not match");
        }
        open.pop_back();
        continue;
      }
      ++at_;
      XmlElement element;
      element.name = read_name();
      if (element.name.empty()) return fail("an element without a name");
      element.parent = open.empty() ? -1 : open.back();
      // An element that starts with nothing open is a root. The flag outlasts the closing of the
      // first one, so "<a/><b/>" fails.
      if (open.empty()) {
        if (root_seen) return fail("a second root element");
        root_seen = true;
      }
      bool empty = false;
      for (;;) {
        // The blank is remembered but demanded only before an attribute: "<a/>" and "<a />" both
        // pass, while a second attribute directly behind a closing quote fails.
        const bool blank = skip_blanks();
        if (at_ >= text_.size()) return fail("unclosed start tag");
        if (text_[at_] == '>') {
          ++at_;
          break;
        }
        if (text_.substr(at_, 2) == "/>") {
          at_ += 2;
          empty = true;
          break;
        }
        if (!blank) return fail("attributes not separated");
        const std::string attribute = read_name();
        if (attribute.empty()) return fail("malformed attribute in <" + element.name + ">");
        skip_blanks();
        if (at_ >= text_.size() || text_[at_] != '=') return fail("attribute without a value");
        ++at_;
        skip_blanks();
        if (at_ >= text_.size() || (text_[at_] != '"' && text_[at_] != '\''))
          return fail("unquoted attribute");
        const char quote = text_[at_++];
        // Only the quote that opened the value ends it, so the other kind may stand inside.
        const std::size_t end = text_.find(quote, at_);
        if (end == std::string_view::npos) return fail("unclosed attribute value");
        const std::string_view raw = text_.substr(at_, end - at_);
        // Tested before references are resolved, so "&lt;" remains allowed in a value.
        if (raw.find('<') != std::string_view::npos) return fail("'<' in an attribute value");
        std::string value;
        if (!resolve(raw, value)) return document_;
        // emplace() keeps the first value and reports false when the name is already there.
        if (!element.attributes.emplace(attribute, value).second)
          return fail("attribute " + attribute + " twice");
        at_ = end + 1;
      }
      // Added once its start tag is complete, hence before its children, which keeps document
      // order. A self-closed element does not go on the stack, so text after it belongs to its
      // parent.
      document_.elements.push_back(std::move(element));
      if (!empty) open.push_back(static_cast<int>(document_.elements.size()) - 1);
    }
    if (!open.empty())
      return fail("unclosed element <" + document_.elements[static_cast<std::size_t>(open.back())].name +
                  ">");
    if (!root_seen) return fail("no root element");
    return document_;
  }

 private:
  // Returns the document so that parse() can fail in one statement; resolve() uses only the stored
  // message.
  XmlDocument fail(const std::string& why) {
    document_.error = why + " (at byte " + std::to_string(at_) + ")";
    return document_;
  }

  bool skip_blanks() {
    const std::size_t from = at_;
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
      ++at_;
    }
    return at_ > from;
  }

  // Returns "" without moving when the next byte cannot start a name.
  std::string read_name() {
    const std::size_t from = at_;
    if (at_ < text_.size() && name_start(text_[at_])) {
      ++at_;
      while (at_ < text_.size() && name_char(text_[at_])) ++at_;
    }
    return std::string(text_.substr(from, at_ - from));
  }

  // Appends to `out` in a single pass, so the result of a reference is not read again: "&amp;lt;"
  // gives "&lt;", not "<".
  bool resolve(std::string_view raw, std::string& out) {
    for (std::size_t k = 0; k < raw.size(); ++k) {
      if (raw[k] != '&') {
        out.push_back(raw[k]);
        continue;
      }
      const std::size_t end = raw.find(';', k);
      if (end == std::string_view::npos) {
        fail("a bare '&'");
        return false;
      }
      const std::string_view name = raw.substr(k + 1, end - k - 1);
      if (name == "amp") {
        out.push_back('&');
      } else if (name == "lt") {
        out.push_back('<');
      } else if (name == "gt") {
        out.push_back('>');
      } else if (name == "quot") {
        out.push_back('"');
      } else if (name == "apos") {
        out.push_back('\'');
      } else if (name.size() > 1 && name[0] == '#') {
        const bool hex = name[1] == 'x';
        const std::string digits(name.substr(hex ? 2 : 1));
        char* stop = nullptr;
        const long code = std::strtol(digits.c_str(), &stop, hex ? 16 : 10);
        // For "&#x41;" the digits are "41" in base 16, which gives 'A'. The range keeps the result
        // to one printable ASCII byte, and the stop test refuses trailing characters such as the z
        // in "41z".
        if (digits.empty() || *stop != '\0' || code < 0x20 || code > 0x7e) {
          fail("a character reference this reader does not take");
          return false;
        }
        out.push_back(static_cast<char>(code));
      } else {
        fail("unknown reference &" + std::string(name) + ";");
        return false;
      }
      k = end;
    }
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  XmlDocument document_;
};

// Compares whole blank-separated words, so "bar" is not found in "bar-label".
bool has_word(const std::string& words, std::string_view word) {
  std::istringstream in(words);
  std::string w;
  while (in >> w) {
    if (w == word) return true;
  }
  return false;
}

// Runs a command; its standard output and error, and whether it exited 0.
std::pair<bool, std::string> run(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return {false, "cannot start: " + command};
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  // The output is read to its end first, so the command cannot stall on a full pipe. An end by a
  // signal counts as failure.
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) && WEXITSTATUS(status) == 0, output};
}

// Keeps blanks and special characters in a path from the shell; the path itself must hold no
// single quote.
std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

}  // namespace

// The pointers lead into `elements`: they hold only while the document lives and that vector is
// unchanged.
std::vector<const XmlElement*> XmlDocument::with_class(std::string_view css_class) const {
  std::vector<const XmlElement*> found;
  for (const XmlElement& element : elements) {
    const auto attribute = element.attributes.find("class");
    if (attribute != element.attributes.end() && has_word(attribute->second, css_class))
      found.push_back(&element);
  }
  return found;
}

std::vector<std::string> XmlDocument::texts_of(std::string_view css_class) const {
  std::vector<std::string> texts;
  for (const XmlElement* element : with_class(css_class)) texts.push_back(element->text);
  return texts;
}

XmlDocument parse_xml(std::string_view text) { return Parser(text).parse(); }

std::string xmllint_report(const std::filesystem::path& file) {
  const auto [ok, output] = run("xmllint --noout " + quoted(file));
  // Output counts as a complaint even when the exit status is 0.
  if (ok && output.empty()) return "";
  return output.empty() ? "xmllint failed" : output;
}

std::string rsvg_report(const std::filesystem::path& svg, const std::filesystem::path& png) {
  std::error_code ignored;
  // Removes a picture left by an earlier run, which could otherwise pass for the new one. The
  // error code keeps a failed removal from throwing.
  std::filesystem::remove(png, ignored);
  const auto [ok, output] = run("rsvg-convert -f png -o " + quoted(png) + " " + quoted(svg));
  if (!ok) return output.empty() ? "rsvg-convert failed" : output;
  if (!output.empty()) return "rsvg-convert said: " + output;
  std::ifstream in(png, std::ios::binary);
  char signature[8] = {};
  in.read(signature, 8);
  // A file shorter than 8 bytes fails the read; otherwise the letters PNG must follow the first
  // byte.
  if (!in || std::string(signature + 1, 3) != "PNG") return "rsvg-convert wrote no PNG";
  return "";
}

}  // namespace vasko::testing
