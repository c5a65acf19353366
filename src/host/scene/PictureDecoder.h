// Decodes the pictures a scene names while the scene goes on loading: each picture is decoded once,
// on a few helper threads beside the loader, and what was decoded is kept for whoever draws it. The
// loader waits for the lot at its end, so a damaged file is still known (and reported) before the
// scene's first frame. Where no thread can be started (a browser build without threads) a picture
// is decoded on the spot, as before.
//
// Only the decoding leaves the main thread: the results are handed over, and every asset written,
// on the main thread in Await, in the order the pictures were named, so a run reads the same log.
#pragma once

#include <functional>
#include <string>

namespace host {

class PictureDecoder {
  public:
    /// What a decode gives: an SDL_Surface (nullptr when the file does not decode, with the reason).
    struct Result {
        void* surface = nullptr;
        std::string error;
    };
    using Done = std::function<void(Result&)>;

    /// Starts decoding a PNG file; `done` runs on the main thread, in Await (or at once when decoding
    /// cannot go to another thread).
    static void Decode(const std::string& file, Done done);
    /// Waits for every decode started so far, helping with those not yet begun, and runs their `done`
    /// in the order they were started.
    static void Await();
    /// Decodes a PNG file here and now.
    static Result DecodeNow(const std::string& file);
};

}  // namespace host
