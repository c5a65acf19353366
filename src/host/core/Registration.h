// Registration without static initialisers. A static library leaves out every object file
// nothing refers to, and with it any initialiser that would have registered a component, a
// module or a report section. So each registration is a function, opened by RIVET_REGISTER
// (or written by RIVET_COMPONENT), and the build writes the list of them from the sources
// (tools/registry.py): the host's list is host::RegisterHost(), and each program's own list
// runs the host's and then the game's (or a test's) before main, in source order.
#pragma once

/// Opens a registration function; `name` must be unique in the program. The list calls it by
/// its C name, so it may stand in any namespace.
#define RIVET_REGISTER(name) extern "C" void rivet_register_##name()

namespace host {

/// Runs the host's registrations (its components and modules) once, however often it is called.
void RegisterHost();

}  // namespace host
