// The remote database client in a browser: the one read through the page's fetch() and the
// subscription through its EventSource, in place of the native build's sockets and threads.
//
// A page may not open sockets, and a browser already has the HTTP stack the database needs
// (TLS, redirects, proxies, the server-sent-events parser with its reconnects). The browser
// calls back on the one thread between frames; the callbacks only append to the mailbox,
// which the frame handler empties through Poll as on the desktop. A client that was stopped
// is forgotten by id, so a late reply finds nobody and changes nothing.
#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "ads/RemoteConfigClient.h"
#include "ads/RemoteNode.h"
#include "ads/RemotePayload.h"

namespace ads {

using Message = RemoteConfigClient::Message;

struct RemoteConfigClient::State {
    explicit State(const Options& o) : options(o), node(o.keyFull, o.keyReward) {}

    int id = 0;
    Options options;
    RemoteNode node;  ///< the stream's copy, started afresh at every connection
    std::vector<Message> mailbox;
    /// The orders last handed to the main loop: the stream's are posted only when they differ.
    std::optional<remote::Orders> posted;
    int connects = 0;

    // Of what the stream repeats only the latest counts, as on the desktop.
    void Post(Message m) {
        if (m.kind != Message::Kind::ReadDone && m.kind != Message::Kind::ReadFailed)
            std::erase_if(mailbox, [&](const Message& old) { return old.kind == m.kind; });
        mailbox.push_back(std::move(m));
    }
    void PostOrders(Message::Kind kind, remote::Orders orders) {
        if (kind == Message::Kind::Changed && posted && *posted == orders) return;
        posted = orders;
        Post({kind, std::move(orders), {}});
    }
};

namespace {

std::map<int, RemoteConfigClient::State*>& Clients() {
    static std::map<int, RemoteConfigClient::State*> clients;
    return clients;
}

RemoteConfigClient::State* Find(int id) {
    auto it = Clients().find(id);
    return it == Clients().end() ? nullptr : it->second;
}

// What the page's side reports; the numbers are read by the script below.
enum Event : int {
    kReadDone = 0,
    kReadFailed = 1,
    kStreamOpen = 2,
    kStreamEvent = 3,
    kStreamDropped = 4,
};

}  // namespace

}  // namespace ads

extern "C" {

/// The page's answer for client `id`; takes `type` and `text` (malloc'd by the page).
EMSCRIPTEN_KEEPALIVE void rivet_remote_config_event(int id, int what, char* type, char* text) {
    using namespace ads;
    RemoteConfigClient::State* s = Find(id);
    std::string eventType = type ? type : "";
    std::string body = text ? text : "";
    std::free(type);
    std::free(text);
    if (!s) return;
    const size_t limit = s->options.maxReplyBytes;
    switch (what) {
        case kReadDone: {
            std::string error;
            if (body.size() > limit) {
                s->Post(
                    {Message::Kind::ReadFailed, {}, "the reply is larger than " + std::to_string(limit) + " bytes"});
            } else if (std::optional<nlohmann::json> node = remote::ParseJson(body, &error)) {
                s->PostOrders(Message::Kind::ReadDone,
                              remote::ReadOrders(*node, s->options.keyFull, s->options.keyReward));
            } else {
                s->Post({Message::Kind::ReadFailed, {}, "the reply is " + error});
            }
            break;
        }
        case kReadFailed:
            s->Post({Message::Kind::ReadFailed, {}, body});
            break;
        case kStreamOpen:
            ++s->connects;
            s->node.Reset();
            break;
        case kStreamEvent:
            if (eventType == "put" || eventType == "patch") {
                std::string error;
                if (body.size() > limit) {
                    s->Post({Message::Kind::StreamDropped, {}, "ignored a change: an event over the size limit"});
                } else if (!s->node.Apply(eventType, body, &error)) {
                    s->Post({Message::Kind::StreamDropped, {}, "ignored a change: " + error});
                } else {
                    s->PostOrders(Message::Kind::Changed, s->node.Orders());
                }
            } else if (eventType == "cancel" || eventType == "auth_revoked") {
                s->Post({Message::Kind::DatabaseError, {}, eventType});
            }
            // "keep-alive" and unknown events only show the line is alive.
            break;
        case kStreamDropped:
            s->Post({Message::Kind::StreamDropped, {}, body});
            break;
        default:
            break;
    }
}
}

