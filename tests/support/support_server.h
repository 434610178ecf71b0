// The stand-in support server (support_server.py) in a process of its own on 127.0.0.1: tests
// and scripted runs of the game post to it, steer its replies and read back what it received.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace testing_support {

class SupportServer {
  public:
    struct Request {
        std::string kind;  // "post" or "poll"
        std::string mode;  // how the server was told to answer it
        std::string body;  // the raw form body
        // Each form field's bytes after form decoding.
        std::map<std::string, std::string> fields;
    };

    SupportServer();
    ~SupportServer();
    SupportServer(const SupportServer&) = delete;
    SupportServer& operator=(const SupportServer&) = delete;

    // False when python3 or a socket is not to be had; the test then skips.
    bool ok() const { return _port != 0; }
    // Scheme, host and port, as the game's support setting takes it.
    std::string address() const;
    // The JSON the server reads at every request (see support_server.py).
    void configure(const std::string& json) const;
    std::vector<Request> requests() const;

  private:
    std::string _dir;
    pid_t _pid = -1;
    int _port = 0;
};

}  // namespace testing_support
