// The entry points fuzzed by the libFuzzer targets in targets/ and replayed, with
// every committed corpus and regression input, by ReplayTest in the normal suite.
// An input may be refused with a clear message; it may never crash, hang, leak or
// trip a sanitizer.
//
// A new target is an entry point (here or in a file of its own), a file
// targets/<Name>Fuzz.cpp holding RIVET_FUZZ_TARGET(entry), a seed folder corpus/<name>/ and,
// if it helps, a dictionary dict/<name>.dict; the suite and tools/fuzz.sh find it by its file. The remote ad order's
// two targets also check what the code promises (the framing does not depend on how the bytes are chunked, a refused
// change leaves the node as it was) and abort when a promise breaks.
#pragma once

#include <string_view>
#include <vector>

namespace fuzz {

/// Reads the input as a scene file over the game's own assets and templates, builds it
/// into a world with the real component registry and physics, and plays a few frames.
void Scene(std::string_view input);
/// Reads the input as a map of the editor (assets/scenes/fuzz.tmj, naming the committed tilesets),
/// turns it into a level the game's way, builds it like Scene and plays a few frames.
void Map(std::string_view input);
/// Reads the input as an animation controller file and plays it on an object.
void Animation(std::string_view input);
/// Reads the input as an input script and replays it.
void InputScript(std::string_view input);
/// Feeds the input to the remote order's event-stream parser whole and in chunks cut by the
/// input itself, compares the events, and applies the "put" and "patch" ones to a node as the
/// client does.
void EventStream(std::string_view input);
/// Reads the input as a reply of the remote order's one read (orders out of it) and as the
/// data of a stream event, put and patched onto a copy of the configuration node.
void RemotePayload(std::string_view input);

/// Reads the input as a page address's query (the browser build's command line): the words it
/// gives, encoded again, must read back the same, and the command line's parser takes them.
void Address(std::string_view input);

struct Target {
    const char* name;  ///< folder name under corpus/, regressions/ and dict/
    void (*run)(std::string_view input);
};
/// Every target registered, by name.
const std::vector<Target>& Targets();
/// Adds a target; each file in targets/ does it at start-up. Returns true.
bool Register(const char* name, void (*run)(std::string_view input));

/// Once per process: dummy SDL drivers, quiet logs, the game's assets.
void Init();

}  // namespace fuzz
