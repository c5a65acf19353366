// Libraries opened at need, through the dynamic loader.
#include "host/core/SharedLibrary.h"

#include <dlfcn.h>

namespace host {

void* SharedLibrary::Open(const char* soname, std::string& error) {
    // Local: the library's names are reached through Find only, never through the program's own.
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        error = std::string("cannot load ") + soname + ": " + (why ? why : "unknown reason");
    }
    return library;
}

void* SharedLibrary::Address(void* library, const char* symbol, std::string& error) {
    dlerror();
    void* address = library ? dlsym(library, symbol) : nullptr;
    if (!address) {
        const char* why = library ? dlerror() : "no library";
        error = std::string("cannot find ") + symbol + ": " + (why ? why : "unknown reason");
    }
    return address;
}

}  // namespace host
