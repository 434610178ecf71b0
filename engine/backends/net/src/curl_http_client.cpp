/*
 * Sends form posts through libcurl from one worker thread and passes each outcome to an
 * HttpDelivery. post() queues a transfer under the mutex and wakes the worker; run() takes the
 * queue, start() attaches each transfer to the multi handle, and finish() turns curl's result into
 * a response for complete(). The mutex guards only the queue and the stop flag, so curl's work
 * runs without the lock. Failures take the same delivery path as replies, with the error text
 * filled in.
 */
#include "engine/net/curl_http_client.h"

#include <curl/curl.h>

#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/director.h"
#include "engine/log.h"

namespace engine {
namespace {

// The worker wakes at least this often even when nothing happens on its sockets.
constexpr int kPollTimeoutMs = 1'000;
// Far more than any reply of the support server; a longer one is cut off as a failure rather
// than held in memory and logged whole.
constexpr size_t kMaxReplyBytes = 1 << 20;

// One request from post() to its callback. It stays behind a unique_ptr because curl holds raw
// pointers to the url, body, error buffer and the struct itself, so its address must not change
// while ownership moves between containers.
struct Transfer {
    std::string url;
    std::string body;
    std::string tag;
    HttpCallback done;
    uint64_t sentOnFrame = 0;
    CURL* easy = nullptr;
    std::string received;
    // Set by appendReceived so that finish() can tell an oversized reply from other write errors.
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};
};

// Curl calls this for each piece of a body. What is held never exceeds the limit, so the
// subtraction cannot wrap: with 1,048,000 of 1,048,576 bytes held, a piece of 576 still fits and
// one of 577 aborts the transfer.
size_t appendReceived(char* data, size_t size, size_t count, void* opaque) {
    auto* transfer = static_cast<Transfer*>(opaque);
    const size_t bytes = size * count;
    if (bytes > kMaxReplyBytes - transfer->received.size()) {
        transfer->tooLarge = true;
        return CURL_WRITEFUNC_ERROR;
    }
    transfer->received.append(data, bytes);
    return bytes;
}

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            log(LogLevel::Error, "HTTP", "libcurl could not be initialised");
    });
}

}  // namespace

struct CurlHttpClient::Worker {
    // Declared first so it outlives the thread that hands replies to it.
    HttpDelivery delivery;
    CURLM* multi = nullptr;
    curl_slist* headers = nullptr;

    // Guards `incoming` and `stopping`, the two fields that the posting thread and the worker both
    // change.
    std::mutex mutex;
    std::vector<std::unique_ptr<Transfer>> incoming;
    bool stopping = false;

    // Touched by the worker thread only.
    std::map<CURL*, std::unique_ptr<Transfer>> active;

    std::thread thread;
    const CurlHttpClient::Timeouts timeouts;

    explicit Worker(CurlHttpClient::Timeouts limits) : timeouts(limits) {
        initialiseCurlOnce();
        multi = curl_multi_init();
        // A form post needs its content type; "Expect:" keeps curl from holding larger bodies
        // back for a 100-continue that the server may never send.
        headers = curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
        headers = curl_slist_append(headers, "Expect:");
        // The thread starts last because run() uses the multi handle and the header list straight
        // away.
        if (multi)
            thread = std::thread([this] { run(); });
        else
            log(LogLevel::Error, "HTTP",
                "libcurl gave no transfer handle; every request will fail");
    }

