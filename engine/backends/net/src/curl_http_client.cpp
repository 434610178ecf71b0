/*
 * Carries each POST from the caller to a worker thread that drives libcurl, and brings the outcome
 * back through HttpDelivery. post queues a Transfer in incoming and wakes the worker, which moves
 * it into active and starts it beside those already running. A finished, failed or refused
 * transfer becomes an HttpResponse, with its error text empty on success. The two threads share
 * the queue, the stop flag, the multi handle and the reason for having no library, all under one
 * mutex. The worker must be joined before any curl handle is freed.
 */
#include "engine/net/curl_http_client.h"

#include <curl/curl.h>

#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/shared_library.h"

namespace engine {
namespace {

// The functions of libcurl the client uses, resolved from the library at run time.
struct CurlApi {
    // decltype takes only the type from curl's header, so calls through these pointers are checked
    // by the compiler while nothing here refers to the library at link time.
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_multi_wakeup) multiWakeup = nullptr;
    decltype(&curl_multi_strerror) multiStrerror = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;

    // Stops at the first name that is not found, leaving the later pointers null, so the table may
    // be called only after this has returned true.
    bool resolve(SharedLibrary& library) {
        return library.resolve("curl_global_init", globalInit) &&
               library.resolve("curl_multi_init", multiInit) &&
               library.resolve("curl_multi_cleanup", multiCleanup) &&
               library.resolve("curl_multi_add_handle", multiAddHandle) &&
               library.resolve("curl_multi_remove_handle", multiRemoveHandle) &&
               library.resolve("curl_multi_perform", multiPerform) &&
               library.resolve("curl_multi_info_read", multiInfoRead) &&
               library.resolve("curl_multi_poll", multiPoll) &&
               library.resolve("curl_multi_wakeup", multiWakeup) &&
               library.resolve("curl_multi_strerror", multiStrerror) &&
               library.resolve("curl_easy_init", easyInit) &&
               library.resolve("curl_easy_setopt", easySetopt) &&
               library.resolve("curl_easy_getinfo", easyGetinfo) &&
               library.resolve("curl_easy_cleanup", easyCleanup) &&
               library.resolve("curl_easy_strerror", easyStrerror) &&
               library.resolve("curl_slist_append", slistAppend) &&
               library.resolve("curl_slist_free_all", slistFreeAll);
    }
};

// The worker wakes at least this often even when nothing happens on its sockets.
constexpr int kPollTimeoutMs = 1'000;
// Far more than any reply of the support server; a longer one is cut off as a failure rather
// than held in memory and logged whole.
constexpr size_t kMaxReplyBytes = 1 << 20;

// One request from post to its callback. libcurl keeps raw pointers to the body, the error buffer
// and the struct itself, so it lives on the heap: moving the unique_ptr between incoming, active
// and complete leaves those addresses unchanged.
struct Transfer {
    std::string url;
    std::string body;
    std::string tag;
    HttpCallback done;
    uint64_t sentOnFrame = 0;
    CURL* easy = nullptr;
    std::string received;
    bool tooLarge = false;
    // Starts as an empty string, so finish can tell whether libcurl wrote a message of its own.
    char error[CURL_ERROR_SIZE] = {};
};

// libcurl calls this for each piece of a reply, inside multiPerform on the worker thread.
size_t appendReceived(char* data, size_t size, size_t count, void* opaque) {
    auto* transfer = static_cast<Transfer*>(opaque);
    const size_t bytes = size * count;
    // Compared with the room left: received never grows past the limit, so the subtraction cannot
    // wrap. With 1,048,000 bytes held, 576 are left, and a piece of 1,000 is refused whole.
    if (bytes > kMaxReplyBytes - transfer->received.size()) {
        transfer->tooLarge = true;
        // Ends the transfer with a general write error; the flag set above lets finish name the
        // real cause.
        return CURL_WRITEFUNC_ERROR;
    }
    transfer->received.append(data, bytes);
    return bytes;
}

// The flag is shared by every client in the process, since curl's global set-up belongs to the
// process and not to a handle. A failure is only logged, and open goes on to ask for a multi
// handle.
void initialiseCurlOnce(const CurlApi& api) {
    static std::once_flag once;
    std::call_once(once, [&api] {
        if (api.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            Director::getInstance()->getScheduler().performInMainThread(
                [] { log(LogLevel::Error, "HTTP", "libcurl could not be initialised"); });
    });
}

}  // namespace

struct CurlHttpClient::Worker {
    // Declared first so it outlives the thread that hands replies to it.
    HttpDelivery delivery;
    const CurlHttpClient::Timeouts timeouts;
    const std::string library;

    // Guards incoming, stopping, multi and unavailable, and the starting of the thread in post.
    std::mutex mutex;
    std::vector<std::unique_ptr<Transfer>> incoming;
    bool stopping = false;
    // Set by the worker once libcurl is read: the transfer loop to wake, or why there is none.
    CURLM* multi = nullptr;
    // Empty while requests are accepted; once set it is never cleared, and post refuses with this
    // text.
    std::string unavailable;

