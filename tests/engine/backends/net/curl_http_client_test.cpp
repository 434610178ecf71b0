#include "engine/net/curl_http_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/headless_app.h"

using namespace engine;

namespace {

// A one-thread HTTP server on 127.0.0.1 at a port of its own. It holds every request until
// `answerAfter` of them have arrived, then echoes each body back with the status that the path
// "/status/<code>" asks for (200 otherwise), with its length announced unless the path is
// "/unannounced".
class LoopbackServer {
  public:
    struct Received {
        std::string head;
        std::string body;
    };

    explicit LoopbackServer(size_t answerAfter) : _answerAfter(answerAfter) {
        _listener = socket(AF_INET, SOCK_STREAM, 0);
        if (_listener < 0)
            return;
        // The port is left at 0, so the system picks a free one and getsockname reads it back. If
        // any step fails, _port stays 0, no thread is started and ok() is false.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(_listener, 16) != 0 ||
            getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        _port = ntohs(address.sin_port);
        // Started last, when the listener is ready and all members are built, since the thread
        // uses them at once.
        _thread = std::thread([this] { serve(); });
    }

    ~LoopbackServer() {
        // The thread has to be joined before any socket is closed, because it works with both the
        // listener and the held connections. After the join, connections that were never answered
        // are closed here.
        _stop = true;
        if (_thread.joinable())
            _thread.join();
        for (const auto& held : _held)
            close(held.socket);
        if (_listener >= 0)
            close(_listener);
    }

    bool ok() const { return _port != 0; }
    int port() const { return _port; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    // Gives out a copy made under the lock, because the server thread may be appending at the same
    // time.
    std::vector<Received> received() const {
        std::lock_guard lock(_mutex);
        return _received;
    }
    size_t answered() const { return _answered; }

  private:
    struct Held {
        int socket;
        int status;
        std::string body;
        bool announced;
    };

    void serve() {
        while (!_stop) {
            // Waits at most 20 ms at a time, so that the loop soon notices _stop even when nobody
            // connects.
            pollfd waiting{_listener, POLLIN, 0};
            if (poll(&waiting, 1, 20) <= 0)
                continue;
            const int connection = accept(_listener, nullptr, nullptr);
            if (connection < 0)
                continue;
            // A client that connects and then sends nothing would block the only thread, and with
            // it the destructor's join. After 5 seconds the read fails and the connection is
            // dropped.
            timeval limit{5, 0};
            setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            Received request;
            if (!readRequest(connection, request)) {
                close(connection);
                continue;
            }
            {
                std::lock_guard lock(_mutex);
                _received.push_back(request);
            }
            const bool announced = request.head.find(" /unannounced") == std::string::npos;
            _held.push_back({connection, statusAsked(request.head), request.body, announced});
            // Requests already answered count too, so once the threshold has been reached every
            // later request is answered as soon as it is read.
            if (_held.size() + _answered >= _answerAfter)
                answerHeld();
        }
    }

    static bool readRequest(int connection, Received& request) {
        std::string data;
        char buffer[4096];
        size_t headEnd = std::string::npos;
        // The whole of the data is searched after each read, so an end of headers split between
        // two reads is still found.
        while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
            const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0)
                return false;
            data.append(buffer, static_cast<size_t>(got));
        }
        request.head = data.substr(0, headEnd);
        // The 16 skips the field name with its colon and space. Without the field the body is
        // taken as ending with what has been read so far.
        const size_t field = request.head.find("Content-Length: ");
        const size_t length =
            field == std::string::npos ? 0 : std::stoul(request.head.substr(field + 16));
        // The read that completed the headers may have brought part of the body along; the loop
        // below fetches only what is still lacking.
        request.body = data.substr(headEnd + 4);
        while (request.body.size() < length) {
            const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0)
                return false;
            request.body.append(buffer, static_cast<size_t>(got));
        }
        return true;
    }

    static int statusAsked(const std::string& head) {
        // The 9 is the length of the searched text, so the number starts right behind it: a path
        // of /status/503 gives 503.
        const size_t at = head.find(" /status/");
        return at == std::string::npos ? 200 : std::atoi(head.c_str() + at + 9);
    }

    void answerHeld() {
        for (const auto& held : _held) {
            const std::string length =
                held.announced ? "Content-Length: " + std::to_string(held.body.size()) + "\r\n"
                               : "";
            // The connection is closed after each reply. For an unannounced body that close is the
            // only sign of where it ends.
            const std::string reply = "HTTP/1.1 " + std::to_string(held.status) + " Whatever\r\n" +
                                      length + "Connection: close\r\n\r\n" + held.body;
            size_t sent = 0;
            while (sent < reply.size()) {
                // One call may send only part of a large reply, so the loop goes on from where it
                // stopped. MSG_NOSIGNAL turns a connection the client has dropped into an error
                // return; otherwise a signal could end the whole test program.
                const ssize_t put =
                    send(held.socket, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                if (put <= 0)
                    break;
                sent += static_cast<size_t>(put);
            }
            close(held.socket);
            // Counted only after the reply was written and the socket closed, so a test that sees
            // the full count knows the server has finished with those replies.
            ++_answered;
        }
        _held.clear();
    }

    size_t _answerAfter;
    int _listener = -1;
    int _port = 0;
    std::thread _thread;
    std::atomic<bool> _stop{false};
    std::atomic<size_t> _answered{0};
    // Guards _received alone. The held connections need no lock, since the server thread is their
    // only user until it has been joined.
    mutable std::mutex _mutex;
    std::vector<Received> _received;
    std::vector<Held> _held;
};

