/*
 * Checks the global tables that Configs builds for worlds, characters, boots and animation speeds.
 * The Seta functions fill a table from fixed data, and those for characters and boots merge in
 * what the settings store holds, so stored values must be written before the call and the function
 * called again to see a later change. Other Configs functions, such as the one giving the points
 * to pass a phase, then read these globals. The fixture clears them after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Configs.h"
#include "engine/log.h"
#include "support/headless_app.h"

namespace {

class CatalogosTest : public testing_support::HeadlessTest {
  protected:
    // The catalogues are globals, so they are emptied here to keep one test's edits out of the
    // next.
    void TearDown() override {
        Ex_Fases.clear();
        Ex_Skins.clear();
        Ex_Itens.clear();
        Ex_Animacoes.clear();
        HeadlessTest::TearDown();
    }

    // Unpacks a Value list into plain strings, keeping order and duplicates, so it can be compared
    // with a literal list.
    static std::vector<std::string> codes(const engine::Value& list) {
        std::vector<std::string> result;
        for (const auto& code : list.asValueVector())
            result.push_back(code.asString());
        return result;
    }
};

TEST_F(CatalogosTest, PointsToPassFollowTheFormulaInSinglePrecision) {
    Configs::SetaFases();
    struct Case {
        int phase;
        float points;
    };
    // The values fit 20 + 4.5 * (phase - 1) with the fraction dropped: phase 2 gives 24.5, so 24;
    // phase 3 gives 29; phase 64 gives 303.5, so 303.
    const Case cases[] = {
        {1, 20},   {2, 24},   {3, 29},   {4, 33},   {5, 38},   {6, 42},   {7, 47},
        {8, 51},   {9, 56},   {10, 60},  {16, 87},  {17, 92},  {24, 123}, {32, 159},
        {40, 195}, {48, 231}, {52, 249}, {56, 267}, {57, 272}, {64, 303},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Configs::getPontosPassarDeFase(c.phase), c.points) << "phase " << c.phase;
}

TEST_F(CatalogosTest, TutorialGoalRaisesOnlyPhaseOne) {
    Configs::SetaFases();
    EXPECT_EQ(Configs::getPontosPassarDeFase(1), 20);

    struct Goal {
        int world;
        int button;
        int goal;
    };
    // A goal counts when it is above the formula's result. Phase 1 rises from 20 to 30, while
    // phase 5 keeps 38 against a goal of 10 and phase 9 keeps 56 against 12.
    const Goal goals[] = {{0, 1, 30}, {0, 5, 10}, {1, 1, 12}, {1, 5, 12}, {2, 1, 12}};
    for (const auto& g : goals)
        Ex_Fases[g.world].asValueMap()[engine::format("%d_TUTO", g.button)] = g.goal;

    struct Case {
        int phase;
        float points;
    };
    // With eight buttons per world, phase 5 is world 0 button 5, phase 9 is world 1 button 1, 13
    // is world 1 button 5 and 17 is world 2 button 1. Phases 8 and 16 have no goal planted.
    const Case cases[] = {{1, 30}, {5, 38}, {9, 56}, {13, 74}, {17, 92}, {8, 51}, {16, 87}};
    for (const auto& c : cases)
        EXPECT_EQ(Configs::getPontosPassarDeFase(c.phase), c.points) << "phase " << c.phase;

    // Building the catalogue again throws the planted goals away, so phase 1 is back at 20.
    Configs::SetaFases();
    EXPECT_EQ(Configs::getPontosPassarDeFase(1), 20);
}

TEST_F(CatalogosTest, PhasesPastTheLastWorldUseTheFormulaAndSaySo) {
    Configs::SetaFases();
    // Phase 63 is the last that passes without the message. Phase 64, the last button of the
    // eighth world, already logs it, and its points still come from the formula even though the
    // logged figure is 0.
    Configs::getPontosPassarDeFase(63);
    EXPECT_FALSE(logs.contains("Ultima fase"));

    EXPECT_EQ(Configs::getPontosPassarDeFase(64), 303);
    EXPECT_TRUE(logs.contains("Ultima fase, pontos: 0"));
}

TEST_F(CatalogosTest, WorldCatalogueHoldsTheKindsOfEveryButton) {
    Configs::SetaFases();
    ASSERT_EQ(Ex_Fases.size(), 8u);

    const char* const T = "TUTORIAL";
    const char* const E = "ENDLESS";
    const char* const N = "";
    // Rows are worlds from 0 and columns are buttons from 1, hence the button - 1 below. Row 0
    // reads: tutorials on buttons 1 and 5, endless phases on 7 and 8.
    const char* const kinds[8][8] = {
        {T, N, N, N, T, N, E, E}, {T, N, N, E, T, N, N, E}, {T, N, N, E, N, N, N, E},
        {N, N, N, E, N, N, N, E}, {N, N, N, E, N, N, N, E}, {N, N, N, E, N, N, N, E},
        {N, N, N, E, N, N, N, E}, {T, N, N, N, N, N, N, N},
    };
    for (int world = 0; world < 8; ++world) {
        for (int button = 1; button <= 8; ++button)
            EXPECT_EQ(Ex_Fases[world][std::to_string(button)].asString(), kinds[world][button - 1])
                << "world " << world << " button " << button;
    }
}

TEST_F(CatalogosTest, WorldCatalogueHoldsSubstitutionsAndPrizes) {
    Configs::SetaFases();
    using Codes = std::vector<std::string>;
    EXPECT_EQ(codes(Ex_Fases[0]["BLOCOS"]["T_30"]), (Codes{"T_04"}));
    EXPECT_EQ(codes(Ex_Fases[0]["BLOCOS_2"]["T_30"]), (Codes{"T_31", "T_04"}));
    EXPECT_EQ(codes(Ex_Fases[1]["BLOCOS_2"]["T_20"]), (Codes{"T_22", "T_21", "T_05"}));
    EXPECT_EQ(codes(Ex_Fases[2]["BLOCOS"]["T_50"]), (Codes{"T_51", "T_53", "T_52"}));
    // Order and repeats are part of the data: T_04 stands twice in this list, and the comparison
    // fails if either one goes.
    EXPECT_EQ(codes(Ex_Fases[3]["BLOCOS"]["T_01"]), (Codes{"T_04", "T_02", "T_03", "T_04"}));
    EXPECT_EQ(codes(Ex_Fases[6]["BLOCOS"]["T_01"]), (Codes{"T_05", "T_04", "T_02", "T_03"}));

    for (int world = 0; world < 8; ++world) {
        const auto& map = Ex_Fases[world];
        // The mixed flag is true for worlds 0 to 4. World 7 has an empty map, so there the lookup
        // of a missing key has to read as false.
        EXPECT_EQ(map["BLOCOS"]["MISTURADO"].asBool(), world <= 4) << "world " << world;
        EXPECT_EQ(map["BLOCOS_2"].isNull(), world >= 2) << "world " << world;
    }
    EXPECT_TRUE(Ex_Fases[0]["BLOCOS_2"]["MISTURADO"].asBool());
    EXPECT_TRUE(Ex_Fases[7]["BLOCOS"].asValueMap().empty());
    // The type check tells an empty map from an entry that is not there at all.
    EXPECT_EQ(Ex_Fases[7]["BLOCOS"].getType(), engine::Value::Type::Map);

    const char* const prizes[] = {"2", "3", "4", "9", "10", "11", "12"};
    for (int world = 0; world < 7; ++world) {
        // A prize takes two entries, its kind under "1" and its value under "1_V", so a size of 2
        // means one prize. World 7 has none.
        EXPECT_EQ(Ex_Fases[world]["PREMIOS"].asValueMap().size(), 2u);
        EXPECT_EQ(Ex_Fases[world]["PREMIOS"]["1"].asString(), "SKIN");
        EXPECT_EQ(Ex_Fases[world]["PREMIOS"]["1_V"].asString(), prizes[world]);
    }
    EXPECT_TRUE(Ex_Fases[7]["PREMIOS"].asValueMap().empty());
}

TEST_F(CatalogosTest, CharactersMergeTheTableWithStoredUnlocks) {
    Configs::SetaSkins();
    ASSERT_EQ(Ex_Skins.size(), 16u);
    // With an empty store the first character is the only one unlocked.
    for (const auto& [key, character] : Ex_Skins)
        EXPECT_EQ(character["LIBERADO"].asBool(), key == "1") << key;

    const engine::ValueMap garcia = {
        {"NOME", "Sergeant Garcia"}, {"CABECA", "C_03"},    {"FRENTE", "F_05"},  {"PE_1", "PE_01"},
        {"PE_2", "PE_01"},           {"SEXO", "MASCULINO"}, {"LIBERADO", false}, {"CUSTO", 2000},
    };
    // Comparing the whole map also catches a field that is added, lost or stored with another
    // type.
    EXPECT_EQ(Ex_Skins["15"].asValueMap(), garcia);
    EXPECT_EQ(Ex_Skins["2"]["NOME"].asString(), "Lilly");
    EXPECT_EQ(Ex_Skins["2"]["SEXO"].asString(), "FEMININO");
    EXPECT_EQ(Ex_Skins["16"]["CUSTO"].asInt(), 2200);

    settings().setBool("SKIN_13_LIBERADA", true);
    // A stored false does not lock the first character, whereas a stored true does unlock number
    // 13. The table must be rebuilt for either value to be looked at.
    settings().setBool("SKIN_1_LIBERADA", false);
    Configs::SetaSkins();
    EXPECT_TRUE(Ex_Skins["13"]["LIBERADO"].asBool());
    EXPECT_TRUE(Ex_Skins["1"]["LIBERADO"].asBool());
}

TEST_F(CatalogosTest, BootsMergeTheTableWithStoredCounts) {
    settings().setInt("BOTA_2_QUANTIDADE", 3);
    settings().setInt("BOTA_0_QUANTIDADE", 0);
    Configs::SetaItens();
    ASSERT_EQ(Ex_Itens.size(), 6u);

    const engine::ValueMap flying = {
        {"NOME", "ITEM_VOAD_N"}, {"EFEITO", "ITEM_VOAD_E"}, {"SPRITE", "BOTA_VOADORA"},
        {"IGNORAR", "BURACO"},   {"QUANTIDADE", 3},
    };
    EXPECT_EQ(Ex_Itens[2].asValueMap(), flying);
    // Entry 0 keeps a quantity of 1 although 0 is stored, so the plain footwear cannot run out.
    // Boot 1 has nothing stored and reads as 0.
    EXPECT_EQ(Ex_Itens[0]["QUANTIDADE"].asInt(), 1);
    EXPECT_EQ(Ex_Itens[0]["IGNORAR"].asString(), "");
    EXPECT_EQ(Ex_Itens[5]["IGNORAR"].asString(), "REVERSE");
    EXPECT_EQ(Ex_Itens[1]["QUANTIDADE"].asInt(), 0);
}

TEST_F(CatalogosTest, ABootCountBelowZeroReadsAsZero) {
    settings().setInt("BOTA_3_QUANTIDADE", -2);
    Configs::SetaItens();
    EXPECT_EQ(Ex_Itens[3]["QUANTIDADE"].asInt(), 0);
}

TEST_F(CatalogosTest, AChosenBootThatRanOutFallsBackToThePlainFootwear) {
    struct Case {
        const char* what;
        int chosen;  // -1: nothing stored
        int count;   // stored count of the chosen boot
        int expected;
    };
    // A choice survives when the boot exists and its count is above zero. Otherwise the stored
    // choice becomes 0, except that "never chosen" stays at -1.
    const Case cases[] = {
        {"boot 4 with none left", 4, 0, 0},           {"boot 4 with two left", 4, 2, 4},
        {"boot 3 with a count below zero", 3, -2, 0}, {"the plain footwear", 0, 0, 0},
        {"a boot that does not exist", 42, 5, 0},     {"never chosen", -1, 0, -1},
    };
    for (const auto& c : cases) {
        // A fresh store for each case keeps the previous choice and counts from leaking in.
        engine::Services::setSettings(std::make_unique<engine::MemorySettingsStore>());
        if (c.chosen != -1) {
            Configs::bd_setBotaEscolhida(c.chosen);
            // Boot 42 gets a count of 5, so it can be rejected only for having no catalogue entry,
            // not for having run out.
            Configs::bd_setBotaQuantidade(c.chosen, c.count);
        }
        Configs::SetaItens();
        EXPECT_EQ(Configs::bd_getBotaEscolhida(), c.expected) << c.what;
        EXPECT_EQ(Ex_Itens.size(), 6u) << c.what;
    }
    // This relies on "never chosen" being the last case: its store is still installed, and
    // building the catalogue must not have written a choice into it.
    EXPECT_FALSE(settings().hasKey("BOTA_ESCOLHIDA"));
}

TEST_F(CatalogosTest, ChoicesOutsideTheCataloguesReadAsEmptyEntries) {
    Configs::SetaFases();
    Configs::SetaSkins();
    Configs::SetaItens();
    // These two values lie on either side of the valid characters, 1 to 16.
    for (int chosen : {0, 99}) {
        Configs::bd_setPersonagemEscolhido(chosen);
        const auto& character =
            engine::valueAt(Ex_Skins, engine::format("%d", Configs::bd_getPersonagemEscolhido()));
        EXPECT_EQ(character["CABECA"].asString(), "") << chosen;
        EXPECT_FALSE(character["LIBERADO"].asBool()) << chosen;
    }
    EXPECT_EQ(engine::valueAt(Ex_Itens, 42)["IGNORAR"].asString(), "");
    // The results do not matter here. The calls have to return for phases below 1, and the sizes
    // that follow show that no lookup added an entry to a catalogue.
    Configs::getPontosPassarDeFase(-9);
    Configs::getPontosPassarDeFase(0);
    EXPECT_EQ(Ex_Skins.size(), 16u);
    EXPECT_EQ(Ex_Itens.size(), 6u);
    EXPECT_EQ(Ex_Fases.size(), 8u);
}

TEST_F(CatalogosTest, AnimationSpeeds) {
    Configs::SetaAnimacoes();
    // The count covers the sequences that the samples below leave out, so adding one to the table
    // means changing this number.
    EXPECT_EQ(Ex_Animacoes.size(), 11u);
    struct Case {
        const char* sequence;
        int fps;
    };
    const Case cases[] = {{"Parado", 30},  {"Pulando", 35}, {"Caindo", 24},
                          {"Start_4", 30}, {"Intro_1", 20}, {"Intro_2", 24}};
    for (const auto& c : cases)
        EXPECT_EQ(Ex_Animacoes[c.sequence].asInt(), c.fps) << c.sequence;
}

}  // namespace
