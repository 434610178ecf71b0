// The HTTP client the game posts through: asynchronous form POSTs whose replies come back on the
// main thread, never in the frame that sent them. The real client lives in a back-end; the core
// has the offline fallback and the fake that tests answer by hand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct HttpResponse {
    // The server's status code, or 0 when no reply came (refused, timed out, not sent).
    long code = 0;
    // Raw bytes; empty whenever the request failed.
    std::string body;
    // The tag the request was sent with.
    std::string tag;
    // What went wrong, empty when a reply came.
    std::string error;
};

using HttpCallback = std::function<void(const HttpResponse& response)>;

class HttpClient {
  public:
    virtual ~HttpClient() = default;
    // Called on the main thread. `done` runs exactly once on the main thread, in a later frame,
    // unless the client is destroyed first. The body goes as a form (urlencoded) body, byte for
    // byte.
    virtual void post(const std::string& url, std::string body, const std::string& tag,
                      HttpCallback done) = 0;
};

// True for "http://" and "https://" addresses with a host and no spaces or control characters.
bool isWebUrl(std::string_view url);

// Hands responses to their callbacks through the main-thread queue. A response never reaches
// its callback in the frame its request was sent in (a request sent between frames counts as
// sent in the next one), nor after this object is gone.
class HttpDelivery {
  public:
    HttpDelivery();
    ~HttpDelivery();
    HttpDelivery(const HttpDelivery&) = delete;
    HttpDelivery& operator=(const HttpDelivery&) = delete;

    // Main thread: the frame to note when a request is sent.
    static uint64_t currentFrame();
    // Any thread.
    void deliver(uint64_t sentOnFrame, HttpCallback done, HttpResponse response) const;

  private:
    std::shared_ptr<bool> _alive;
};

// The fallback when no real client is installed: every request fails and is logged.
class OfflineHttpClient : public HttpClient {
  public:
    void post(const std::string& url, std::string body, const std::string& tag,
              HttpCallback done) override;

  private:
    HttpDelivery _delivery;
};

// Keeps every request until the test answers it.
class FakeHttpClient : public HttpClient {
  public:
    struct Request {
        std::string url;
        std::string body;
        std::string tag;
    };

    void post(const std::string& url, std::string body, const std::string& tag,
              HttpCallback done) override;

    // Requests not answered yet, oldest first.
    std::vector<Request> pending() const;
    // Answers the pending request at `index`; its callback runs in a later frame.
    void respond(size_t index, long code, std::string body);
    // Answers it as a request that got no reply.
    void fail(size_t index, std::string error);

  private:
    struct Pending {
        Request request;
        HttpCallback done;
        uint64_t sentOnFrame;
    };
    void answer(size_t index, HttpResponse response);

    std::vector<Pending> _pending;
    HttpDelivery _delivery;
};

}  // namespace engine
