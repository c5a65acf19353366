// A small stand-in for the remote realtime database, for development and tests: it
// holds one JSON tree and speaks the database's REST interface over it.
//
//   GET   /a/b.json                        the value at a/b (null when absent)
//   GET   /a/b.json, Accept: text/event-stream
//                                          a stream: "put" of the whole node on connect,
//                                          then a "put" or "patch" for every change below
//                                          it, and a "keep-alive" now and then
//   PUT   /a/b.json  (JSON body)           sets the value at a/b
//   PATCH /a/b.json  (JSON object body)    sets the named children of a/b
//   OPTIONS                                a browser's preflight
//
// It listens on loopback unless told otherwise and has no access rules: it is a tool
// for one developer's machine, not a server to expose. Browsers may use it from pages
// served on this machine (the browser build on 127.0.0.1 or localhost, any port), and from
// the origins a developer names; a page from anywhere else gets no permission to read it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace httplib {
class Server;
}

namespace tools {

class RemoteConfigServer {
  public:
    explicit RemoteConfigServer(nlohmann::json tree = nlohmann::json::object());
    ~RemoteConfigServer();

    /// Listens on host:port (port 0: a free one) on its own threads; the bound port, or -1.
    int Start(const std::string& host = "127.0.0.1", int port = 0);
    void Stop();
    /// "http://host:port" once started.
    std::string Url() const;

    /// Changes the tree as a client's PUT or PATCH would, telling every stream that watches it.
    void Put(const std::string& path, const nlohmann::json& value);
    bool Patch(const std::string& path, const nlohmann::json& children);
    /// Replaces the whole tree (a reloaded file): watchers get a "patch" of the top-level keys that changed.
    void ReplaceTree(const nlohmann::json& tree);
    nlohmann::json Get(const std::string& path) const;

    /// Ends every open stream at once, as a dropped connection would (tests).
    void DropStreams();
    int OpenStreams() const;
    void SetKeepAliveInterval(std::chrono::milliseconds interval) { keepAlive_ = interval; }
    /// Lets pages from `origin` ("https://game.example", or "*" for any) use the server too.
    void AllowOrigin(const std::string& origin);
    /// Whether a page from `origin` may: loopback origins always, others once allowed.
    bool OriginAllowed(const std::string& origin) const;

  private:
    struct Watcher {
        std::string path;  ///< normalised, "/a/b" ("" for the root)
        std::list<std::string> pending;
        bool dropped = false;
    };
    void Notify(const std::string& kind, const std::string& path, const nlohmann::json& data);
    void Serve();

    nlohmann::json tree_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::string url_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::list<std::shared_ptr<Watcher>> watchers_;
    bool stopping_ = false;
    std::chrono::milliseconds keepAlive_{30000};
    std::vector<std::string> allowedOrigins_;
};

/// "http(s)://127.0.0.1[:port]", "http(s)://localhost[:port]", "http(s)://[::1][:port]".
bool IsLoopbackOrigin(const std::string& origin);

/// "/a/b.json" or "a/b" as "/a/b"; the root as "".
std::string NormalisePath(std::string path);

}  // namespace tools
