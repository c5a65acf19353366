// The remote database's REST interface, spoken off the main loop: one read of the
// configuration node, and a subscription to it as a server-sent event stream.
//
// Two worker threads do the talking (one for the read, one for the stream) and a third
// watches their deadlines; the main loop only ever takes what they left in a mailbox, so a
// slow, huge, malformed or silent server cannot stall a frame. The workers read the two
// orders out of what arrives and post only those, and only when they changed: the mailbox
// holds at most the latest orders of the stream, however fast the server sends. Replies are
// bounded in size and time (a watchdog cuts off a connection whose reply, or a stream whose
// headers, take longer than the deadline, however slowly they trickle); a dropped stream is
// opened again after a back-off that doubles up to a minute (or what the server's "retry"
// asked for) and starts over once a stream has delivered an event. Redirects are followed
// only on the same scheme, host and port, a few at most. Addresses may be http or https;
// https checks the server's certificate against the system's authorities. Nothing here
// logs: the address can carry credentials.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ads/RemotePayload.h"

namespace ads {

class RemoteConfigClient {
  public:
    struct Options {
        std::string url;                               ///< database address, "http(s)://host[:port][/prefix]"
        std::string nodePath;                          ///< "game_config/android"
        std::string keyFull = "step_show_ads_new";     ///< key of the interstitial order in the node
        std::string keyReward = "step_show_gift_new";  ///< key of the rewarded-video order
        std::chrono::milliseconds connectTimeout{5000};
        /// The longest silence within a reply; a stream gets keep-alives far more often.
        std::chrono::milliseconds readTimeout{90000};
        /// The longest the one read may take in all, and a stream's status and headers (a
        /// trickling server is cut off).
        std::chrono::milliseconds readDeadline{15000};
        size_t maxReplyBytes = 1 << 20;
        /// A PEM file of authorities to trust for https instead of the system's (a private database).
        std::string caCertFile;
        std::chrono::milliseconds backoffFirst{1000};
        std::chrono::milliseconds backoffMost{60000};
    };

    /// What the workers report to the main loop.
    struct Message {
        enum class Kind {
            ReadDone,       ///< the one read gave `orders`
            ReadFailed,     ///< the one read failed; `error` says why
            Changed,        ///< the stream changed the orders to `orders`
            DatabaseError,  ///< the stream reported "cancel" or "auth_revoked"
            StreamDropped,  ///< the stream ended or failed; `error` says why; it reconnects
        };
        Kind kind = Kind::ReadFailed;
        remote::Orders orders;
        std::string error;
    };

    RemoteConfigClient();
    ~RemoteConfigClient();
    RemoteConfigClient(const RemoteConfigClient&) = delete;
    RemoteConfigClient& operator=(const RemoteConfigClient&) = delete;

    /// The dependency check: an address is configured and the HTTP client can be made for
    /// it. Starts the read and the stream; false (and nothing started) otherwise.
    bool Start(const Options& options, std::string* error = nullptr);
    /// Stops both workers; waits at most a moment for them (a worker stuck in a name
    /// lookup is left to finish on its own and reports to nobody).
    void Stop();
    /// Takes the messages that arrived since the last call, oldest first: at most one of each of
    /// Changed, DatabaseError and StreamDropped (the latest). Never blocks on the network; costs
    /// one atomic load when there is nothing.
    bool Poll(std::vector<Message>& out);

    /// How many times the stream has been opened (tests watch reconnects).
    int StreamConnects() const;

    /// What talks to the server. The desktop's lives in a library of its own beside the program
    /// (librivetrun-remote.so, with the HTTP and TLS libraries it needs), opened at the first Start
    /// that has an address: a run without a database never loads them.
    class Transport {
      public:
        virtual ~Transport() = default;
        virtual bool Start(const Options& options, std::string* error) = 0;
        virtual void Stop() = 0;
        virtual bool Poll(std::vector<Message>& out) = 0;
        virtual int StreamConnects() const = 0;
    };

    struct State;

  private:
    std::shared_ptr<State> state_;
    std::unique_ptr<Transport> transport_;  ///< the desktop's, from its first Start
};

}  // namespace ads
