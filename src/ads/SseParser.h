// Server-sent event stream framing, as browsers read it: the remote database streams
// its changes this way.
//
// Bytes arrive in arbitrary chunks; lines end with CR, LF or CRLF (a CR at the end of a
// chunk waits to see whether an LF follows). A blank line dispatches the event gathered
// so far; "data" lines join with LF; lines starting with ':' are comments; "retry" takes
// digits only. An event the stream ends in the middle of is never dispatched. A line or
// an event longer than the limit is dropped whole, so a hostile server cannot make the
// client hold unbounded text.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace ads {

struct SseEvent {
    std::string type;  ///< "message" when the event named none
    std::string data;  ///< data lines joined with LF, without the last LF
    std::string id;    ///< the last event id seen so far in the stream
};

class SseParser {
  public:
    using Handler = std::function<void(const SseEvent&)>;

    /// `limit`: the most bytes one line or one event's data may hold.
    explicit SseParser(size_t limit = 1 << 20) : limit_(limit) {}

    /// Reads the next chunk of the stream; calls `handler` for each complete event.
    void Feed(std::string_view bytes, const Handler& handler);
    /// Forgets a half-read event (the stream ended or was dropped); keeps the last id and retry.
    void Reset();

    /// The reconnection delay the server asked for, milliseconds; -1 when it asked for none.
    long long RetryMillis() const { return retry_; }
    /// Events and lines dropped because they were longer than the limit.
    int Oversized() const { return oversized_; }

  private:
    void Line(std::string_view line, const Handler& handler);

    size_t limit_;
    std::string line_;
    bool lineTooLong_ = false;
    bool afterCr_ = false;
    bool bomChecked_ = false;
    size_t bomSeen_ = 0;
    std::string type_;
    std::string data_;
    bool eventTooLong_ = false;
    std::string lastId_;
    long long retry_ = -1;
    int oversized_ = 0;
    SseEvent event_;
};

}  // namespace ads