    // Touched by the worker thread only, and by the destructor once it is gone.
    CurlApi api;
    curl_slist* headers = nullptr;
    // Transfers libcurl is working on, keyed by the handle its completion messages carry.
    std::map<CURL*, std::unique_ptr<Transfer>> active;

    // Started by the first request.
    std::thread thread;

    Worker(CurlHttpClient::Timeouts limits, std::string name)
        : timeouts(limits), library(std::move(name)) {}

    ~Worker() {
        // Null while the worker is still opening the library. No wake is needed then, because run
        // looks at stopping before its first poll.
        CURLM* wake = nullptr;
        {
            std::lock_guard lock(mutex);
            stopping = true;
            wake = multi;
        }
        if (wake)
            api.multiWakeup(wake);
        if (thread.joinable())
            thread.join();
        // Order matters: each easy handle leaves the multi handle before it is cleaned up, and the
        // transfers and the header list go only after the handles that point into them. If the
        // library never opened, active is empty and both pointers are null.
        for (auto& [easy, transfer] : active) {
            api.multiRemoveHandle(multi, easy);
            api.easyCleanup(easy);
        }
        active.clear();
        if (multi)
            api.multiCleanup(multi);
        if (headers)
            api.slistFreeAll(headers);
    }

    // Worker thread: libcurl and the many libraries it brings are read here, at the first
    // request, so neither start-up nor a frame waits for them. Null with a reason when they
    // cannot be.
    CURLM* open(std::string& problem) {
        SharedLibrary curl(library);
        if (!curl.isOpen() || !api.resolve(curl)) {
            problem = "no HTTP library (" + curl.problem() + ")";
            return nullptr;
        }
        initialiseCurlOnce(api);
        CURLM* opened = api.multiInit();
        if (!opened) {
            problem = "no transfer handle";
            return nullptr;
        }
        // A form post needs its content type; "Expect:" keeps curl from holding larger bodies
        // back for a 100-continue that the server may never send.
        headers = api.slistAppend(headers, "Content-Type: application/x-www-form-urlencoded");
        headers = api.slistAppend(headers, "Expect:");
        return opened;
    }

    // Worker thread. The log is not safe to write from here, so a failure is logged on the
    // main thread just before its callback runs.
    void complete(std::unique_ptr<Transfer> transfer, HttpResponse response) {
        // Set here for every outcome, so failure and finish need not carry the tag.
        response.tag = transfer->tag;
        HttpCallback done = std::move(transfer->done);
        if (!response.error.empty()) {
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

    // Worker thread. Either hands the transfer to active or completes it with an error, so its
    // callback is not lost.
    void start(std::unique_ptr<Transfer> transfer) {
        CURL* easy = api.easyInit();
        if (!easy) {
            complete(std::move(transfer), failure("no transfer handle"));
            return;
        }
        Transfer* t = transfer.get();
        t->easy = easy;
        api.easySetopt(easy, CURLOPT_URL, t->url.c_str());
        api.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Options go through variable arguments, where nothing converts them: numbers must be
        // passed as exactly long or curl_off_t, hence the L and the casts.
        api.easySetopt(easy, CURLOPT_POST, 1L);
        // libcurl does not copy the body, it reads it from the Transfer while sending. The
        // explicit size lets a body hold zero bytes without being cut short.
        api.easySetopt(easy, CURLOPT_POSTFIELDS, t->body.data());
        api.easySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
        api.easySetopt(easy, CURLOPT_HTTPHEADER, headers);
        api.easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeouts.connectMs);
        // The total includes connecting: with the defaults, a connection made after 8 seconds
        // leaves 22 for the rest.
        api.easySetopt(easy, CURLOPT_TIMEOUT_MS, timeouts.totalMs);
        // Keeps libcurl from using signals for its timeouts, which would act on the whole process
        // and not just this thread.
        api.easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
        api.easySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        api.easySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // Refused at once when the reply announces its length.
        api.easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxReplyBytes));
        api.easySetopt(easy, CURLOPT_WRITEFUNCTION, appendReceived);
        api.easySetopt(easy, CURLOPT_WRITEDATA, t);
        api.easySetopt(easy, CURLOPT_ERRORBUFFER, t->error);
        const CURLMcode added = api.multiAddHandle(multi, easy);
        if (added != CURLM_OK) {
            // Never entered in active, so neither finish nor the destructor would free this
            // handle.
            api.easyCleanup(easy);
            complete(std::move(transfer), failure(api.multiStrerror(added)));
            return;
        }
        active.emplace(easy, std::move(transfer));
    }

    void finish(CURL* easy, CURLcode result) {
        auto found = active.find(easy);
        if (found == active.end())
            return;
        // Taken out of the map first, so the Transfer, whose buffers the handle points to,
        // outlives the clean-up below.
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        active.erase(found);
        api.multiRemoveHandle(multi, easy);

        long code = 0;
        // Must be read before the clean-up, which frees the handle.
        api.easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        api.easyCleanup(easy);
        if (result != CURLE_OK) {
            // A transfer cut short may have a status line and part of a body; neither counts.
            const bool tooLarge = transfer->tooLarge || result == CURLE_FILESIZE_EXCEEDED;
            // The size limit comes first, then the detailed text in the error buffer, then curl's
            // general text for the code.
            std::string error =
                tooLarge ? "the reply is longer than " + std::to_string(kMaxReplyBytes) + " bytes"
                : transfer->error[0] ? transfer->error
                                     : api.easyStrerror(result);
            complete(std::move(transfer), failure(std::move(error)));
            return;
        }
        // Any complete reply counts as success here, whatever its status: a 404 arrives with code
        // 404, its body and no error.
        HttpResponse response;
        response.code = code;
        response.body = std::move(transfer->received);
        complete(std::move(transfer), std::move(response));
    }

