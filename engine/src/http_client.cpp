/*
 * Checks web addresses and hands HTTP replies back on the main thread, in a later frame than the
 * one their request was posted in. Neither client here sends anything: the offline one answers
 * each post with an error, and the fake one queues posts until respond or fail picks one by index.
 * Both pass the reply to HttpDelivery together with the frame of the post.
 */
#include "engine/http_client.h"

#include <array>
#include <cctype>

#include "engine/director.h"
#include "engine/log.h"

namespace engine {
namespace {

// Only the text is lowered, so the prefix has to be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

}  // namespace

bool isWebUrl(std::string_view url) {
    constexpr std::array<std::string_view, 2> kSchemes{"http://", "https://"};
    for (std::string_view scheme : kSchemes) {
        if (!startsWithNoCase(url, scheme))
            continue;
        const std::string_view rest = url.substr(scheme.size());
        if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#')
            return false;
        // Spaces, control bytes and DEL are refused anywhere in the address; bytes from 0x80 up
        // pass.
        for (char c : rest) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte <= 0x20 || byte == 0x7f)
                return false;
        }
        return true;
    }
    return false;
}

HttpDelivery::HttpDelivery() : _alive(std::make_shared<bool>(true)) {}

// Queued replies share ownership of the flag, so they can still read it after this object is gone.
HttpDelivery::~HttpDelivery() {
    *_alive = false;
}

uint64_t HttpDelivery::currentFrame() {
    return Director::getInstance()->getFrameCount();
}

namespace {

// Queues itself again for as long as the frame of the request lasts, then calls back with the
// response.
void deliverWhenDue(std::shared_ptr<bool> alive, uint64_t sentOnFrame, HttpCallback done,
                    HttpResponse response) {
    Director::getInstance()->getScheduler().performInMainThread(
        [alive = std::move(alive), sentOnFrame, done = std::move(done),
         response = std::move(response)]() mutable {
            // Checked on each pass and before the callback runs, since whatever the callback
            // captured may have gone with the owner.
            if (!*alive)
                return;
            // The frame counter moves at the end of a frame: still equal means the request
            // went out in this very frame, so the reply waits for the next one.
            if (HttpDelivery::currentFrame() == sentOnFrame) {
                // The moves leave these captures empty, so nothing after this may use them.
                deliverWhenDue(std::move(alive), sentOnFrame, std::move(done), std::move(response));
                return;
            }
            if (done)
                done(response);
        });
}

}  // namespace

void HttpDelivery::deliver(uint64_t sentOnFrame, HttpCallback done, HttpResponse response) const {
    deliverWhenDue(_alive, sentOnFrame, std::move(done), std::move(response));
}

void OfflineHttpClient::post(const std::string& url, std::string, const std::string& tag,
                             HttpCallback done) {
    log(LogLevel::Info, "HTTP", "offline, request %s to %s not sent", tag.c_str(), url.c_str());
    HttpResponse response;
    response.tag = tag;
    response.error = "offline";
    _delivery.deliver(HttpDelivery::currentFrame(), std::move(done), std::move(response));
}

void FakeHttpClient::post(const std::string& url, std::string body, const std::string& tag,
                          HttpCallback done) {
    // The frame is noted at the post, not at the answer, so a reply given in a later frame need
    // not wait for another.
    _pending.push_back(
        {Request{url, std::move(body), tag}, std::move(done), HttpDelivery::currentFrame()});
}

std::vector<FakeHttpClient::Request> FakeHttpClient::pending() const {
    std::vector<Request> requests;
    requests.reserve(_pending.size());
    for (const auto& entry : _pending)
        requests.push_back(entry.request);
    return requests;
}

void FakeHttpClient::respond(size_t index, long code, std::string body) {
    HttpResponse response;
    response.code = code;
    response.body = std::move(body);
    answer(index, std::move(response));
}

void FakeHttpClient::fail(size_t index, std::string error) {
    HttpResponse response;
    response.error = std::move(error);
    answer(index, std::move(response));
}

// Answering removes the entry and shifts those behind it: after answering 0, the request that was
// 1 becomes 0.
void FakeHttpClient::answer(size_t index, HttpResponse response) {
    if (index >= _pending.size()) {
        log(LogLevel::Warning, "FakeHttpClient", "no pending request %zu", index);
        return;
    }
    Pending entry = std::move(_pending[index]);
    _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(index));
    response.tag = entry.request.tag;
    _delivery.deliver(entry.sentOnFrame, std::move(entry.done), std::move(response));
}

}  // namespace engine
