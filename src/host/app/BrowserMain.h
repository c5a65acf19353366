// The executable's start in a browser page: the options come from the page's address and
// the page's display refresh drives the frames.
#pragma once

namespace host {

/// Reads the options from the address (`?scene=Level2&autoplay`), then hands the run to the
/// browser's frame loop and returns to the page at once; the page hears of the end through
/// `rivetPage.ended(status)`. Options the game cannot take are shown on the page instead.
/// Only the browser build has it.
void RunInBrowser();

}  // namespace host
