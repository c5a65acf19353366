// The development database server and browsers: pages served on this machine (the browser
// build) may read the tree and change it, pages from anywhere else get no permission unless
// the developer names their origin.
#include <gtest/gtest.h>

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "RemoteConfigServer.h"

namespace {

// Each case goes through the whole string: the host must end where the scheme's host part ends, so
// 127.0.0.1.evil.example fails although it begins like a loopback address. A port may be left out,
// but after a colon it has to be a plausible number: empty, 80x and seven digits are refused.
TEST(RemoteConfigServerCors, LoopbackOriginsAreTheMachinesOwn) {
    struct Case {
        const char* origin;
        bool loopback;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8000", true},
        {"http://127.0.0.1", true},
        {"https://localhost:443", true},
        {"http://[::1]:9", true},
        {"http://127.0.0.1.evil.example", false},
        {"http://localhost.evil.example:80", false},
        {"http://127.0.0.1:80x", false},
        {"http://127.0.0.1:", false},
        {"http://127.0.0.1:1234567", false},
        {"ftp://127.0.0.1", false},
        {"null", false},
        {"", false},
        {"http://evil.example", false},
    };
    for (const Case& c : cases) EXPECT_EQ(tools::IsLoopbackOrigin(c.origin), c.loopback) << c.origin;
}

TEST(RemoteConfigServerCors, AnswersTheOriginsItAllows) {
    tools::RemoteConfigServer server(nlohmann::json{{"game_config", {{"android", {{"step_show_ads_new", "3,0"}}}}}});
    ASSERT_GT(server.Start(), 0);
    // The origin is added while the server is already running, so the list has to take effect for
    // later requests without a restart.
    server.AllowOrigin("https://game.example");
    httplib::Client client(server.Url());
    auto allowed = [&](const char* origin) {
        httplib::Result r = client.Get("/game_config/android.json", httplib::Headers{{"Origin", origin}});
        EXPECT_TRUE(r && r->status == 200) << origin;
        // The body is checked for the refused origin too: the server still answers 200 with the
        // data, and only the missing header makes a browser withhold it from the page.
        EXPECT_NE(r->body.find("3,0"), std::string::npos);
        // An absent header reads as an empty string, which is how the expectations below spell "no
        // permission".
        return r->get_header_value("Access-Control-Allow-Origin");
    };
    // The answer repeats the asking origin itself, port included, and is no wildcard.
    EXPECT_EQ(allowed("http://127.0.0.1:5173"), "http://127.0.0.1:5173");
    EXPECT_EQ(allowed("https://game.example"), "https://game.example");
    EXPECT_EQ(allowed("https://other.example"), "");

    // A change from a page is preceded by the browser's preflight.
    httplib::Result pre =
        client.Options("/game_config/android/step_show_ads_new.json",
                       httplib::Headers{{"Origin", "http://localhost:8080"}, {"Access-Control-Request-Method", "PUT"}});
    ASSERT_TRUE(pre);
    EXPECT_EQ(pre->status, 204);
    EXPECT_EQ(pre->get_header_value("Access-Control-Allow-Origin"), "http://localhost:8080");
    EXPECT_NE(pre->get_header_value("Access-Control-Allow-Methods").find("PUT"), std::string::npos);
    httplib::Result refused =
        client.Options("/game_config/android.json",
                       httplib::Headers{{"Origin", "https://other.example"}, {"Access-Control-Request-Method", "PUT"}});
    ASSERT_TRUE(refused);
    // A preflight from a refused origin still gets a reply, but one that names no methods, so the
    // browser never sends the PUT.
    EXPECT_EQ(refused->get_header_value("Access-Control-Allow-Methods"), "");

    // The stream carries the permission too, or EventSource would refuse it.
    httplib::Client streamClient(server.Url());
    std::string received;
    std::string allowOrigin;
    streamClient.Get(
        "/game_config/android.json",
        httplib::Headers{{"Accept", "text/event-stream"}, {"Origin", "http://127.0.0.1:4000"}},
        [&](const httplib::Response& r) {
            // The headers are taken here, before the body starts, because the Get below is broken
            // off and its own result is not used.
            allowOrigin = r.get_header_value("Access-Control-Allow-Origin");
            return true;
        },
        [&](const char* data, size_t n) {
            // One event may arrive in several pieces, so the text is gathered and searched as a
            // whole for the blank line that ends it.
            received.append(data, n);
            return received.find("\n\n") == std::string::npos;  // the first event is enough
        });
    EXPECT_EQ(allowOrigin, "http://127.0.0.1:4000");
    EXPECT_NE(received.find("event: put"), std::string::npos);
    server.Stop();
}

}  // namespace
