// The game run as its executable runs it, with a script of taps: from the splash to the main
// menu, a character bought on the characters screen and a boot chosen on the boots screen. The
// settings file the run leaves holds what the player's choices stored.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "AppDelegate.h"
#include "desktop/command_line.h"
#include "desktop/shell.h"
#include "engine/file_settings_store.h"
#include "support/headless_app.h"
#include "support/render_fixture.h"

namespace {

const char* noEnvironment(const char*) {
    return nullptr;
}

class MenuScreensRun : public testing_support::HeadlessTest {
  protected:
    desktop_testing::TempFolder folder;
};

TEST_F(MenuScreensRun, BuyingACharacterAndChoosingABootAreInTheSettingsFileAfterTheRun) {
    const std::string settings = folder.file("settings.json");
    // Enough stars for Mike (800), one flying boot, and this version's information seen.
    std::ofstream(settings) << R"({"ESTRELAS": 900, "BOTA_2_QUANTIDADE": 1, "VERSAO": 1.11})";
    const std::string dump = folder.file("menu.json");
    const std::string script = folder.file("play.txt");
    std::ofstream(script) << "# the intro, then the characters: Mike's slot, buy, close\n"
                             "170 tap @onSkipClicked\n"
                             "230 tap @_btn_skins\n"
                             "270 tap @tags:100/24/5\n"
                             "330 tap @tags:300/10/2\n"
                             "370 tap @tags:300/224\n"
                             "# the boots: the flying boot's slot, choose it\n"
                             "410 tap @_btn_itens\n"
                             "450 tap @tags:100/22/2\n"
                             "490 tap @tags:200/555\n"
                             "530 dump " +
                                 dump + "\n";

    const desktop::ParsedCommandLine parsed =
        desktop::parseCommandLine({"--headless", "--size", "480x960", "--frames", "531", "--seed",
                                   "3", "--settings", settings, "--input", script},
                                  noEnvironment);
    ASSERT_EQ(parsed.error, "");
    AppDelegate game;
    ASSERT_EQ(desktop::runShell(parsed.options, game).exitCode, desktop::kExitOk);

    engine::FileSettingsStore stored(settings);
    EXPECT_EQ(stored.getInt("ESTRELAS", -1), 100);
    EXPECT_TRUE(stored.getBool("SKIN_5_LIBERADA", false));
    EXPECT_EQ(stored.getInt("SKIN_ESCOLHIDO", -1), 5);
    EXPECT_EQ(stored.getInt("BOTA_ESCOLHIDA", -1), 2);

    // Both screens have closed: the bare menu is what the run ends on.
    std::ifstream in(dump);
    const std::string tree((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(tree.find("\"sceneTag\": 996"), std::string::npos);
    EXPECT_NE(tree.find("\"class\": \"Tela_Inicial\""), std::string::npos);
    EXPECT_EQ(tree.find("\"class\": \"Tela_Skins\""), std::string::npos);
    EXPECT_EQ(tree.find("\"class\": \"Tela_Itens\""), std::string::npos);
}

}  // namespace
