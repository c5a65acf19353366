// Asset cache. A picture's size comes from its PNG header at once; its pixels are decoded beside
// the loading (host/scene/PictureDecoder) and kept for the presentation.
#include "host/scene/Assets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "host/core/Log.h"
#include "host/core/OggCheck.h"
#include "host/core/PngCheck.h"
#include "host/core/SharedLibrary.h"
#include "host/scene/Animator.h"
#include "host/scene/PictureDecoder.h"
#include "host/scene/SceneData.h"

namespace host {

namespace {
/// Where the game's assets lie beside its executable: installed under a prefix (bin/ and
/// share/rivetrun/assets/), or in a build folder of the checkout (build/ beside assets/).
std::string AssetsBesideExecutable() {
    const std::string folder = SharedLibrary::ProgramFolder();
    if (folder.empty()) return std::string();
    const std::filesystem::path dir(folder);
    std::error_code error;
    for (const std::filesystem::path& candidate :
         {dir / ".." / "share" / "rivetrun" / "assets", dir / ".." / "assets", dir / "assets"}) {
        if (std::filesystem::is_directory(candidate / "scenes", error)) return candidate.lexically_normal().string();
    }
    return std::string();
}

std::string& RootStore() {
    static std::string root = [] {
        if (const char* env = std::getenv("RIVET_ASSETS"); env && *env) return std::string(env);
        if (std::string beside = AssetsBesideExecutable(); !beside.empty()) return beside;
        // A layout of its own (a browser's file system): the assets of the current folder.
        return std::string("assets");
    }();
    return root;
}

/// Everything the cache holds; a reload sets one aside whole.
struct Cache {
    std::map<std::string, std::unique_ptr<SpriteAsset>, std::less<>> sprites;
    std::map<std::string, std::unique_ptr<SoundAsset>, std::less<>> sounds;
    std::map<std::string, std::unique_ptr<FontAsset>, std::less<>> fonts;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates;
    std::map<std::string, std::unique_ptr<AnimationController>, std::less<>> animations;
    std::set<std::string, std::less<>> noted;
};
Cache cache;
auto& sprites = cache.sprites;
auto& sounds = cache.sounds;
auto& fonts = cache.fonts;
auto& templates = cache.templates;
auto& animations = cache.animations;
uint64_t cacheGeneration = 1;
std::set<std::string, std::less<>> templatesLoading;
/// The cache a reload in progress set aside, and those set aside by reloads that went through.
std::unique_ptr<Cache> reloading;
std::vector<std::unique_ptr<Cache>> retired;
bool decodePictures = true;

bool PngFileSize(const std::string& path, int& w, int& h) {
    // Asked for every picture a scene names: one read, without a stream's buffer.
    unsigned char b[24];
    const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    const ssize_t got = ::pread(in, b, sizeof b, 0);
    ::close(in);
    // A missing file or a folder reads nothing: not a picture either.
    return got == static_cast<ssize_t>(sizeof b) &&
           host::PngSize(std::string_view(reinterpret_cast<const char*>(b), sizeof b), w, h);
}

/// Whether the sound decodes. Wave files are read in full; Ogg Vorbis music is streamed while it
/// plays, so its container and headers are checked now instead.
bool SoundDecodes(const std::string& file, std::string& error) {
    if (file.ends_with(".ogg")) {
        std::string bytes;
        if (!Assets::ReadFile(file, bytes)) {
            error = "cannot read the file";
            return false;
        }
        return OggVorbisIntact(bytes, error);
    }
    if (!file.ends_with(".wav")) return true;
    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &samples, &length)) {
        error = SDL_GetError();
        return false;
    }
    SDL_FreeWAV(samples);
    return true;
}

void Broken(SpriteAsset& sprite, const std::string& why) {
    sprite.broken = true;
    Log::Write("cannot decode picture " + sprite.file + " (" + why + "); a magenta square stands in");
}

bool SafeName(std::string_view name) {
    // Asset names come from data files; they must stay inside the assets folder.
    if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos) return false;
    return name.find('\\') == std::string_view::npos;
}
}  // namespace

const std::string& Assets::Root() {
    return RootStore();
}

void Assets::SetRoot(const std::string& root) {
    RootStore() = root;
    // Cached assets came from the old root, so they are dropped, and pointers to them end here.
    ClearCache();
}

