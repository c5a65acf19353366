// Input script parsing and replay.
#include "host/app/InputScript.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "host/app/InputRecorder.h"
#include "host/core/Log.h"
#include "host/scene/Assets.h"

namespace host {

namespace {
// Turns script text into a list of events in frame order and plays it back frame by frame. Parse
// checks the syntax and throws at the first bad line, so Apply only ever sees well-formed events.
// Apply moves a cursor forward through the list, sending keys to Input and buttons to the one
// driver shared by all scripts, which must be set before a script uses a button. A button that
// cannot be driven does not stop the replay; it is logged and the first such message is kept for
// Error.
InputScript::ButtonDriver& Driver() {
    static InputScript::ButtonDriver driver;
    return driver;
}
}  // namespace

void InputScript::SetButtonDriver(ButtonDriver driver) {
    Driver() = std::move(driver);
}

InputScript InputScript::Parse(const std::string& text, const std::string& file) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    // Captures lineNo by reference, so the message names the line being read. It always throws,
    // and the code after each call relies on not being reached.
    auto fail = [&](const std::string& what) {
        throw std::runtime_error(file + ":" + std::to_string(lineNo) + ": " + what);
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // The comment is cut before splitting into words, so a line holding only a comment counts
        // as blank and is allowed even after "end".
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string frameText, action, target, extra;
        if (!(words >> frameText)) continue;
        // Signs are refused here because std::stoull would accept "-1" and wrap it to a huge
        // frame. The cast to unsigned char keeps std::isdigit defined for bytes above 127.
        if (!std::all_of(frameText.begin(), frameText.end(), [](unsigned char ch) { return std::isdigit(ch); }))
            fail("the frame must be a whole number, found \"" + frameText + "\"");
        // Twelve digits, at most 999999999999, fit easily in 64 bits, so std::stoull below cannot
        // throw out of range.
        if (frameText.size() > 12) fail("the frame " + frameText + " is too large (at most 12 digits)");
        uint64_t frame = std::stoull(frameText);
        if (script.end_) fail("nothing may follow \"end\"");
        if ((words >> action) && action == "end") {
            if (words >> extra) fail("unexpected \"" + extra + "\" after \"end\"");
            // Equal frames are accepted: after an event at frame 10, "10 end" passes and "9 end"
            // fails.
            if (!script.events_.empty() && frame < script.events_.back().frame) fail("events must be in frame order");
            script.end_ = frame;
            continue;
        }
        if (action.empty() || !(words >> target)) fail("expected \"FRAME ACTION TARGET\" or \"FRAME end\"");
        if (words >> extra) fail("unexpected \"" + extra + "\" after the target");
        Event e;
        e.line = lineNo;
        e.frame = frame;
        e.target = target;
        // True while the target should name a key; press, click and close clear it so that their
        // target is kept as plain text.
        bool keyAction = true;
        if (action == "hold") {
            e.action = Action::Hold;
        } else if (action == "release") {
            e.action = Action::Release;
        } else if (action == "tap") {
            e.action = Action::Tap;
        } else if (action == "press") {
            e.action = Action::Press;
            keyAction = false;
        } else if (action == "click") {
            e.action = Action::Click;
            keyAction = false;
        } else if (action == "close") {
            if (target != "window") fail("\"close\" takes \"window\"");
            e.action = Action::Close;
            keyAction = false;
        } else {
            fail("unknown action \"" + action + "\" (hold, release, tap, press, release, click, close)");
        }
        // Physical names are tried first, then the game's keys. For example "release left" lets go
        // of a key, while a "release" whose target is neither kind of name becomes ReleaseButton.
        if (keyAction && Input::ParsePhysical(target, e.device, e.code)) {
            e.physical = true;
        } else if (keyAction && !Input::ParseKey(target, e.key)) {
            // "release" doubles as the button release when its target is not a key.
            if (e.action == Action::Release) {
                e.action = Action::ReleaseButton;
            } else {
                fail("unknown key \"" + target + "\" (left, right, up, down, space, escape, back, key:NAME, pad:NAME)");
            }
        }
        // Apply walks the list once and never looks back, so it depends on this order; several
        // events may share a frame and run in file order.
        if (!script.events_.empty() && e.frame < script.events_.back().frame) fail("events must be in frame order");
        script.events_.push_back(std::move(e));
    }
    return script;
}

InputScript InputScript::Load(const std::string& path) {
    std::string text;
    if (!Assets::ReadFile(path, text)) throw std::runtime_error(path + ": cannot read the input script");
    return Parse(text, path);
}

namespace {
// Physical codes take the same Input calls whether they go down or up, so a tap is released by the
// route that pressed it.
void Drive(const InputScript::Event& e, bool down) {
    if (!e.physical) {
        Input::SetKey(e.key, down);
    } else if (e.device == Device::Keyboard) {
        Input::KeyboardKey(e.code, down);
    } else {
        Input::PadButton(e.code, down);
    }
}
}  // namespace

void InputScript::Apply(uint64_t frame) {
    // Last call's taps are released before new events run, so tapping one key in frames 5 and 6
    // gives down, then up and down again, rather than one long hold.
    for (size_t i : tapped_) Drive(events_[i], false);
    tapped_.clear();
    // The comparison is <= so that events of a frame number that was skipped are still applied,
    // late, at the next call.
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const Event& e = events_[next_++];
        switch (e.action) {
            case Action::Hold:
                Drive(e, true);
                break;
            case Action::Release:
                Drive(e, false);
                break;
            case Action::Tap:
                Drive(e, true);
                // next_ has already moved past this event, so its index is next_ - 1.
                tapped_.push_back(next_ - 1);
                break;
            case Action::Close:
                closed_ = true;
                break;
            case Action::Press:
            case Action::ReleaseButton:
            case Action::Click:
                // A session recorded while this script plays keeps the script's buttons too.
                InputRecorder::NoteButton(e.action, e.target);
                // With no driver set, the button counts as not found, just as when the driver
                // returns false.
                if (!Driver() || !Driver()(e.action, e.target)) {
                    std::string what = "input script line " + std::to_string(e.line) + ": no button \"" + e.target +
                                       "\" on the screen at frame " + std::to_string(frame);
                    Log::Write(what);
                    if (error_.empty()) error_ = what;
                }
                break;
        }
    }
}

}  // namespace host
