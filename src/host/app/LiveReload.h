// Live reload while playing (--watch): the running scene is read again when a file it was
// made of changes on disk (its scene file or map, a tileset, a template, an animation, a
// picture, a sound), and the new one takes over with what the game keeps of the old (the
// hero's place, lives, coins and the camera). A file that does not load keeps the old scene
// running; the loader's message is what the caller shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

class World;

/// What the game carries over a reload; installed by the game, the host knows nothing of it.
class ReloadKeeper {
  public:
    virtual ~ReloadKeeper() = default;
    /// Before the old scene goes: notes what to carry over.
    virtual void Keep(World& world) = 0;
    /// After the new scene has started: puts it back.
    virtual void Restore(World& world) = 0;
};

class LiveReload {
  public:
    static void SetKeeper(ReloadKeeper* keeper);

    explicit LiveReload(World& world);

    /// Whether a file of the running scene changed since the last look. Looks at most every
    /// `kPollSeconds` of real time; after any scene load it first learns the new scene's files.
    bool Changed();
    /// Reads the running scene again (the files seen changed afresh, unchanged pictures as they
    /// are) and, when it loads, builds and starts it in place of the old one with what the keeper keeps. Returns the
    /// loader's message when it does not load
    /// ("" when it went through); the old scene then runs on untouched.
    std::string Reload();

    /// Real seconds between two looks at the files.
    static constexpr double kPollSeconds = 0.005;

  private:
    struct Stamp {
        std::string path;
        int64_t modified = 0;  ///< nanoseconds; -1 when the file is missing
        int64_t size = -1;
    };
    /// The file's time and size now, into `s` (its path stays): a look allocates nothing.
    static void Look(Stamp& s);
    void Learn();

    World& world_;
    std::vector<Stamp> files_;
    std::vector<std::string> changed_;  ///< files seen changed since the last reload
    uint64_t learnedLoad_ = 0;
    double lastLook_ = -1.0;
};

}  // namespace host
