// The real executable from launch to a finished phase, driven by an input script: the splash,
// the intro (skipped, or left to end by itself), the main menu, the level select, a game of
// phase 1 and its game-over panel, read back from the run's dumps and its settings file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "scripted_run.h"
#include "support/temp_assets.h"

namespace {

using namespace scripted_run;

constexpr int kFimDoJogo = 2400;
// The tutorial of world 0, hop by hop from the entry row: L and R tap that half of the screen,
// N closes the notice the landing opened, G frees him from the glue (three taps). After the
// last hop he stands still, and the top of the track knocks him down.
constexpr const char* kJogadas = "N R L R L N L L R R N L G R R L R L N L L L R R R N L R L L";

// The hops of kJogadas from frame `quadro` on, as script lines.
std::string jogada(int quadro) {
    std::istringstream passos(kJogadas);
    std::ostringstream linhas;
    for (std::string passo; passos >> passo;) {
        if (passo == "N") {
            // The notice drops in, its button answers once it has: try a few times.
            for (int depois : {10, 30, 50, 70})
                linhas << quadro + depois << " tap? @onFecharClicked\n";
            quadro += 110;
        } else if (passo == "G") {
            for (int toque = 0; toque < 3; ++toque, quadro += 12)
                linhas << quadro << " tap 270 400\n";
            quadro += 10;
        } else {
            linhas << quadro << " tap " << (passo == "L" ? 120 : 420) << " 400\n";
            quadro += 40;
        }
    }
    return linhas.str();
}

// Every hop's tap comes before this frame, and the knock-down's panel is open by then.
constexpr int kDepoisDasJogadas = 2000;
// How often the search for the knock-down looks, and how far into the 0.7 s fall a run acts.
constexpr int kPassoDaBusca = 4;
constexpr int kDentroDaQueda = 2 * kPassoDaBusca;

// From the main menu into phase 1 and every hop of kJogadas, with this version's information
// screen already seen.
std::string fase1(const Corrida& corrida) {
    std::ofstream(corrida.settings()) << "{\"VERSAO\": 1.11}\n";
    std::ostringstream script;
    script << "201 tap @onSkipClicked\n"
           << "261 tap @_btn_play\n"
           << "301 tap @tags:100/20/1\n"
           << "341 tap @onConfirmaClicked\n"
           << jogada(440);
    return script.str();
}

// The same, hopped to its game-over panel.
std::string ateOFimDaFase1(const Corrida& corrida, const char* nome) {
    return fase1(corrida) + std::to_string(kFimDoJogo) + " dump " + corrida.caminho(nome) + "\n";
}

// A frame early in the fall that ends the hops of kJogadas: the knock-down shows the play
// button over the game before any panel opens. 0 (a failure) when no run shows it.
int quadroNaQueda() {
    Corrida corrida;
    std::ostringstream script;
    script << fase1(corrida);
    for (int quadro = 440; quadro < kDepoisDasJogadas; quadro += kPassoDaBusca)
        script << quadro << " dump " << corrida.caminho(std::to_string(quadro)) << "\n";
    EXPECT_TRUE(corrida.roda(script.str(), kDepoisDasJogadas)) << corrida.log();
    for (int quadro = 440; quadro < kDepoisDasJogadas; quadro += kPassoDaBusca) {
        const auto dump = corrida.dump(std::to_string(quadro));
        if (!dump)
            return 0;
        const No* play = membro(tela(*dump, "Tela_Game"), "_btn_play");
        if (play && (*play)["visible"].GetBool() && !tela(*dump, "Tela_GameOver"))
            return quadro + kDentroDaQueda - kPassoDaBusca;
    }
    ADD_FAILURE() << "no knock-down in the run";
    return 0;
}

// How many of the game layer's children carry that tag.
int overlaysComTag(const No& jogo, int tag) {
    int n = 0;
    for (const No& filho : jogo["children"].GetArray())
        n += filho["tag"].GetInt() == tag ? 1 : 0;
    return n;
}

}  // namespace

