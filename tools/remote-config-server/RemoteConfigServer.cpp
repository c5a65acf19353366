// The development database server.
#include "RemoteConfigServer.h"

#include <httplib.h>

#include "ads/RemotePayload.h"

namespace tools {

namespace {

// Keeps one JSON tree in memory and serves it over HTTP: GET reads a node or, if the client
// accepts text/event-stream, follows it, while PUT and PATCH change it. Changes pass through Put
// or Patch, which alter the tree under mutex_ and call Notify; that queues an event for the
// watchers concerned, and each stream's content provider sleeps on wake_ until it has something to
// send. Paths are normalised first, since watchers are matched by prefix. Handlers run on the HTTP
// library's threads, so the tree, the watchers and the allowed origins share that one mutex.
std::string Event(const std::string& kind, const std::string& path, const nlohmann::json& data) {
    nlohmann::json payload = {{"path", path.empty() ? "/" : path}, {"data", data}};
    // An event ends with a blank line. dump() without an indent writes no line breaks, so the
    // payload fits in the single data line.
    return "event: " + kind + "\ndata: " + payload.dump() + "\n\n";
}

// Whether `inner` is `outer` or lies below it.
bool Within(const std::string& inner, const std::string& outer) {
    // The slash test keeps siblings apart: "/ads2" begins with "/ads" but does not lie below it.
    // An empty `outer`, the root, contains every normalised path.
    return inner.compare(0, outer.size(), outer) == 0 && (inner.size() == outer.size() || inner[outer.size()] == '/');
}

// Returns a pointer into `tree`, or null when a key is missing or the way leads through something
// that is not an object. The caller must hold the lock for as long as it uses the result.
const nlohmann::json* At(const nlohmann::json& tree, const std::string& path) {
    const nlohmann::json* at = &tree;
    for (const std::string& key : ads::remote::PathParts(path)) {
        if (!at->is_object() || !at->contains(key)) return nullptr;
        at = &(*at)[key];
    }
    return at;
}

}  // namespace

bool IsLoopbackOrigin(const std::string& origin) {
    std::string rest;
    if (origin.rfind("http://", 0) == 0) {
        rest = origin.substr(7);
    } else if (origin.rfind("https://", 0) == 0) {
        rest = origin.substr(8);
    } else {
        return false;
    }
    std::string host;
    // The IPv6 address contains colons itself, so it cannot be cut at the first colon like the
    // others.
    if (rest.rfind("[::1]", 0) == 0) {
        host = "[::1]";
    } else {
        host = rest.substr(0, rest.find(':'));
    }
    if (host != "127.0.0.1" && host != "localhost" && host != "[::1]") return false;
    std::string port = rest.substr(host.size());
    if (port.empty()) return true;
    // A colon and one to five digits; a path or anything else after the host is refused.
    if (port[0] != ':' || port.size() < 2 || port.size() > 6) return false;
    for (size_t i = 1; i < port.size(); ++i)
        if (port[i] < '0' || port[i] > '9') return false;
    return true;
}

// Gives "/a/b" for "/a/b.json": a slash before each part and none at the end. A path without parts
// becomes the empty string, which stands for the root.
std::string NormalisePath(std::string path) {
    if (path.size() >= 5 && path.compare(path.size() - 5, 5, ".json") == 0) path.resize(path.size() - 5);
    std::string out;
    for (const std::string& part : ads::remote::PathParts(path)) {
        out.push_back('/');
        out += part;
    }
    return out;
}

RemoteConfigServer::RemoteConfigServer(nlohmann::json tree) : tree_(std::move(tree)) {}

RemoteConfigServer::~RemoteConfigServer() {
    Stop();
}

nlohmann::json RemoteConfigServer::Get(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const nlohmann::json* v = At(tree_, NormalisePath(path));
    // Copied while the lock is held; a missing node reads as JSON null.
    return v ? *v : nlohmann::json();
}

// The caller holds mutex_ and has already changed the tree, because the second branch reads the
// new value from it.
void RemoteConfigServer::Notify(const std::string& kind, const std::string& path, const nlohmann::json& data) {
    for (auto& w : watchers_) {
        if (Within(path, w->path)) {
            // The path is told relative to the watched node: for a watcher of "/config", a change
            // at "/config/ads/on" is sent as "/ads/on", and one at the node itself as "/".
            w->pending.push_back(Event(kind, path.substr(w->path.size()), data));
        } else if (Within(w->path, path)) {
            // A change above the watched node replaced it as a whole.
            const nlohmann::json* v = At(tree_, w->path);
            w->pending.push_back(Event("put", "/", v ? *v : nlohmann::json()));
        }
    }
    wake_.notify_all();
}

void RemoteConfigServer::Put(const std::string& path, const nlohmann::json& value) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string p = NormalisePath(path);
    ads::remote::ApplyPut(tree_, p, value);
    Notify("put", p, value);
}

