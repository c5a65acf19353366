// The remote ad order: the event-stream framing, the database's payloads, the REST client
// against the local development server (and against servers that misbehave), the
// manager that turns it all into orders, and a whole headless run of the game.
#include <gtest/gtest.h>

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <deque>
#include <filesystem>

#include "RemoteConfigServer.h"
#include "TestAds.h"
#include "TestProcess.h"
#include "TestWorld.h"
#include "ads/AdsManager.h"
#include "ads/RemoteConfigClient.h"
#include "ads/RemoteConfigManager.h"
#include "ads/RemoteNode.h"
#include "ads/RemotePayload.h"
#include "ads/SseParser.h"
#include "host/core/Log.h"

using ads::RemoteConfigClient;
using ads::SseEvent;
using ads::SseParser;
using json = nlohmann::json;
using Kind = RemoteConfigClient::Message::Kind;
using Clock = std::chrono::steady_clock;
using Order = std::vector<std::string>;

namespace {

// The parser belongs to the caller, so bytes left over from one chunk are still there for the
// next, and the test can ask the same parser afterwards for its retry time or its count of dropped
// events.
std::vector<SseEvent> Parse(const std::vector<std::string>& chunks, SseParser& p) {
    std::vector<SseEvent> out;
    for (const std::string& c : chunks) p.Feed(c, [&](const SseEvent& e) { out.push_back(e); });
    return out;
}

// ---------------------------------------------------------------- framing

TEST(SseParser, FramesEventsAsBrowsersDo) {
    struct Case {
        const char* name;
        std::vector<std::string> chunks;
        std::vector<std::pair<std::string, std::string>> events;  ///< type, data
    };
    const Case cases[] = {
        {"LF", {"event: put\ndata: a\n\n"}, {{"put", "a"}}},
        {"CRLF", {"event: put\r\ndata: a\r\n\r\n"}, {{"put", "a"}}},
        {"CR", {"event: put\rdata: a\r\r"}, {{"put", "a"}}},
        {"a CRLF split between chunks", {"data: a\r", "\n\r", "\n"}, {{"message", "a"}}},
        {"multi-line data", {"data: one\ndata:two\ndata\n\n"}, {{"message", "one\ntwo\n"}}},
        {"comments and unknown fields", {": hi\nfoo: bar\nevent: patch\n:x\ndata: d\n\n"}, {{"patch", "d"}}},
        {"no space after the colon; only one removed", {"event:put\ndata:  two\n\n"}, {{"put", " two"}}},
        {"a blank line without data dispatches nothing", {"event: put\n\ndata: x\n\n"}, {{"message", "x"}}},
        {"a partial last event is never dispatched", {"data: a\n\ndata: b\n"}, {{"message", "a"}}},
        {"a byte-order mark split over chunks",
         {"\xEF\xBB",
          "\xBF"
          "data: a\n\n"},
         {{"message", "a"}}},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // This case is built by hand because its 20 one-character chunks split every field name and
    // every CRLF, the hardest places for a parser that keeps state between calls.
    Case bytes{"byte by byte", {}, {{"k", "1"}}};
    for (char ch : std::string("event: k\r\ndata:1\r\n\r\n")) bytes.chunks.emplace_back(1, ch);
    all.push_back(bytes);
    for (const Case& c : all) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh parser; the unfinished "data: b" of one case would otherwise run
        // into the next.
        SseParser p;
        std::vector<SseEvent> got = Parse(c.chunks, p);
        // The loop below indexes both lists by the same number, so a differing count has to end
        // the test here.
        ASSERT_EQ(got.size(), c.events.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].type, c.events[i].first);
            EXPECT_EQ(got[i].data, c.events[i].second);
        }
    }
}

TEST(SseParser, RetryTakesDigitsOnlyAndOversizedEventsAreDroppedWhole) {
    // The limit of 64 is small enough for the events below to pass it.
    SseParser p(64);
    // Only the first value is all digits. "12x" and the empty one must leave the 2500 as it was
    // rather than become 12 or 0.
    Parse({"retry: 2500\n\n", "retry: 12x\n\n", "retry:\n\n"}, p);
    EXPECT_EQ(p.RetryMillis(), 2500);
    std::string big(100, 'x');
    // The first event breaks the limit with a single line of 100 characters. The second has two
    // lines of 40, each within 64, but joined by a newline they make 81, so the limit holds for
    // the whole event and not for a line. The third shows that parsing goes on normally after a
    // drop.
    std::vector<SseEvent> got =
        Parse({"data: " + big + "\n\n", "data: " + std::string(40, 'y') + "\ndata: " + std::string(40, 'z') + "\n\n",
               "data: ok\n\n"},
              p);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].data, "ok");
    EXPECT_EQ(p.Oversized(), 2);
}

// ---------------------------------------------------------------- payloads

