// The desktop's client: the workers that talk HTTP(S) are in librivetrun-remote.so, opened at
// the first start that has an address. The HTTP library and OpenSSL it links cost every start
// a few milliseconds in the dynamic loader, and most runs never talk to a database.
#ifndef __EMSCRIPTEN__
#include "ads/RemoteConfigClient.h"

#include "host/core/SharedLibrary.h"

namespace ads {

namespace {
using MakeTransport = RemoteConfigClient::Transport* (*)();

/// The library's maker, or nullptr with `error` set; looked for once.
MakeTransport FindTransport(std::string& error) {
    static MakeTransport make = nullptr;
    static std::string why;
    static bool looked = false;
    if (!looked) {
        looked = true;
        if (void* library = host::SharedLibrary::OpenBesideProgram("librivetrun-remote.so", why))
            host::SharedLibrary::Find(library, "rivet_remote_transport", make, why);
    }
    if (!make) error = why;
    return make;
}
}  // namespace

RemoteConfigClient::RemoteConfigClient() = default;

RemoteConfigClient::~RemoteConfigClient() {
    Stop();
}

bool RemoteConfigClient::Start(const Options& options, std::string* error) {
    Stop();
    if (options.url.empty()) {
        if (error) *error = "no database address is configured";
        return false;
    }
    if (!transport_) {
        std::string why;
        MakeTransport make = FindTransport(why);
        if (!make) {
            if (error) *error = "the network part of the game is missing: " + why;
            return false;
        }
        transport_.reset(make());
    }
    return transport_->Start(options, error);
}

void RemoteConfigClient::Stop() {
    if (transport_) transport_->Stop();
}

bool RemoteConfigClient::Poll(std::vector<Message>& out) {
    return transport_ && transport_->Poll(out);
}

int RemoteConfigClient::StreamConnects() const {
    return transport_ ? transport_->StreamConnects() : 0;
}

}  // namespace ads
#endif
