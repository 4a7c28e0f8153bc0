// A system that reads names and text in a code page of its own, as the Win32
// backend reads them in the ANSI code page: one byte of the upper half reads
// as a character of that code page, every other byte as itself.
#ifndef SIDSTAR_TESTING_CODE_PAGE_PLATFORM_H_
#define SIDSTAR_TESTING_CODE_PAGE_PLATFORM_H_

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "testing/forwarding_platform.h"

namespace sidstar {

class CodePagePlatform : public ForwardingPlatform {
 public:
  // `inner` with `byte` read as `utf8`.
  CodePagePlatform(std::unique_ptr<Platform> inner, char byte, std::string utf8)
      : ForwardingPlatform(std::move(inner)), byte_(byte), utf8_(std::move(utf8)) {}
  std::string NameInUtf8(const std::string& name) override { return Read(name); }
  std::string TextInUtf8(std::string_view bytes) override { return Read(bytes); }

 private:
  std::string Read(std::string_view bytes) const {
    std::string out;
    for (const char c : bytes) out.append(c == byte_ ? utf8_ : std::string(1, c));
    return out;
  }

  char byte_;
  std::string utf8_;
};

}  // namespace sidstar

#endif  // SIDSTAR_TESTING_CODE_PAGE_PLATFORM_H_