TEST(RemotePayload, ChangesApplyToTheLocalNodeAndBadOnesAreRefused) {
    json node;
    // A put on "/" replaces the whole node, which is null until then, so the first change needs no
    // object to be there already.
    auto put = ads::remote::ParseChange(R"({"path": "/", "data": {"a": 1, "b": {"c": 2}}})");
    ASSERT_TRUE(put);
    ASSERT_TRUE(ads::remote::ApplyPut(node, put->path, put->data));
    EXPECT_TRUE(ads::remote::ApplyPut(node, "/b/c", 3));
    // A null inside a patch deletes that key: "a" goes, "d" is added, and "b", which the patch
    // does not name, stays.
    EXPECT_TRUE(ads::remote::ApplyPatch(node, "/", {{"a", nullptr}, {"d", "x"}}));
    EXPECT_EQ(node, json::parse(R"({"b": {"c": 3}, "d": "x"})"));
    EXPECT_TRUE(ads::remote::ApplyPut(node, "/b/c", nullptr));  // deleting the last child deletes the parent
    EXPECT_EQ(node, json::parse(R"({"d": "x"})"));
    // A patch needs an object of keys to merge. A bare number is refused, and the node must be the
    // same afterwards as before.
    EXPECT_FALSE(ads::remote::ApplyPatch(node, "/", 5));
    EXPECT_EQ(node, json::parse(R"({"d": "x"})"));

    // Both "path" and "data" have to be present and the path has to be text. Each refusal must
    // also give a reason, since an empty one would leave nothing to log.
    for (const char* bad : {"{", "[]", R"({"path": 3, "data": 1})", R"({"data": 1})", R"({"path": "/"})", ""}) {
        SCOPED_TRACE(bad);
        std::string why;
        EXPECT_FALSE(ads::remote::ParseChange(bad, &why));
        EXPECT_FALSE(why.empty());
    }
    std::string deep(100000, '[');
    EXPECT_FALSE(ads::remote::ParseJson(deep));  // refused before the parser could recurse that deep
}

TEST(RemotePayload, OrdersAreSplitAtEveryCommaAndReadUntilAKeyIsMissing) {
    // The number of pieces is the number of commas plus one, with nothing trimmed or skipped: ",,"
    // gives three empty pieces, "0, 1" keeps its space, and an empty text is one empty piece
    // rather than no pieces.
    EXPECT_EQ(ads::remote::SplitOrder("1,0,3,2"), (Order{"1", "0", "3", "2"}));
    EXPECT_EQ(ads::remote::SplitOrder("3"), Order{"3"});
    EXPECT_EQ(ads::remote::SplitOrder("0, 1"), (Order{"0", " 1"}));
    EXPECT_EQ(ads::remote::SplitOrder(""), Order{""});
    EXPECT_EQ(ads::remote::SplitOrder(",,"), (Order{"", "", ""}));
    // The interstitial order is the bare number 3 here and still comes out as the text "3".
    auto o = ads::remote::ReadOrders(json::parse(R"({"f": 3, "r": "2,0"})"), "f", "r");
    EXPECT_EQ(*o.full, Order{"3"});
    EXPECT_EQ(*o.reward, (Order{"2", "0"}));
    o = ads::remote::ReadOrders(json::parse(R"({"f": "1", "x": "2,0"})"), "f", "r");
    EXPECT_TRUE(o.full && !o.reward);
    // The full order is read first, and its absence ends the reading, so the reward order is not
    // returned although its key is there.
    o = ads::remote::ReadOrders(json::parse(R"({"r": "1"})"), "f", "r");
    EXPECT_TRUE(!o.full && !o.reward);
    o = ads::remote::ReadOrders(json::parse(R"("1,0")"), "f", "r");
    EXPECT_TRUE(!o.full && !o.reward);
}

// ---------------------------------------------------------------- the client

json Tree(const char* full, const char* reward) {
    // The JSON library turns a braced list into an object when each element is a pair that starts
    // with a string, so these nested braces become game_config, then android, then the two orders.
    return {{"game_config", {{"android", {{"step_show_ads_new", full}, {"step_show_gift_new", reward}}}}}};
}

// Short limits keep the fault tests quick: 500 ms of silence or 1500 ms in all ends a request, and
// a lost stream is tried again after 50 to 200 ms. The tests below count on these numbers.
RemoteConfigClient::Options Quick(const std::string& url) {
    RemoteConfigClient::Options o;
    o.url = url;
    o.nodePath = "game_config/android";
    o.connectTimeout = std::chrono::milliseconds(500);
    o.readTimeout = std::chrono::milliseconds(500);
    o.readDeadline = std::chrono::milliseconds(1500);
    o.backoffFirst = std::chrono::milliseconds(50);
    o.backoffMost = std::chrono::milliseconds(200);
    return o;
}

