// Diagnostic log storage.
#include "host/core/Log.h"

#include <cstdio>

namespace host {

namespace {
bool echoOn = true;
constexpr size_t kKeptLines = 1000;
std::vector<std::string>& Store() {
    // Room for every kept line at once: a short line written in play (a boss's attack key) then
    // allocates nothing.
    static std::vector<std::string> lines = [] {
        std::vector<std::string> v;
        v.reserve(kKeptLines);
        return v;
    }();
    return lines;
}
}  // namespace

void Log::Write(std::string_view line) {
    auto& lines = Store();
    // Dropping the oldest line first caps the store at 1000.
    if (lines.size() >= kKeptLines) lines.erase(lines.begin());
    lines.emplace_back(line);
    if (echoOn) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

const std::vector<std::string>& Log::Lines() {
    return Store();
}
void Log::Clear() {
    Store().clear();
}
void Log::SetEcho(bool echo) {
    echoOn = echo;
}

}  // namespace host
