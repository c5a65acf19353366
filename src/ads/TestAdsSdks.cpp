// The test-ads SDKs. Every advertisement object keeps its state behind a shared, locked
// core; queued jobs hold only a weak reference to it, so an object destroyed while its
// load is under way simply hears nothing more.
#include "ads/TestAdsSdks.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include "host/app/Application.h"
#include "host/core/Log.h"
#include "host/scene/World.h"

namespace ads {

class TestAdsRuntime {
  public:
    TestAdsRuntime(const AdsSettings& s, TestAdsClock clock)
        : settings(s),
          screen(std::make_shared<TestAdsScreen>()),
          clock_(clock),
          start_(std::chrono::steady_clock::now()) {
        for (size_t i = 0; i < draws_.size(); ++i) draws_[i].seed(static_cast<unsigned>(0x5eed + i));
        if (clock_ == TestAdsClock::Wall) thread_ = std::thread([this] { Run(); });
    }
    ~TestAdsRuntime() {
        if (!thread_.joinable()) return;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    /// Runs `job` after `seconds`: on the SDKs' thread (wall clock), or in the first `RunDue`
    /// at or after that time (game clock). Jobs due at the same time run in the order given.
    void After(double seconds, std::function<void()> job) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            jobs_.emplace(Key{Now() + seconds, nextJob_++}, std::move(job));
        }
        if (thread_.joinable()) wake_.notify_all();
    }
    /// Game clock, main loop: runs the jobs due by now that were queued before the call; the
    /// ones they queue wait for the next frame, so no job can keep a frame from ending.
    void RunDue() {
        double now = Now();
        std::unique_lock<std::mutex> lock(mutex_);
        uint64_t end = nextJob_;
        while (!jobs_.empty()) {
            auto first = jobs_.begin();
            // A job queued meanwhile is due no earlier than the rest, so it sorts after them.
            if (first->first.due > now || first->first.order >= end) break;
            std::function<void()> job = std::move(first->second);
            jobs_.erase(first);
            lock.unlock();
            job();
            lock.lock();
        }
    }
    /// Whether a load of `network` gets an advertisement, by its fill rate.
    bool Fills(int network) {
        double fill = Behaviour(network).fill;
        if (fill >= 1.0) return true;
        if (fill <= 0.0) return false;
        std::lock_guard<std::mutex> lock(mutex_);
        return std::uniform_real_distribution<double>(0.0, 1.0)(draws_[static_cast<size_t>(network)]) < fill;
    }
    const TestAdsBehaviour& Behaviour(int network) const { return settings.testAds[static_cast<size_t>(network)]; }
    double Latency(int network) const { return Behaviour(network).latencySeconds; }

    const AdsSettings settings;
    const std::shared_ptr<TestAdsScreen> screen;

  private:
    struct Key {
        double due;  ///< seconds on the runtime's clock
        uint64_t order;
        bool operator<(const Key& o) const { return due < o.due || (due == o.due && order < o.order); }
    };

    /// Seconds on this runtime's clock. The game's is read on the main loop only: on it
    /// every SDK call and every job runs there.
    double Now() const {
        if (clock_ == TestAdsClock::Game) return host::World::Current().realTime;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

    void Run() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!stop_) {
            if (jobs_.empty()) {
                wake_.wait(lock);
                continue;
            }
            auto first = jobs_.begin();
            auto due = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                    std::chrono::duration<double>(first->first.due));
            if (std::chrono::steady_clock::now() < due) {
                wake_.wait_until(lock, due);
                continue;
            }
            std::function<void()> job = std::move(first->second);
            jobs_.erase(first);
            lock.unlock();
            job();
            lock.lock();
        }
    }

    const TestAdsClock clock_;
    const std::chrono::steady_clock::time_point start_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::map<Key, std::function<void()>> jobs_;
    uint64_t nextJob_ = 0;
    std::array<std::mt19937, 4> draws_;
    bool stop_ = false;
    std::thread thread_;
};

