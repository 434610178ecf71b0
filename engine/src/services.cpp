/*
 * Gives the whole program one shared instance of each service behind an interface. A getter fills
 * an empty slot with a built-in fallback on first use, so callers get a service even when none was
 * installed.
 */
#include "engine/services.h"

namespace engine {
namespace {

struct Installed {
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<Device> device;
    std::unique_ptr<AdsBridge> ads;
    std::unique_ptr<Audio> audio;
    std::unique_ptr<HttpClient> http;
};

// Built on the first call, so it works however early a service is asked for.
Installed& installed() {
    static Installed services;
    return services;
}

// The reference stays valid until the slot is set again or reset.
template <typename Interface, typename Fallback>
Interface& installedOr(std::unique_ptr<Interface>& slot) {
    if (!slot)
        slot = std::make_unique<Fallback>();
    return *slot;
}

}  // namespace

SettingsStore& Services::settings() {
    return installedOr<SettingsStore, MemorySettingsStore>(installed().settings);
}
void Services::setSettings(std::unique_ptr<SettingsStore> store) {
    // Destroys the store held before, so references to it must not be kept. Passing null brings
    // back the fallback on the next use. The other setters work alike.
    installed().settings = std::move(store);
}

Device& Services::device() {
    return installedOr<Device, HeadlessDevice>(installed().device);
}
void Services::setDevice(std::unique_ptr<Device> device) {
    installed().device = std::move(device);
}

AdsBridge& Services::ads() {
    return installedOr<AdsBridge, LoggingAdsBridge>(installed().ads);
}
void Services::setAds(std::unique_ptr<AdsBridge> ads) {
    installed().ads = std::move(ads);
}

Audio& Services::audio() {
    return installedOr<Audio, RecordingAudio>(installed().audio);
}
void Services::setAudio(std::unique_ptr<Audio> audio) {
    installed().audio = std::move(audio);
}

HttpClient& Services::http() {
    return installedOr<HttpClient, OfflineHttpClient>(installed().http);
}
void Services::setHttp(std::unique_ptr<HttpClient> http) {
    installed().http = std::move(http);
}

void Services::reset() {
    // Destroys all the services at once; the getters then start again with fresh fallbacks.
    installed() = Installed{};
}

}  // namespace engine
