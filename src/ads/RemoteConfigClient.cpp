// The remote database client's workers.
#include "ads/RemoteConfigClient.h"

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "ads/RemotePayload.h"
#include "ads/SseParser.h"

namespace ads {

using Clock = std::chrono::steady_clock;
using Message = RemoteConfigClient::Message;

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
    std::vector<httplib::Client*> clients;  ///< in use by the workers, for Stop to cut off
    int running = 0;

    void Post(Message m) {
        std::lock_guard<std::mutex> lock(mutex);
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
    size_t pathStart = url.find_first_of("/?#", hostStart);
    std::string host =
        url.substr(hostStart, pathStart == std::string::npos ? std::string::npos : pathStart - hostStart);
    if (host.empty() || host.find('@') != std::string::npos) return false;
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
    if (size_t hash = rest.find('#'); hash != std::string::npos) rest.resize(hash);
    if (size_t q = rest.find('?'); q != std::string::npos) {
        query = rest.substr(q);
        rest.resize(q);
    }
    for (char c : rest + query) {
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    }
    while (!rest.empty() && rest.back() == '/') rest.pop_back();
    prefix = rest;
    return true;
}

std::string EncodeSegment(std::string_view s) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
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
    LeasedClient(RemoteConfigClient::State& s) : s_(s), client_(s.origin) {
        const auto& o = s.options;
        client_.set_connection_timeout(std::chrono::duration_cast<std::chrono::microseconds>(o.connectTimeout));
        client_.set_read_timeout(std::chrono::duration_cast<std::chrono::microseconds>(o.readTimeout));
        client_.set_write_timeout(std::chrono::duration_cast<std::chrono::microseconds>(o.connectTimeout));
        client_.set_follow_location(true);
        client_.set_keep_alive(false);
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
        client_.enable_server_certificate_verification(true);
        if (!o.caCertFile.empty()) client_.set_ca_cert_path(o.caCertFile);
#endif
        std::lock_guard<std::mutex> lock(s_.mutex);
        s_.clients.push_back(&client_);
    }
    ~LeasedClient() {
        std::lock_guard<std::mutex> lock(s_.mutex);
        std::erase(s_.clients, &client_);
    }
    httplib::Client& operator*() {
        return client_;
    }
    httplib::Client* operator->() {
        return &client_;
    }

  private:
    RemoteConfigClient::State& s_;
    httplib::Client client_;
};

// Takes the reply's status and reads on only when it is 200.
auto KeepStatus(int& status) {
    return [&status](const httplib::Response& response) {
        status = response.status;
        return status == 200;
    };
}

std::string Describe(const httplib::Result& r) {
    if (r) return "status " + std::to_string(r->status);
    return httplib::to_string(r.error());
}

void ReadOnce(const std::shared_ptr<RemoteConfigClient::State>& sp) {
    RemoteConfigClient::State& s = *sp;
    LeasedClient client(s);
    std::string body;
    std::string why;
    int status = 0;
    Clock::time_point deadline = Clock::now() + s.options.readDeadline;
    httplib::Headers headers{{"Accept", "application/json"}};
    httplib::Result r = client->Get(s.target, headers, KeepStatus(status), [&](const char* data, size_t length) {
        if (s.stopping) return false;
        if (body.size() + length > s.options.maxReplyBytes) {
            why = "the reply is larger than " + std::to_string(s.options.maxReplyBytes) + " bytes";
            return false;
        }
        if (Clock::now() > deadline) {
            why = "the reply took too long";
            return false;
        }
        body.append(data, length);
        return true;
    });
    if (s.stopping) return;
    if (why.empty() && status != 200) why = status ? "status " + std::to_string(status) : Describe(r);
    if (why.empty() && !r) why = Describe(r);
    Message m;
    if (why.empty()) {
        std::string error;
        if (std::optional<nlohmann::json> node = remote::ParseJson(body, &error)) {
            m.kind = Message::Kind::ReadDone;
            m.node = std::move(*node);
        } else {
            why = "the reply is " + error;
        }
    }
    if (!why.empty()) {
        m.kind = Message::Kind::ReadFailed;
        m.error = why;
    }
    s.Post(std::move(m));
}

