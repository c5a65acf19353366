// Whether an Ogg Vorbis file (the game's music) is whole, checked before it is streamed: the mixer
// decodes music a little at a time while it plays, so a damaged file would only show as a cut or
// noise in play. Every page's checksum and sequence number, the three Vorbis headers and the end
// of the stream are checked; the audio itself is not decoded.
#pragma once

#include <string>
#include <string_view>

namespace host {

/// True when `bytes` hold one whole Ogg Vorbis stream; otherwise false with `error` saying what is wrong.
bool OggVorbisIntact(std::string_view bytes, std::string& error);

}  // namespace host
