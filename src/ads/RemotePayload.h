// What the remote database sends, read defensively: JSON texts (depth-limited before
// parsing, so a crafted reply cannot exhaust the stack), the {"path", "data"} payload
// of stream events, applying a put or a patch to a local copy of the node, and the two
// advertising orders read out of the node.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace ads::remote {

/// The deepest nesting of arrays and objects accepted in a reply.
inline constexpr int kMaxDepth = 64;

/// Parses JSON text; nullopt (and a reason in `error`) when it is malformed or too deep.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error = nullptr);

/// One put or patch of the event stream: the node below `path` is (or gets) `data`.
struct Change {
    std::string path;
    nlohmann::json data;
};

/// Reads an event's data text; nullopt when it is not {"path": text, "data": value}.
std::optional<Change> ParseChange(std::string_view text, std::string* error = nullptr);

/// The names along a database path: "/a//b/" gives "a", "b".
std::vector<std::string> PathParts(std::string_view path);

/// Replaces the value at `path` of `node` ("/" is the node itself; null data deletes).
/// False when the path is unusable (too deep); `node` is then unchanged.
bool ApplyPut(nlohmann::json& node, std::string_view path, const nlohmann::json& data);
/// Replaces each child named in `data` (an object) below `path`. False when `data` is not an
/// object or a path is unusable; `node` is then unchanged.
bool ApplyPatch(nlohmann::json& node, std::string_view path, const nlohmann::json& data);

/// The value of a key turned into text, as the orders are read: a text as it is, a
/// number in its shortest form, anything else as its JSON.
std::string ValueText(const nlohmann::json& value);
/// Splits at every comma; entries are neither trimmed nor checked ("" gives one empty entry).
std::vector<std::string> SplitOrder(std::string_view text);

/// The orders an update found. Reading stops at the first thing missing: a node that is
/// not an object gives neither; a node without the interstitial key gives neither; one
/// without the rewarded key gives only the interstitial order.
struct Orders {
    std::optional<std::vector<std::string>> full;
    std::optional<std::vector<std::string>> reward;

    bool operator==(const Orders&) const = default;
};
Orders ReadOrders(const nlohmann::json& node, const std::string& keyFull, const std::string& keyReward);

}  // namespace ads::remote