// Collects the client's messages until one matches, within a time limit; every poll must be instant.
class Mailbox {
  public:
    explicit Mailbox(RemoteConfigClient& c) : c_(c) {}
    /// The oldest message of the kind not yet taken, waiting for one if need be; nullptr after the time limit.
    const RemoteConfigClient::Message* WaitFor(Kind kind, double seconds = 5.0) {
        // Messages already fetched are searched first, from the oldest. Those of another kind stay
        // pending for a later call, so a test may wait for kinds in a different order from that in
        // which they came.
        auto end = Clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            for (size_t i = 0; i < pending_.size(); ++i) {
                if (pending_[i].kind == kind) {
                    // The message moves to a deque that only grows at its end, which leaves
                    // earlier elements where they are. A pointer returned here therefore stays
                    // good through later calls, until the mailbox itself goes.
                    taken_.push_back(std::move(pending_[i]));
                    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
                    return &taken_.back();
                }
            }
            // The time limit is looked at after the search, so messages from the last poll are
            // still considered before giving up.
            if (Clock::now() > end) return nullptr;
            auto before = Clock::now();
            std::vector<RemoteConfigClient::Message> got;
            c_.Poll(got);
            // Only the Poll call is timed, not the sleep between polls. The game's main loop makes
            // the same call, so the tests hold its slowest run under 20 ms.
            slowestPoll = std::max(slowestPoll, Clock::now() - before);
            for (auto& m : got) {
                // Kinds are recorded apart from the messages, so Saw and Count also cover those
                // already taken or forgotten. They know only what has been polled so far.
                kinds_.push_back(m.kind);
                pending_.push_back(std::move(m));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    bool Saw(Kind kind) const { return std::find(kinds_.begin(), kinds_.end(), kind) != kinds_.end(); }
    size_t Count(Kind kind) const { return static_cast<size_t>(std::count(kinds_.begin(), kinds_.end(), kind)); }
    /// Drops what has arrived and not been taken (the stream's opening put, which may come before or after the read).
    void Forget() {
        // Polling first matters: messages still waiting in the client would otherwise turn up in
        // the next WaitFor as if they were new.
        std::vector<RemoteConfigClient::Message> got;
        c_.Poll(got);
        for (const auto& m : got) kinds_.push_back(m.kind);
        pending_.clear();
    }
    Clock::duration slowestPoll{};

  private:
    // The client is only referred to, so it has to outlive the mailbox; the tests declare it
    // first.
    RemoteConfigClient& c_;
    std::vector<RemoteConfigClient::Message> pending_;
    std::deque<RemoteConfigClient::Message> taken_;  ///< stable addresses for the pointers handed out
    std::vector<Kind> kinds_;
};

TEST(RemoteConfigClient, ReadsOnceThenStreamsPutAndPatchWithKeepAlivesAndReconnectsAfterADrop) {
    tools::RemoteConfigServer server(Tree("1,0,3", "2,0"));
    // A keep-alive every 40 ms is far inside the 500 ms read timeout set by Quick.
    server.SetKeepAliveInterval(std::chrono::milliseconds(40));
    ASSERT_GT(server.Start(), 0);
    RemoteConfigClient client;
    ASSERT_TRUE(client.Start(Quick(server.Url())));
    Mailbox mail(client);

    const auto* read = mail.WaitFor(Kind::ReadDone);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->orders.full, (Order{"1", "0", "3"}));
    EXPECT_EQ(read->orders.reward, (Order{"2", "0"}));

    // Keep-alives well inside the read timeout keep one stream open.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    // The stream's opening put may have posted a Changed of its own, which the wait after the
    // patch below would take for the patch. Forget clears it, and its poll also brings Saw up to
    // date for the check that follows.
    mail.Forget();
    EXPECT_EQ(client.StreamConnects(), 1);
    EXPECT_FALSE(mail.Saw(Kind::StreamDropped));

    server.Patch("game_config/android", {{"step_show_ads_new", "3"}});
    const auto* patched = mail.WaitFor(Kind::Changed);
    ASSERT_NE(patched, nullptr);
    EXPECT_EQ(patched->orders.full, Order{"3"});
    // The patch named only the interstitial order, so the reward order from before must still be
    // there.
    EXPECT_EQ(patched->orders.reward, (Order{"2", "0"}));
    server.Put("game_config/android/step_show_gift_new", "0");
    const auto* put = mail.WaitFor(Kind::Changed);
    ASSERT_NE(put, nullptr);
    EXPECT_EQ(put->orders.reward, Order{"0"});

    server.DropStreams();
    ASSERT_NE(mail.WaitFor(Kind::StreamDropped), nullptr);
    // No stream carries this change as an event of its own when it is made between connections.
    // The client learns of it from the put of the whole node that opens the next stream.
    server.Put("game_config/android/step_show_ads_new", "2,1");  // while nobody listens
    const auto* again = mail.WaitFor(Kind::Changed);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->orders.full, (Order{"2", "1"}));
    EXPECT_EQ(client.StreamConnects(), 2);
    EXPECT_LT(mail.slowestPoll, std::chrono::milliseconds(20));
}

// A server for the faults: each handler is the misbehaviour.
class OddServer {
  public:
    // The port is bound before the server runs, so the address is settled early, while handlers
    // are added through operator* before Start.
    OddServer() { port_ = server_.bind_to_any_port("127.0.0.1"); }
    ~OddServer() {
        // The listening loop has to be told to end before the join, or the join would wait
        // forever. A server that was never started has no thread to join.
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    httplib::Server& operator*() { return server_; }
    // Returns the address only once the server is running, so a client given it cannot be quicker
    // than the server.
    std::string Start() {
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return "http://127.0.0.1:" + std::to_string(port_);
    }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

// A server that answers every request with an order and counts them: where no request may go.
std::string CountingServer(OddServer& server, std::atomic<int>& hits) {
    (*server).Get(".*", [&hits](const httplib::Request&, httplib::Response& res) {
        // The handler runs on the server's threads while the test reads the count, hence the
        // atomic.
        ++hits;
        res.set_content(R"({"step_show_ads_new": "2"})", "application/json");
    });
    return server.Start();
}

TEST(RemoteConfigClient, HugeMalformedAndFailingRepliesFailTheReadCleanly) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        const char* why;
    };
    // The large reply is 10,485,760 digits in quotes, which is valid JSON, so only the size limit
    // can refuse it. The second lacks its closing brace, and the third is valid JSON whose status
    // alone makes it a failure.
    const Case cases[] = {
        {"a 10 MB reply", 200, "\"" + std::string(10 << 20, '1') + "\"", "larger than"},
        {"malformed JSON", 200, R"({"step_show_ads_new": "1,0")", "not valid JSON"},
        {"an error status", 401, R"({"error": "Permission denied"})", "status 401"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OddServer odd;
        (*odd).Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
            // The stream is turned away in every case, so the only request that meets the prepared
            // fault is the one-time read.
            if (req.get_header_value("Accept") == "text/event-stream") {
                res.status = 503;
                return;
            }
            res.status = c.status;
            res.set_content(c.body, "application/json");
        });
        // The client is declared after the server and so is destroyed first, before the server and
        // the case its handler refers to are gone.
        RemoteConfigClient client;
        ASSERT_TRUE(client.Start(Quick(odd.Start())));
        Mailbox mail(client);
        const auto* failed = mail.WaitFor(Kind::ReadFailed);
        ASSERT_NE(failed, nullptr);
        EXPECT_NE(failed->error.find(c.why), std::string::npos) << failed->error;
        EXPECT_FALSE(mail.Saw(Kind::ReadDone));
        EXPECT_LT(mail.slowestPoll, std::chrono::milliseconds(20));
    }
}