TEST(ScriptedRun, FromLaunchToAFinishedPhase) {
    Corrida corrida;
    // This version's information screen has been seen, so nothing covers the menu.
    std::ofstream(corrida.settings()) << "{\"VERSAO\": 1.11}\n";
    std::ostringstream script;
    script << "100 dump " << corrida.caminho("splash.json") << "\n"
           << "200 dump " << corrida.caminho("intro.json") << "\n"
           << "201 tap @onSkipClicked\n"
           << "260 dump " << corrida.caminho("menu.json") << "\n"
           << "261 tap @_btn_play\n"
           << "300 dump " << corrida.caminho("select.json")
           << "\n"
           // Phase 1: the level button of the page's first slot, tagged 1 by the level select.
           << "301 tap @tags:100/20/1\n"
           << "340 dump " << corrida.caminho("info.json") << "\n"
           << "341 tap @onConfirmaClicked\n"
           << "420 dump " << corrida.caminho("game.json") << "\n"
           << jogada(440) << kFimDoJogo << " dump " << corrida.caminho("end.json") << "\n";
    ASSERT_TRUE(corrida.roda(script.str(), kFimDoJogo + 1)) << corrida.log();

    const auto splash = corrida.dump("splash.json");
    ASSERT_TRUE(splash);
    EXPECT_TRUE(procura((*splash)["tree"], [](const No& n) {
        return texto(n, "frame") == "Splash-Vertical.png";
    })) << "the splash shows its picture";

    const auto intro = corrida.dump("intro.json");
    ASSERT_TRUE(intro);
    EXPECT_NE(tela(*intro, "Tela_Intro"), nullptr);
    EXPECT_EQ(cena(*intro), -1);

    const auto menu = corrida.dump("menu.json");
    ASSERT_TRUE(menu);
    EXPECT_EQ(cena(*menu), 996);
    ASSERT_NE(tela(*menu, "Tela_Inicial"), nullptr);
    EXPECT_EQ(texto(membro(tela(*menu, "Tela_Inicial"), "_label_1"), "text"), "Vorrel");

    const auto select = corrida.dump("select.json");
    ASSERT_TRUE(select);
    const No* selecao = tela(*select, "Tela_Level_Select");
    ASSERT_NE(selecao, nullptr) << "the level select opens over the menu";
    EXPECT_EQ(texto(membro(*selecao, "_label_1"), "text"), "Stage 1");

    const auto info = corrida.dump("info.json");
    ASSERT_TRUE(info);
    const No* selecaoComPainel = tela(*info, "Tela_Level_Select");
    ASSERT_NE(selecaoComPainel, nullptr);
    const No* painel =
        procura(*selecaoComPainel, [](const No& n) { return n["tag"].GetInt() == 200; });
    ASSERT_NE(painel, nullptr);
    EXPECT_TRUE(procura(*painel, [](const No& n) { return texto(n, "text") == "Level 1"; }));

    const auto game = corrida.dump("game.json");
    ASSERT_TRUE(game);
    EXPECT_EQ(cena(*game), 997);
    EXPECT_NE(tela(*game, "Tela_Game"), nullptr);

    const auto end = corrida.dump("end.json");
    ASSERT_TRUE(end);
    EXPECT_EQ(cena(*end), 997);
    ASSERT_NE(tela(*end, "Tela_GameOver"), nullptr) << "the phase ended with its game-over panel";
    const std::string mostrado = texto(membro(tela(*end, "Tela_Game"), "_label_1"), "text");
    const int pontos = std::atoi(mostrado.c_str());
    EXPECT_GE(pontos, 10) << "the hops scored: " << mostrado;

    rapidjson::Document settings;
    settings.Parse(readFile(corrida.settings()).c_str());
    ASSERT_FALSE(settings.HasParseError());
    ASSERT_TRUE(settings.HasMember("FASE_PONTOS_001"));
    EXPECT_EQ(settings["FASE_PONTOS_001"].GetInt(), pontos) << "the best score of phase 1";
    EXPECT_EQ(settings["ESTRELAS"].GetInt(), pontos) << "the points join the star balance";
    EXPECT_EQ(settings["JOGADAS"].GetInt(), 1);
}

TEST(ScriptedRun, TheIntroEndsByItselfIntoTheMenu) {
    Corrida corrida;
    std::ostringstream script;
    script << "200 dump " << corrida.caminho("intro.json") << "\n"
           << "900 dump " << corrida.caminho("late.json") << "\n";
    ASSERT_TRUE(corrida.roda(script.str(), 900)) << corrida.log();
    const auto intro = corrida.dump("intro.json");
    ASSERT_TRUE(intro);
    EXPECT_NE(tela(*intro, "Tela_Intro"), nullptr);
    const auto late = corrida.dump("late.json");
    ASSERT_TRUE(late);
    EXPECT_EQ(cena(*late), 996);
    EXPECT_NE(tela(*late, "Tela_Inicial"), nullptr);
    EXPECT_EQ(corrida.log().find("onSkipClicked"), std::string::npos);
}