// A port that was free a moment ago and has nobody listening.
int closedPort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Binding reserves a port picked by the system, but listen is never called, and the socket is
    // closed before the number is handed back.
    bind(probe, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

// Keeps the response together with the thread its callback ran on, so that the test can compare it
// with its own.
struct Reply {
    HttpResponse response;
    std::thread::id thread;
};

class CurlClient : public testing_support::HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // A proxy of the machine must not stand between the client and our own server.
        setenv("no_proxy", "127.0.0.1", 1);
        // Opening one socket shows whether the machine allows them at all; where it does not, the
        // tests are skipped and do not fail.
        const int probe = socket(AF_INET, SOCK_STREAM, 0);
        if (probe < 0)
            GTEST_SKIP() << "no sockets here";
        close(probe);
        runEmptyScene();
    }

    // The map is written without a lock, which relies on callbacks running on the test's own
    // thread. A second reply with the same tag would overwrite the first and not raise the count.
    HttpCallback keep(const std::string& tag) {
        return [this, tag](const HttpResponse& response) {
            replies[tag] = {response, std::this_thread::get_id()};
        };
    }

    // Steps frames until `done` holds; the network runs on the wall clock, so give it time.
    bool stepUntil(const std::function<bool()>& done) {
        // The limit of 20 seconds turns a reply that never comes into a false result instead of a
        // hang.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Steps no frames, unlike stepUntil, so time passes for the network while the main loop stands
    // still. It returns quietly at its limit, so the caller has to check the condition itself.
    static void waitFor(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    std::map<std::string, Reply> replies;
};

TEST_F(CurlClient, BodiesRoundTripTogetherAndRepliesComeOnTheMainThread) {
    LoopbackServer server(3);
    ASSERT_TRUE(server.ok());
    CurlHttpClient client;

    // Since 7 and 256 share no factor, the pattern runs through all 256 byte values, including
    // zero and line ends, and is far longer than one read of the server.
    std::string large(100'000, '\0');
    for (size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>(i * 7 % 256);
    // The explicit length of 8 keeps the bytes after the embedded zero. That body also contains
    // the blank line that ends HTTP headers, so a parser that searched too far would cut it
    // wrongly.
    const std::map<std::string, std::pair<std::string, std::string>> sent{
        {"FORM", {"/app-grox/suporte_insert.php", "ID=12;17;"}},
        {"BYTES", {"/status/503", std::string("a\0b\r\n\r\n\xff", 8)}},
        {"LARGE", {"/large", large}},
    };
    // The server answers none until it holds all three, so they must be in flight at once.
    for (const auto& [tag, request] : sent)
        client.post(server.url(request.first), request.second, tag, keep(tag));

    waitFor([&] { return server.answered() == 3; });
    // All replies have been sent by now; the pause gives the client time to take them in, so that
    // an early callback would show up in the check.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(replies.empty()) << "a reply ran outside the main loop";

    ASSERT_TRUE(stepUntil([&] { return replies.size() == 3; }));
    for (const auto& [tag, request] : sent) {
        const Reply& reply = replies[tag];
        EXPECT_EQ(reply.response.tag, tag);
        // An error status is still a completed exchange: the 503 arrives with its body and without
        // an error text.
        EXPECT_EQ(reply.response.code, tag == "BYTES" ? 503 : 200);
        EXPECT_EQ(reply.response.body, request.second) << tag;
        EXPECT_TRUE(reply.response.error.empty());
        EXPECT_EQ(reply.thread, std::this_thread::get_id());
    }
    for (const auto& request : server.received()) {
        EXPECT_EQ(request.head.rfind("POST /", 0), 0u);
        EXPECT_NE(request.head.find("Content-Type: application/x-www-form-urlencoded"),
                  std::string::npos);
        // For larger posts libcurl can add a header asking for a go-ahead before it sends the
        // body. This server never gives one, so the request must go out without it.
        EXPECT_EQ(request.head.find("Expect:"), std::string::npos);
    }
}

TEST_F(CurlClient, FailuresCompleteWithoutAReplyAndOnlyWebAddressesReachTheNetwork) {
    LoopbackServer server(1);
    ASSERT_TRUE(server.ok());
    CurlHttpClient client;
    const std::string port = std::to_string(server.port());
    const std::map<std::string, std::string> urls{
        {"REFUSED", "http://127.0.0.1:" + std::to_string(closedPort()) + "/x"},
        {"FTP", "ftp://127.0.0.1:" + port + "/x"},
        {"FILE", "file:///etc/hostname"},
        {"NO_SCHEME", "127.0.0.1:" + port + "/x"},
    };
    for (const auto& [tag, url] : urls)
        client.post(url, "ID=1;", tag, keep(tag));
    // Refused at once, and still answered in a later frame, as every request is.
    EXPECT_TRUE(replies.empty());

    ASSERT_TRUE(stepUntil([&] { return replies.size() == urls.size(); }));
    for (const auto& [tag, reply] : replies) {
        EXPECT_NE(reply.response.code, 200) << tag;
        EXPECT_TRUE(reply.response.body.empty()) << tag;
        EXPECT_FALSE(reply.response.error.empty()) << tag;
    }
    EXPECT_TRUE(server.received().empty());
    EXPECT_TRUE(logs.contains("HTTP: request FTP to ftp://127.0.0.1:" + port + "/x not sent"));
    EXPECT_TRUE(logs.contains("HTTP: request REFUSED to http://127.0.0.1:"));
}

TEST_F(CurlClient, RepliesPastOneMegabyteFailWithoutTheirBody) {
    // This is 1048576 bytes, the number in the expected error text. A body of exactly that size
    // must pass and one byte more must fail. The unannounced one gives no length in advance, so
    // its excess can only be noticed while it arrives.
    constexpr size_t kLimit = 1 << 20;
    // The server echoes each body, announcing its length or not.
    const std::map<std::string, std::pair<std::string, size_t>> sent{
        {"AT_LIMIT", {"/", kLimit}},
        {"OVER", {"/", kLimit + 1}},
        {"OVER_UNANNOUNCED", {"/unannounced", 8 * kLimit}},
    };
    LoopbackServer server(sent.size());
    ASSERT_TRUE(server.ok());
    CurlHttpClient client;
    for (const auto& [tag, request] : sent)
        client.post(server.url(request.first), std::string(request.second, 'x'), tag, keep(tag));

    ASSERT_TRUE(stepUntil([&] { return replies.size() == sent.size(); }));
    EXPECT_EQ(replies["AT_LIMIT"].response.code, 200);
    EXPECT_EQ(replies["AT_LIMIT"].response.body.size(), kLimit);
    for (const char* tag : {"OVER", "OVER_UNANNOUNCED"}) {
        const HttpResponse& response = replies[tag].response;
        // The server did answer 200, but a reply that is cut off reports 0 and no partial body, so
        // it cannot be taken for a success.
        EXPECT_EQ(response.code, 0) << tag;
        EXPECT_TRUE(response.body.empty()) << tag;
        EXPECT_EQ(response.error, "the reply is longer than 1048576 bytes") << tag;
        EXPECT_TRUE(logs.contains(std::string("HTTP: request ") + tag)) << tag;
    }
}

TEST_F(CurlClient, DestroyingTheClientDropsRequestsStillOut) {
    // No number of requests reaches this threshold, so the server never answers.
    LoopbackServer server(std::numeric_limits<size_t>::max());
    ASSERT_TRUE(server.ok());
    bool called = false;
    {
        CurlHttpClient client;
        client.post(server.url("/never"), "ID=1;", "VERIFICA",
                    [&](const HttpResponse&) { called = true; });
        // The request must have reached the server before the block ends; otherwise the client
        // might be destroyed before it had sent anything.
        waitFor([&] { return server.received().size() == 1; });
        ASSERT_EQ(server.received().size(), 1u);
    }
    // Gives the main loop a chance to run a callback that was left queued. The flag is declared
    // outside the block, so such a late call would still find it alive.
    stepFrames(5);
    EXPECT_FALSE(called);
}

TEST_F(CurlClient, WithoutTheLibraryEveryRequestFailsAsOfflineAndSaysWhyOnce) {
    const std::pair<const char*, const char*> libraries[] = {
        {"libhexhop-missing.so.0", "no HTTP library (libhexhop-missing.so.0: cannot open"},
        // A library that opens but is not libcurl.
        {"libz.so.1", "no HTTP library (libz.so.1 has no curl_global_init)"},
    };
    for (const auto& [library, reason] : libraries) {
        SCOPED_TRACE(library);
        replies.clear();
        logs.clear();
        CurlHttpClient client(CurlHttpClient::Timeouts{}, library);
        client.post("http://127.0.0.1:9/x", "ID=1;", "FIRST", keep("FIRST"));
        ASSERT_TRUE(stepUntil([&] { return replies.size() == 1; }));
        client.post("http://127.0.0.1:9/x", "ID=1;", "LATER", keep("LATER"));
        ASSERT_TRUE(stepUntil([&] { return replies.size() == 2; }));
        for (const auto& [tag, reply] : replies) {
            EXPECT_EQ(reply.response.code, 0) << tag;
            EXPECT_TRUE(reply.response.body.empty()) << tag;
            EXPECT_EQ(reply.response.error.rfind(reason, 0), 0u)
                << tag << ": " << reply.response.error;
        }
        int told = 0;
        for (const std::string& line : logs.lines())
            told += line.find("; every request fails") != std::string::npos ? 1 : 0;
        EXPECT_EQ(told, 1);
    }
}

}  // namespace
