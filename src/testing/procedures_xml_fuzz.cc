// libFuzzer target: every input is the bytes of one procedure XML document,
// read from the in-memory file system into the procedure model. A broken
// property aborts, which libFuzzer reports as a crash and saves as an
// artifact; such inputs go into src/testing/procedures_xml_fuzz_corpus/,
// which the unit suite replays.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "testing/procedures_xml_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string violation = sidstar::ProceduresXmlPropertyViolation(bytes);
  if (!violation.empty()) {
    std::fprintf(stderr, "procedure XML reader property broken: %s\n", violation.c_str());
    std::abort();
  }
  return 0;
}