bool RemoteConfigServer::Patch(const std::string& path, const nlohmann::json& children) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string p = NormalisePath(path);
    // A refused patch returns before Notify, so watchers hear nothing of it.
    if (!ads::remote::ApplyPatch(tree_, p, children)) return false;
    Notify("patch", p, children);
    return true;
}

// Compares only the top level and sends the differences as one patch. Going from {"a": 1, "b": 2}
// to {"a": 1, "c": 3} patches {"c": 3, "b": null}; equal objects cause no event.
void RemoteConfigServer::ReplaceTree(const nlohmann::json& tree) {
    nlohmann::json changes = nlohmann::json::object();
    {
        // The lock ends with this block because Put and Patch take the same mutex, which is not
        // recursive.
        std::lock_guard<std::mutex> lock(mutex_);
        if (tree_.is_object() && tree.is_object()) {
            for (const auto& [k, v] : tree.items())
                if (!tree_.contains(k) || tree_[k] != v) changes[k] = v;
            for (const auto& [k, v] : tree_.items())
                if (!tree.contains(k)) changes[k] = nullptr;
        }
    }
    if (!tree.is_object()) {
        Put("/", tree);
    } else if (!changes.empty()) {
        Patch("/", changes);
    }
}

// Only marks the streams. Their providers wake, return false and so end the reply, and the release
// callback then takes the watcher off the list.
void RemoteConfigServer::DropStreams() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& w : watchers_) w->dropped = true;
    wake_.notify_all();
}

int RemoteConfigServer::OpenStreams() const {
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    // A dropped stream may still be on the list until its release callback has run, so it is left
    // out here.
    for (const auto& w : watchers_) n += w->dropped ? 0 : 1;
    return n;
}

void RemoteConfigServer::AllowOrigin(const std::string& origin) {
    std::lock_guard<std::mutex> lock(mutex_);
    allowedOrigins_.push_back(origin);
}

bool RemoteConfigServer::OriginAllowed(const std::string& origin) const {
    if (IsLoopbackOrigin(origin)) return true;
    std::lock_guard<std::mutex> lock(mutex_);
    for (const std::string& o : allowedOrigins_)
        if (o == "*" || o == origin) return true;
    return false;
}

std::string RemoteConfigServer::Url() const {
    return url_;
}

// Port 0 takes any free port. Returns the port in use, or -1 when it cannot be bound, in which
// case no server is left behind.
int RemoteConfigServer::Start(const std::string& host, int port) {
    Stop();
    server_ = std::make_unique<httplib::Server>();
    stopping_ = false;
    // Handlers are registered before the port is bound, so the first request already finds them.
    Serve();
    int bound = port == 0 ? server_->bind_to_any_port(host) : (server_->bind_to_port(host, port) ? port : -1);
    if (bound < 0) {
        server_.reset();
        return -1;
    }
    url_ = "http://" + host + ":" + std::to_string(bound);
    // The port is bound before the thread starts, so the number is known and a failure can be
    // reported to the caller.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    return bound;
}

void RemoteConfigServer::Stop() {
    if (!server_) return;
    {
        // The streams are woken first: a provider may be asleep for up to keepAlive_, and the join
        // below waits for it to finish.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        wake_.notify_all();
    }
    server_->stop();
    // The thread runs inside server_, so it has to end before the server is destroyed.
    if (thread_.joinable()) thread_.join();
    server_.reset();
}

