/*
 * Follows the advertising and analytics hooks of Configs down to the platform bridge, which is
 * replaced by one that writes each request as text. Ads and analytics share that bridge, so one
 * list shows both kinds in order. The full-screen ad also depends on the global Ex_Ads_Count: a
 * request goes out when the count is above zero, and it sets the count back to zero.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Configs.h"
#include "support/headless_app.h"

namespace {

using Requests = std::vector<std::string>;

class AdsTest : public testing_support::HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        auto bridge = std::make_unique<engine::LoggingAdsBridge>();
        // The raw pointer is taken before the move, since Services owns the bridge afterwards and
        // the tests still need to read it.
        ads = bridge.get();
        engine::Services::setAds(std::move(bridge));
        // The counter is a global that outlives the fixture, so it is zeroed before and after each
        // test.
        Ex_Ads_Count = 0;
    }
    void TearDown() override {
        Ex_Ads_Count = 0;
        HeadlessTest::TearDown();
    }

    engine::LoggingAdsBridge* ads = nullptr;
};

TEST_F(AdsTest, MainMenuHooks) {
    Configs::AdsShowBannerAd();
    Configs::AnalyticsConfig();
    Configs::AnalyticsSetScreenName("Tela Inicial");
    EXPECT_EQ(ads->requests(),
              (Requests{"banner 0", "dispatch interval 1", "screen 1.11 - Tela Inicial"}));
}

TEST_F(AdsTest, ScreenNamesCarryTheVersion) {
    Configs::AnalyticsSetScreenName("Tela Game");
    EXPECT_EQ(ads->requests(), (Requests{"screen 1.11 - Tela Game"}));
}

TEST_F(AdsTest, OneFullScreenAdPerGameStarted) {
    Configs::AdsShowPreLoadedFullscreenAd();
    EXPECT_TRUE(ads->requests().empty());
    EXPECT_EQ(Ex_Ads_Count, 0);

    // Each game load counts one; entering the game scene asks for the ad.
    for (int game = 1; game <= 3; ++game) {
        ++Ex_Ads_Count;
        Configs::AdsShowPreLoadedFullscreenAd();
        EXPECT_EQ(Ex_Ads_Count, 0);
        EXPECT_EQ(ads->requests().size(), static_cast<size_t>(game));
    }

    // Two loads counted together still give one ad: the first call takes the count from 2 to 0 and
    // the second finds nothing to show. Three requests from the loop plus this one make four.
    Ex_Ads_Count += 2;
    Configs::AdsShowPreLoadedFullscreenAd();
    Configs::AdsShowPreLoadedFullscreenAd();
    EXPECT_EQ(ads->requests(), (Requests(4, "fullscreen")));
}

}  // namespace
