// Writes the input of a session as an input script (see InputScript.h), in the order it came:
// every game key set by a script or the autoplay driver, every physical key and pad button
// (which replay through the same bindings and menu navigation), every press and release of an
// interface button, and how the session ended ("FRAME end", or "FRAME close window").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/app/InputScript.h"
#include "host/core/Input.h"

namespace host {

class InputRecorder final : public Input::Observer {
  public:
    InputRecorder();
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// The frame whose events are being gathered; call before the devices are read.
    void BeginFrame(uint64_t frame) { frame_ = frame; }
    void OnKey(Key key, bool down) override;
    void OnPhysical(Device device, int code, bool down) override;
    /// Called where a pointer or a script presses (Press) or lets go of (ReleaseButton) a button.
    static void NoteButton(InputScript::Action action, const std::string& name);
    /// The session ended by closing the window in the frame being gathered.
    void NoteWindowClosed() { closed_ = true; }
    /// The script so far, closed by "FRAME end" with the number of frames run (or the close).
    std::string Script(uint64_t framesRun) const;
    /// Writes Script(framesRun) to path; false with a message when the file cannot be written.
    bool Save(const std::string& path, uint64_t framesRun, std::string& error) const;

  private:
    void Line(const char* action, std::string_view target);
    uint64_t frame_ = 0;
    bool closed_ = false;
    std::string text_;
};

}  // namespace host
