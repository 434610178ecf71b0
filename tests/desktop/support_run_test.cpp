// The real executable and a stand-in support server: a question typed on the message screen
// reaches the server, and the answer the developer gives shows after a restart, with the
// badge on the menu's message button.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "scripted_run.h"
#include "support/support_server.h"

namespace {

using namespace scripted_run;

constexpr const char* kPergunta = "Is there a boot for the lava? Ótimo jogo!";
constexpr const char* kResposta = "Yes: the fire boot, in the boots screen.";

bool visivel(const No* no) {
    return no && no->HasMember("visible") && (*no)["visible"].GetBool();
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

}  // namespace
