// Session recording.
#include "host/app/InputRecorder.h"

#include "host/core/FileWrite.h"

namespace host {

namespace {
// One recorder at a time: the runner's. Buttons report to it from the interface floor.
InputRecorder* active = nullptr;

// Indexed by the numeric value of Key, so the order must follow that enum; the assertion below
// catches a missing name but not two swapped ones.
constexpr const char* kKeyNames[] = {"left", "right", "up", "down", "space", "escape", "back", "auto"};
static_assert(sizeof kKeyNames / sizeof kKeyNames[0] == static_cast<size_t>(Key::Count));
}  // namespace

InputRecorder::InputRecorder() {
    text_ = "# recorded by rivetrun --record; replay with --input and the same --scene and --seed\n";
    active = this;
    Input::SetObserver(this);
}

InputRecorder::~InputRecorder() {
    if (active == this) active = nullptr;
    Input::SetObserver(nullptr);
}

// Stamps the line with the frame last given to BeginFrame: in frame 12, "hold" and "left" become
// "12 hold left".
void InputRecorder::Line(const char* action, std::string_view target) {
    text_ += std::to_string(frame_);
    text_ += ' ';
    text_ += action;
    text_ += ' ';
    text_ += target;
    text_ += '\n';
}

void InputRecorder::OnKey(Key key, bool down) {
    Line(down ? "hold" : "release", kKeyNames[static_cast<int>(key)]);
}

void InputRecorder::OnPhysical(Device device, int code, bool down) {
    Line(down ? "hold" : "release", Input::PhysicalName(device, code));
}

void InputRecorder::NoteButton(InputScript::Action action, const std::string& name) {
    // Static, so a button can report without knowing whether a session is being recorded; with no
    // recorder the call does nothing.
    if (!active) return;
    switch (action) {
        case InputScript::Action::Press:
            active->Line("press", name);
            break;
        case InputScript::Action::ReleaseButton:
            // Same word as for a key let go; only the target tells the two apart in the script.
            active->Line("release", name);
            break;
        case InputScript::Action::Click:
            active->Line("click", name);
            break;
        default:
            break;
    }
}

// Builds a copy and leaves text_ open, so recording can go on afterwards. A close belongs to the
// frame being gathered, while "end" takes the count: after 600 frames, 0 to 599, it reads "600
// end".
std::string InputRecorder::Script(uint64_t framesRun) const {
    if (closed_) return text_ + std::to_string(frame_) + " close window\n";
    return text_ + std::to_string(framesRun) + " end\n";
}

bool InputRecorder::Save(const std::string& path, uint64_t framesRun, std::string& error) const {
    // All or nothing: a recording cut short by a full disk would replay as a different session.
    if (WriteWholeFile(path, Script(framesRun), error)) return true;
    error = "the recording: " + error;
    return false;
}

}  // namespace host