// The golden run: one seed gives the same dump bytes from two runs, though the second starts in
// another folder with another home, time zone and locale, so nothing of the machine, the clock
// or the run's own paths reaches the dump.
TEST(ScriptedRun, AGoldenRunOfAFullPhaseRepeatsByteForByte) {
    Corrida primeira;
    Corrida segunda;
    const std::string nome = "golden.json";
    ASSERT_TRUE(primeira.roda(ateOFimDaFase1(primeira, nome.c_str()), kFimDoJogo + 1))
        << primeira.log();
    const std::string outroLugar = "cd '" + segunda.arquivo("") + "' && HOME='" +
                                   segunda.arquivo("") + "' TZ=XYZ-14 LC_ALL=C ";
    ASSERT_TRUE(segunda.roda(ateOFimDaFase1(segunda, nome.c_str()), kFimDoJogo + 1, "", outroLugar))
        << segunda.log();

    const std::string dump = readFile(primeira.arquivo(nome));
    const auto fim = primeira.dump(nome);
    ASSERT_TRUE(fim);
    ASSERT_NE(tela(*fim, "Tela_GameOver"), nullptr) << "a whole phase was played";
    EXPECT_EQ(dump, readFile(segunda.arquivo(nome)));
    const char* assets = std::getenv("HEXHOP_ASSETS");
    for (const std::string& daMaquina :
         {primeira.arquivo(""), std::string(HEXHOP_EXECUTABLE),
          std::string(assets ? assets : "/assets"), std::string("0x")})
        EXPECT_EQ(dump.find(daMaquina), std::string::npos) << daMaquina;
}

// The game's menu button pressed while he falls: the panel that the fall opens is the one
// overlay of the game, it comes back from the level select its own menu button opens, and its
// restart answers.
TEST(ScriptedRun, TheMenuPressedDuringTheFallLeavesThePanelInCharge) {
    const int naQueda = quadroNaQueda();
    ASSERT_GT(naQueda, 0);
    Corrida corrida;
    std::ostringstream script;
    script << fase1(corrida) << naQueda << " tap @onMenuClicked\n"
           << kDepoisDasJogadas << " dump " << corrida.caminho("panel.json") << "\n"
           << kDepoisDasJogadas + 10 << " tap @onMenuClicked\n"
           << kDepoisDasJogadas + 70 << " dump " << corrida.caminho("select.json") << "\n"
           << kDepoisDasJogadas + 80 << " tap @onFecharClicked\n"
           << kDepoisDasJogadas + 150 << " dump " << corrida.caminho("back.json") << "\n"
           << kDepoisDasJogadas + 160 << " tap @onRestartClicked\n"
           << kDepoisDasJogadas + 230 << " dump " << corrida.caminho("restart.json") << "\n";
    ASSERT_TRUE(corrida.roda(script.str(), kDepoisDasJogadas + 231)) << corrida.log();

    for (const char* nome : {"panel.json", "back.json"}) {
        SCOPED_TRACE(nome);
        const auto dump = corrida.dump(nome);
        ASSERT_TRUE(dump);
        const No* jogo = tela(*dump, "Tela_Game");
        ASSERT_NE(jogo, nullptr);
        const No* painel = tela(*dump, "Tela_GameOver");
        ASSERT_NE(painel, nullptr);
        EXPECT_EQ((*painel)["tag"].GetInt(), 999);
        EXPECT_EQ(overlaysComTag(*jogo, 999), 1);
        EXPECT_EQ(overlaysComTag(*jogo, 998), 0);
        EXPECT_EQ(tela(*dump, "Tela_Level_Select"), nullptr);
        const No* meio = procura(*painel, [](const No& n) { return n["tag"].GetInt() == 100; });
        ASSERT_NE(meio, nullptr);
        const float x = (*meio)["box"][0].GetFloat() + (*meio)["box"][2].GetFloat() / 2;
        EXPECT_NEAR(x, 270.0f, 1.0f) << "the panel stands in the middle";
    }
    const auto selecao = corrida.dump("select.json");
    ASSERT_TRUE(selecao);
    ASSERT_NE(tela(*selecao, "Tela_Level_Select"), nullptr);
    ASSERT_NE(tela(*selecao, "Tela_GameOver"), nullptr);
    EXPECT_EQ((*tela(*selecao, "Tela_GameOver"))["tag"].GetInt(), 998);

    const auto denovo = corrida.dump("restart.json");
    ASSERT_TRUE(denovo);
    EXPECT_EQ(cena(*denovo), 997);
    EXPECT_EQ(tela(*denovo, "Tela_GameOver"), nullptr) << "a new game of the phase";
}