TEST(RemoteConfigClient, AServerThatNeverAnswersTimesOutAndStopsPromptly) {
    // A listening socket nobody ever accepts on: connections open, replies never come.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // The zeroed address leaves the port at 0, which lets the system choose a free one;
    // getsockname below finds out which.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    // The system completes connections for a listening socket on its own, up to the backlog, so
    // the client connects without trouble and then waits for a reply in vain.
    ASSERT_EQ(listen(fd, 8), 0);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    std::string url = "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port));
    {
        RemoteConfigClient client;
        ASSERT_TRUE(client.Start(Quick(url)));
        Mailbox mail(client);
        ASSERT_NE(mail.WaitFor(Kind::ReadFailed), nullptr);
        EXPECT_LT(mail.slowestPoll, std::chrono::milliseconds(20));
        auto before = Clock::now();
        client.Stop();  // the stream is still waiting on its own silent connection
        // A stop that sat out one request after another would take longer than this; Stop has to
        // end the waiting itself.
        EXPECT_LT(Clock::now() - before, std::chrono::milliseconds(1500));
    }
    close(fd);
}

// A server that sends thousands of keys beside the orders: the worker keeps none of them
// and the main loop hears of the orders only when they change, however fast the flood comes.
TEST(RemoteConfigClient, AFloodingStreamPostsOnlyTheLatestOrders) {
    constexpr int kKeys = 5000;
    std::string flood =
        "event: put\ndata: {\"path\": \"/\", \"data\": {\"step_show_ads_new\": \"1,0\", "
        "\"step_show_gift_new\": \"2\"}}\n\n";
    // After the opening put come one patch with 5000 unrelated keys and then 5000 puts of one key
    // each, so both a wide event and a long run of small ones are tried. The last event alone
    // changes an order again.
    json many = json::object();
    for (int i = 0; i < kKeys; ++i) many[std::string("k").append(std::to_string(i))] = i;
    flood += "event: patch\ndata: " + json{{"path", "/"}, {"data", many}}.dump() + "\n\n";
    for (int i = 0; i < kKeys; ++i)
        flood.append("event: put\ndata: ")
            .append(json{{"path", std::string("/k").append(std::to_string(i))}, {"data", "v"}}.dump()) += "\n\n";
    flood += "event: put\ndata: {\"path\": \"/step_show_ads_new\", \"data\": \"3\"}\n\n";
    OddServer odd;
    (*odd).Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
        // The read gets nothing, so any order the client reports came through the stream.
        if (req.get_header_value("Accept") != "text/event-stream") {
            res.status = 503;
            return;
        }
        res.set_chunked_content_provider("text/event-stream", [&](size_t, httplib::DataSink& sink) {
            sink.write(flood.data(), flood.size());
            // The stream stays open a while after the flood. Ending it makes the client reconnect
            // and receive the flood from its first put again, which would change the orders back
            // to "1,0" and add messages to the count.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            sink.done();
            return true;
        });
    });
    RemoteConfigClient client;
    ASSERT_TRUE(client.Start(Quick(odd.Start())));
    Mailbox mail(client);
    const RemoteConfigClient::Message* last = nullptr;
    // The client may post the first orders and then the last, or just the last if the flood outran
    // the polling, so the loop keeps the newest message until the final order shows up, for ten
    // seconds at most.
    for (auto end = Clock::now() + std::chrono::seconds(10); Clock::now() < end;) {
        const auto* m = mail.WaitFor(Kind::Changed, 1.0);
        if (m) last = m;
        if (last && last->orders.full == Order{"3"}) break;
    }
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->orders.full, Order{"3"});
    // The reward order came only in the opening put, so it has to survive every event after it.
    EXPECT_EQ(last->orders.reward, Order{"2"});
    // The opening put and the last one changed the orders; the 10,000 events between did not.
    EXPECT_LE(mail.Count(Kind::Changed), 2u);
    EXPECT_LT(mail.slowestPoll, std::chrono::milliseconds(20));
}

