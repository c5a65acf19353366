// Asset lookup by name: sprites, sounds, fonts, templates and animation
// controllers under the assets folder. Pictures and sounds are decoded once when a
// scene first names them, so that a damaged file is reported with its path while the
// scene loads rather than as a hole or noise in play. A picture's decoded pixels are kept
// for the presentation, which takes them instead of decoding the file again; the audio
// layer loads its own samples later.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class Template;
class AnimationController;

/// A data error: the message names file, line, object, component and field.
class LoadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// A picture: assets/sprites/<name>.png, drawn centred at 32 pixels per world unit.
struct SpriteAsset {
    std::string name;
    std::string file;
    int width = 0;   ///< pixels
    int height = 0;  ///< pixels
    float pixelsPerUnit = 32.0f;
    /// The file does not decode (reported once when first named): a magenta square stands in.
    /// Known once the scene that named it has loaded (Assets::AwaitPictures).
    bool broken = false;
    mutable void* texture = nullptr;  ///< owned by the presentation layer
    /// The decoded picture (an SDL_Surface) until a presentation takes it (Assets::TakePixels).
    mutable void* pixels = nullptr;

    SpriteAsset() = default;
    SpriteAsset(const SpriteAsset&) = delete;
    SpriteAsset& operator=(const SpriteAsset&) = delete;
    ~SpriteAsset();
};

/// A sound clip: assets/audio/<name>.wav or .ogg.
struct SoundAsset {
    std::string name;
    std::string file;
    /// The file does not decode (reported once when first named): it plays as silence.
    bool broken = false;
    mutable void* chunk = nullptr;  ///< owned by the audio layer
};

/// A TrueType font: assets/fonts/<name>.ttf.
struct FontAsset {
    std::string name;
    std::string file;
};

class Assets {
  public:
    /// The assets folder: $RIVET_ASSETS, else ./assets, else the source tree's assets.
    static const std::string& Root();
    static void SetRoot(const std::string& root);
    /// nullptr when the file does not exist. Its size is known at once; whether it decodes, once the
    /// pictures named so far are awaited (a scene load does that at its end).
    static const SpriteAsset* Sprite(std::string_view name);
    /// Waits for the pictures named so far to decode, and reports those that do not.
    static void AwaitPictures();
    /// Whether pictures are decoded as they are named, for drawing (the default), or only checked
    /// whole: a run that never draws needs no pixels, and a damaged picture is reported either way.
    /// Undecoded pixels are decoded when a presentation takes them.
    static void SetDecodePictures(bool decode);
    /// The decoded picture of a sprite (an SDL_Surface the caller then owns), decoded again if it was
    /// taken before; nullptr when it does not decode.
    static void* TakePixels(const SpriteAsset* sprite);
    static const SoundAsset* Sound(std::string_view name);
    static const FontAsset* Font(std::string_view name);
    /// Loads and checks assets/prefabs/<name>.json once; throws LoadError.
    static const Template* FindTemplate(std::string_view name);
    /// Templates being read right now, each for the one before it (0 outside a template load).
    static size_t TemplatesLoading();
    /// A name that stays inside its assets folder ("Coin", "fx/Spark"; not "../x", "/x" or "").
    static bool PlainName(std::string_view name);
    /// Loads and checks assets/animations/<name>.json once; throws LoadError.
    static const AnimationController* Animation(std::string_view name);
    /// Whether a regular file exists at the path.
    static bool FileExists(const std::string& path);
    /// Reads a whole file; false when it cannot be read.
    static bool ReadFile(const std::string& path, std::string& out);
    /// Forgets every cached asset (tests that rewrite files).
    static void ClearCache();

    /// Live reload: sets the cache aside, still alive (what runs keeps pointing into it), and
    /// starts an empty one, so that a scene read now sees the files as they are on disk. Pictures
    /// whose files are not in `changed` come along as they are: decoded and on the screen already.
    static void BeginReload(const std::vector<std::string>& changed);
    /// Ends a reload: `keep` keeps the new cache (the set-aside one lives on until the cache is
    /// cleared: objects that survive scene loads may still use it); otherwise the new one goes and
    /// the set-aside one is back.
    static void EndReload(bool keep);
    /// Notes a file read for a scene outside the caches (a map's tilesets), for the watch.
    static void NoteRead(const std::string& path);
    /// Every file the cache holds something of, and those noted: what a scene load read.
    static void FilesRead(std::vector<std::string>& out);
    /// Changes whenever the cache lets go of what it held: what was built from its templates is stale.
    static uint64_t CacheGeneration();
};

}  // namespace host
