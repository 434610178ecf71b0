/*
 * Passes the game's analytics and ad requests to the engine's ads service, with Ex_Ads_Count
 * holding back the full-screen ad.
 */
#include "Configs.h"
#include "engine/global_state.h"
#include "engine/log.h"
#include "engine/services.h"

int Ex_Ads_Count = 0;
const engine::GlobalReset kZeraAds([] { Ex_Ads_Count = 0; });

namespace {

constexpr int kBannerPosicao = 0;
constexpr int kIntervaloAnalytics = 1;

}  // namespace

void Configs::AnalyticsSetScreenName(const std::string& nome) {
    engine::Services::ads().setScreenName(
        engine::format("%.2f - %s", static_cast<double>(kVersao), nome.c_str()));
}

void Configs::AnalyticsConfig() {
    engine::Services::ads().setDispatchInterval(kIntervaloAnalytics);
}

void Configs::AdsShowBannerAd() {
    engine::Services::ads().showBanner(kBannerPosicao);
}

void Configs::AdsShowPreLoadedFullscreenAd() {
    // Showing an ad zeroes the count, so the next one waits until at least one more game is
    // counted.
    if (Ex_Ads_Count < 1)
        return;
    engine::Services::ads().showPreloadedFullscreenAd();
    Ex_Ads_Count = 0;
}
