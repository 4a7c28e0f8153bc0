#include "import/xml_feed.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace sidstar {
namespace {

constexpr size_t kChunk = 64 * 1024;

#ifdef SIDSTAR_EXPAT_REPARSE_DEFERRAL

// This expat puts off parsing an unfinished token again until it has twice
// the bytes it had at the last try, so fixed chunks cost linear time.
void PrepareForLongTokens(XML_Parser parser) { XML_SetReparseDeferralEnabled(parser, XML_TRUE); }

size_t NextReadSize(XML_Parser, uint64_t) { return kChunk; }

#else

// Past this, a token still unfinished grows by this much a call (a token of
// a gigabyte is then scanned some eight times over), so that the parser's
// buffer, whose size is an int, keeps room for the longest token it takes
// with fixed chunks, about a gigabyte.
constexpr size_t kLargestChunk = 64 * 1024 * 1024;

void PrepareForLongTokens(XML_Parser) {}

// Expat without reparse deferral scans an unfinished token again from its
// start at every call. Reading as many bytes again as the last call left
// unfinished doubles what each scan covers, as deferral would: a token is
// scanned about twice in all. The parser's byte index after a call is where
// the bytes it could not finish begin.
size_t NextReadSize(XML_Parser parser, uint64_t fed) {
  const XML_Index finished = XML_GetCurrentByteIndex(parser);
  const uint64_t pending = finished < 0 ? 0 : fed - static_cast<uint64_t>(finished);
  return std::clamp<uint64_t>(pending, kChunk, kLargestChunk);
}

#endif

}  // namespace

XML_Status FeedDocument(XML_Parser parser, const DocumentBytes& read, bool whole) {
  PrepareForLongTokens(parser);
  for (uint64_t fed = 0;;) {
    const size_t size = NextReadSize(parser, fed);
    void* buffer = XML_GetBuffer(parser, static_cast<int>(size));
    if (buffer == nullptr) throw std::bad_alloc();
    const size_t got = read(static_cast<char*>(buffer), size);
    fed += got;
    const bool last = got == 0;
    if (last && !whole) return XML_STATUS_OK;
    if (XML_ParseBuffer(parser, static_cast<int>(got), last) == XML_STATUS_ERROR) {
      return XML_STATUS_ERROR;
    }
    if (last) return XML_STATUS_OK;
  }
}

}  // namespace sidstar