namespace {

using Runtime = std::shared_ptr<TestAdsRuntime>;

// The shared life of one test advertisement: idle, loading, loaded, on the screen, gone.
template <class Handlers>
struct Core {
    enum class Stage { Idle, Loading, Loaded, Showing, Gone };
    std::mutex mutex;
    Stage stage = Stage::Idle;
    Handlers handlers;
    /// A load asked for while the advertisement was on the screen, started when it leaves.
    std::function<void()> loadAfterShow;

    Handlers Copy() {
        std::lock_guard<std::mutex> lock(mutex);
        return handlers;
    }
    bool Is(Stage s) {
        std::lock_guard<std::mutex> lock(mutex);
        return stage == s;
    }
    /// The advertisement left the screen: idle again, and a load asked for meanwhile starts.
    void EndShow() {
        std::function<void()> load;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stage == Stage::Showing) stage = Stage::Idle;
            load = std::move(loadAfterShow);
            loadAfterShow = nullptr;
        }
        if (load) load();
    }
};

// Starts a load; after the network's latency the core is loaded (and `loaded` runs) or
// back to idle (and `failed` runs with the network's error text), as a queued job.
template <class C, class OnLoaded, class OnFailed>
void Load(TestAdsRuntime* rt, int network, const std::shared_ptr<C>& core, const std::string& unitId, OnLoaded loaded,
          OnFailed failed) {
    std::weak_ptr<C> weak = core;
    {
        std::lock_guard<std::mutex> lock(core->mutex);
        if (core->stage == C::Stage::Gone) return;
        if (core->stage == C::Stage::Showing) {
            // As a real SDK does, the load is kept until the advertisement closes, and then
            // answered like any other: an adapter waiting for its answer is not left waiting.
            core->loadAfterShow = [rt, network, weak, unitId, loaded, failed] {
                if (std::shared_ptr<C> c = weak.lock()) Load(rt, network, c, unitId, loaded, failed);
            };
            return;
        }
        if (core->stage == C::Stage::Loaded) {
            // Already loaded: the SDK says so again rather than dropping what it has.
            rt->After(0.0, [weak, loaded] {
                if (std::shared_ptr<C> c = weak.lock()) loaded(c->Copy());
            });
            return;
        }
        core->stage = C::Stage::Loading;
    }
    rt->After(rt->Latency(network), [rt, network, weak, unitId, loaded, failed] {
        std::shared_ptr<C> c = weak.lock();
        if (!c) return;
        bool fills = !unitId.empty() && rt->Fills(network);
        std::string error =
            unitId.empty() ? "no ad-unit or placement identifier is set" : rt->Behaviour(network).failText;
        {
            std::lock_guard<std::mutex> lock(c->mutex);
            if (c->stage != C::Stage::Loading) return;
            c->stage = fills ? C::Stage::Loaded : C::Stage::Idle;
        }
        if (fills) {
            loaded(c->Copy());
        } else {
            failed(c->Copy(), error);
        }
    });
}

template <class F, class... Args>
void Call(const F& f, Args&&... args) {
    if (f) f(std::forward<Args>(args)...);
}

// Reports an event as a queued job, off the caller's stack as the real SDKs do (and in a
// window from their own thread).
template <class C, class Event>
void Report(TestAdsRuntime* rt, const std::shared_ptr<C>& core, Event event) {
    std::weak_ptr<C> weak = core;
    rt->After(0.0, [weak, event] {
        if (std::shared_ptr<C> c = weak.lock()) {
            if (!c->Is(C::Stage::Gone)) event(c->Copy());
        }
    });
}

std::string Label(int network, const std::string& kind, const std::string& id) {
    return "network " + std::to_string(network) + " " + kind + (id.empty() ? "" : " \u00b7 " + id);
}

// One advertisement object of a test network: its identifier and shared core, and how
// it loads, goes on the screen and retires.
template <class Handlers>
class Unit {
  protected:
    using C = Core<Handlers>;
    Unit(Runtime rt, int network, std::string id)
        : rt_(std::move(rt)), network_(network), id_(std::move(id)), core_(std::make_shared<C>()) {}

