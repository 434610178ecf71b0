// The platform services the game calls, each behind an interface chosen at start-up: the real
// ones on the desktop, headless ones in tests. A service never installed falls back to its
// headless form, so nothing dereferences a missing service.
#pragma once

#include <memory>

#include "engine/ads_bridge.h"
#include "engine/audio.h"
#include "engine/device.h"
#include "engine/http_client.h"
#include "engine/settings_store.h"

namespace engine {

class Services {
  public:
    static SettingsStore& settings();
    static void setSettings(std::unique_ptr<SettingsStore> store);

    static Device& device();
    static void setDevice(std::unique_ptr<Device> device);

    static AdsBridge& ads();
    static void setAds(std::unique_ptr<AdsBridge> ads);

    static Audio& audio();
    static void setAudio(std::unique_ptr<Audio> audio);
    static HttpClient& http();
    static void setHttp(std::unique_ptr<HttpClient> http);

    // Drops every installed service (tests call it between cases).
    static void reset();
};

}  // namespace engine
