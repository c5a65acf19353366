// Reading a page address's query as command-line arguments.
#include "host/app/AddressOptions.h"

namespace host {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A malformed escape ("%zz", a "%" at the end) is kept as it is written, as browsers do.
bool Decode(std::string_view in, std::string& out, std::string& error) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        // A browser sends none unencoded, but whatever hands us the text might.
        if (c == '\0') {
            error = "the address holds a NUL";
            return false;
        }
        if (c == '+') {
            out.push_back(' ');
            continue;
        }
        if (c == '%' && i + 2 < in.size()) {
            const int hi = HexDigit(in[i + 1]), lo = HexDigit(in[i + 2]);
            if (hi >= 0 && lo >= 0) {
                char decoded = static_cast<char>(hi * 16 + lo);
                // A command line cannot hold one; what follows it would silently vanish.
                if (decoded == '\0') {
                    error = "the address holds an encoded NUL (%00)";
                    return false;
                }
                out.push_back(decoded);
                i += 2;
                continue;
            }
        }
        out.push_back(c);
    }
    return true;
}

bool IsName(std::string_view name) {
    if (name.empty() || name.front() == '-') return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

bool AddressArguments(std::string_view query, std::vector<std::string>& arguments, std::string& error) {
    arguments.clear();
    error.clear();
    if (size_t hash = query.find('#'); hash != std::string_view::npos) query = query.substr(0, hash);
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    std::string name, value;
    while (!query.empty()) {
        size_t end = query.find('&');
        std::string_view part = query.substr(0, end);
        query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
        // "a&&b" and a trailing "&" are what hand-typed addresses look like; they mean nothing.
        if (part.empty()) continue;
        size_t equals = part.find('=');
        if (!Decode(part.substr(0, equals), name, error)) return false;
        if (!IsName(name)) {
            error = "\"" + name + "\" in the address is not an option name (letters, digits and dashes)";
            return false;
        }
        arguments.push_back("--" + name);
        if (equals != std::string_view::npos) {
            if (!Decode(part.substr(equals + 1), value, error)) return false;
            arguments.push_back(value);
        }
    }
    return true;
}

}  // namespace host