    void Attach(Handlers h) {
        std::lock_guard<std::mutex> lock(core_->mutex);
        core_->handlers = std::move(h);
    }
    template <class Loaded, class Failed>
    void StartLoad(Loaded loaded, Failed failed) {
        Load(rt_.get(), network_, core_, id_, loaded, failed);
    }
    bool Loaded() const { return core_->Is(C::Stage::Loaded); }
    /// No event arrives afterwards; false when it had already retired.
    bool Retire() {
        std::lock_guard<std::mutex> lock(core_->mutex);
        if (core_->stage == C::Stage::Gone) return false;
        core_->stage = C::Stage::Gone;
        core_->handlers = {};
        core_->loadAfterShow = nullptr;
        return true;
    }
    /// Puts the loaded advertisement on the screen: `opened` reports at once, `completed` when a
    /// video has run to its end, `closed` when the viewer closes it. False when nothing is loaded.
    template <class Opened, class Completed, class Closed>
    bool Present(const char* kind, bool video, Opened opened, Completed completed, Closed closed) {
        {
            std::lock_guard<std::mutex> lock(core_->mutex);
            if (core_->stage != C::Stage::Loaded) return false;
            core_->stage = C::Stage::Showing;
        }
        Report(rt_.get(), core_, opened);
        TestFullScreenAd ad;
        ad.network = network_;
        ad.label = Label(network_, kind, id_);
        ad.video = video;
        ad.seconds = rt_->Behaviour(network_).videoSeconds;
        std::weak_ptr<C> weak = core_;
        TestAdsRuntime* rt = rt_.get();
        ad.completed = [rt, weak, completed] {
            if (auto c = weak.lock()) Report(rt, c, completed);
        };
        ad.closed = [rt, weak, closed](bool) {
            auto c = weak.lock();
            if (!c) return;
            c->EndShow();
            Report(rt, c, closed);
        };
        rt_->screen->Present(std::move(ad));
        return true;
    }

    Runtime rt_;
    int network_;
    std::string id_;
    std::shared_ptr<C> core_;
};

// A banner strip of a test network, on the screen while it lives.
template <class Handlers>
class BannerUnit : public Unit<Handlers> {
  protected:
    BannerUnit(Runtime rt, int network, std::string id) : Unit<Handlers>(std::move(rt), network, std::move(id)) {
        banner_ = std::make_shared<TestBanner>();
        banner_->network = network;
        banner_->label = Label(network, "banner", {});
        banner_->detail = this->id_;
        this->rt_->screen->AddBanner(banner_);
    }
    template <class Loaded, class Failed>
    void LoadBanner(Loaded loaded, Failed failed) {
        auto banner = banner_;
        this->StartLoad(
            [banner, loaded](const Handlers& h) {
                banner->loaded = true;
                loaded(h);
            },
            failed);
    }
    void Free() {
        if (this->Retire()) this->rt_->screen->RemoveBanner(banner_.get());
    }
    std::shared_ptr<TestBanner> banner_;
};

template <class H>
void Nothing(const H&) {}

// ---------------------------------------------------------------- network 0

class Banner0 final : public sdk0::BannerView, BannerUnit<sdk0::AdHandlers> {
  public:
    Banner0(Runtime rt, std::string id) : BannerUnit(std::move(rt), 0, std::move(id)) {}
    ~Banner0() override { Free(); }
    void SetHandlers(sdk0::AdHandlers h) override { Attach(std::move(h)); }
    void LoadAd(const sdk0::AdRequest&) override {
        LoadBanner([](const sdk0::AdHandlers& h) { Call(h.loaded); },
                   [](const sdk0::AdHandlers& h, const std::string& e) { Call(h.failedToLoad, e); });
    }
    void Show() override { banner_->visible = true; }
    void Hide() override { banner_->visible = false; }
    void Destroy() override { Free(); }
};

class Interstitial0 final : public sdk0::InterstitialAd, Unit<sdk0::AdHandlers> {
  public:
    Interstitial0(Runtime rt, std::string id) : Unit(std::move(rt), 0, std::move(id)) {}
    ~Interstitial0() override { Retire(); }
    void SetHandlers(sdk0::AdHandlers h) override { Attach(std::move(h)); }
    void LoadAd(const sdk0::AdRequest&) override {
        StartLoad([](const sdk0::AdHandlers& h) { Call(h.loaded); },
                  [](const sdk0::AdHandlers& h, const std::string& e) { Call(h.failedToLoad, e); });
    }
    bool IsLoaded() const override { return Loaded(); }
    void Show() override {
        Present(
            "interstitial", false, [](const sdk0::AdHandlers& h) { Call(h.opening); }, Nothing<sdk0::AdHandlers>,
            [](const sdk0::AdHandlers& h) { Call(h.closed); });
    }
    void Destroy() override { Retire(); }
};