void RemoteConfigServer::Serve() {
    httplib::Server& s = *server_;
    s.set_read_timeout(5, 0);
    // Browsers read a reply (and send a change) only when the server names the page's origin.
    // The origin is echoed rather than "*", so that a page from elsewhere learns nothing.
    s.set_post_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        std::string origin = req.get_header_value("Origin");
        if (origin.empty() || !OriginAllowed(origin)) return;
        res.set_header("Access-Control-Allow-Origin", origin);
        // Tells caches that the reply depends on the asking page, so that one origin's copy is not
        // handed to another.
        res.set_header("Vary", "Origin");
    });
    s.Options(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
        res.status = 204;
        // A preflight from an origin that is not allowed still gets 204, but without the headers
        // the browser needs to go on.
        if (!OriginAllowed(req.get_header_value("Origin"))) return;
        res.set_header("Access-Control-Allow-Methods", "GET, PUT, PATCH, OPTIONS");
        res.set_header("Access-Control-Allow-Headers", "Accept, Content-Type, Cache-Control, Last-Event-ID");
        res.set_header("Access-Control-Max-Age", "600");
    });
    s.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
        std::string path = NormalisePath(req.path);
        bool stream = req.get_header_value("Accept").find("text/event-stream") != std::string::npos;
        if (!stream) {
            res.set_content(Get(path).dump(), "application/json");
            return;
        }
        auto w = std::make_shared<Watcher>();
        w->path = path;
        {
            // The first value is read and the watcher listed under one lock, so no change can fall
            // between the two and be missed.
            std::lock_guard<std::mutex> lock(mutex_);
            const nlohmann::json* v = At(tree_, path);
            w->pending.push_back(Event("put", "/", v ? *v : nlohmann::json()));
            watchers_.push_back(w);
        }
        res.set_header("Cache-Control", "no-cache");
        res.set_chunked_content_provider(
            "text/event-stream",
            [this, w](size_t, httplib::DataSink& sink) {
                std::unique_lock<std::mutex> lock(mutex_);
                if (w->pending.empty() && !w->dropped && !stopping_) {
                    bool woken = wake_.wait_for(lock, keepAlive_,
                                                [&] { return !w->pending.empty() || w->dropped || stopping_; });
                    // Nothing happened for keepAlive_, so a keep-alive event goes out and the
                    // connection does not stay silent.
                    if (!woken) w->pending.push_back("event: keep-alive\ndata: null\n\n");
                }
                if (w->dropped || stopping_) return false;
                std::list<std::string> out;
                // The queue is taken over whole and the lock released before writing, so a slow
                // client does not hold up changes or other streams.
                out.swap(w->pending);
                lock.unlock();
                for (const std::string& e : out) {
                    if (!sink.write(e.data(), e.size())) return false;
                }
                return true;
            },
            [this, w](bool) {
                std::lock_guard<std::mutex> lock(mutex_);
                watchers_.remove(w);
            });
    });
    auto write = [this](const httplib::Request& req, httplib::Response& res, bool patch) {
        std::optional<nlohmann::json> body = ads::remote::ParseJson(req.body);
        if (!body) {
            res.status = 400;
            res.set_content(R"({"error": "Invalid data; couldn't parse JSON object."})", "application/json");
            return;
        }
        if (patch) {
            if (!Patch(req.path, *body)) {
                res.status = 400;
                res.set_content(R"({"error": "A patch needs a JSON object."})", "application/json");
                return;
            }
        } else {
            Put(req.path, *body);
        }
        res.set_content(body->dump(), "application/json");
    };
    // Each handler keeps its own copy of `write`, since the local one is gone when Serve returns.
    s.Put(R"(/.*)", [write](const httplib::Request& req, httplib::Response& res) { write(req, res, false); });
    s.Patch(R"(/.*)", [write](const httplib::Request& req, httplib::Response& res) { write(req, res, true); });
}

}  // namespace tools