const SpriteAsset* Assets::Sprite(std::string_view name) {
    if (auto it = sprites.find(name); it != sprites.end()) return it->second.get();
    if (!SafeName(name)) return nullptr;
    std::string file = Root() + "/sprites/" + std::string(name) + ".png";
    int w = 0, h = 0;
    // Checked rather than decoded, a picture is read whole at once: its size comes from the same bytes.
    std::string bytes;
    const bool whole = !decodePictures && ReadFile(file, bytes);
    if (whole ? !host::PngSize(bytes, w, h) : !PngFileSize(file, w, h)) return nullptr;
    auto s = std::make_unique<SpriteAsset>();
    s->name = std::string(name);
    s->file = file;
    s->width = w;
    s->height = h;
    SpriteAsset* sprite = sprites.emplace(std::string(name), std::move(s)).first->second.get();
    if (!decodePictures) {
        std::string error;
        if (!PngIntact(bytes, error)) Broken(*sprite, error);
        return sprite;
    }
    // The asset outlives the decode: the cache lets go of it only after awaiting every picture.
    PictureDecoder::Decode(file, [sprite](PictureDecoder::Result& decoded) {
        if (decoded.surface) {
            sprite->pixels = decoded.surface;
            decoded.surface = nullptr;
        } else {
            Broken(*sprite, decoded.error);
        }
    });
    return sprite;
}

void Assets::SetDecodePictures(bool decode) {
    decodePictures = decode;
}

void Assets::AwaitPictures() {
    PictureDecoder::Await();
}

void* Assets::TakePixels(const SpriteAsset* sprite) {
    if (!sprite) return nullptr;
    AwaitPictures();
    if (sprite->broken) return nullptr;
    void* pixels = sprite->pixels;
    sprite->pixels = nullptr;
    if (pixels) return pixels;
    PictureDecoder::Result again = PictureDecoder::DecodeNow(sprite->file);
    if (!again.surface) Log::Write("cannot load sprite " + sprite->file + ": " + again.error);
    return again.surface;
}

SpriteAsset::~SpriteAsset() {
    if (pixels) SDL_FreeSurface(static_cast<SDL_Surface*>(pixels));
}

const SoundAsset* Assets::Sound(std::string_view name) {
    if (auto it = sounds.find(name); it != sounds.end()) return it->second.get();
    if (!SafeName(name)) return nullptr;
    // The .wav is tried first and hides an .ogg of the same name, even when it does not decode.
    for (const char* ext : {".wav", ".ogg"}) {
        std::string file = Root() + "/audio/" + std::string(name) + ext;
        if (Assets::FileExists(file)) {
            auto s = std::make_unique<SoundAsset>();
            s->name = std::string(name);
            s->file = file;
            if (std::string error; !SoundDecodes(file, error)) {
                s->broken = true;
                Log::Write("cannot decode sound " + file + " (" + error + "); it plays as silence");
            }
            return sounds.emplace(std::string(name), std::move(s)).first->second.get();
        }
    }
    return nullptr;
}

const FontAsset* Assets::Font(std::string_view name) {
    if (auto it = fonts.find(name); it != fonts.end()) return it->second.get();
    if (!SafeName(name)) return nullptr;
    std::string file = Root() + "/fonts/" + std::string(name) + ".ttf";
    // Just the file's presence is checked; its content is not tried here.
    if (!Assets::FileExists(file)) return nullptr;
    auto f = std::make_unique<FontAsset>();
    f->name = std::string(name);
    f->file = file;
    return fonts.emplace(std::string(name), std::move(f)).first->second.get();
}

size_t Assets::TemplatesLoading() {
    return templatesLoading.size();
}

bool Assets::PlainName(std::string_view name) {
    return SafeName(name);
}

