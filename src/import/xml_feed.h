// How a document's bytes reach expat: a chunk at a time, so that a document
// of ordinary tokens never sits in the parser's buffer whole, and so that one
// long token (a comment or an attribute of megabytes) costs time in
// proportion to its length, not to its square, whichever expat the build
// links. The bytes may come from a file or from memory.
#ifndef SIDSTAR_IMPORT_XML_FEED_H_
#define SIDSTAR_IMPORT_XML_FEED_H_

#include <expat.h>

#include <cstddef>
#include <functional>

namespace sidstar {

// Copies the document's next bytes, up to `size` of them, into `buffer` and
// returns how many; 0 when there are no more. Raises what reading raises.
using DocumentBytes = std::function<size_t(char* buffer, size_t size)>;

// Hands `parser` the bytes `read` gives until it gives 0, and stops at the
// first parse call that fails. The end is marked as the document's when
// `whole`; else the bytes are only its first ones, and the parser has said
// all it can of them. Returns XML_STATUS_ERROR when a call failed (the
// parser says why), else XML_STATUS_OK. Memory: a chunk, or about twice the
// longest token, which the parser keeps whole until it ends. Raises what
// `read` raises, and std::bad_alloc when the parser finds no memory for a
// chunk.
XML_Status FeedDocument(XML_Parser parser, const DocumentBytes& read, bool whole);

}  // namespace sidstar

#endif  // SIDSTAR_IMPORT_XML_FEED_H_