    // The order matters: raise the flag, wake the worker out of its poll, join it, and only then
    // touch `active`, which belongs to that thread until it ends. Easy handles go before the multi
    // handle they are attached to, and the header list goes last because they point to it.
    // Transfers still queued or in flight are destroyed without their callbacks running.
    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        if (multi)
            curl_multi_wakeup(multi);
        if (thread.joinable())
            thread.join();
        for (auto& [easy, transfer] : active) {
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
        }
        active.clear();
        if (multi)
            curl_multi_cleanup(multi);
        curl_slist_free_all(headers);
    }

    // Worker thread. The log is not safe to write from here, so a failure is logged on the
    // main thread just before its callback runs.
    void complete(std::unique_ptr<Transfer> transfer, HttpResponse response) {
        response.tag = transfer->tag;
        HttpCallback done = std::move(transfer->done);
        if (!response.error.empty()) {
            // The url is copied into the closure because the transfer is destroyed when complete()
            // returns, before the main thread runs this.
            done = [url = transfer->url, done = std::move(done)](const HttpResponse& failed) {
                log(LogLevel::Error, "HTTP", "request %s to %s failed: %s", failed.tag.c_str(),
                    url.c_str(), failed.error.c_str());
                if (done)
                    done(failed);
            };
        }
        delivery.deliver(transfer->sentOnFrame, std::move(done), std::move(response));
    }

    static HttpResponse failure(std::string error) {
        HttpResponse response;
        response.error = std::move(error);
        return response;
    }

    // Takes ownership of the transfer: it ends up either in `active`, keyed by its easy handle, or
    // in complete() with a failure.
    void start(std::unique_ptr<Transfer> transfer) {
        CURL* easy = curl_easy_init();
        if (!easy) {
            complete(std::move(transfer), failure("no transfer handle"));
            return;
        }
        Transfer* t = transfer.get();
        t->easy = easy;
        curl_easy_setopt(easy, CURLOPT_URL, t->url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // Curl does not copy the body, so it must stay untouched until the easy handle is gone.
        // The explicit size lets it contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(t->body.size()));
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeouts.connectMs);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeouts.totalMs);
        // Keeps curl from using signals for its timeouts, which is unsafe in a program with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // Refused at once when the reply announces its length.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxReplyBytes));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendReceived);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, t);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
        const CURLMcode added = curl_multi_add_handle(multi, easy);
        if (added != CURLM_OK) {
            // The handle never reached `active`, so nothing else would free it.
            curl_easy_cleanup(easy);
            complete(std::move(transfer), failure(curl_multi_strerror(added)));
            return;
        }
        active.emplace(easy, std::move(transfer));
    }

    void finish(CURL* easy, CURLcode result) {
        auto found = active.find(easy);
        if (found == active.end())
            return;
        // Ownership leaves the map before the entry is erased; otherwise the erase would destroy
        // the buffers the easy handle still points to.
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        active.erase(found);
        curl_multi_remove_handle(multi, easy);

        long code = 0;
        // The status has to be read before the cleanup, which frees the handle that holds it.
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        curl_easy_cleanup(easy);
        if (result != CURLE_OK) {
            // A transfer cut short may have a status line and part of a body; neither counts.
            const bool tooLarge = transfer->tooLarge || result == CURLE_FILESIZE_EXCEEDED;
            // The size limit is named first because curl would report only a generic write error
            // for it. Otherwise curl's detailed message is used, or the general text for the code
            // when the buffer is empty.
            std::string error =
                tooLarge ? "the reply is longer than " + std::to_string(kMaxReplyBytes) + " bytes"
                : transfer->error[0] ? transfer->error
                                     : curl_easy_strerror(result);
            complete(std::move(transfer), failure(std::move(error)));
            return;
        }
        // Any completed exchange counts as a reply, whatever its status: a 404 arrives with code
        // 404, its body and no error.
        HttpResponse response;
        response.code = code;
        response.body = std::move(transfer->received);
        complete(std::move(transfer), std::move(response));
    }

    void run() {
        for (;;) {
            std::vector<std::unique_ptr<Transfer>> fresh;
            {
                std::lock_guard lock(mutex);
                if (stopping)
                    return;
                // Swapping empties the queue in one step, so the lock is released before any curl
                // call and post() never waits for the network.
                fresh.swap(incoming);
            }
            for (auto& transfer : fresh)
                start(std::move(transfer));

            int running = 0;
            // Moves every transfer on as far as it can go without blocking; the waiting is left to
            // the poll at the end of the loop.
            const CURLMcode performed = curl_multi_perform(multi, &running);
            if (performed != CURLM_OK) {
                const std::string error = curl_multi_strerror(performed);
                Director::getInstance()->getScheduler().performInMainThread(
                    [error] { log(LogLevel::Error, "HTTP", "transfer loop: %s", error.c_str()); });
            }
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                // finish() removes the handle, which invalidates `message`, so the handle and
                // result are passed as values read beforehand.
                if (message->msg == CURLMSG_DONE)
                    finish(message->easy_handle, message->data.result);
            }
            // A wakeup sent while the worker is busy elsewhere makes the next poll return at once,
            // so a request queued after the swap is not left waiting.
            curl_multi_poll(multi, nullptr, 0, kPollTimeoutMs, nullptr);
        }
    }
};

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Timeouts{}) {}

CurlHttpClient::CurlHttpClient(Timeouts timeouts) : _worker(std::make_unique<Worker>(timeouts)) {}

CurlHttpClient::~CurlHttpClient() = default;

void CurlHttpClient::post(const std::string& url, std::string body, const std::string& tag,
                          HttpCallback done) {
    auto transfer = std::make_unique<Transfer>();
    transfer->url = url;
    transfer->body = std::move(body);
    transfer->tag = tag;
    transfer->done = std::move(done);
    // Taken here, on the calling thread, so it marks the frame of the request and not the moment
    // the worker picks it up.
    transfer->sentOnFrame = HttpDelivery::currentFrame();
    const char* refusal = !isWebUrl(url)    ? "only http and https addresses are fetched"
                          : !_worker->multi ? "no transfer handle"
                                            : nullptr;
    if (refusal) {
        log(LogLevel::Error, "HTTP", "request %s to %s not sent: %s", tag.c_str(), url.c_str(),
            refusal);
        HttpResponse response;
        response.tag = tag;
        response.error = refusal;
        // A refusal goes through the delivery like a reply, so post() does not call the callback
        // directly.
        _worker->delivery.deliver(transfer->sentOnFrame, std::move(transfer->done),
                                  std::move(response));
        return;
    }
    {
        std::lock_guard lock(_worker->mutex);
        _worker->incoming.push_back(std::move(transfer));
    }
    curl_multi_wakeup(_worker->multi);
}

}  // namespace engine
