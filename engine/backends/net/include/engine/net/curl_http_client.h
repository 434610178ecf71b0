// The desktop's HTTP client: libcurl on one worker thread with many requests in flight at once,
// each bounded by a connect and a total timeout and never retried.
#pragma once

#include <memory>

#include "engine/http_client.h"

namespace engine {

class CurlHttpClient : public HttpClient {
  public:
    struct Timeouts {
        long connectMs = 10'000;
        long totalMs = 30'000;
    };

    CurlHttpClient();
    explicit CurlHttpClient(Timeouts timeouts);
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