TEST(RemoteNode, KeepsOnlyTheOrdersAndRefusesGrowingThemPastTheLimits) {
    ads::RemoteNode node("f", "r");
    ASSERT_TRUE(node.Apply("put", R"({"path": "/", "data": {"f": "1,0", "r": "2", "other": {"deep": [1, 2, 3]}}})"));
    // The patch changes "r" and brings two foreign keys, which are accepted without complaint but
    // not kept.
    ASSERT_TRUE(node.Apply("patch", R"({"path": "/", "data": {"x": 1, "y": 2, "r": "0"}})"));
    // A change at a path away from both orders counts as applied although it leaves nothing
    // behind; refusing it would report a fault for ordinary data elsewhere in the node.
    ASSERT_TRUE(node.Apply("put", R"({"path": "/z/w", "data": "far away"})"));
    EXPECT_EQ(node.Kept(), json::parse(R"({"f": "1,0", "r": "0"})"));
    EXPECT_EQ(node.Orders().full, (Order{"1", "0"}));

    struct Case {
        const char* name;
        std::string type;
        std::string data;
    };
    // One byte more than allowed, so the test meets the limit at its edge; the loop below likewise
    // runs to kMaxValues inclusive and makes one value too many.
    const std::string big(ads::RemoteNode::kMaxTextBytes + 1, '1');
    json wide = json::object();
    for (size_t i = 0; i <= ads::RemoteNode::kMaxValues; ++i) wide[std::string("n").append(std::to_string(i))] = 0;
    const Case refused[] = {
        {"an order of too many bytes", "put", json{{"path", "/f"}, {"data", big}}.dump()},
        {"an order of too many values", "put", json{{"path", "/r"}, {"data", wide}}.dump()},
        {"a patch of a too long order", "patch", json{{"path", "/"}, {"data", {{"f", big}}}}.dump()},
        {"malformed", "put", R"({"path": "/f")"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_FALSE(node.Apply(c.type, c.data, &why));
        EXPECT_FALSE(why.empty());
        // A refused change must be refused whole: the orders kept before it are still there,
        // unaltered, after each case.
        EXPECT_EQ(node.Kept(), json::parse(R"({"f": "1,0", "r": "0"})"));
    }
    // Growing one value a key at a time stops at the limit too.
    size_t taken = 0;
    // Each put is small and harmless by itself, so the limit has to be checked against the node
    // that would result and not only against the incoming data. The accepted ones are added up as
    // ones, out of twice as many tries as there is room for.
    for (size_t i = 0; i < 2 * ads::RemoteNode::kMaxValues; ++i)
        taken += node.Apply("put", json{{"path", std::string("/r/n").append(std::to_string(i))}, {"data", i}}.dump());
    EXPECT_LT(taken, ads::RemoteNode::kMaxValues);
}

TEST(RemoteConfigClient, CancelAndMalformedStreamEventsKeepTheNodeAndTheStreamComesBack) {
    std::atomic<int> streams{0};
    OddServer odd;
    (*odd).Get(".*", [&](const httplib::Request&, httplib::Response& res) {
        int n = ++streams;
        // The patch breaks off in the middle of its JSON between a good put and the closing event.
        // The client has to pass over it, keep the order from the put, and still reach the event
        // that follows.
        std::string body =
            "event: put\ndata: {\"path\": \"/\", \"data\": {\"step_show_ads_new\": \"3\"}}\n\n"
            "event: patch\ndata: {\"path\": \"/\", \"data\": {\"step_show_ads_new\": \n\n";
        body += n == 1 ? "event: cancel\ndata: null\n\n"
                       : "event: auth_revoked\ndata: \"credential is no longer valid\"\n\n";
        // A body of fixed length ends the response after its last event, so the client has to open
        // the stream anew to hear more.
        res.set_content(body, "text/event-stream");
    });
    RemoteConfigClient client;
    ASSERT_TRUE(client.Start(Quick(odd.Start())));
    Mailbox mail(client);
    const auto* put = mail.WaitFor(Kind::Changed);
    ASSERT_NE(put, nullptr);
    EXPECT_EQ(put->orders.full, Order{"3"});
    ASSERT_NE(mail.WaitFor(Kind::DatabaseError), nullptr);  // cancel
    // Each reply holds just one event of this sort, so a second message proves that another
    // connection was made.
    ASSERT_NE(mail.WaitFor(Kind::DatabaseError), nullptr);  // auth_revoked, on the next connection
    EXPECT_GE(client.StreamConnects(), 2);
}

TEST(RemoteConfigClient, HttpsChecksTheServersCertificate) {
    // A certificate for 127.0.0.1 made for this test; the client trusts it only when told to.
    std::string dir = ::testing::TempDir();
    std::string cert = dir + "/remote-cert.pem", key = dir + "/remote-key.pem";
    // The key is written without a pass phrase so that the server can load it unattended. The
    // address is given as a subjectAltName because a client checks an IP address against that
    // entry.
    std::string make =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
        "subjectAltName=IP:127.0.0.1 -keyout " +
        key + " -out " + cert + " >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "no openssl command to make a test certificate";
    // The same orders in clear text, where a redirect must never take an https client.
    std::atomic<int> plainHits{0};
    OddServer plain;
    std::string plainUrl = CountingServer(plain, plainHits);
    httplib::SSLServer server(cert.c_str(), key.c_str());
    ASSERT_TRUE(server.is_valid());
    server.Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
        if (req.get_header_value("Accept") == "text/event-stream") {
            res.status = 503;
            return;
        }
        // With "/down" in the base address, the path asked for is
        // "/down/game_config/android.json". Dropping the first five characters leaves
        // "/game_config/android.json", which the plain server would gladly answer.
        if (req.path.starts_with("/down/")) {
            res.set_redirect(plainUrl + req.path.substr(5), 302);
            return;
        }
        res.set_content(R"({"step_show_ads_new": "3"})", "application/json");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::string url = "https://127.0.0.1:" + std::to_string(port);
    {
        // Each client lives in its own block, so all of them are gone before the server is
        // stopped.
        RemoteConfigClient untrusting;
        ASSERT_TRUE(untrusting.Start(Quick(url)));
        Mailbox mail(untrusting);
        EXPECT_NE(mail.WaitFor(Kind::ReadFailed), nullptr);  // a certificate nobody vouches for
    }
    {
        RemoteConfigClient trusting;
        RemoteConfigClient::Options o = Quick(url);
        // The certificate is signed by its own key, so naming it as the authority is enough to
        // vouch for it.
        o.caCertFile = cert;
        ASSERT_TRUE(trusting.Start(o));
        Mailbox mail(trusting);
        const auto* read = mail.WaitFor(Kind::ReadDone);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->orders.full, Order{"3"});
    }
    {
        RemoteConfigClient downgraded;
        RemoteConfigClient::Options o = Quick(url + "/down");
        o.caCertFile = cert;
        ASSERT_TRUE(downgraded.Start(o));
        Mailbox mail(downgraded);
        const auto* failed = mail.WaitFor(Kind::ReadFailed);
        ASSERT_NE(failed, nullptr);
        EXPECT_NE(failed->error.find("redirect"), std::string::npos) << failed->error;
        // The count shows that the request in clear text was never sent, which is more than its
        // answer being ignored.
        EXPECT_EQ(plainHits, 0);
    }
    server.stop();
    serving.join();
}

