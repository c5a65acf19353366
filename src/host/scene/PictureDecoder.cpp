// A small pool: up to four helpers, started at the first picture and kept for the process. A job
// is a file name in, a surface or an error out; the queue is the only thing the threads share.
#include "host/scene/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace host {

namespace {

struct Job {
    std::string file;
    PictureDecoder::Done done;
    PictureDecoder::Result result;
    bool finished = false;
};

class Pool {
  public:
    ~Pool() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    /// False when no helper can run (the job is then the caller's).
    bool Start(Job* job) {
        if (!EnsureThreads()) return false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            waiting_.push_back(job);
        }
        wake_.notify_one();
        return true;
    }

    /// Until `job` is finished, decodes what is still waiting here rather than only waiting.
    void Finish(Job* job) {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!job->finished) {
            if (!waiting_.empty()) {
                Job* next = waiting_.front();
                waiting_.pop_front();
                lock.unlock();
                Run(*next);
                lock.lock();
                next->finished = true;
                finished_.notify_all();
            } else {
                finished_.wait(lock);
            }
        }
    }

  private:
    bool EnsureThreads() {
        if (!threads_.empty()) return true;
        if (failed_) return false;
        // The image library initialises its PNG reader once, here, before any helper may use it.
        IMG_Init(IMG_INIT_PNG);
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        const unsigned helpers = std::min(4u, cores > 1 ? cores - 1 : 0u);
        try {
            for (unsigned i = 0; i < helpers; ++i) threads_.emplace_back([this] { Serve(); });
        } catch (const std::system_error&) {
            // Already-started helpers keep serving; with none, decoding stays on the main thread.
        }
        failed_ = threads_.empty();
        return !failed_;
    }

    void Serve() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            if (stopping_) break;
            Job* job = waiting_.front();
            waiting_.pop_front();
            lock.unlock();
            Run(*job);
            lock.lock();
            job->finished = true;
            finished_.notify_all();
        }
        lock.unlock();
        // A picture that failed left its reason in this thread's SDL error slot, which SDL frees only
        // for threads it made itself.
        SDL_TLSCleanup();
    }

    static void Run(Job& job) { job.result = PictureDecoder::DecodeNow(job.file); }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::deque<Job*> waiting_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
    bool failed_ = false;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

/// Started and not yet handed over, in the order they were named (main thread only).
struct StartedJobs {
    std::vector<std::unique_ptr<Job>> jobs;
    // A refused load or a template read on its own starts decodes nobody awaits: at exit they are
    // finished and their pictures let go. Their `done` does not run, as what it writes may be gone.
    ~StartedJobs() {
        for (auto& job : jobs) {
            ThePool().Finish(job.get());
            if (job->result.surface) SDL_FreeSurface(static_cast<SDL_Surface*>(job->result.surface));
        }
    }
};

std::vector<std::unique_ptr<Job>>& Started() {
    // The pool is made first whoever asks first, so it outlives the jobs it may still be decoding.
    ThePool();
    static StartedJobs started;
    return started.jobs;
}

}  // namespace

PictureDecoder::Result PictureDecoder::DecodeNow(const std::string& file) {
    Result result;
    // The file is a PNG (its header was read when it was named): the image library need not try every
    // other format on it first.
    SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
    SDL_Surface* surface = in ? IMG_LoadPNG_RW(in) : nullptr;
    if (in) SDL_RWclose(in);
    if (!surface) {
        const char* why = IMG_GetError();
        result.error = why && *why ? why : "cannot read the file";
    }
    result.surface = surface;
    return result;
}

void PictureDecoder::Decode(const std::string& file, Done done) {
    auto job = std::make_unique<Job>();
    job->file = file;
    job->done = std::move(done);
    if (!ThePool().Start(job.get())) {
        job->result = DecodeNow(file);
        job->done(job->result);
        return;
    }
    Started().push_back(std::move(job));
}

void PictureDecoder::Await() {
    auto& jobs = Started();
    // A `done` may name another picture (and so start it): the list is walked by index.
    for (size_t i = 0; i < jobs.size(); ++i) {
        ThePool().Finish(jobs[i].get());
        jobs[i]->done(jobs[i]->result);
    }
    jobs.clear();
}

}  // namespace host
