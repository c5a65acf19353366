// Fuzz entry points of the remote ad order's client: the event-stream framing and the
// database's payloads, the two things a remote server controls byte for byte. Each takes
// one input and must neither crash, hang nor trip a sanitizer; each also checks what the
// code promises (the framing does not depend on how the bytes are chunked, a refused change
// leaves the node as it was) and aborts when a promise is broken.
#pragma once

#include <string_view>

namespace fuzz {

/// Feeds the input to the event-stream parser whole and in chunks cut by the input itself,
/// compares the events, and applies the "put" and "patch" ones to a node as the client does.
void EventStream(std::string_view input);
/// Reads the input as a reply of the one read (orders out of it) and as the data of a
/// stream event, put and patched onto a copy of the configuration node.
void RemotePayload(std::string_view input);

}  // namespace fuzz
