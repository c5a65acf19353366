// remote-config-server: serves a JSON tree from a file with the remote database's REST
// interface, so the game's advertising order can be changed while it runs.
//
//   build/remote-config-server --tree tools/remote-config-server/example.json [--port 8790]
//
// Edit the file (it is read again when it changes), send a PUT or PATCH, or type a
// command: "set PATH JSON", "patch PATH JSON", "get PATH", "help", "quit".
#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "RemoteConfigServer.h"
#include "ads/RemotePayload.h"

namespace {

// Fills `out` only on success. On failure it returns false with `out` untouched and `error` naming
// the file, so a caller can print the message as it is.
bool ReadTree(const std::string& file, nlohmann::json& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::optional<nlohmann::json> v = ads::remote::ParseJson(text.str(), &error);
    if (!v) {
        error = file + ": " + error;
        return false;
    }
    out = std::move(*v);
    return true;
}

// The modification time in nanoseconds, or -1 when the file can't be examined. The result serves
// only to be compared with an earlier one.
long long ModifiedAt(const std::string& file) {
    struct stat st {};
    if (stat(file.c_str(), &st) != 0) return -1;
    // Keeping the nanoseconds lets two saves within one second differ: 2 s and 5 ns gives
    // 2000000005.
    return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

// A value typed at the prompt: JSON when it parses, otherwise the text itself.
nlohmann::json Typed(const std::string& text) {
    if (std::optional<nlohmann::json> v = ads::remote::ParseJson(text)) return *v;
    // The text becomes a JSON string, so a typed value is never rejected here; 5 is stored as a
    // number, "5" in quotes as a string.
    return text;
}

int Usage() {
    std::cerr << "usage: remote-config-server --tree FILE [--host 127.0.0.1] [--port N] [--keep-alive SECONDS]\n"
                 "                            [--allow-origin ORIGIN]...\n";
    return 2;
}

}  // namespace

// Three kinds of thread run here: this one reads commands, `watcher` polls the file, and the
// server answers on its own. The exit code is 2 for bad arguments, 1 when the tree can't be loaded
// or the port can't be opened.
int main(int argc, char** argv) {
    std::string file;
    std::string host = "127.0.0.1";
    int port = 8790;
    int keepAlive = 30;
    std::vector<std::string> origins;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Every option takes a value, so a last argument standing alone, even a valid name, ends
        // in the usage text.
        if (i + 1 >= argc) return Usage();
        std::string v = argv[++i];
        try {
            if (a == "--tree") {
                file = v;
            } else if (a == "--host") {
                host = v;
            } else if (a == "--port") {
                port = std::stoi(v);
            } else if (a == "--allow-origin") {
                origins.push_back(v);
            } else if (a == "--keep-alive") {
                // Zero and negative values become 1 second, so the interval is never empty.
                keepAlive = std::max(1, std::stoi(v));
            } else {
                return Usage();
            }
        } catch (const std::exception&) {
            return Usage();
        }
    }
    if (file.empty()) return Usage();
    nlohmann::json tree;
    std::string error;
    if (!ReadTree(file, tree, error)) {
        std::cerr << "remote-config-server: " << error << "\n";
        return 1;
    }
    tools::RemoteConfigServer server(tree);
    // Set before Start because the setter writes its field without taking the lock, and the
    // server's threads exist only afterwards.
    server.SetKeepAliveInterval(std::chrono::seconds(keepAlive));
    for (const std::string& o : origins) server.AllowOrigin(o);
    if (server.Start(host, port) < 0) {
        std::cerr << "remote-config-server: cannot listen on " << host << ":" << port << "\n";
        return 1;
    }
    // Url() gives the port really bound, which matters with --port 0.
    std::cout << "serving " << file << " at " << server.Url() << " (type help)" << std::endl;

    std::atomic<bool> quit{false};
    std::thread watcher([&] {
        long long seen = ModifiedAt(file);
        while (!quit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            long long now = ModifiedAt(file);
            // Any difference counts, not just a later time, so restoring an older copy reloads
            // too. A deleted file changes the value to -1, and its return changes it again.
            if (now == seen) continue;
            // Recorded before reading, so a file that fails to parse is reported once, not every
            // 300 ms, and is tried again after its next change.
            seen = now;
            nlohmann::json fresh;
            std::string why;
            if (ReadTree(file, fresh, why)) {
                // The file wins over the tree in memory: values set by command or by a client
                // since the last load are replaced.
                server.ReplaceTree(fresh);
                std::cout << "reloaded " << file << std::endl;
            } else {
                std::cout << "kept the old tree: " << why << std::endl;
            }
        }
    });

    std::string line;
    while (!quit && std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command, path;
        words >> command >> path;
        std::string rest;
        std::getline(words, rest);
        // Only leading spaces go; those inside the value stay. "set a/b  x y" yields path "a/b"
        // and value "x y".
        if (size_t start = rest.find_first_not_of(' '); start != std::string::npos) rest = rest.substr(start);
        if (command == "quit" || command == "exit") {
            quit = true;
        } else if (command == "set" && !path.empty()) {
            server.Put(path, Typed(rest));
            std::cout << "set " << path << " = " << server.Get(path).dump() << std::endl;
        } else if (command == "patch" && !path.empty()) {
            std::cout << (server.Patch(path, Typed(rest)) ? "patched " + path : "a patch needs a JSON object")
                      << std::endl;
        } else if (command == "get") {
            // The path may be empty here, unlike for set and patch, and then means the root.
            std::cout << server.Get(path).dump(2) << std::endl;
        } else if (!command.empty()) {
            std::cout << "commands: set PATH JSON | patch PATH JSON | get PATH | quit\n"
                         "example:  set game_config/android/step_show_ads_new \"3,0\""
                      << std::endl;
        }
    }
    // End of input (a pipe closed, or run in the background) keeps serving until killed.
    while (!quit && std::cin.eof()) std::this_thread::sleep_for(std::chrono::seconds(1));
    quit = true;
    // The watcher uses `server` and `file` by reference, so it must end before either goes away.
    // It notices `quit` after its current sleep, up to about 300 ms.
    watcher.join();
    server.Stop();
    return 0;
}