class RewardBasedVideo0 final : public sdk0::RewardBasedVideoAd, Unit<sdk0::RewardHandlers> {
  public:
    explicit RewardBasedVideo0(Runtime rt) : Unit(std::move(rt), 0, {}) {}
    void SetHandlers(sdk0::RewardHandlers h) override { Attach(std::move(h)); }
    void LoadAd(const sdk0::AdRequest&, const std::string& adUnitId) override {
        id_ = adUnitId;
        StartLoad([](const sdk0::RewardHandlers& h) { Call(h.loaded); },
                  [](const sdk0::RewardHandlers& h, const std::string& e) { Call(h.failedToLoad, e); });
    }
    bool IsLoaded() const override { return Loaded(); }
    void Show() override {
        Present(
            "rewarded video", true,
            [](const sdk0::RewardHandlers& h) {
                Call(h.opening);
                Call(h.started);
            },
            [](const sdk0::RewardHandlers& h) {
                Call(h.rewarded, sdk0::Reward{"coins", 1.0});
            },
            [](const sdk0::RewardHandlers& h) { Call(h.closed); });
    }
};

class MobileAds0 final : public sdk0::MobileAds {
  public:
    explicit MobileAds0(Runtime rt) : rt_(std::move(rt)), video_(rt_) {}
    void SetiOSAppPauseOnBackground(bool) override {}
    void Initialize(const std::string&) override {}
    std::unique_ptr<sdk0::BannerView> CreateBannerView(const std::string& id, sdk0::AdSize, sdk0::AdPosition) override {
        return std::make_unique<Banner0>(rt_, id);
    }
    std::unique_ptr<sdk0::InterstitialAd> CreateInterstitialAd(const std::string& id) override {
        return std::make_unique<Interstitial0>(rt_, id);
    }
    sdk0::RewardBasedVideoAd& RewardBasedVideo() override { return video_; }

  private:
    Runtime rt_;
    RewardBasedVideo0 video_;
};

// ---------------------------------------------------------------- network 1

class Banner1 final : public sdk1::BannerView, BannerUnit<sdk1::BannerCallbacks> {
  public:
    Banner1(Runtime rt, std::string id) : BannerUnit(std::move(rt), 1, std::move(id)) {}
    ~Banner1() override { Free(); }
    void SetHost(host::GameObject*) override {}
    void SetCallbacks(sdk1::BannerCallbacks c) override { Attach(std::move(c)); }
    void Load() override {
        LoadBanner([](const sdk1::BannerCallbacks& c) { Call(c.loaded); },
                   [](const sdk1::BannerCallbacks& c, const std::string& e) { Call(c.failed, e); });
    }
    void ShowAtBottom() override { banner_->visible = true; }
    void SetVerticalOffset(double offset) override { banner_->visible = offset < 1.0; }
    void SetAutoRefresh(bool) override {}
    void Dispose() override { Free(); }
};

class Interstitial1 final : public sdk1::InterstitialAd, Unit<sdk1::InterstitialCallbacks> {
  public:
    Interstitial1(Runtime rt, std::string id) : Unit(std::move(rt), 1, std::move(id)) {}
    ~Interstitial1() override { Retire(); }
    void SetHost(host::GameObject*) override {}
    void SetCallbacks(sdk1::InterstitialCallbacks c) override { Attach(std::move(c)); }
    void Load() override {
        StartLoad([](const sdk1::InterstitialCallbacks& c) { Call(c.loaded); },
                  [](const sdk1::InterstitialCallbacks& c, const std::string& e) { Call(c.failed, e); });
    }
    void Show() override {
        Present(
            "interstitial", false, [](const sdk1::InterstitialCallbacks& c) { Call(c.impression); },
            Nothing<sdk1::InterstitialCallbacks>, [](const sdk1::InterstitialCallbacks& c) { Call(c.closed); });
    }
    void Dispose() override { Retire(); }
};

