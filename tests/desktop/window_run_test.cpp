// The real executable in a window, played through the window's own mouse, wheel and keys: a
// window forced to another size, the wheel over a list, Escape while typing. Needs a screen
// (scripts/test gives it a virtual one); skipped without.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "scripted_run.h"
#include "support/render_fixture.h"

namespace {

using namespace scripted_run;

bool hasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    return x11 && *x11;
}

class JanelaOnDisplay : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!hasDisplay())
            GTEST_SKIP() << "no X display (DISPLAY is not set)";
        corrida.numaJanela();
        // This version's information screen has been seen: the menu comes up bare.
        std::ofstream(corrida.settings()) << "{\"VERSAO\": 1.11}\n";
    }
    // A script line that writes a dump or a shot into the run's folder.
    std::string grava(int quadro, const char* verbo, const char* nome) const {
        return std::to_string(quadro) + " " + verbo + " " + corrida.caminho(nome) + "\n";
    }
    bool roda(const std::string& script, int frames) {
        const bool ok = corrida.roda(script, frames);
        EXPECT_TRUE(ok) << corrida.log();
        return ok;
    }

    Corrida corrida;
};

const No* lista(const rapidjson::Document& dump) {
    return procura(dump["tree"], [](const No& n) { return texto(n, "kind") == "scrollView"; });
}

// The y of the list's inner area, which a scroll moves.
float rolagem(const rapidjson::Document& dump) {
    const No* view = lista(dump);
    EXPECT_TRUE(view);
    return view ? view->operator[]("children")[0]["box"][1].GetFloat() : 0.0f;
}

// A window manager gives the 540x960 window 800x600: the whole screen shows between borders,
// clicks land where the picture shows the buttons, and the wheel turns the options list.
TEST_F(JanelaOnDisplay, AWindowOfAnotherSizeShowsTheWholeScreenAndTheMouseFollowsIt) {
    const std::string script =
        "170 click @onSkipClicked\n"
        "200 resize 800 600\n" +
        grava(240, "shot", "menu.png") + "241 click @onPlayClicked\n" +
        grava(280, "dump", "levels.json") +
        "281 click @onFecharClicked\n"
        "340 click @_btn_config\n" +
        grava(390, "dump", "options.json") + "391 wheel 270 400 -1\n" +
        grava(395, "dump", "wheeled.json");
    if (!roda(script, 396))
        return;

    // 540x960 in 800x600: the picture 337.5 wide in the middle, black bars beside it.
    const engine::FrameCapture shot = desktop_testing::readPng(corrida.arquivo("menu.png"));
    ASSERT_FALSE(shot.rgba.empty());
    EXPECT_EQ(shot.width, 800);
    EXPECT_EQ(shot.height, 600);
    for (const int x : {10, 225, 575, 790}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(desktop_testing::colorNear(shot.at(x, 300), desktop_testing::kBlack));
    }
    // The sky at the screen's top corners: nothing of it is cut off.
    for (const int x : {236, 564})
        EXPECT_FALSE(desktop_testing::colorNear(shot.at(x, 5), desktop_testing::kBlack, 30)) << x;

    const auto levels = corrida.dump("levels.json");
    const auto options = corrida.dump("options.json");
    const auto wheeled = corrida.dump("wheeled.json");
    ASSERT_TRUE(levels && options && wheeled);
    EXPECT_TRUE(tela(*levels, "Tela_Level_Select")) << "the click on Play opened the level select";
    const float antes = rolagem(*options);
    const float depois = rolagem(*wheeled);
    EXPECT_EQ(depois - antes, 50.0f) << "one notch toward the player moves the list up";
}

// Escape while the question is typed puts the keyboard away; the game goes on, the text stays.
// A window's frames take the time they take: each step waits well past the slide before it.
TEST_F(JanelaOnDisplay, EscapeWhileTypingKeepsTheGameAndTheText) {
    const std::string script =
        "170 click @onSkipClicked\n"
        "230 click @_btn_comentario_1\n"
        "280 click @onNewClicked\n"
        "330 click @tags:100/88/-1\n"
        "340 text \"Where is world two?\"\n"
        "370 key Escape\n" +
        grava(420, "dump", "typed.json");
    if (!roda(script, 430))
        return;
    const auto dump = corrida.dump("typed.json");
    ASSERT_TRUE(dump) << "the game ended with the Escape";
    EXPECT_EQ(cena(*dump), 996);
    ASSERT_TRUE(tela(*dump, "Tela_Comentario"));
    const No* campo =
        procura((*dump)["tree"], [](const No& n) { return texto(n, "kind") == "textField"; });
    ASSERT_TRUE(campo);
    EXPECT_EQ(texto(*campo, "text"), "Where is world two?");
}

}  // namespace
