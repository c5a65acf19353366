// The stream's node, reduced to the two order keys.
#include "ads/RemoteNode.h"

#include <utility>

namespace ads {

namespace {

// Counts values and text down the tree, stopping as soon as either limit is passed.
bool Fits(const nlohmann::json& v, size_t& values, size_t& bytes) {
    // Counted before the test, so exactly kMaxValues values pass; containers count as well as
    // their contents, so {"a":[1,2]} makes four values and one byte of text.
    if (++values > RemoteNode::kMaxValues) return false;
    if (v.is_string()) {
        bytes += v.get_ref<const std::string&>().size();
    } else if (v.is_object()) {
        for (const auto& [key, child] : v.items()) {
            bytes += key.size();
            if (bytes > RemoteNode::kMaxTextBytes || !Fits(child, values, bytes)) return false;
        }
    } else if (v.is_array()) {
        for (const auto& child : v) {
            if (!Fits(child, values, bytes)) return false;
        }
    }
    return bytes <= RemoteNode::kMaxTextBytes;
}

}  // namespace

RemoteNode::RemoteNode(std::string keyFull, std::string keyReward)
    : keyFull_(std::move(keyFull)), keyReward_(std::move(keyReward)) {}

void RemoteNode::Reset() {
    // Null is not an object, so Orders gives neither order until a change fills the node again.
    node_ = nullptr;
}

bool RemoteNode::Apply(std::string_view type, std::string_view data, std::string* error) {
    std::optional<remote::Change> c = remote::ParseChange(data, error);
    if (!c) return false;
    // The change edits node_ in place and Prune then discards keys, so only this copy can bring
    // the old node back when the limits refuse the result.
    nlohmann::json before = node_;  // small: only the two orders are ever kept
    // Any type other than "put" is applied as a patch, so callers must pass on only these two
    // events.
    bool applied =
        type == "put" ? remote::ApplyPut(node_, c->path, c->data) : remote::ApplyPatch(node_, c->path, c->data);
    if (!applied) {
        if (error) *error = "a " + std::string(type) + " that cannot apply to the node";
        return false;
    }
    // Pruning comes before measuring, so a large put passes if its bulk lies under other keys.
    Prune();
    if (!WithinLimits()) {
        node_ = std::move(before);
        if (error)
            *error = "a change that would make the orders hold more than " + std::to_string(kMaxValues) +
                     " values or " + std::to_string(kMaxTextBytes) + " bytes";
        return false;
    }
    return true;
}

void RemoteNode::Prune() {
    // A scalar, array or null node stays as it is, still subject to the limits.
    if (!node_.is_object()) return;
    nlohmann::json kept = nlohmann::json::object();
    for (const std::string* key : {&keyFull_, &keyReward_}) {
        auto it = node_.find(*key);
        if (it != node_.end()) kept[*key] = std::move(*it);
    }
    node_ = std::move(kept);
}

bool RemoteNode::WithinLimits() const {
    size_t values = 0, bytes = 0;
    return Fits(node_, values, bytes);
}

remote::Orders RemoteNode::Orders() const {
    return remote::ReadOrders(node_, keyFull_, keyReward_);
}

}  // namespace ads
