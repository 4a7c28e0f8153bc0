// libFuzzer target: every input is the bytes of one ARINC 424 file, read
// from the in-memory file system into the procedure model. A broken
// property aborts, which libFuzzer reports as a crash and saves as an
// artifact; such inputs go into src/testing/arinc424_fuzz_corpus/, which the
// unit suite replays.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "testing/arinc424_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string violation = sidstar::Arinc424PropertyViolation(bytes);
  if (!violation.empty()) {
    std::fprintf(stderr, "ARINC 424 reader property broken: %s\n", violation.c_str());
    std::abort();
  }
  return 0;
}
