// The remote database client's workers.
#include "ads/RemoteConfigClient.h"

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "ads/RemoteNode.h"
#include "ads/RemotePayload.h"
#include "ads/SseParser.h"

namespace ads {

using Clock = std::chrono::steady_clock;
using Message = RemoteConfigClient::Message;

/// A client one worker talks through, with the moment the watchdog cuts it off.
struct Lease {
    explicit Lease(const std::string& origin) : client(origin) {}
    httplib::Client client;
    Clock::time_point deadline = Clock::time_point::max();
    bool timedOut = false;
    bool cut = false;  ///< the watchdog has stopped it (once is enough)
    int cutting = 0;   ///< the watchdog is stopping it right now: it must outlive that
};

struct RemoteConfigClient::State {
    Options options;
    std::string origin;  ///< "http(s)://host[:port]"
    std::string target;  ///< path and query of the node's address
    std::atomic<bool> stopping{false};
    std::atomic<int> connects{0};

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Message> mailbox;
    std::atomic<bool> hasMail{false};
    /// The orders last handed to the main loop, by either worker: the stream posts only what differs.
    std::optional<remote::Orders> posted;
    std::vector<Lease*> leases;  ///< in use by the workers, for Stop and the watchdog to cut off
    int running = 0;

    void Post(Message m) {
        std::lock_guard<std::mutex> lock(mutex);
        PostLocked(std::move(m));
    }

    /// The one read's orders always go (the main loop logs them); the stream's only when they
    /// differ from what was posted last.
    void PostOrders(Message::Kind kind, remote::Orders orders) {
        std::lock_guard<std::mutex> lock(mutex);
        if (kind == Message::Kind::Changed && posted && *posted == orders) return;
        posted = orders;
        PostLocked({kind, std::move(orders), {}});
    }

    void SetDeadline(Lease& lease, Clock::time_point at) {
        std::lock_guard<std::mutex> lock(mutex);
        lease.deadline = at;
        changed.notify_all();
    }

