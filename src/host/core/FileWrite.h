// Writing a whole file so that it is either all there or not changed at all: the bytes go to
// a temporary file beside it, every write and the close are checked (a full disk shows up at
// either), and only then is the temporary file renamed over the target.
#pragma once

#include <string>
#include <string_view>

namespace host {

/// Writes `bytes` as the file at `path`. A link is followed to the file it names. False, with
/// a one-line reason in `error`, when anything fails; the target is then as it was, and no
/// temporary file is left. A target that exists and is not a regular file (a device, a
/// folder) is refused: it cannot be replaced by a rename.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error);
/// Whether WriteWholeFile could write `path` now (its folder takes a new file, the target is not
/// a device or a folder), found by making and removing a temporary file; false with a reason.
/// For what is written only at the end of a long run: the player hears of it at the start.
bool CanWriteWholeFile(const std::string& path, std::string& error);

}  // namespace host
