// The desktop's HTTP client: libcurl on one worker thread with many requests in flight at once,
// each bounded by a connect and a total timeout and never retried. The worker starts with the
// first request and opens libcurl itself, so a run that sends nothing never reads it; without
// the library every request fails, as it does without a network.
#pragma once

#include <memory>
#include <string>

#include "engine/http_client.h"

namespace engine {

class CurlHttpClient : public HttpClient {
  public:
    struct Timeouts {
        long connectMs = 10'000;
        long totalMs = 30'000;
    };

    static constexpr const char* kCurlLibrary = "libcurl.so.4";

    CurlHttpClient();
    explicit CurlHttpClient(Timeouts timeouts, std::string library = kCurlLibrary);
    // Stops the worker and waits for it; replies not handed over yet are dropped.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    // Anything but an http or https address fails without touching the network.
    void post(const std::string& url, std::string body, const std::string& tag,
              HttpCallback done) override;

  private:
    struct Worker;
    std::unique_ptr<Worker> _worker;
};

}  // namespace engine
