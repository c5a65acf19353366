// Libraries opened at need, through the dynamic loader.
#include "host/core/SharedLibrary.h"

#include <dlfcn.h>

#include <filesystem>

namespace host {

// Wraps the dynamic loader so that each failure comes back as a null pointer with a readable
// `error`. `OpenBesideProgram` finds a file from the executable's folder and hands its path to
// `Open`; `Find` in the header looks symbols up through `Address`.
void* SharedLibrary::Open(const char* soname, std::string& error) {
    // Local: the library's names are reached through Find only, never through the program's own.
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        error = std::string("cannot load ") + soname + ": " + (why ? why : "unknown reason");
    }
    return library;
}

void* SharedLibrary::OpenBesideProgram(const char* file, std::string& error) {
    const std::string folder = ProgramFolder();
    if (folder.empty()) {
        error = std::string("cannot load ") + file + ": the program's folder is unknown";
        return nullptr;
    }
    const std::filesystem::path dir(folder);
    std::error_code missing;
    // The first candidate that is a regular file decides: if it fails to load, the second is not
    // tried. Passing `missing` keeps a failed lookup from throwing.
    for (const std::filesystem::path& candidate : {dir / file, dir / ".." / "lib" / "rivetrun" / file}) {
        if (std::filesystem::is_regular_file(candidate, missing)) return Open(candidate.c_str(), error);
    }
    error = std::string("cannot load ") + file + ": it is neither beside " + folder + " nor in ../lib/rivetrun";
    return nullptr;
}

std::string SharedLibrary::ProgramFolder() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || exe.empty()) return std::string();
    return exe.parent_path().string();
}

void* SharedLibrary::Address(void* library, const char* symbol, std::string& error) {
    // Clears any older message, so that the one read after a failed lookup belongs to this symbol.
    dlerror();
    void* address = library ? dlsym(library, symbol) : nullptr;
    if (!address) {
        const char* why = library ? dlerror() : "no library";
        error = std::string("cannot find ") + symbol + ": " + (why ? why : "unknown reason");
    }
    return address;
}

}  // namespace host
