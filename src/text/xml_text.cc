#include "text/xml_text.h"

#include <algorithm>

#include "text/utf8.h"

namespace sidstar {
namespace {

constexpr char32_t kControlPictures = 0x2400;
constexpr char32_t kDeletePicture = 0x2421;

// Whether AppendXmlEscaped changes `byte`: markup, control bytes and the upper
// half, which may begin a noncharacter.
bool NeedsEscaping(unsigned char byte) {
  return byte < 32 || byte >= 127 || byte == '&' || byte == '<' || byte == '>' || byte == '"' ||
         byte == '\'';
}

// Whether the UTF-8 of U+FFFE or U+FFFF (EF BF BE, EF BF BF) starts at `at`.
bool IsNoncharacterAt(std::string_view text, size_t at) {
  return text.substr(at, 2) == "\xEF\xBF" && at + 2 < text.size() &&
         (text[at + 2] == '\xBE' || text[at + 2] == '\xBF');
}

}  // namespace

void AppendXmlEscaped(std::string& out, std::string_view text) {
  // Names, Ids and paths are nearly always plain: taken whole.
  if (std::none_of(text.begin(), text.end(),
                   [](char c) { return NeedsEscaping(static_cast<unsigned char>(c)); })) {
    out.append(text);
    return;
  }
  for (size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '&':
        out.append("&amp;");
        break;
      case '<':
        out.append("&lt;");
        break;
      case '>':
        out.append("&gt;");
        break;
      case '"':
        out.append("&quot;");
        break;
      case '\'':
        out.append("&apos;");
        break;
      default:
        if (byte < 32) {
          AppendUtf8(out, kControlPictures + byte);
        } else if (byte == 127) {
          AppendUtf8(out, kDeletePicture);
        } else if (IsNoncharacterAt(text, at)) {
          out.append("\uFFFD");
          at += 2;
        } else {
          out.push_back(c);
        }
    }
  }
}

}  // namespace sidstar
