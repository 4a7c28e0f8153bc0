// libFuzzer target: every input is one source file's bytes, converted as a SID
// and as a STAR file on the in-memory file system. A broken property aborts,
// which libFuzzer reports as a crash and saves as an artifact; such inputs go
// into src/testing/fuzz_corpus/, which the unit suite replays.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "testing/conversion_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  const std::string violation = sidstar::ConversionPropertyViolation(source);
  if (!violation.empty()) {
    std::fprintf(stderr, "conversion property broken: %s\n", violation.c_str());
    std::abort();
  }
  return 0;
}