TEST(RemoteConfigClient, RedirectsAreFollowedOnlyOnTheSameServerAndAFewAtMost) {
    // A second server on another name for the same machine: a redirect there is not followed.
    std::atomic<int> elsewhereHits{0};
    OddServer elsewhere;
    std::string elsewhereUrl = CountingServer(elsewhere, elsewhereHits);
    // Only the nine characters of the address are replaced and the port stays. The name leads to
    // the same machine, so a refusal can only come from comparing hosts as written.
    elsewhereUrl.replace(elsewhereUrl.find("127.0.0.1"), 9, "localhost");

    struct Case {
        const char* name;
        std::string location;  ///< where /game_config/android.json redirects to
        bool read;             ///< the orders arrive
        const char* why;
    };
    // The relative case resolves against the folder of the first request, giving
    // "/game_config/android.json?moved=1", and the handler tells it from the original by the
    // parameter. The last case redirects to itself, so nothing but the limit of three ends it.
    const Case cases[] = {
        {"a path on the same server", "/moved/game_config/android.json", true, ""},
        {"relative to the address", "android.json?moved=1", true, ""},
        {"another host", elsewhereUrl + "/game_config/android.json", false, "redirect off"},
        {"another scheme on the same host", "https://127.0.0.1:1/game_config/android.json", false, "redirect off"},
        {"round and round", "/game_config/android.json", false, "more than 3 redirects"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OddServer odd;
        (*odd).Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
            if (req.get_header_value("Accept") == "text/event-stream") {
                res.status = 503;
            } else if (req.path == "/game_config/android.json" && !req.has_param("moved")) {
                // The client gets the location exactly as the case spells it, so resolving a
                // relative one is its own job.
                res.set_redirect(c.location, 307);
            } else {
                res.set_content(R"({"step_show_ads_new": "3"})", "application/json");
            }
        });
        RemoteConfigClient client;
        ASSERT_TRUE(client.Start(Quick(odd.Start())));
        Mailbox mail(client);
        if (c.read) {
            const auto* read = mail.WaitFor(Kind::ReadDone);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(read->orders.full, Order{"3"});
        } else {
            const auto* failed = mail.WaitFor(Kind::ReadFailed);
            ASSERT_NE(failed, nullptr);
            EXPECT_NE(failed->error.find(c.why), std::string::npos) << failed->error;
        }
    }
    // Checked after all the cases, so neither a read nor a retry in any of them reached the other
    // host.
    EXPECT_EQ(elsewhereHits, 0);
}

// A socket that accepts and then sends `reply` one byte at a time, a tenth of a second apart.
class Trickler {
  public:
    // The socket is listening before the constructor returns, so a client may connect as soon as
    // it has the address. The thread starts last, when every member it uses exists.
    explicit Trickler(std::string reply) : reply_(std::move(reply)) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd_, 8);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        url_ = "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port));
        accepting_ = std::thread([this] {
            for (;;) {
                int c = accept(fd_, nullptr, nullptr);
                // Accept fails once the destructor has shut the socket down, and that is how this
                // loop ends.
                if (c < 0) return;
                // Each connection gets a thread of its own because the read and the stream connect
                // at the same time and both must be trickled to.
                senders_.emplace_back([this, c] {
                    for (char ch : reply_) {
                        // Clients hang up in the middle of the reply here. MSG_NOSIGNAL turns that
                        // into a failed send, where the default signal would end the whole test
                        // process.
                        if (stop_ || send(c, &ch, 1, MSG_NOSIGNAL) != 1) break;
                        std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    }
                    close(c);
                });
            }
        });
    }
    ~Trickler() {
        // The order counts: the flag stops the senders at their next byte, the shutdown wakes the
        // waiting accept, and the accepting thread is joined before senders_ is walked, since it
        // is the one that adds to that list without a lock.
        stop_ = true;
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        accepting_.join();
        for (auto& t : senders_) t.join();
    }
    const std::string& Url() const { return url_; }

  private:
    std::string reply_;
    int fd_ = -1;
    std::string url_;
    std::atomic<bool> stop_{false};
    std::thread accepting_;
    std::vector<std::thread> senders_;
};

TEST(RemoteConfigClient, ATrickledStatusLineIsCutOffAtTheDeadline) {
    // The reply is 266 bytes long, so it would take over 26 seconds. The gaps of 0.1 s never reach
    // the 0.5 s limit on silence, so only the deadline for the whole request can end it: after 1.5
    // s some 15 bytes have come, not even the full status line.
    Trickler slow("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nX-Padding: " + std::string(200, 'x') +
                  "\r\n\r\n{}");
    RemoteConfigClient client;
    ASSERT_TRUE(client.Start(Quick(slow.Url())));  // 1.5 s for the read, 0.5 s of silence at most
    Mailbox mail(client);
    auto before = Clock::now();
    const auto* failed = mail.WaitFor(Kind::ReadFailed, 6.0);
    ASSERT_NE(failed, nullptr);
    EXPECT_NE(failed->error.find("took too long"), std::string::npos) << failed->error;
    // Twice the deadline leaves room for a busy machine and is still far from the time the full
    // reply would need.
    EXPECT_LT(Clock::now() - before, std::chrono::milliseconds(3000));
    // The stream's headers are held to the same deadline.
    const auto* dropped = mail.WaitFor(Kind::StreamDropped, 3.0);
    ASSERT_NE(dropped, nullptr);
    EXPECT_NE(dropped->error.find("took too long"), std::string::npos) << dropped->error;
}

