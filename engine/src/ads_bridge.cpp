/*
 * Turns each ad or screen request into a line of text, which record logs and then appends to a
 * list in call order; no ad is shown.
 */
#include "engine/ads_bridge.h"

#include "engine/log.h"

namespace engine {

void LoggingAdsBridge::record(std::string request) {
    // Logged before the move below empties the string.
    log(LogLevel::Info, "Ads", "%s", request.c_str());
    _requests.push_back(std::move(request));
}

void LoggingAdsBridge::showBanner(int positionCode) {
    record(format("banner %d", positionCode));
}

void LoggingAdsBridge::showPreloadedFullscreenAd() {
    record("fullscreen");
}

void LoggingAdsBridge::setDispatchInterval(int seconds) {
    record(format("dispatch interval %d", seconds));
}

void LoggingAdsBridge::setScreenName(const std::string& name) {
    record("screen " + name);
}

}  // namespace engine