void Stream(const std::shared_ptr<RemoteConfigClient::State>& sp) {
    RemoteConfigClient::State& s = *sp;
    std::chrono::milliseconds backoff = s.options.backoffFirst;
    SseParser parser(s.options.maxReplyBytes);
    while (!s.stopping) {
        ++s.connects;
        parser.Reset();
        nlohmann::json node;
        bool delivered = false;
        bool databaseError = false;
        std::string why;
        int status = 0;
        {
            LeasedClient client(s);
            httplib::Headers headers{{"Accept", "text/event-stream"}};
            auto onEvent = [&](const SseEvent& e) {
                if (e.type == "put" || e.type == "patch") {
                    std::string error;
                    std::optional<remote::Change> c = remote::ParseChange(e.data, &error);
                    bool ok = c && (e.type == "put" ? remote::ApplyPut(node, c->path, c->data)
                                                    : remote::ApplyPatch(node, c->path, c->data));
                    if (!ok) {
                        if (error.empty()) error = "a " + e.type + " that cannot apply to the node";
                        s.Post({Message::Kind::StreamDropped, {}, "ignored a malformed change: " + error});
                        return;
                    }
                    delivered = true;
                    s.Post({Message::Kind::Changed, node, {}});
                } else if (e.type == "cancel" || e.type == "auth_revoked") {
                    databaseError = true;
                    s.Post({Message::Kind::DatabaseError, {}, e.type});
                }
                // "keep-alive" and unknown events only show the line is alive.
            };
            httplib::Result r =
                client->Get(s.target, headers, KeepStatus(status), [&](const char* data, size_t length) {
                    if (s.stopping) return false;
                    parser.Feed(std::string_view(data, length), onEvent);
                    return !databaseError;  // the database closes such a stream; so do we
                });
            if (s.stopping) return;
            if (databaseError) {
                why = "the database ended the stream";
            } else if (status != 200 && status != 0) {
                why = "status " + std::to_string(status);
            } else {
                why = r ? "the stream ended" : Describe(r);
            }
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

}  // namespace

RemoteConfigClient::RemoteConfigClient() = default;

RemoteConfigClient::~RemoteConfigClient() {
    Stop();
}

bool RemoteConfigClient::Start(const Options& options, std::string* error) {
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
    s->running = 2;
    auto run = [](std::shared_ptr<State> st, void (*work)(const std::shared_ptr<State>&)) {
        work(st);
        std::lock_guard<std::mutex> lock(st->mutex);
        --st->running;
        st->changed.notify_all();
    };
    std::thread(run, s, &ReadOnce).detach();
    std::thread(run, s, &Stream).detach();
    return true;
}

void RemoteConfigClient::Stop() {
    if (!state_) return;
    std::shared_ptr<State> s = std::move(state_);
    std::unique_lock<std::mutex> lock(s->mutex);
    s->stopping = true;
    for (httplib::Client* c : s->clients) c->stop();
    s->changed.notify_all();
    // The workers own their share of the state: one that does not finish in time (a name
    // lookup cannot be interrupted) ends later without touching anything of ours.
    s->changed.wait_for(lock, std::chrono::milliseconds(1000), [&] { return s->running == 0; });
}

bool RemoteConfigClient::Poll(std::vector<Message>& out) {
    if (!state_ || !state_->hasMail.load(std::memory_order_acquire)) return false;
    std::lock_guard<std::mutex> lock(state_->mutex);
    out.clear();
    out.swap(state_->mailbox);
    state_->hasMail.store(false, std::memory_order_relaxed);
    return !out.empty();
}

int RemoteConfigClient::StreamConnects() const {
    return state_ ? state_->connects.load() : 0;
}

}  // namespace ads