namespace ads {

namespace {

// The node's address from the database's, or "" when it is not an http(s) address the page
// may ask (credentials in an address are refused: a page would send them to anyone).
// clang-format off
EM_JS(char*, rivet_remote_config_target, (const char* base, const char* parts), {
    var url;
    try { url = new URL(UTF8ToString(base)); } catch (e) { return 0; }
    if ((url.protocol !== "http:" && url.protocol !== "https:") || url.username || url.password) return 0;
    var path = url.pathname;
    while (path.endsWith("/")) path = path.slice(0, -1);
    UTF8ToString(parts).split("/").forEach(function (p) { if (p) path += "/" + encodeURIComponent(p); });
    return allocateUTF8(url.origin + (path || "") + ".json" + url.search);
});

EM_JS(void, rivet_remote_config_start, (int id, const char* target, int deadlineMs, int maxBytes,
                                        int backoffFirstMs, int backoffMostMs), {
    var address = UTF8ToString(target);
    var report = function (what, type, text) {
        _rivet_remote_config_event(id, what, type === null ? 0 : allocateUTF8(type),
                                   text === null ? 0 : allocateUTF8(text));
    };
    var all = (Module.rivetRemoteConfig = Module.rivetRemoteConfig || {});
    var me = (all[id] = { stopped: false, source: null, timer: 0, abort: new AbortController() });

    // The one read: bounded in time and size, as the desktop's is.
    var deadline = setTimeout(function () { me.abort.abort(); }, deadlineMs);
    fetch(address, { headers: { "Accept": "application/json" }, cache: "no-store", redirect: "follow",
                     signal: me.abort.signal })
        .then(function (response) {
            // As on the desktop, a redirect may not take the read to another server.
            if (response.redirected && new URL(response.url).origin !== new URL(address).origin)
                throw new Error("a redirect to another server");
            if (response.status !== 200) throw new Error("status " + response.status);
            var reader = response.body.getReader(), chunks = [], size = 0;
            var next = function () {
                return reader.read().then(function (part) {
                    if (part.done) return new TextDecoder().decode(concat(chunks, size));
                    size += part.value.length;
                    if (size > maxBytes) {
                        me.abort.abort();
                        throw new Error("the reply is larger than " + maxBytes + " bytes");
                    }
                    chunks.push(part.value);
                    return next();
                });
            };
            return next();
        })
        .then(function (text) {
            clearTimeout(deadline);
            if (!me.stopped) report(0, null, text);
        }, function (e) {
            clearTimeout(deadline);
            if (me.stopped) return;
            report(1, null, e && e.name === "AbortError" ? "the reply took too long" : String(e && e.message || e));
        });

    function concat(chunks, size) {
        var out = new Uint8Array(size), at = 0;
        chunks.forEach(function (c) { out.set(c, at); at += c.length; });
        return out;
    }

    // The subscription. EventSource reconnects by itself after a dropped line (honouring the
    // server's "retry"); when it gives up (an error status, a wrong type) we open a new one
    // after a back-off that doubles, and starts over once a stream has delivered an event.
    var backoff = backoffFirstMs;
    var events = ["put", "patch", "keep-alive", "cancel", "auth_revoked"];
    function open() {
        if (me.stopped) return;
        var source = (me.source = new EventSource(address));
        source.onopen = function () { report(2, null, null); };
        events.forEach(function (type) {
            source.addEventListener(type, function (e) {
                if (me.stopped) return;
                if (type === "put" || type === "patch") backoff = backoffFirstMs;
                report(3, type, e.data === undefined ? "" : String(e.data));
                // The database closes a stream it cancelled; so do we, and try again later.
                if (type === "cancel" || type === "auth_revoked") drop("the database ended the stream");
            });
        });
        source.onerror = function () {
            if (me.stopped) return;
            if (source.readyState === EventSource.CLOSED) {
                drop("the stream failed");
            } else {
                report(4, null, "the stream ended");
            }
        };
    }
    function drop(why) {
        if (me.source) me.source.close();
        me.source = null;
        report(4, null, why);
        var wait = backoff;
        backoff = Math.min(backoff * 2, backoffMostMs);
        me.timer = setTimeout(open, wait);
    }
    open();
});

EM_JS(void, rivet_remote_config_stop, (int id), {
    var all = Module.rivetRemoteConfig || {};
    var me = all[id];
    if (!me) return;
    me.stopped = true;
    clearTimeout(me.timer);
    if (me.source) me.source.close();
    me.abort.abort();
    delete all[id];
});
// clang-format on

int nextId = 1;

}  // namespace

RemoteConfigClient::RemoteConfigClient() = default;

RemoteConfigClient::~RemoteConfigClient() {
    Stop();
}

bool RemoteConfigClient::Start(const Options& options, std::string* error) {
    Stop();
    if (options.url.empty()) {
        if (error) *error = "no database address is configured";
        return false;
    }
    std::string parts;
    for (const std::string& part : remote::PathParts(options.nodePath)) parts += part + "/";
    char* target = rivet_remote_config_target(options.url.c_str(), parts.c_str());
    if (!target) {
        if (error) *error = "the database address is not an http or https address";
        return false;
    }
    auto s = std::make_shared<State>(options);
    s->id = nextId++;
    state_ = s;
    Clients()[s->id] = s.get();
    auto ms = [](std::chrono::milliseconds d) { return static_cast<int>(std::clamp<int64_t>(d.count(), 1, 1 << 30)); };
    rivet_remote_config_start(s->id, target, ms(options.readDeadline),
                              static_cast<int>(std::min<size_t>(options.maxReplyBytes, 1u << 30)),
                              ms(options.backoffFirst), ms(options.backoffMost));
    std::free(target);
    return true;
}

void RemoteConfigClient::Stop() {
    if (!state_) return;
    rivet_remote_config_stop(state_->id);
    Clients().erase(state_->id);
    state_.reset();
}

bool RemoteConfigClient::Poll(std::vector<Message>& out) {
    if (!state_ || state_->mailbox.empty()) return false;
    out.clear();
    out.swap(state_->mailbox);
    return !out.empty();
}

int RemoteConfigClient::StreamConnects() const {
    return state_ ? state_->connects : 0;
}

}  // namespace ads

#endif  // __EMSCRIPTEN__
