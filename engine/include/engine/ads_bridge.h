// The ads-and-analytics bridge: the game asks, and never reads anything back.
#pragma once

#include <string>
#include <vector>

namespace engine {

class AdsBridge {
  public:
    virtual ~AdsBridge() = default;
    virtual void showBanner(int positionCode) = 0;
    virtual void showPreloadedFullscreenAd() = 0;
    virtual void setDispatchInterval(int seconds) = 0;
    virtual void setScreenName(const std::string& name) = 0;
};

// Writes each request to the log and keeps it, so tests and the desktop can see what was asked.
class LoggingAdsBridge : public AdsBridge {
  public:
    void showBanner(int positionCode) override;
    void showPreloadedFullscreenAd() override;
    void setDispatchInterval(int seconds) override;
    void setScreenName(const std::string& name) override;

    const std::vector<std::string>& requests() const { return _requests; }

  private:
    void record(std::string request);
    std::vector<std::string> _requests;
};

}  // namespace engine