TEST(RemoteConfigClient, StopReachesARequestThatWasRedirected) {
    // Declared before the server so that it is still there while the last handlers look at it.
    std::atomic<bool> release{false};
    OddServer odd;
    (*odd).Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
        if (req.path == "/game_config/android.json") {
            res.set_redirect("/slow/game_config/android.json", 302);
            return;
        }
        // Holds the reply back for up to three seconds, in short steps so that the handler notices
        // the release soon.
        for (int i = 0; i < 300 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        res.set_content("{}", "application/json");
    });
    std::string url = odd.Start();
    RemoteConfigClient client;
    RemoteConfigClient::Options o = Quick(url);
    // Both limits are far longer than the test, so no timeout can end the requests and pass for a
    // working Stop.
    o.readTimeout = std::chrono::milliseconds(10000);
    o.readDeadline = std::chrono::milliseconds(10000);
    ASSERT_TRUE(client.Start(o));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // both workers wait on the slow path
    auto before = Clock::now();
    // The connection now in use may not be the one the request began with, so Stop has to reach
    // the request that followed the redirect.
    client.Stop();
    EXPECT_LT(Clock::now() - before, std::chrono::milliseconds(500));
    // Lets the handlers return at once; the server's destructor would otherwise wait for them to
    // run out their three seconds.
    release = true;
}

TEST(RemoteConfigClient, NoAddressOrABadOneIsTheFailedDependencyCheck) {
    // In turn: no address, a scheme that is not HTTP, no host, a space in the host, and a user
    // name before the host. Start itself refuses them with a reason, so there is no failed read to
    // wait for.
    for (const char* url : {"", "ftp://example.org", "http://", "http://host name", "http://user@host/"}) {
        SCOPED_TRACE(url);
        RemoteConfigClient client;
        std::string why;
        EXPECT_FALSE(client.Start(Quick(url), &why));
        EXPECT_FALSE(why.empty());
    }
}

// ---------------------------------------------------------------- the manager and the game

std::string ManagerScene(const std::string& url) {
    // The address is pasted into the JSON as it is, so it must hold no quotes or backslashes. An
    // empty one gives the manager an empty urlDatabase.
    return R"({"objects": [{"name": "Ads", "components": [{"type": "AdsManager"}]},
                          {"name": "Remote", "components": [{"type": "RemoteConfigManager", "urlDatabase": ")" +
           url + R"("}]}]})";
}

size_t ThreadsOfThisProcess() {
    // Linux lists one entry in this directory for each thread of the process, the main one
    // included, so the number is only good for comparing before and after.
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

// Outside a window, with no database address (the default, and the tests'), the ad service
// and the remote order run nothing beside the main loop; only a window's test ads have a
// thread of their own.
TEST(RemoteConfigManager, WithoutAnAddressNothingRunsBesideTheMainLoop) {
    for (ads::TestAdsClock clock : {ads::TestAdsClock::Game, ads::TestAdsClock::Wall}) {
        bool wall = clock == ads::TestAdsClock::Wall;
        SCOPED_TRACE(wall ? "wall clock" : "game clock");
        testing_support::FastTestAds fast({1, 1, 1, 1}, 1.0, 0.0, clock);
        testing_support::TestWorld t;
        // Counted when the test world is up but the scene is not loaded, so threads that were
        // there already do not matter and whatever the scene adds does.
        size_t before = ThreadsOfThisProcess();
        t.Load(ManagerScene(""), "Menu");
        t.Frames(30);
        auto* remote = ads::RemoteConfigManager::Instance();
        ASSERT_NE(remote, nullptr);
        EXPECT_EQ(remote->dependencyStatus, ads::RemoteConfigManager::DependencyStatus::UnavailableDisabled);
        EXPECT_EQ(remote->StreamConnects(), 0);
        // With the wall clock the test ads account for exactly one more thread; with the game
        // clock the count must not change at all.
        EXPECT_EQ(ThreadsOfThisProcess(), before + (wall ? 1 : 0));
    }
}

TEST(RemoteConfigManager, TheServersOrdersReplaceTheBuiltInOnesAndAChangeServesTheNextRequest) {
    tools::RemoteConfigServer server(Tree("3,0", "0"));
    ASSERT_GT(server.Start(), 0);
    testing_support::FastTestAds none({0, 0, 0, 0});
    testing_support::TestWorld t;
    host::Log::Clear();
    t.Load(ManagerScene(server.Url()), "Menu");
    auto frame = [&] { t.Frames(1); };
    auto* remote = ads::RemoteConfigManager::Instance();
    // The one read logs its interstitial order; the stream's opening put, the same orders, may
    // come before or after it.
    auto zq = [] {
        // Counts the log lines for the two items of the order "3,0". Two of them mean that the
        // read has landed and was logged once.
        int n = 0;
        for (const std::string& l : host::Log::Lines()) n += l == "===ZQ: 3" || l == "===ZQ: 0";
        return n;
    };
    ASSERT_TRUE(testing_support::FramesUntil(frame, [&] { return zq() == 2; }));
    EXPECT_EQ(remote->arrStringFull, (std::vector<std::string>{"3", "0"}));
    EXPECT_EQ(remote->arrStringReward, std::vector<std::string>{"0"});
    // The database's address must not appear in any line of the log.
    for (const std::string& l : host::Log::Lines()) EXPECT_EQ(l.find(server.Url()), std::string::npos) << l;

    ads::AdsManager* ads = ads::AdsManager::Instance();
    ads->ShowInterstitialAds();
    // No ad can be shown here, so the whole order is gone through. The manager then tries "0" once
    // more after the order's end, which is why "3,0" gives three tries and "2" below gives two.
    EXPECT_EQ(ads->lastInterstitial.tried, (std::vector<std::string>{"3", "0", "0"}));
    server.Put("game_config/android/step_show_ads_new", "2");
    // The order shrinks from two items to one when the change arrives, so its length is enough to
    // see it.
    ASSERT_TRUE(testing_support::FramesUntil(frame, [&] { return remote->arrStringFull.size() == 1; }));
    ads->ShowInterstitialAds();
    EXPECT_EQ(ads->lastInterstitial.tried, (std::vector<std::string>{"2", "0"}));
}

TEST(RemoteConfigManager, AFailedReadLeavesTheBuiltInOrders) {
    OddServer odd;
    (*odd).Get(".*", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html>not the database</html>", "text/html");
    });
    testing_support::FastTestAds none({0, 0, 0, 0});
    testing_support::TestWorld t;
    host::Log::Clear();
    t.Load(ManagerScene(odd.Start()), "Menu");
    auto* remote = ads::RemoteConfigManager::Instance();
    // An order of one item is put in by hand as a mark. The built-in one has two, so the change of
    // length shows that the failed read was handled and the built-in order put back.
    remote->arrStringFull = {"3"};
    auto frame = [&] { t.Frames(1); };
    ASSERT_TRUE(testing_support::FramesUntil(frame, [&] { return remote->arrStringFull.size() == 2; }));
    EXPECT_EQ(remote->arrStringFull, (std::vector<std::string>{"1", "0"}));
    EXPECT_EQ(remote->arrStringReward, (std::vector<std::string>{"2", "0"}));
    // The status tells whether the address was usable, so a failed read leaves it at Available.
    EXPECT_EQ(remote->dependencyStatus, ads::RemoteConfigManager::DependencyStatus::Available);
}