  private:
    void PostLocked(Message m) {
        // Of what the stream repeats, only the latest counts: a flood leaves one message behind.
        if (m.kind == Message::Kind::Changed || m.kind == Message::Kind::DatabaseError ||
            m.kind == Message::Kind::StreamDropped)
            std::erase_if(mailbox, [&](const Message& old) { return old.kind == m.kind; });
        mailbox.push_back(std::move(m));
        hasMail.store(true, std::memory_order_release);
    }
};

namespace {

// The address's parts; false when it is not an http(s) address we can talk to.
bool SplitAddress(const std::string& url, std::string& origin, std::string& prefix, std::string& query) {
    size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return false;
    std::string scheme = url.substr(0, schemeEnd);
    if (scheme != "http" && scheme != "https") return false;
    size_t hostStart = schemeEnd + 3;
    // The host ends at the first of these three, so an address with a query but no path still
    // splits correctly.
    size_t pathStart = url.find_first_of("/?#", hostStart);
    std::string host =
        url.substr(hostStart, pathStart == std::string::npos ? std::string::npos : pathStart - hostStart);
    if (host.empty() || host.find('@') != std::string::npos) return false;
    // Letters, digits, dots, ports and bracketed IPv6 hosts pass; anything else refuses the whole
    // address.
    for (char c : host) {
        bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' || c == '[' ||
                  c == ']' || c == '_';
        if (!ok) return false;
    }
    origin = scheme + "://" + host;
    prefix.clear();
    query.clear();
    if (pathStart == std::string::npos) return true;
    std::string rest = url.substr(pathStart);
    // A fragment is cut first, so a '?' inside it is not taken for the start of the query.
    if (size_t hash = rest.find('#'); hash != std::string::npos) rest.resize(hash);
    if (size_t q = rest.find('?'); q != std::string::npos) {
        query = rest.substr(q);
        rest.resize(q);
    }
    // Both parts go into the request target unencoded, so a blank or control character would break
    // the request line.
    for (char c : rest + query) {
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    }
    while (!rest.empty() && rest.back() == '/') rest.pop_back();
    // With its trailing slashes gone, "/app/" is kept as "/app" and a lone "/" as nothing, because
    // NodeTarget puts its own slash before each part.
    prefix = rest;
    return true;
}

std::string EncodeSegment(std::string_view s) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Bytes outside the unreserved set become % and two hex digits: a space, 0x20, gives "%20". A
    // slash inside a part is encoded too and cannot split it.
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

// The prefix "/app", a single part "a b" and the query "?x=1" give "/app/a%20b.json?x=1". With no
// prefix and no parts the target is "/.json".
std::string NodeTarget(const std::string& prefix, const std::string& nodePath, const std::string& query) {
    std::string t = prefix;
    for (const std::string& part : remote::PathParts(nodePath)) {
        t.push_back('/');
        t += EncodeSegment(part);
    }
    if (t.empty()) t.push_back('/');
    t += ".json";
    t += query;
    return t;
}

// A client registered with the state for as long as a worker uses it.
class LeasedClient {
  public:
    explicit LeasedClient(RemoteConfigClient::State& s) : s_(s), lease_(s.origin) {
        const auto& o = s.options;
        httplib::Client& c = lease_.client;
        c.set_connection_timeout(std::chrono::duration_cast<std::chrono::microseconds>(o.connectTimeout));
        c.set_read_timeout(std::chrono::duration_cast<std::chrono::microseconds>(o.readTimeout));
        c.set_write_timeout(std::chrono::duration_cast<std::chrono::microseconds>(o.connectTimeout));
        // httplib would follow a redirect anywhere, through a client of its own that Stop cannot
        // reach; Fetch follows the ones it trusts on this client.
        c.set_follow_location(false);
        c.set_keep_alive(false);
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
        c.enable_server_certificate_verification(true);
        if (!o.caCertFile.empty()) c.set_ca_cert_path(o.caCertFile);
#endif
        std::lock_guard<std::mutex> lock(s_.mutex);
        s_.leases.push_back(&lease_);
    }
    ~LeasedClient() {
        std::unique_lock<std::mutex> lock(s_.mutex);
        s_.changed.wait(lock, [&] { return lease_.cutting == 0; });
        std::erase(s_.leases, &lease_);
        s_.changed.notify_all();
    }
    LeasedClient(const LeasedClient&) = delete;
    LeasedClient& operator=(const LeasedClient&) = delete;

    httplib::Client* operator->() {
        return &lease_.client;
    }
    /// The watchdog cuts the connection off at `at` (time_point::max(): never).
    void Deadline(Clock::time_point at) {
        s_.SetDeadline(lease_, at);
    }
    bool TimedOut() {
        std::lock_guard<std::mutex> lock(s_.mutex);
        return lease_.timedOut;
    }

  private:
    RemoteConfigClient::State& s_;
    Lease lease_;
};

std::string Describe(const httplib::Result& r) {
    if (r) return "status " + std::to_string(r->status);
    return httplib::to_string(r.error());
}

bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Where a redirect leads, as a path on our own origin; false when it leads to another
// scheme, host or port (https is never given up for http) or is not an address at all.
bool RedirectTarget(const std::string& origin, const std::string& current, std::string location, std::string& next) {
    if (size_t hash = location.find('#'); hash != std::string::npos) location.resize(hash);
    if (location.empty()) return false;
    std::string scheme = origin.substr(0, origin.find("://"));
    if (location.starts_with("//")) location = scheme + ":" + location;
    size_t schemeEnd = location.find("://");
    if (schemeEnd != std::string::npos && location.find_first_of("/?") > schemeEnd) {
        size_t pathStart = location.find_first_of("/?", schemeEnd + 3);
        std::string theirs = location.substr(0, pathStart);
        if (Lower(theirs) != Lower(origin)) return false;
        next = pathStart == std::string::npos ? "/" : location.substr(pathStart);
        if (next.front() == '?') next.insert(0, "/");
    } else if (location.front() == '/') {
        next = location;
    } else {
        // Relative to the folder of the address it answered.
        std::string base = current.substr(0, current.find('?'));
        next = base.substr(0, base.rfind('/') + 1) + location;
    }
    for (char c : next) {
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    }
    return true;
}

/// How many redirects one request follows.
constexpr int kMaxRedirects = 3;

// One GET of the node, through the redirects we trust. `body` gets the data of the 200 reply;
// returns why the request did not end with the whole of that reply, empty when it did.
// The watchdog cuts it off at the read deadline, counted from the start: the whole reply
// must be in by then, or (a stream) its status and headers.
std::string Fetch(RemoteConfigClient::State& s, const char* accept, bool deadlineCoversBody,
                  const std::function<bool(const char*, size_t)>& body, int& status) {
    LeasedClient client(s);
    client.Deadline(Clock::now() + s.options.readDeadline);
    httplib::Headers headers{{"Accept", accept}};
    std::string target = s.target;
    for (int hop = 0;; ++hop) {
        std::string location;
        status = 0;
        auto onResponse = [&](const httplib::Response& response) {
            status = response.status;
            if (IsRedirect(status)) location = response.get_header_value("Location");
            if (status == 200 && !deadlineCoversBody) client.Deadline(Clock::time_point::max());
            return status == 200;
        };
        httplib::Result r = client->Get(target, headers, onResponse, body);
        if (s.stopping) return "stopped";
        bool complete = r && status == 200;
        if (!complete && client.TimedOut()) return "the reply took too long";
        if (status == 200) return r ? "" : Describe(r);
        if (!IsRedirect(status)) return status ? "status " + std::to_string(status) : Describe(r);
        // The address may carry credentials: where a redirect pointed is not repeated.
        if (hop == kMaxRedirects) return "more than " + std::to_string(kMaxRedirects) + " redirects";
        if (!RedirectTarget(s.origin, target, location, target))
            return "status " + std::to_string(status) + ", a redirect off the database's own scheme and host";
    }
}

void ReadOnce(const std::shared_ptr<RemoteConfigClient::State>& sp) {
    RemoteConfigClient::State& s = *sp;
    std::string body;
    std::string why;
    int status = 0;
    std::string failed = Fetch(
        s, "application/json", true,
        [&](const char* data, size_t length) {
            if (s.stopping) return false;
            if (body.size() + length > s.options.maxReplyBytes) {
                why = "the reply is larger than " + std::to_string(s.options.maxReplyBytes) + " bytes";
                return false;
            }
            body.append(data, length);
            return true;
        },
        status);
    if (s.stopping) return;
    if (why.empty()) why = failed;
    if (why.empty()) {
        std::string error;
        if (std::optional<nlohmann::json> node = remote::ParseJson(body, &error)) {
            // The reply is read here, off the main loop: only the two orders travel.
            s.PostOrders(Message::Kind::ReadDone, remote::ReadOrders(*node, s.options.keyFull, s.options.keyReward));
            return;
        }
        why = "the reply is " + error;
    }
    s.Post({Message::Kind::ReadFailed, {}, why});
}

void Stream(const std::shared_ptr<RemoteConfigClient::State>& sp) {
    RemoteConfigClient::State& s = *sp;
    std::chrono::milliseconds backoff = s.options.backoffFirst;
    SseParser parser(s.options.maxReplyBytes);
    RemoteNode node(s.options.keyFull, s.options.keyReward);
    while (!s.stopping) {
        ++s.connects;
        parser.Reset();
        node.Reset();
        bool delivered = false;
        bool databaseError = false;
        std::string why;
        int status = 0;
        auto onEvent = [&](const SseEvent& e) {
            if (e.type == "put" || e.type == "patch") {
                std::string error;
                if (!node.Apply(e.type, e.data, &error)) {
                    s.Post({Message::Kind::StreamDropped, {}, "ignored a change: " + error});
                    return;
                }
                delivered = true;
                s.PostOrders(Message::Kind::Changed, node.Orders());
            } else if (e.type == "cancel" || e.type == "auth_revoked") {
                databaseError = true;
                s.Post({Message::Kind::DatabaseError, {}, e.type});
            }
            // "keep-alive" and unknown events only show the line is alive.
        };
        std::string failed = Fetch(
            s, "text/event-stream", false,
            [&](const char* data, size_t length) {
                if (s.stopping) return false;
                parser.Feed(std::string_view(data, length), onEvent);
                return !databaseError;  // the database closes such a stream; so do we
            },
            status);
        if (s.stopping) return;
        if (databaseError) {
            why = "the database ended the stream";
        } else {
            why = failed.empty() ? "the stream ended" : failed;
        }
        if (parser.Oversized() > 0) why += " (events over the size limit were dropped)";
        s.Post({Message::Kind::StreamDropped, {}, why});
        if (delivered) backoff = s.options.backoffFirst;
        std::chrono::milliseconds wait = backoff;
        if (parser.RetryMillis() >= 0)
            wait = std::clamp(std::chrono::milliseconds(parser.RetryMillis()), std::chrono::milliseconds(100),
                              s.options.backoffMost);
        backoff = std::min(backoff * 2, s.options.backoffMost);
        std::unique_lock<std::mutex> lock(s.mutex);
        s.changed.wait_for(lock, wait, [&] { return s.stopping.load(); });
    }
}

// Cuts off every connection past its deadline. httplib's own timeout counts only silence,
// so a server that trickles its status line a byte a second would otherwise hold a worker
// for ever.
//
// It also does Stop's cutting off, and never while holding the state's lock: httplib holds its
// own lock through a connect, so a stop can wait as long as the connect timeout, and neither
// the frame (which polls under that lock) nor Stop may wait with it.
void Watch(const std::shared_ptr<RemoteConfigClient::State>& sp) {
    RemoteConfigClient::State& s = *sp;
    std::unique_lock<std::mutex> lock(s.mutex);
    while (!s.stopping || !s.leases.empty()) {
        Clock::time_point now = Clock::now();
        Clock::time_point next = Clock::time_point::max();
        std::vector<Lease*> cut;
        for (Lease* lease : s.leases) {
            if (lease->cut) continue;
            if (s.stopping || lease->deadline <= now) {
                lease->timedOut = !s.stopping;
                lease->cut = true;
                ++lease->cutting;
                cut.push_back(lease);
            } else {
                next = std::min(next, lease->deadline);
            }
        }
        if (!cut.empty()) {
            lock.unlock();
            for (Lease* lease : cut) lease->client.stop();
            lock.lock();
            for (Lease* lease : cut) --lease->cutting;
            s.changed.notify_all();
            continue;
        }
        if (next == Clock::time_point::max()) {
            s.changed.wait(lock);
        } else {
            s.changed.wait_until(lock, next);
        }
    }
}

/// The workers behind the client: one read, one stream, one watchdog.
class HttpTransport final : public RemoteConfigClient::Transport {
  public:
    using State = RemoteConfigClient::State;
    using Options = RemoteConfigClient::Options;
    ~HttpTransport() override { Stop(); }
    bool Start(const Options& options, std::string* error) override;
    void Stop() override;
    bool Poll(std::vector<Message>& out) override;
    int StreamConnects() const override { return state_ ? state_->connects.load() : 0; }

  private:
    std::shared_ptr<State> state_;
};

bool HttpTransport::Start(const Options& options, std::string* error) {
    Stop();
    auto s = std::make_shared<State>();
    s->options = options;
    std::string prefix, query;
    if (options.url.empty()) {
        if (error) *error = "no database address is configured";
        return false;
    }
    if (!SplitAddress(options.url, s->origin, prefix, query)) {
        if (error) *error = "the database address is not an http or https address";
        return false;
    }
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
    // A client without TLS throws on an https origin; say why instead of reaching that.
    if (s->origin.starts_with("https:")) {
        if (error) *error = "this build has no TLS, so the https database address cannot be reached";
        return false;
    }
#endif
    s->target = NodeTarget(prefix, options.nodePath, query);
    {
        httplib::Client probe(s->origin);
        if (!probe.is_valid()) {
            if (error) *error = "no HTTP client can be made for the database address";
            return false;
        }
    }
    state_ = s;
    s->running = 3;
    auto run = [](std::shared_ptr<State> st, void (*work)(const std::shared_ptr<State>&)) {
        work(st);
        std::lock_guard<std::mutex> lock(st->mutex);
        --st->running;
        st->changed.notify_all();
    };
    std::thread(run, s, &ReadOnce).detach();
    std::thread(run, s, &Stream).detach();
    std::thread(run, s, &Watch).detach();
    return true;
}

void HttpTransport::Stop() {
    if (!state_) return;
    std::shared_ptr<State> s = std::move(state_);
    std::unique_lock<std::mutex> lock(s->mutex);
    s->stopping = true;  // the watchdog cuts every connection off
    s->changed.notify_all();
    // The workers own their share of the state: one that does not finish in time (a name
    // lookup cannot be interrupted) ends later without touching anything of ours.
    s->changed.wait_for(lock, std::chrono::milliseconds(1000), [&] { return s->running == 0; });
}

bool HttpTransport::Poll(std::vector<Message>& out) {
    if (!state_ || !state_->hasMail.load(std::memory_order_acquire)) return false;
    std::lock_guard<std::mutex> lock(state_->mutex);
    out.clear();
    out.swap(state_->mailbox);
    state_->hasMail.store(false, std::memory_order_relaxed);
    return !out.empty();
}

}  // namespace

}  // namespace ads

/// What the program looks up once it has opened this library.
extern "C" __attribute__((visibility("default"))) ads::RemoteConfigClient::Transport* rivet_remote_transport() {
    return new ads::HttpTransport();
}