class Sdk1 final : public sdk1::Sdk {
  public:
    explicit Sdk1(Runtime rt) : rt_(std::move(rt)) {}
    std::unique_ptr<sdk1::BannerView> CreateBannerView(const std::string& id, int) override {
        return std::make_unique<Banner1>(rt_, id);
    }
    std::unique_ptr<sdk1::InterstitialAd> CreateInterstitial(const std::string& id) override {
        return std::make_unique<Interstitial1>(rt_, id);
    }

  private:
    Runtime rt_;
};

// The named placements of a network that loads by placement (networks 2 and 3); the
// dashboard marks one of them as rewarded, which shows as a video.
class Placements {
  public:
    struct Nothing {};
    using C = Core<Nothing>;

    Placements(int network, std::string rewarded) : network_(network), rewarded_(std::move(rewarded)) {}
    void Add(const std::string& id) { map_.emplace(id, std::make_shared<C>()); }
    std::shared_ptr<C> Find(const std::string& id) const {
        auto it = map_.find(id);
        return it == map_.end() ? nullptr : it->second;
    }
    bool Ready(const std::string& id) const {
        std::shared_ptr<C> c = Find(id);
        return c && c->Is(C::Stage::Loaded);
    }
    const std::map<std::string, std::shared_ptr<C>>& All() const { return map_; }

    /// Puts a loaded placement on the screen; `closed(completed, core)` runs on the main loop
    /// when the viewer closes it, the placement idle again. False when it is not loaded.
    template <class Closed>
    bool Present(TestAdsRuntime* rt, const std::string& id, const char* kind, const char* rewardedKind, Closed closed) {
        std::shared_ptr<C> core = Find(id);
        if (!core) return false;
        {
            std::lock_guard<std::mutex> lock(core->mutex);
            if (core->stage != C::Stage::Loaded) return false;
            core->stage = C::Stage::Showing;
        }
        TestFullScreenAd ad;
        ad.network = network_;
        ad.video = id == rewarded_;
        ad.label = Label(network_, ad.video ? rewardedKind : kind, id);
        ad.seconds = rt->Behaviour(network_).videoSeconds;
        std::weak_ptr<C> weak = core;
        ad.closed = [weak, closed](bool completed) {
            std::shared_ptr<C> c = weak.lock();
            if (!c) return;
            c->EndShow();
            closed(completed, c);
        };
        rt->screen->Present(std::move(ad));
        return true;
    }

  private:
    int network_;
    std::string rewarded_;
    std::map<std::string, std::shared_ptr<C>> map_;
};

// ---------------------------------------------------------------- network 2

// Loads its placements by itself after initialisation and again after every show; a load
// without fill is retried a while later.
class Advertisement2 final : public sdk2::Advertisement {
  public:
    static constexpr double kRetrySeconds = 5.0;

    Advertisement2(Runtime rt, const std::vector<std::string>& placements, std::string rewarded)
        : rt_(std::move(rt)), placements_(2, std::move(rewarded)) {
        for (const std::string& p : placements) placements_.Add(p);
    }
    bool IsSupported() const override { return true; }
    void Initialize(const std::string&, bool) override {
        for (const auto& [id, core] : placements_.All()) Fetch(rt_.get(), id, core);
    }
    bool IsReady(const std::string& placementId) const override { return placements_.Ready(placementId); }
    void Show(const std::string& placementId, std::function<void(sdk2::ShowResult)> result) override {
        TestAdsRuntime* rt = rt_.get();
        std::string id = placementId;
        placements_.Present(rt, placementId, "video", "rewarded video",
                            [rt, id, result](bool completed, const std::shared_ptr<Placements::C>& c) {
                                sdk2::ShowResult r = completed ? sdk2::ShowResult::Finished : sdk2::ShowResult::Skipped;
                                rt->After(0.0, [result, r] { Call(result, r); });
                                Fetch(rt, id, c);
                            });
    }