// Unlike Sprite, Sound and Font, this reports failure by throwing. If loading A asks for B and B
// asks for A, the second request finds A in templatesLoading and fails instead of recursing
// without end.
const Template* Assets::FindTemplate(std::string_view name) {
    if (auto it = templates.find(name); it != templates.end()) return it->second.get();
    std::string key(name);
    if (!SafeName(name)) throw LoadError("template name \"" + key + "\" is not a plain asset name");
    if (templatesLoading.count(key))
        throw LoadError(Root() + "/prefabs/" + key + ".json: template \"" + key + "\" contains itself");
    templatesLoading.insert(key);
    std::unique_ptr<Template> t;
    try {
        t = SceneLoader::LoadTemplate(key);
    } catch (...) {
        // Without this, a later attempt would claim the template contains itself instead of giving
        // the real error.
        templatesLoading.erase(key);
        throw;
    }
    templatesLoading.erase(key);
    // Registered before its fields are checked, so templates may name each other.
    Template* raw = templates.emplace(key, std::move(t)).first->second.get();
    try {
        SceneLoader::CheckTemplate(*raw);
    } catch (...) {
        // A template that fails its check must not stay registered, or the next lookup would
        // return it as good.
        templates.erase(key);
        throw;
    }
    return raw;
}

const AnimationController* Assets::Animation(std::string_view name) {
    if (auto it = animations.find(name); it != animations.end()) return it->second.get();
    std::string key(name);
    if (!SafeName(name)) throw LoadError("animation name \"" + key + "\" is not a plain asset name");
    // Throws before anything is stored, so a failed controller is read again next time. No guard
    // against cycles is needed, since a controller cannot name another one.
    auto c = AnimationController::Load(key);
    return animations.emplace(key, std::move(c)).first->second.get();
}

bool Assets::FileExists(const std::string& path) {
#ifdef _WIN32
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
#else
    // Asked again at every clone that names a template: a filesystem path would copy the name each time.
    struct stat st;
    // A folder of that name does not count, nor does a path that cannot be queried.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
#endif
}

bool Assets::ReadFile(const std::string& path, std::string& out) {
    // Every scene, template, animation and sound file comes through here: read straight into the
    // text, sized by the open file's own length, rather than through streams and copies.
    const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return false;
    }
    std::string text;
    text.resize(static_cast<size_t>(st.st_size));
    size_t have = 0;
    bool ok = true;
    for (;;) {
        // A file that grew since fstat is read to its end all the same.
        if (have == text.size()) text.resize(text.size() + 4096);
        const ssize_t n = ::read(in, text.data() + have, text.size() - have);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        have += static_cast<size_t>(n);
    }
    ::close(in);
    if (!ok) return false;
    text.resize(have);
    out = std::move(text);
    return true;
}

// Changes with each ClearCache, so code that keeps asset pointers can compare numbers to learn
// that they are out of date.
uint64_t Assets::CacheGeneration() {
    return cacheGeneration;
}

void Assets::ClearCache() {
    AwaitPictures();
    ++cacheGeneration;
    cache = Cache{};
    reloading.reset();
    retired.clear();
}

void Assets::BeginReload(const std::vector<std::string>& changed) {
    if (reloading) return;
    AwaitPictures();
    reloading = std::make_unique<Cache>(std::move(cache));
    cache = Cache{};
    for (auto it = reloading->sprites.begin(); it != reloading->sprites.end();) {
        if (std::find(changed.begin(), changed.end(), it->second->file) == changed.end()) {
            cache.sprites.emplace(it->first, std::move(it->second));
            it = reloading->sprites.erase(it);
        } else {
            ++it;
        }
    }
    ++cacheGeneration;
}

void Assets::EndReload(bool keep) {
    if (!reloading) return;
    // A refused load may leave pictures decoding into the cache about to go.
    AwaitPictures();
    if (keep) {
        retired.push_back(std::move(reloading));
    } else {
        // The pictures that came along go back where they came from.
        for (auto& [name, sprite] : cache.sprites) {
            if (!reloading->sprites.count(name)) reloading->sprites.emplace(name, std::move(sprite));
        }
        cache = std::move(*reloading);
        reloading.reset();
    }
    ++cacheGeneration;
}

void Assets::NoteRead(const std::string& path) {
    cache.noted.insert(path);
}

void Assets::FilesRead(std::vector<std::string>& out) {
    out.clear();
    for (const auto& [name, s] : sprites) out.push_back(s->file);
    for (const auto& [name, s] : sounds) out.push_back(s->file);
    for (const auto& [name, f] : fonts) out.push_back(f->file);
    for (const auto& [name, t] : templates) out.push_back(t->file);
    for (const auto& [name, a] : animations) out.push_back(Root() + "/animations/" + name + ".json");
    for (const auto& path : cache.noted) out.push_back(path);
}

}  // namespace host
