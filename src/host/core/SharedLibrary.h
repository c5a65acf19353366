// A system library opened when it is first needed instead of at the program's start: the
// dynamic loader spends milliseconds on each large library and everything it pulls in, and a run
// that never plays a sound (every headless one) has no use for the sound library's forty.
// A library opened stays open to the end of the process.
#pragma once

#include <string>

namespace host {

class SharedLibrary {
  public:
    /// Opens the library named by its file name (its soname), or returns the handle it was already
    /// opened with; nullptr with `error` set when it cannot be loaded.
    static void* Open(const char* soname, std::string& error);
    /// Opens one of the program's own libraries: beside the executable (a build folder), else in
    /// lib/rivetrun/ of the prefix it is installed under.
    static void* OpenBesideProgram(const char* file, std::string& error);
    /// The folder of the running executable, "" when the system does not say.
    static std::string ProgramFolder();
    /// The address of `symbol` in `library` as a function pointer of type F; false with `error` set
    /// when the library has no such symbol.
    template <typename F>
    static bool Find(void* library, const char* symbol, F& out, std::string& error) {
        void* address = Address(library, symbol, error);
        out = reinterpret_cast<F>(address);
        return address != nullptr;
    }

  private:
    static void* Address(void* library, const char* symbol, std::string& error);
};

}  // namespace host
