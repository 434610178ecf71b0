// The real executable and a stand-in support server: a question typed on the message screen
// reaches the server, and the answer the developer gives shows after a restart, with the
// badge on the menu's message button; a slow server, one that stores and then fails, and a
// reset while a question travels lose no question and bring back none.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "scripted_run.h"
#include "support/support_server.h"

namespace {

using namespace scripted_run;

// The accented letter takes more than one byte in UTF-8, so the comparisons below also show that
// the text survives the script, the field, the post and the stored history unchanged.
constexpr const char* kPergunta = "Is there a boot for the lava? Ótimo jogo!";
constexpr const char* kResposta = "Yes: the fire boot, in the boots screen.";

// A null node and a node without the member both count as not visible. A true result therefore
// proves that the node was found, while a false one does not tell hidden from absent.
bool visivel(const No* no) {
    return no && no->HasMember("visible") && (*no)["visible"].GetBool();
}

// A question kept from an earlier start that the server never acknowledged, and this
// version's information screen already seen.
constexpr const char* kGuardada = "A question kept from an earlier start";

void guardaPergunta(const Corrida& corrida) {
    std::ofstream(corrida.settings())
        << R"({"VERSAO": 1.11, "SUPORTE_PENDENTE_001": ")" << kGuardada << R"("})";
}

rapidjson::Document settingsDe(const Corrida& corrida) {
    rapidjson::Document settings;
    settings.Parse(readFile(corrida.settings()).c_str());
    EXPECT_FALSE(settings.HasParseError());
    return settings;
}

std::vector<std::string> perguntasPostadas(const testing_support::SupportServer& server) {
    std::vector<std::string> perguntas;
    for (const auto& pedido : server.requests()) {
        if (pedido.kind == "post")
            perguntas.push_back(pedido.fields.at("PERGUNTA"));
    }
    return perguntas;
}

TEST(SupportRun, AQuestionSentFromTheMenuIsAnsweredAfterARestart) {
    testing_support::SupportServer server;
    if (!server.ok())
        GTEST_SKIP() << "no python3 or no loopback socket for the stand-in server";
    server.configure(R"({"first_id": 40})");
    const std::string servidor = "--support-url " + server.address();

    Corrida corrida;
    std::ostringstream primeira;
    primeira << "201 tap? @onSkipClicked\n"
             // The first menu of a version opens the information screen: closed first.
             << "260 tap @onFecharClicked\n"
             << "300 tap @onComentarioClicked\n"
             << "340 tap @onNewClicked\n"
             << "380 tap @tags:100/88\n"
             << "420 text \"" << kPergunta << "\"\n"
             << "421 dump " << corrida.caminho("escrita.json") << "\n"
             << "422 tap @onEnviarClicked\n"
             << "470 dump " << corrida.caminho("obrigado.json")
             << "\n"
             // The reply comes over the network, in its own time.
             << "471 wait 1500\n";
    ASSERT_TRUE(corrida.roda(primeira.str(), 480, servidor)) << corrida.log();

    const auto escrita = corrida.dump("escrita.json");
    ASSERT_TRUE(escrita);
    ASSERT_NE(tela(*escrita, "Tela_Comentario"), nullptr) << "the menu opened the message screen";
    EXPECT_TRUE(procura(*tela(*escrita, "Tela_Comentario"), [](const No& n) {
        return texto(n, "text") == kPergunta;
    })) << "the typed question shows in the field";

    const auto pedidos = server.requests();
    int postagens = 0;
    for (const auto& pedido : pedidos) {
        if (pedido.kind != "post")
            continue;
        ++postagens;
        EXPECT_EQ(pedido.fields.at("PERGUNTA"), kPergunta);
        EXPECT_EQ(pedido.fields.at("ID_ANTERIOR"), "0");
        EXPECT_EQ(pedido.fields.at("DIVERSOS"), "VERSAO:1.11;JOGADAS:0;");
    }
    EXPECT_EQ(postagens, 1) << corrida.log();
    rapidjson::Document settings;
    settings.Parse(readFile(corrida.settings()).c_str());
    ASSERT_FALSE(settings.HasParseError());
    ASSERT_TRUE(settings.HasMember("SUPORTE_001")) << corrida.log();
    EXPECT_EQ(settings["SUPORTE_001"].GetInt(), 40);
    EXPECT_FALSE(settings.HasMember("SUPORTE_PENDENTE_001")) << "acknowledged, so not kept";

    // The developer answers; the next start's poll fetches it before the menu shows.
    server.configure(std::string(R"({"answers": {"40": ")") + kResposta + R"("}})");
    std::ostringstream segunda;
    segunda << "2 wait 1500\n"
            << "201 tap? @onSkipClicked\n"
            << "300 dump " << corrida.caminho("menu.json") << "\n"
            << "301 tap @onComentarioClicked\n"
            << "340 dump " << corrida.caminho("historico.json") << "\n";
    ASSERT_TRUE(corrida.roda(segunda.str(), 341, servidor)) << corrida.log();

    const auto menu = corrida.dump("menu.json");
    ASSERT_TRUE(menu);
    const No* inicial = tela(*menu, "Tela_Inicial");
    ASSERT_NE(inicial, nullptr);
    EXPECT_TRUE(visivel(membro(*inicial, "_btn_comentario_2"))) << "the badge of a new answer";
    EXPECT_FALSE(visivel(membro(*inicial, "_btn_comentario_1")));

    const auto historico = corrida.dump("historico.json");
    ASSERT_TRUE(historico);
    const No* comentario = tela(*historico, "Tela_Comentario");
    ASSERT_NE(comentario, nullptr);
    EXPECT_TRUE(procura(*comentario, [](const No& n) {
        const std::string t = texto(n, "text");
        return t.find(std::string("Answer: ") + kResposta) != std::string::npos &&
               t.find(std::string("Question: ") + kPergunta) != std::string::npos;
    })) << "the history shows the question with its answer";
    EXPECT_EQ(server.requests().back().kind, "poll");
    EXPECT_EQ(server.requests().back().body, "ID=40;");
}

// The kept question is on its way to a slow server when the player sends another: the thanks
// panel shows, and both reach the server in turn, though the screen closed long before.
TEST(SupportRun, ASecondQuestionSentWhileTheFirstTravelsIsThankedAndPostedInTurn) {
    testing_support::SupportServer server;
    if (!server.ok())
        GTEST_SKIP() << "no python3 or no loopback socket for the stand-in server";
    server.configure(R"({"mode": "slow", "slow_seconds": 4, "first_id": 60})");
    constexpr const char* kNova = "Sent while the first one was still on its way";

    Corrida corrida;
    guardaPergunta(corrida);
    std::ostringstream script;
    script << "201 tap? @onSkipClicked\n"
           << "240 tap @onComentarioClicked\n"
           << "275 tap @onNewClicked\n"
           << "310 tap @tags:100/88\n"
           << "345 text \"" << kNova << "\"\n"
           << "346 tap @onEnviarClicked\n"
           << "380 dump " << corrida.caminho("obrigado.json") << "\n"
           << "381 tap @onFecharClicked\n"
           // The first reply, then the second question's.
           << "420 wait 4500\n"
           << "421 wait 4500\n";
    ASSERT_TRUE(corrida.roda(script.str(), 422, "--support-url " + server.address()))
        << corrida.log();

    const auto obrigado = corrida.dump("obrigado.json");
    ASSERT_TRUE(obrigado);
    const No* comentario = tela(*obrigado, "Tela_Comentario");
    ASSERT_NE(comentario, nullptr);
    const No* painel = procura(*comentario, [](const No& n) {
        return n["tag"].GetInt() == 200 && texto(n, "kind") == "node";
    });
    ASSERT_NE(painel, nullptr);
    EXPECT_EQ((*painel)["box"][0].GetDouble() + (*painel)["box"][2].GetDouble() / 2,
              (*obrigado)["tree"]["box"][2].GetDouble() / 2)
        << "the thanks panel is in the middle of the screen";

    EXPECT_EQ(perguntasPostadas(server), (std::vector<std::string>{kGuardada, kNova}))
        << corrida.log();
    const rapidjson::Document settings = settingsDe(corrida);
    ASSERT_TRUE(settings.HasMember("SUPORTE_002")) << corrida.log();
    EXPECT_STREQ(settings["SUPORTE_001_P"].GetString(), kGuardada);
    EXPECT_STREQ(settings["SUPORTE_002_P"].GetString(), kNova);
    EXPECT_FALSE(settings.HasMember("SUPORTE_PENDENTE_001"));
}

// A server that stores every question and then fails its reply: the kept question goes once
// a start, however often the menu and the message screen poll.
TEST(SupportRun, AServerThatStoresAndFailsGetsTheKeptQuestionOnceAStart) {
    testing_support::SupportServer server;
    if (!server.ok())
        GTEST_SKIP() << "no python3 or no loopback socket for the stand-in server";
    server.configure(R"({"mode": "stored_then_500"})");
    constexpr int kPartidas = 5;

    Corrida corrida;
    guardaPergunta(corrida);
    // The start-up's poll, the menu's, and two openings of the message screen.
    const std::string script =
        "201 tap? @onSkipClicked\n"
        "240 tap @onComentarioClicked\n"
        "241 wait 300\n"
        "280 tap @onFecharClicked\n"
        "320 tap @onComentarioClicked\n"
        "321 wait 300\n";
    for (int partida = 1; partida <= kPartidas; ++partida) {
        SCOPED_TRACE(partida);
        ASSERT_TRUE(corrida.roda(script, 322, "--support-url " + server.address()))
            << corrida.log();
        EXPECT_EQ(perguntasPostadas(server).size(), static_cast<size_t>(partida)) << corrida.log();
        EXPECT_STREQ(settingsDe(corrida)["SUPORTE_PENDENTE_001"].GetString(), kGuardada);
    }
    std::printf("posts of one question over %d starts of the game: %zu\n", kPartidas,
                perguntasPostadas(server).size());
}

// The options' reset while the kept question travels: its late acknowledgement does not bring
// it back into the fresh settings.
TEST(SupportRun, AResetWhileTheQuestionTravelsKeepsItDeleted) {
    testing_support::SupportServer server;
    if (!server.ok())
        GTEST_SKIP() << "no python3 or no loopback socket for the stand-in server";
    server.configure(R"({"mode": "slow", "slow_seconds": 4})");

    Corrida corrida;
    guardaPergunta(corrida);
    const std::string script =
        "201 tap? @onSkipClicked\n"
        "240 tap @onConfigClicked\n"
        // The reset row is the last of the list: scrolled to first.
        "280 down 270 300\n"
        "284 move 270 450\n"
        "288 up 270 600\n"
        "331 tap @onLimparClicked\n"
        // The acknowledgement arrives after the reset.
        "340 wait 4500\n";
    ASSERT_TRUE(corrida.roda(script, 350, "--support-url " + server.address())) << corrida.log();
    ASSERT_NE(corrida.log().find("APAGANDO: SUPORTE_001"), std::string::npos) << corrida.log();

    EXPECT_EQ(perguntasPostadas(server), std::vector<std::string>{kGuardada});
    EXPECT_NE(corrida.log().find("a reply to a request sent before the reset, ignored"),
              std::string::npos)
        << corrida.log();
    const rapidjson::Document settings = settingsDe(corrida);
    EXPECT_FALSE(settings.HasMember("SUPORTE_001")) << corrida.log();
    EXPECT_FALSE(settings.HasMember("SUPORTE_PENDENTE_001"));
}

}  // namespace
