/*
 * Hands out decoded pictures by path, either decoding on the calling thread at the moment a
 * picture is taken, or ahead of time on a worker thread. Requests queue each path once, takeReady
 * serves the queue from its front, and take produces one named picture whether or not it was
 * requested. In the threaded form _mutex guards _jobs, _decoding and _stopping, while _wake
 * announces new work, finished work and the stop alike.
 */
#include "engine/picture_decoder.h"

#include <algorithm>

namespace engine {
namespace {

DecodedPicture decodeNamed(const DecodePictureFile& decode, const std::string& path) {
    return {path, decode(path)};
}

}  // namespace

void SynchronousPictureDecoder::request(const std::string& path) {
    if (std::find(_asked.begin(), _asked.end(), path) == _asked.end())
        _asked.push_back(path);
}

// The decode runs inside this call, so the caller pays for one file each time and gets nothing
// only when the queue is empty.
std::optional<DecodedPicture> SynchronousPictureDecoder::takeReady() {
    if (_asked.empty())
        return std::nullopt;
    const std::string path = std::move(_asked.front());
    _asked.pop_front();
    return decodeNamed(_decode, path);
}

DecodedPicture SynchronousPictureDecoder::take(const std::string& path) {
    // Dropped from the queue so that takeReady does not decode the same request again.
    std::erase(_asked, path);
    return decodeNamed(_decode, path);
}

ThreadedPictureDecoder::ThreadedPictureDecoder(DecodePictureFile decode)
    : _decode(std::move(decode)), _worker([this] { work(); }) {}

ThreadedPictureDecoder::~ThreadedPictureDecoder() {
    {
        const std::lock_guard lock(_mutex);
        // Set under the lock, or the worker could test its condition, miss the change and then
        // sleep through the notification. Jobs not yet started are abandoned; a file in hand is
        // finished before join returns.
        _stopping = true;
    }
    _wake.notify_all();
    _worker.join();
}

void ThreadedPictureDecoder::request(const std::string& path) {
    {
        const std::lock_guard lock(_mutex);
        if (std::any_of(_jobs.begin(), _jobs.end(),
                        [&path](const Job& job) { return job.path == path; }))
            return;
        _jobs.push_back({path, false, {}});
    }
    _wake.notify_all();
}

std::optional<DecodedPicture> ThreadedPictureDecoder::takeReady() {
    const std::lock_guard lock(_mutex);
    // The worker takes the first unfinished job and new ones join at the back, so finished jobs
    // form a run at the front: if the first is not done, none is.
    if (_jobs.empty() || !_jobs.front().done)
        return std::nullopt;
    DecodedPicture picture = std::move(_jobs.front().picture);
    _jobs.pop_front();
    return picture;
}

DecodedPicture ThreadedPictureDecoder::take(const std::string& path) {
    std::unique_lock lock(_mutex);
    const auto find = [&] {
        return std::find_if(_jobs.begin(), _jobs.end(),
                            [&path](const Job& job) { return job.path == path; });
    };
    auto job = find();
    if (job != _jobs.end() && !job->done && _decoding == path) {
        _wake.wait(lock, [&] { return _decoding != path; });
        // The wait gave up the lock, so the queue may have changed and the old iterator cannot be
        // trusted.
        job = find();
    }
    if (job != _jobs.end() && job->done) {
        DecodedPicture picture = std::move(job->picture);
        _jobs.erase(job);
        return picture;
    }
    // Not started: decoding it here beats waiting behind the files asked for before it.
    if (job != _jobs.end())
        _jobs.erase(job);
    lock.unlock();
    return decodeNamed(_decode, path);
}

void ThreadedPictureDecoder::work() {
    std::unique_lock lock(_mutex);
    while (true) {
        const auto next = [this] {
            return std::find_if(_jobs.begin(), _jobs.end(),
                                [](const Job& job) { return !job.done; });
        };
        _wake.wait(lock, [&] { return _stopping || next() != _jobs.end(); });
        if (_stopping)
            return;
        const std::string path = next()->path;
        _decoding = path;
        // Unlocked while decoding, so that request and takeReady never wait for a whole file.
        lock.unlock();
        DecodedPicture picture = decodeNamed(_decode, path);
        lock.lock();
        _decoding.clear();
        // A job in hand is never taken from under the worker: take waits for it.
        const auto job = std::find_if(_jobs.begin(), _jobs.end(),
                                      [&path](const Job& j) { return j.path == path; });
        if (job != _jobs.end()) {
            job->picture = std::move(picture);
            job->done = true;
        }
        _wake.notify_all();
    }
}

}  // namespace engine