// Leaving while he falls (restart, the back key, or quitting the game as the run ends there)
// keeps that game's points, as its panel would have.
TEST(ScriptedRun, LeavingDuringTheFallStoresItsPoints) {
    const int naQueda = quadroNaQueda();
    ASSERT_GT(naQueda, 0);
    for (const std::string saida : {"tap @_btn_restart", "back", "quit"}) {
        SCOPED_TRACE(saida);
        const bool sai = saida == "quit";
        Corrida corrida;
        std::ostringstream script;
        script << fase1(corrida) << naQueda - 1 << " dump " << corrida.caminho("fall.json") << "\n";
        if (!sai)
            script << naQueda << " " << saida << "\n"
                   << naQueda + 20 << " dump " << corrida.caminho("left.json") << "\n";
        ASSERT_TRUE(corrida.roda(script.str(), sai ? naQueda : naQueda + 21)) << corrida.log();

        const auto queda = corrida.dump("fall.json");
        ASSERT_TRUE(queda);
        ASSERT_EQ(tela(*queda, "Tela_GameOver"), nullptr) << "he is still falling";
        const int pontos =
            std::atoi(texto(membro(tela(*queda, "Tela_Game"), "_label_1"), "text").c_str());
        EXPECT_GE(pontos, 10);
        if (!sai) {
            const auto fora = corrida.dump("left.json");
            ASSERT_TRUE(fora);
            EXPECT_EQ(cena(*fora), saida == "back" ? 996 : 997);
        }

        rapidjson::Document settings;
        settings.Parse(readFile(corrida.settings()).c_str());
        ASSERT_FALSE(settings.HasParseError());
        ASSERT_TRUE(settings.HasMember("ESTRELAS"));
        EXPECT_EQ(settings["ESTRELAS"].GetInt(), pontos);
        ASSERT_TRUE(settings.HasMember("FASE_PONTOS_001"));
        EXPECT_EQ(settings["FASE_PONTOS_001"].GetInt(), pontos);
    }
}

// Without the character's animation file a phase still opens, without him, and the back key
// leaves it for the menu.
TEST(ScriptedRun, APhaseWithoutTheCharactersFileOpensWithoutHim) {
    desktop_testing::TempFolder assets;
    ASSERT_TRUE(
        testing_support::linkGameAssetsExcept(assets.path().string(), "res/Gaf-Personagem.gaf"));
    Corrida corrida;
    std::ostringstream script;
    script << fase1(corrida) << "500 dump " << corrida.caminho("game.json") << "\n"
           << "510 back\n"
           << "560 dump " << corrida.caminho("menu.json") << "\n";
    ASSERT_TRUE(
        corrida.roda(script.str(), 561, "", "HEXHOP_ASSETS='" + assets.path().string() + "' "))
        << corrida.log();
    EXPECT_NE(corrida.log().find("Player::create: the character's animation "
                                 "res/Gaf-Personagem.gaf cannot be loaded"),
              std::string::npos);
    const auto jogo = corrida.dump("game.json");
    ASSERT_TRUE(jogo);
    EXPECT_EQ(cena(*jogo), 997);
    const No* trilha = membro(tela(*jogo, "Tela_Game"), "_node_1");
    ASSERT_NE(trilha, nullptr);
    EXPECT_EQ(procura(*trilha, [](const No& n) { return texto(n, "kind") == "timelineAnimation"; }),
              nullptr);
    const auto menu = corrida.dump("menu.json");
    ASSERT_TRUE(menu);
    EXPECT_EQ(cena(*menu), 996);
}
