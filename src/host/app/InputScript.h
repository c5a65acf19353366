// Recorded input for headless runs and scenario tests: one event per line,
// "FRAME ACTION TARGET", '#' starts a comment. Frames count from 0.
//   hold KEY / release KEY   a key goes down / up in that frame
//   tap KEY                  down in that frame, up in the next
//   press NAME / release NAME / click NAME   an interface button by object name
//   close window             the player closes the window
//   FRAME end                the session ends before this frame (a run without --frames stops)
// KEY is one of the game's keys (left, right, up, down, space, escape, back), or a physical
// key or pad button, "key:Return", "key:W", "pad:a", which goes through the player's bindings
// and the menu navigation exactly as the window's events do.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/core/Input.h"

namespace host {

class InputScript {
  public:
    enum class Action { Hold, Release, Tap, Press, ReleaseButton, Click, Close };
    struct Event {
        uint64_t frame = 0;
        Action action = Action::Hold;
        Key key = Key::Left;
        /// A physical key or button instead of a game key.
        bool physical = false;
        Device device = Device::Keyboard;
        int code = 0;
        std::string target;
        int line = 0;
    };
    /// Interface buttons are driven through this; it returns false for an unknown button.
    using ButtonDriver = std::function<bool(Action action, const std::string& name)>;

    /// Throws std::runtime_error naming file and line for an unknown action or key.
    static InputScript Parse(const std::string& text, const std::string& file);
    static InputScript Load(const std::string& path);

    /// Applies the events of one frame, after Input::BeginFrame.
    void Apply(uint64_t frame);
    const std::vector<Event>& Events() const { return events_; }
    /// The first event that could not be carried out ("... no button ..."), empty while all went well.
    const std::string& Error() const { return error_; }
    /// Whether the script has closed the window by now.
    bool WindowClosed() const { return closed_; }
    /// The frame of "end", if the script has one.
    std::optional<uint64_t> EndFrame() const { return end_; }
    static void SetButtonDriver(ButtonDriver driver);

  private:
    std::vector<Event> events_;
    std::vector<size_t> tapped_;  ///< events tapped in the last frame
    size_t next_ = 0;
    std::string error_;
    bool closed_ = false;
    std::optional<uint64_t> end_;
};

}  // namespace host
