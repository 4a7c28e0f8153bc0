// Characters in UTF-8: checking bytes for it, writing it, and the reading a
// name's bytes get where the system has no code page of its own to read them
// in (UTF-8 where they are UTF-8, else Windows-1252).
#ifndef SIDSTAR_TEXT_UTF8_H_
#define SIDSTAR_TEXT_UTF8_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace sidstar {

// Whether `bytes` are well-formed UTF-8 (RFC 3629): no overlong form, no
// surrogate, nothing above U+10FFFF, no sequence cut short. Empty is.
bool IsUtf8(std::string_view bytes);

// The length of the well-formed UTF-8 sequence that starts `bytes`: 1 for an
// ASCII byte, 2 to 4 for a character beyond, 0 where the bytes there are no
// well-formed sequence (or `bytes` is empty).
size_t Utf8SequenceLength(std::string_view bytes);

// The character a Windows-1252 byte stands for. The five bytes the code page
// leaves undefined (129, 141, 143, 144, 157) stand for the control character
// of the same number, as browsers read them.
char32_t Windows1252Character(unsigned char byte);

// Appends `character` to `out` in UTF-8.
void AppendUtf8(std::string& out, char32_t character);

// `bytes` as characters in UTF-8, read as a whole: as they stand when they
// are well-formed UTF-8, else every byte as Windows-1252. Always well-formed
// UTF-8; ASCII stays as it is.
std::string Utf8OrWindows1252(std::string_view bytes);

}  // namespace sidstar

#endif  // SIDSTAR_TEXT_UTF8_H_
