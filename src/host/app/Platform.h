// The platform bridge: open an address in the browser or store, and the share call.
//
// On a phone the share call goes to the application's native activity ("GetShareUrl"); on a
// desktop there is no share sheet, so the text goes to the clipboard and the caller shows a
// short note. Headless runs open nothing and touch no clipboard; they only remember the
// request, which is what tests look at.
#pragma once

#include <string>

namespace host {

class Platform {
  public:
    /// Opens a web address; only http and https addresses are opened. False when nothing opened.
    static bool OpenUrl(const std::string& url);
    /// Shares a text; true when it reached the clipboard (desktop) or the share sheet.
    static bool Share(const std::string& text);
    /// The last address asked to open and the last text asked to share, empty when none.
    static const std::string& LastOpened();
    static const std::string& LastShared();
    static void Forget();
};

}  // namespace host
