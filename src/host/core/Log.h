// The diagnostic log: plain lines to standard error, and the recent lines kept
// in memory so tests can assert on what the game said.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

class Log {
  public:
    /// Writes one line (no trailing newline needed).
    static void Write(std::string_view line);
    /// The lines written since the last Clear, oldest first (at most the last 1000).
    static const std::vector<std::string>& Lines();
    static void Clear();
    /// Whether lines also go to standard error (on by default).
    static void SetEcho(bool echo);
};

}  // namespace host
