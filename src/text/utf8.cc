/*
 * Checks bytes for UTF-8, writes characters in it and turns Windows-1252 into it. SequenceLength
 * holds the rules for one sequence, and IsUtf8 steps through a text by the lengths it returns.
 * Utf8OrWindows1252 uses that verdict to keep the text whole or to re-encode each byte through
 * Windows1252Character and AppendUtf8.
 */
#include "text/utf8.h"

#include <array>

namespace sidstar {
namespace {

// Bytes 128 to 159; the rest of the upper half is Latin-1.
constexpr std::array<char32_t, 32> kUpperControlsRow = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed sequence that starts `bytes` at `at`, or 0.
// The ranges of the second byte are those of RFC 3629's table: they rule out
// overlong forms, surrogates and characters past U+10FFFF.
size_t SequenceLength(std::string_view bytes, size_t at) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  if (lead < 0x80) return 1;
  size_t length = 0;
  // The second byte's range, narrowed below for four leads: E0 9F BF would spell U+07FF, which
  // fits in two bytes, and ED A0 80 the surrogate U+D800.
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Must come before the reads below: a text ending in E2 82 has only two of the three bytes its
  // lead asks for. Both callers pass an `at` inside the text, so the subtraction cannot wrap.
  if (bytes.size() - at < length) return 0;
  const auto second = static_cast<unsigned char>(bytes[at + 1]);
  if (second < low || second > high) return 0;
  for (size_t i = 2; i < length; ++i) {
    if (!IsContinuation(static_cast<unsigned char>(bytes[at + i]))) return 0;
  }
  return length;
}

}  // namespace

size_t Utf8SequenceLength(std::string_view bytes) {
  return bytes.empty() ? 0 : SequenceLength(bytes, 0);
}

bool IsUtf8(std::string_view bytes) {
  for (size_t at = 0; at < bytes.size();) {
    const size_t length = SequenceLength(bytes, at);
    // Also what keeps the loop finite, since a length of 0 would never move `at`.
    if (length == 0) return false;
    at += length;
  }
  return true;
}

char32_t Windows1252Character(unsigned char byte) {
  if (byte >= 128 && byte < 160) return kUpperControlsRow[byte - 128];
  return byte;
}

// The value is encoded as given, so the caller must not pass a surrogate or anything above
// U+10FFFF. U+00E9 becomes 0xC0 | 3 and 0x80 | 0x29, that is C3 A9.
void AppendUtf8(std::string& out, char32_t character) {
  if (character < 0x80) {
    out.push_back(static_cast<char>(character));
  } else if (character < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (character >> 6)));
    out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
  } else if (character < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (character >> 12)));
    out.push_back(static_cast<char>(0x80 | ((character >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (character >> 18)));
    out.push_back(static_cast<char>(0x80 | ((character >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((character >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
  }
}

std::string Utf8OrWindows1252(std::string_view bytes) {
  if (IsUtf8(bytes)) return std::string(bytes);
  std::string out;
  // Two bytes for each is an estimate, not a limit: byte 128 becomes U+20AC, which takes three.
  out.reserve(bytes.size() * 2);
  for (const char c : bytes) AppendUtf8(out, Windows1252Character(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace sidstar