    // Fails what came before libcurl was found missing; post fails what comes after.
    void runWithout(const std::string& problem) {
        Director::getInstance()->getScheduler().performInMainThread([problem] {
            log(LogLevel::Error, "HTTP", "%s; every request fails", problem.c_str());
        });
        std::vector<std::unique_ptr<Transfer>> waiting;
        {
            // Setting the reason and emptying the queue under one lock leaves no gap: a request is
            // either in waiting and failed below, or post sees the reason and refuses it.
            std::lock_guard lock(mutex);
            unavailable = problem;
            waiting.swap(incoming);
        }
        for (auto& transfer : waiting)
            complete(std::move(transfer), failure(problem));
    }

    void run() {
        std::string problem;
        CURLM* opened = open(problem);
        if (!opened) {
            runWithout(problem);
            return;
        }
        {
            // Publishing the handle under the lock also makes the filled api table visible to post
            // and the destructor, which call multiWakeup only after reading a non-null multi.
            std::lock_guard lock(mutex);
            multi = opened;
        }
        for (;;) {
            std::vector<std::unique_ptr<Transfer>> fresh;
            {
                std::lock_guard lock(mutex);
                if (stopping)
                    return;
                // Takes the whole queue in one swap, so post never waits for the lock while
                // libcurl works.
                fresh.swap(incoming);
            }
            for (auto& transfer : fresh)
                start(std::move(transfer));

            int running = 0;
            const CURLMcode performed = api.multiPerform(multi, &running);
            if (performed != CURLM_OK) {
                const std::string error = api.multiStrerror(performed);
                Director::getInstance()->getScheduler().performInMainThread(
                    [error] { log(LogLevel::Error, "HTTP", "transfer loop: %s", error.c_str()); });
            }
            int left = 0;
            // The message is valid only until its handle is removed, so finish gets the handle and
            // the result by value.
            while (CURLMsg* message = api.multiInfoRead(multi, &left)) {
                if (message->msg == CURLMSG_DONE)
                    finish(message->easy_handle, message->data.result);
            }
            // Sleeps until a socket is ready, a curl timer is due, someone calls multiWakeup or
            // the time is up. A wakeup sent before the poll begins makes it return at once, so a
            // request queued just after the swap is not left waiting.
            api.multiPoll(multi, nullptr, 0, kPollTimeoutMs, nullptr);
        }
    }
};

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Timeouts{}) {}

CurlHttpClient::CurlHttpClient(Timeouts timeouts, std::string library)
    : _worker(std::make_unique<Worker>(timeouts, std::move(library))) {}

// Defined here, where Worker is a complete type, as unique_ptr needs in order to delete it.
CurlHttpClient::~CurlHttpClient() = default;

void CurlHttpClient::post(const std::string& url, std::string body, const std::string& tag,
                          HttpCallback done) {
    auto transfer = std::make_unique<Transfer>();
    transfer->url = url;
    transfer->body = std::move(body);
    transfer->tag = tag;
    transfer->done = std::move(done);
    // Noted at the call and handed to the delivery with the outcome, whether the request is sent
    // or refused.
    transfer->sentOnFrame = HttpDelivery::currentFrame();
    std::string refusal = isWebUrl(url) ? "" : "only http and https addresses are fetched";
    CURLM* wake = nullptr;
    // A refused address takes no lock and starts no thread.
    if (refusal.empty()) {
        std::lock_guard lock(_worker->mutex);
        refusal = _worker->unavailable;
        if (refusal.empty()) {
            _worker->incoming.push_back(std::move(transfer));
            // Null until the library is open; the worker then collects the queue before it first
            // polls, so no wake is needed.
            wake = _worker->multi;
            // The thread stays joinable even after run has returned, so at most one is ever
            // started for a client. The raw pointer holds because the Worker's destructor joins.
            if (!_worker->thread.joinable())
                _worker->thread = std::thread([worker = _worker.get()] { worker->run(); });
        }
    }
    if (!refusal.empty()) {
        log(LogLevel::Error, "HTTP", "request %s to %s not sent: %s", tag.c_str(), url.c_str(),
            refusal.c_str());
        HttpResponse response;
        response.tag = tag;
        response.error = refusal;
        // The transfer was moved away only on the accepted path, so here it still holds the
        // callback and the frame.
        _worker->delivery.deliver(transfer->sentOnFrame, std::move(transfer->done),
                                  std::move(response));
        return;
    }
    if (wake)
        _worker->api.multiWakeup(wake);
}

}  // namespace engine
