// Reading the remote database's replies.
#include "ads/RemotePayload.h"

namespace ads::remote {

namespace {

// Nesting depth outside strings, stopping early once it is too deep.
bool DepthWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // A backslash takes the next character with it, so the quote in "a\"[" does not end
            // the string and the bracket after it is not counted.
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The check follows the increment, so exactly `limit` levels pass: with a limit of 2,
            // [[1]] is accepted and [[[1]]] is refused at its third bracket.
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            // Stray closers can take the count below zero; that does no harm, because the parser
            // refuses such text at the first of them.
            --depth;
        }
    }
    return true;
}

// Removes objects left empty by a delete, as the database does with empty nodes.
void Prune(nlohmann::json& node, const std::vector<std::string>& parts, size_t at) {
    // The recursion goes down first and erases on the way back up, so an emptied child can empty
    // its parent in turn. With a/b/c just deleted from {"a":{"b":{"c":1}}}, b goes first, then a,
    // and the outermost node stays as {}. Only objects along this path are looked at.
    if (at >= parts.size() || !node.is_object()) return;
    auto it = node.find(parts[at]);
    if (it == node.end()) return;
    Prune(*it, parts, at + 1);
    if (it->is_object() && it->empty()) node.erase(it);
}

}  // namespace

std::vector<std::string> PathParts(std::string_view path) {
    std::vector<std::string> parts;
    size_t i = 0;
    // The bound is <= so that the text after the last slash is handled by the same body; i then
    // becomes size + 1 and ends the loop. An empty path gives no parts, which ApplyPut takes to
    // mean the node itself.
    while (i <= path.size()) {
        size_t slash = path.find('/', i);
        if (slash == std::string_view::npos) slash = path.size();
        if (slash > i) parts.emplace_back(path.substr(i, slash - i));
        i = slash + 1;
    }
    return parts;
}

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error) {
    if (!DepthWithin(text, kMaxDepth)) {
        if (error) *error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    // The last two arguments mean no callback and no exceptions: malformed text comes back as a
    // discarded value, tested next.
    nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) {
        if (error) *error = "not valid JSON";
        return std::nullopt;
    }
    return value;
}

std::optional<Change> ParseChange(std::string_view text, std::string* error) {
    std::optional<nlohmann::json> v = ParseJson(text, error);
    if (!v) return std::nullopt;
    // Only the presence of "data" is tested, because null is a valid value there: it asks for a
    // delete.
    if (!v->is_object() || !v->contains("path") || !(*v)["path"].is_string() || !v->contains("data")) {
        if (error) *error = "an event without a text \"path\" and a \"data\"";
        return std::nullopt;
    }
    Change c;
    c.path = (*v)["path"].get<std::string>();
    c.data = std::move((*v)["data"]);
    return c;
}

bool ApplyPut(nlohmann::json& node, std::string_view path, const nlohmann::json& data) {
    std::vector<std::string> parts = PathParts(path);
    // Tested before anything is touched, so a refused path leaves the node as it was.
    if (parts.size() > static_cast<size_t>(kMaxDepth)) return false;
    if (parts.empty()) {
        node = data;
        return true;
    }
    nlohmann::json* at = &node;
    // The walk stops at the parent of the last name. When a value is being put, anything on the
    // way that is not an object is replaced by one: putting 5 at a/b turns {"a":1} into
    // {"a":{"b":5}}.
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        if (!at->is_object()) {
            if (data.is_null()) return true;  // deleting below something that is not there
            *at = nlohmann::json::object();
        }
        at = &(*at)[parts[i]];
    }
    if (data.is_null()) {
        if (at->is_object()) at->erase(parts.back());
        Prune(node, parts, 0);
        return true;
    }
    if (!at->is_object()) *at = nlohmann::json::object();
    (*at)[parts.back()] = data;
    return true;
}

bool ApplyPatch(nlohmann::json& node, std::string_view path, const nlohmann::json& data) {
    if (!data.is_object()) return false;
    // The changes go to a copy that replaces the node only once each of them has worked, so a
    // patch applies as a whole or not at all.
    nlohmann::json copy = node;
    std::string base(path);
    // Without the slash, base "/x" and key "a" would join to "/xa". A key may itself be a path:
    // "a/b" below "/x" changes "/x/a/b".
    if (base.empty() || base.back() != '/') base.push_back('/');
    for (const auto& [key, value] : data.items()) {
        if (!ApplyPut(copy, base + key, value)) return false;
    }
    node = std::move(copy);
    return true;
}

std::string ValueText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

std::vector<std::string> SplitOrder(std::string_view text) {
    std::vector<std::string> out;
    size_t i = 0;
    for (;;) {
        size_t comma = text.find(',', i);
        if (comma == std::string_view::npos) {
            out.emplace_back(text.substr(i));
            return out;
        }
        out.emplace_back(text.substr(i, comma - i));
        i = comma + 1;
    }
}

Orders ReadOrders(const nlohmann::json& node, const std::string& keyFull, const std::string& keyReward) {
    Orders o;
    if (!node.is_object()) return o;
    auto full = node.find(keyFull);
    // A null value counts as a missing key, here and for the rewarded order below.
    if (full == node.end() || full->is_null()) return o;
    o.full = SplitOrder(ValueText(*full));
    auto reward = node.find(keyReward);
    if (reward == node.end() || reward->is_null()) return o;
    o.reward = SplitOrder(ValueText(*reward));
    return o;
}

}  // namespace ads::remote
