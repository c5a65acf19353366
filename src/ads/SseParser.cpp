// Server-sent event framing.
#include "ads/SseParser.h"

namespace ads {

void SseParser::Reset() {
    line_.clear();
    lineTooLong_ = false;
    afterCr_ = false;
    // Each connection is a new stream that may open with its own mark, so the search for one
    // starts again. The count of oversized items is kept.
    bomChecked_ = false;
    bomSeen_ = 0;
    type_.clear();
    data_.clear();
    eventTooLong_ = false;
}

void SseParser::Feed(std::string_view bytes, const Handler& handler) {
    size_t i = 0;
    // A byte-order mark may open the stream, even split over chunks.
    static constexpr std::string_view kBom = "\xEF\xBB\xBF";
    while (!bomChecked_ && i < bytes.size()) {
        if (bytes[i] == kBom[bomSeen_]) {
            ++i;
            bomChecked_ = ++bomSeen_ == kBom.size();
            continue;
        }
        // Mark bytes matched so far were held back, perhaps from an earlier chunk, and now begin
        // the first line. The current byte is not consumed here; the loop below reads it.
        line_.assign(kBom.substr(0, bomSeen_));  // not a mark after all: the bytes are text
        bomChecked_ = true;
    }
    for (; i < bytes.size(); ++i) {
        char c = bytes[i];
        // The flag outlives the chunk: "data: x\r" followed by "\n" is one line end. Taken as a
        // second one, the LF would be a blank line and dispatch the event too early.
        if (afterCr_) {
            afterCr_ = false;
            if (c == '\n') continue;  // the LF of a CRLF
        }
        if (c == '\r' || c == '\n') {
            afterCr_ = c == '\r';
            if (lineTooLong_) {
                ++oversized_;
                // Losing one line spoils the event it belongs to, so the rest is ignored up to the
                // next blank line.
                eventTooLong_ = true;
            } else {
                Line(line_, handler);
            }
            line_.clear();
            lineTooLong_ = false;
            continue;
        }
        if (lineTooLong_) continue;
        // Tested before the byte is added, so a line of exactly limit_ bytes still passes.
        if (line_.size() >= limit_) {
            lineTooLong_ = true;
            line_.clear();
            continue;
        }
        line_.push_back(c);
    }
}

void SseParser::Line(std::string_view line, const Handler& handler) {
    if (line.empty()) {
        // Even an empty "data:" line leaves an LF in data_, so empty text here means the event had
        // no data line and is not dispatched.
        bool dispatch = !data_.empty() && !eventTooLong_;
        if (dispatch) {
            data_.pop_back();  // every data line added an LF
            event_.type = type_.empty() ? "message" : type_;
            // The handler gets a reference to event_, which the next event overwrites, so it must
            // copy what it wants to keep.
            event_.data.swap(data_);
            event_.id = lastId_;
            handler(event_);
        }
        type_.clear();
        data_.clear();
        eventTooLong_ = false;
        return;
    }
    if (line.front() == ':') return;  // a comment: servers use them to keep the line open
    std::string_view field = line;
    std::string_view value;
    if (size_t colon = line.find(':'); colon != std::string_view::npos) {
        field = line.substr(0, colon);
        value = line.substr(colon + 1);
        // Just one space is dropped; further ones belong to the value.
        if (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    }
    if (field == "event") {
        type_.assign(value);
    } else if (field == "data") {
        if (eventTooLong_) return;
        if (data_.size() + value.size() + 1 > limit_) {
            ++oversized_;
            eventTooLong_ = true;
            data_.clear();
            return;
        }
        data_.append(value);
        data_.push_back('\n');
    } else if (field == "id") {
        if (value.find('\0') == std::string_view::npos) lastId_.assign(value);
    } else if (field == "retry") {
        // Twelve digits at most cannot overflow the sum, and a non-digit returns before retry_ is
        // touched, so a bad value leaves the earlier delay in force.
        if (value.empty() || value.size() > 12) return;
        long long ms = 0;
        for (char c : value) {
            if (c < '0' || c > '9') return;
            ms = ms * 10 + (c - '0');
        }
        retry_ = ms;
    }
}

}  // namespace ads
