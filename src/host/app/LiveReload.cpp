// Watching a scene's files by their modification time and size: a poll every few frames of
// the files the asset cache read, which works the same on every desktop and costs a stat()
// per file; no file is opened until one has changed.
#include "host/app/LiveReload.h"

#include <sys/stat.h>

#include <chrono>

#include "host/core/Log.h"
#include "host/scene/Assets.h"
#include "host/scene/SceneData.h"
#include "host/scene/World.h"

namespace host {

namespace {
ReloadKeeper* keeper = nullptr;

double Now() {
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point start = Clock::now();
    return std::chrono::duration<double>(Clock::now() - start).count();
}
}  // namespace

void LiveReload::SetKeeper(ReloadKeeper* k) {
    keeper = k;
}

LiveReload::LiveReload(World& world) : world_(world) {}

void LiveReload::Look(Stamp& s) {
    struct stat st;
    if (::stat(s.path.c_str(), &st) != 0) {
        s.modified = -1;
        s.size = -1;
        return;
    }
#ifdef __APPLE__
    s.modified = static_cast<int64_t>(st.st_mtimespec.tv_sec) * 1000000000 + st.st_mtimespec.tv_nsec;
#else
    s.modified = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
#endif
    s.size = static_cast<int64_t>(st.st_size);
}

void LiveReload::Learn() {
    std::vector<std::string> paths;
    Assets::FilesRead(paths);
    std::string scene = SceneLoader::ScenePath(world_.SceneName());
    if (!scene.empty()) paths.push_back(scene);
    files_.clear();
    for (const std::string& p : paths) {
        files_.push_back(Stamp{p});
        Look(files_.back());
    }
    learnedLoad_ = world_.SceneLoadId();
}

bool LiveReload::Changed() {
    if (learnedLoad_ != world_.SceneLoadId()) {
        Learn();
        return false;
    }
    double now = Now();
    if (lastLook_ >= 0 && now - lastLook_ < kPollSeconds) return false;
    lastLook_ = now;
    bool changed = false;
    for (Stamp& s : files_) {
        const int64_t modified = s.modified, size = s.size;
        // Noted at once, so that a file that stays broken is tried again only when saved again.
        Look(s);
        if (s.modified != modified || s.size != size) {
            changed = true;
            changed_.push_back(s.path);
        }
    }
    return changed;
}

std::string LiveReload::Reload() {
    const double began = Now();
    const std::string name = world_.SceneName();
    std::unique_ptr<SceneFile> scene;
    // Read into a fresh cache, so that every file is read as it is now; the running scene keeps
    // the one it was made of until the new one is in place.
    Assets::BeginReload(changed_);
    changed_.clear();
    try {
        scene = SceneLoader::LoadScene(name);
        scene->name = name;
    } catch (const LoadError& e) {
        Assets::EndReload(false);
        Log::Write(std::string("reload of \"") + name + "\" refused, the scene runs on: " + e.what());
        return e.what();
    }
    Assets::EndReload(true);
    if (keeper) keeper->Keep(world_);
    try {
        world_.AdoptScene(std::move(scene));
    } catch (const LoadError& e) {
        // A file changed again between the check and the build: what was built goes, and the
        // next save loads it whole.
        Log::Write(std::string("reload of \"") + name + "\" failed while building: " + e.what());
        return e.what();
    }
    world_.StartPending();
    if (keeper) keeper->Restore(world_);
    Log::Write(std::string("reloaded \"") + name + "\" in " +
               std::to_string(static_cast<int>((Now() - began) * 1000.0 + 0.5)) + " ms");
    Learn();
    return {};
}

}  // namespace host
