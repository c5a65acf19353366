// The event stream's copy of the configuration node, kept to what the two orders are
// read from.
//
// The stream sends puts and patches anywhere below the node; only the two order keys (and
// whether the node is an object at all) decide the orders. Everything else is dropped as
// soon as a change is applied, so a server that floods the node with other keys costs one
// pass over each event and no memory. What is kept is bounded as well: a change that would
// grow the two values past the limits is refused and the node stays as it was.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "ads/RemotePayload.h"

namespace ads {

class RemoteNode {
  public:
    /// JSON values (objects, arrays and scalars alike) the kept node may hold in all.
    static constexpr size_t kMaxValues = 256;
    /// Bytes of text (keys and strings) the kept node may hold in all.
    static constexpr size_t kMaxTextBytes = 16 * 1024;

    RemoteNode(std::string keyFull, std::string keyReward);

    /// Applies a "put" or "patch" event's data text. False, with a reason in `error`, when the
    /// text is malformed, the change cannot apply or it would pass the limits; the node is then
    /// unchanged.
    bool Apply(std::string_view type, std::string_view data, std::string* error = nullptr);
    /// A new stream starts from nothing: its first put brings the whole node.
    void Reset();
    /// The orders as the kept node gives them.
    remote::Orders Orders() const;
    /// What is kept (tests).
    const nlohmann::json& Kept() const { return node_; }

  private:
    void Prune();
    bool WithinLimits() const;

    std::string keyFull_;
    std::string keyReward_;
    nlohmann::json node_;
};

}  // namespace ads
