// Picture files read and decoded into pixels ahead of their first drawing, so the frame that
// first shows a large picture only has to upload it. A drawing back-end asks for the files a
// scene or an overlay will show, takes the decoded ones a few a frame, and takes (waiting if
// it must) any it draws before its decode is done.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/png_codec.h"

namespace engine {

struct DecodedPicture {
    std::string path;
    DecodedPng png;
};

// Decodes one file. It may run on another thread than the caller's: it touches nothing shared
// and logs nothing.
using DecodePictureFile = std::function<DecodedPng(const std::string& path)>;

class PictureDecoder {
  public:
    virtual ~PictureDecoder() = default;
    // Asks for the file; one asked for and not yet taken is not asked for again.
    virtual void request(const std::string& path) = 0;
    // The next picture asked for whose decode is done, in the order they were asked for;
    // none when the next one is not done. Never waits.
    virtual std::optional<DecodedPicture> takeReady() = 0;
    // The file's picture: the one decoded, else the one being decoded once it is done, else
    // decoded on the calling thread.
    virtual DecodedPicture take(const std::string& path) = 0;
};

// Decodes on the caller's thread, when a picture is taken: the same pictures in the same
// frames, with no thread. Headless runs and tests use it.
class SynchronousPictureDecoder final : public PictureDecoder {
  public:
    explicit SynchronousPictureDecoder(DecodePictureFile decode) : _decode(std::move(decode)) {}

    void request(const std::string& path) override;
    std::optional<DecodedPicture> takeReady() override;
    DecodedPicture take(const std::string& path) override;

  private:
    DecodePictureFile _decode;
    std::deque<std::string> _asked;
};

// One worker thread that decodes the files in the order they were asked for. Going away, it
// drops what it has not started and waits for the one in hand.
class ThreadedPictureDecoder final : public PictureDecoder {
  public:
    explicit ThreadedPictureDecoder(DecodePictureFile decode);
    ThreadedPictureDecoder(const ThreadedPictureDecoder&) = delete;
    ThreadedPictureDecoder& operator=(const ThreadedPictureDecoder&) = delete;
    ~ThreadedPictureDecoder() override;

    void request(const std::string& path) override;
    std::optional<DecodedPicture> takeReady() override;
    DecodedPicture take(const std::string& path) override;

  private:
    struct Job {
        std::string path;
        bool done = false;
        DecodedPicture picture;
    };

    void work();

    DecodePictureFile _decode;
    std::mutex _mutex;
    std::condition_variable _wake;
    // Oldest first; a job stays until it is taken. The worker takes the first not done.
    std::deque<Job> _jobs;
    // The path the worker is decoding, empty when none.
    std::string _decoding;
    bool _stopping = false;
    std::thread _worker;
};

}  // namespace engine