// The stream was quicker than the read, which then failed: the database's orders are still to
// be had, so they stay.
TEST(RemoteConfigManager, AReadFailingAfterTheStreamDeliveredKeepsTheStreamsOrders) {
    std::atomic<bool> streamed{false};
    OddServer odd;
    (*odd).Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
        if (req.get_header_value("Accept") == "text/event-stream") {
            res.set_content("event: put\ndata: {\"path\": \"/\", \"data\": {\"step_show_ads_new\": \"3,1\"}}\n\n",
                            "text/event-stream");
            streamed = true;
            return;
        }
        while (!streamed) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        res.status = 500;
    });
    testing_support::FastTestAds none({0, 0, 0, 0});
    testing_support::TestWorld t;
    host::Log::Clear();
    t.Load(ManagerScene(odd.Start()), "Menu");
    auto* remote = ads::RemoteConfigManager::Instance();
    auto frame = [&] { t.Frames(1); };
    auto readFailed = [] {
        for (const std::string& l : host::Log::Lines())
            if (l.find("the read failed") != std::string::npos) return true;
        return false;
    };
    // The log is the only sign of the failure here, since the orders are expected to stay as they
    // were.
    ASSERT_TRUE(testing_support::FramesUntil(frame, readFailed));
    EXPECT_EQ(remote->arrStringFull, (std::vector<std::string>{"3", "1"}));
}

// A headless run never waits for the network, so the frame at which the read lands is the
// network's and the machine's: a run that ended first reports the built-in orders, and then
// a longer one is made. No frame number is counted on.
TEST(RemoteConfigManager, AHeadlessRunReportsTheServersOrders) {
    tools::RemoteConfigServer server(Tree("1,0,3,2", "3,2,0"));
    ASSERT_GT(server.Start(), 0);
    std::string store = ::testing::TempDir() + "/remote-run.db";
    const json builtIn = json::parse(R"(["1", "0"])");
    json report;
    // Three tries at most, with 30000, 120000 and 480000 frames. The server's order differs from
    // the built-in one, so the first report that is not the built-in order ends the loop.
    for (int frames = 30000; frames <= 480000; frames *= 4) {
        // Each try starts without the settings of the one before it.
        std::remove(store.c_str());
        testing_support::GameRun run =
            testing_support::RunGame("--headless --scene Level1 --frames " + std::to_string(frames) +
                                     " --report --settings " + store + " --remote-config " + server.Url());
        ASSERT_EQ(run.status, 0);
        report = json::parse(run.out);
        ASSERT_TRUE(report.contains("ads")) << run.out;
        if (report["ads"]["interstitialOrder"] != builtIn) break;
    }
    EXPECT_EQ(report["ads"]["interstitialOrder"], json::parse(R"(["1", "0", "3", "2"])"));
    EXPECT_EQ(report["ads"]["rewardedOrder"], json::parse(R"(["3", "2", "0"])"));
    EXPECT_TRUE(report["ads"]["shown"].contains("banner"));
    // An empty address means none: the built-in orders.
    testing_support::GameRun plain =
        testing_support::RunGame("--headless --frames 5 --report --settings " + store + " --remote-config \"\"");
    json r2 = json::parse(plain.out);
    EXPECT_EQ(r2["ads"]["interstitialOrder"], json::parse(R"(["1", "0"])"));
}

}  // namespace
