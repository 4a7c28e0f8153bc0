// How a document's bytes reach expat: read through the platform's File in
// chunks, so that a document of ordinary tokens never sits in memory whole,
// and so that one long token (a comment or an attribute of megabytes) costs
// time in proportion to its length, not to its square, whichever expat the
// build links.
#ifndef SIDSTAR_IMPORT_XML_FEED_H_
#define SIDSTAR_IMPORT_XML_FEED_H_

#include <expat.h>

#include "platform/platform.h"

namespace sidstar {

// Hands `parser` the bytes of `file` from its position to its end, the end
// marked as the document's, and stops at the first parse call that fails.
// Returns XML_STATUS_ERROR when one failed (the parser says why), else
// XML_STATUS_OK. Memory: a chunk, or about twice the longest token, which
// the parser keeps whole until it ends. Raises what reading the file raises,
// and std::bad_alloc when the parser finds no memory for a chunk.
XML_Status FeedDocument(XML_Parser parser, File& file);

}  // namespace sidstar

#endif  // SIDSTAR_IMPORT_XML_FEED_H_
