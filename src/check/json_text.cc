#include "check/json_text.h"

#include <algorithm>
#include <vector>

#include "text/json_string.h"
#include "text/percent.h"

namespace sidstar {
namespace {

// Every well-formed UTF-8 sequence of `bytes` as it is, every other byte as
// Windows-1252, so that the text stays valid JSON whatever the sources hold.
std::string SequenceBySequence(std::string_view bytes) {
  std::string text;
  while (!bytes.empty()) {
    const size_t length = Utf8SequenceLength(bytes);
    if (length > 0) {
      text.append(bytes.substr(0, length));
    } else {
      AppendUtf8(text, Windows1252Character(static_cast<unsigned char>(bytes.front())));
    }
    bytes.remove_prefix(std::max<size_t>(length, 1));
  }
  return text;
}

}  // namespace

void AppendJsonText(std::string& out, std::string_view bytes) {
  AppendJsonQuoted(out, Utf8OrWindows1252(bytes), HexCase::kCapital);
}

void AppendJsonMessage(std::string& out, std::string_view bytes) {
  AppendJsonQuoted(out, SequenceBySequence(bytes), HexCase::kCapital);
}

std::string SlashedPath(std::string_view source_path) {
  std::string path(source_path);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string PathUri(std::string_view source_path, Platform& names) {
  std::string uri;
  const std::vector<std::string_view> parts = SplitPath(source_path);
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) uri.push_back('/');
    uri.append(PercentEncoded(names.NameInUtf8(std::string(parts[i]))));
  }
  return uri;
}

}  // namespace sidstar