  private:
    using Nothing = Placements::Nothing;
    // Jobs hold the runtime by plain pointer: it outlives every job, which it runs itself.
    static void Fetch(TestAdsRuntime* rt, const std::string& id, const std::weak_ptr<Placements::C>& weak) {
        std::shared_ptr<Placements::C> c = weak.lock();
        if (!c) return;
        Load(
            rt, 2, c, id, [](const Nothing&) {},
            [rt, id, weak](const Nothing&, const std::string&) {
                rt->After(kRetrySeconds, [rt, id, weak] { Fetch(rt, id, weak); });
            });
    }
    Runtime rt_;
    Placements placements_;
};

// ---------------------------------------------------------------- network 3

class Sdk3 final : public sdk3::Sdk {
  public:
    Sdk3(Runtime rt, std::string rewarded)
        : rt_(std::move(rt)), placements_(3, std::move(rewarded)), events_(std::make_shared<E>()) {}
    void Subscribe(sdk3::Events events) override {
        std::lock_guard<std::mutex> lock(events_->mutex);
        events_->handlers = std::move(events);
    }
    void Init(const std::string&, const std::vector<std::string>& placements) override {
        for (const std::string& p : placements) placements_.Add(p);
        std::weak_ptr<E> weak = events_;
        rt_->After(rt_->Latency(3), [weak] {
            if (auto e = weak.lock()) Call(e->Copy().initialized);
        });
    }
    void LoadAd(const std::string& placementId) override {
        std::shared_ptr<Placements::C> core = placements_.Find(placementId);
        if (!core) return;
        std::weak_ptr<E> weak = events_;
        std::string id = placementId;
        Load(
            rt_.get(), 3, core, placementId,
            [weak, id](const Placements::Nothing&) {
                if (auto e = weak.lock()) Call(e->Copy().playability, id, true);
            },
            [weak, id](const Placements::Nothing&, const std::string&) {
                if (auto e = weak.lock()) Call(e->Copy().playability, id, false);
            });
    }
    bool IsAdvertAvailable(const std::string& placementId) const override { return placements_.Ready(placementId); }
    void PlayAd(const std::string& placementId) override {
        TestAdsRuntime* rt = rt_.get();
        std::weak_ptr<E> weakEvents = events_;
        std::string id = placementId;
        placements_.Present(rt, placementId, "full-screen", "reward video",
                            [rt, weakEvents, id](bool completed, const std::shared_ptr<Placements::C>&) {
                                rt->After(0.0, [weakEvents, id, completed] {
                                    if (auto e = weakEvents.lock()) Call(e->Copy().finished, id, completed);
                                });
                            });
    }

  private:
    using E = Core<sdk3::Events>;
    Runtime rt_;
    Placements placements_;
    std::shared_ptr<E> events_;
};

}  // namespace

void LoggingSocialSdk::Init(std::function<void()> done) {
    initialized_ = true;
    host::Log::Write("social network: initialised (logging stand-in)");
    if (done) done();
}

void LoggingSocialSdk::ActivateApp() {
    host::Log::Write("social network: app activation reported");
}

TestAdsClock TestAdsClockOfThisRun() {
#ifdef __EMSCRIPTEN__
    // A page has no threads: its frames are the only clock the stand-ins can keep.
    return TestAdsClock::Game;
#else
    const host::RunOptions* run = host::CurrentRunOptions();
    return run && !run->headless ? TestAdsClock::Wall : TestAdsClock::Game;
#endif
}

TestAdsSdks MakeTestAdsSdks(const AdsSettings& settings, TestAdsClock clock) {
    auto rt = std::make_shared<TestAdsRuntime>(settings, clock);
    TestAdsSdks s;
    s.screen = rt->screen;
    if (clock == TestAdsClock::Game) s.runDue = [rt] { rt->RunDue(); };
    s.network0 = std::make_unique<MobileAds0>(rt);
    s.network1 = std::make_unique<Sdk1>(rt);
    s.network2 =
        std::make_unique<Advertisement2>(rt, std::vector<std::string>{"video", "rewardedVideo"}, "rewardedVideo");
    s.network3 = std::make_unique<Sdk3>(rt, settings.NETWORK_REWARD);
    s.social = std::make_unique<LoggingSocialSdk>();
    return s;
}

}  // namespace ads
