/*
 * Exercises the Configs accessors against three things a test can inspect: the raw keys of the
 * settings store, the global catalogues Ex_Fases, Ex_Skins and Ex_Itens, and the captured log.
 * Tests go both ways, writing through an accessor and reading the raw key, or planting a raw value
 * and reading it through the accessor. The catalogues are globals computed by the Seta functions,
 * so they have to be built before a test looks into them and emptied afterwards.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Configs.h"
#include "support/headless_app.h"

namespace {

class ConfigsTest : public testing_support::HeadlessTest {
  protected:
    // Only the phase catalogue is built here; tests that look at skins or items call SetaSkins or
    // SetaItens themselves.
    void SetUp() override {
        HeadlessTest::SetUp();
        Configs::SetaFases();
    }
    // The catalogues outlive the fixture object, so without clearing them an entry changed by one
    // test would still be there for the next.
    void TearDown() override {
        Ex_Fases.clear();
        Ex_Skins.clear();
        Ex_Itens.clear();
        HeadlessTest::TearDown();
    }

    // INT_MIN stands for a missing key, so a value written under another name fails the comparison
    // instead of passing as 0.
    int storedInt(const std::string& key) { return settings().getInt(key, INT_MIN); }

    // Replaces the store with an empty one in the middle of a test. The phase catalogue is rebuilt
    // too, because a tutorial goal written into it is not part of the store.
    void freshInstall() {
        engine::Services::setSettings(std::make_unique<engine::MemorySettingsStore>());
        Configs::SetaFases();
    }
};

TEST_F(ConfigsTest, FreshInstallReadsTheDefaultsAndWritesNothing) {
    struct Case {
        const char* what;
        int read;
        int expected;
    };
    // Every getter runs while this array is being filled, so the check for an empty store at the
    // end covers them all. Booleans are held as 0 or 1.
    const Case cases[] = {
        {"games", Configs::bd_getQuantidadeJogadas(), 0},
        {"stars", Configs::bd_getEstrelas(), 0},
        {"chosen character", Configs::bd_getPersonagemEscolhido(), 1},
        {"character 2 unlocked", Configs::bd_getPersonagemLiberado(2), false},
        {"chosen boot", Configs::bd_getBotaEscolhida(), -1},
        {"boot 3 count", Configs::bd_getBotaQuantidade(3), 0},
        {"phase 1 best", Configs::bd_getPontosFase(1), 0},
        {"effects", Configs::bd_getFxLigado(), true},
        {"music", Configs::bd_getBgmLigado(), true},
        {"top line knocks down", Configs::bd_getMontanhaDerruba(), true},
        {"language", Configs::bd_getIdioma(), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.read, c.expected) << c.what;
    EXPECT_TRUE(settings().values().empty());
}

TEST_F(ConfigsTest, AccessorsWriteUnderTheStoredKeys) {
    Configs::bd_setQuantidadeJogadas();
    Configs::bd_setQuantidadeJogadas();
    Configs::bd_setEstrelas(500);
    Configs::bd_setEstrelas(-800);
    Configs::bd_setPersonagemEscolhido(7);
    Configs::bd_setBotaEscolhida(4);
    Configs::bd_setBotaQuantidade(2, 3);
    Configs::bd_setPontosFase(1, 25);
    Configs::bd_setIdioma(11);

    // The games setter takes no value and adds one per call. The stars setter adds its argument to
    // the total, which may go below zero: 0 + 500 - 800 = -300.
    EXPECT_EQ(storedInt("JOGADAS"), 2);
    EXPECT_EQ(storedInt("ESTRELAS"), -300);
    EXPECT_EQ(storedInt("SKIN_ESCOLHIDO"), 7);
    EXPECT_EQ(storedInt("BOTA_ESCOLHIDA"), 4);
    EXPECT_EQ(storedInt("BOTA_2_QUANTIDADE"), 3);
    EXPECT_EQ(storedInt("FASE_PONTOS_001"), 25);
    EXPECT_EQ(storedInt("IDIOMA"), 11);

    Configs::bd_setFxLigado(false);
    Configs::bd_setBgmLigado(false);
    Configs::bd_setMontanhaDerruba(false);
    // The fallback is the opposite of what was written, so a missing key reads as true and fails.
    EXPECT_FALSE(settings().getBool("FX_LIGADO", true));
    EXPECT_FALSE(settings().getBool("BGM_LIGADO", true));
    EXPECT_FALSE(settings().getBool("MONTANHA_DERRUBA", true));
}

TEST_F(ConfigsTest, UnlockingACharacterStoresItAndRebuildsTheCatalogue) {
    Configs::SetaSkins();
    ASSERT_FALSE(Ex_Skins["5"]["LIBERADO"].asBool());

    Configs::bd_setPersonagemLiberado(5);

    EXPECT_TRUE(settings().getBool("SKIN_5_LIBERADA", false));
    // The catalogue holds its own copy of the unlocked state, so this passes only if the setter
    // refreshed it after storing the key.
    EXPECT_TRUE(Ex_Skins["5"]["LIBERADO"].asBool());
}

TEST_F(ConfigsTest, BestScoreIsWrittenOnlyWhenHigher) {
    struct Case {
        int stored;
        int points;
        int expected;
        bool logged;
    };
    // When the score is equal, the stored value looks the same whether or not it was written, so
    // the log line is what tells the two apart. With -5 stored, 0 points is higher and replaces
    // it.
    const Case cases[] = {
        {40, 40, 40, false},
        {39, 40, 40, true},
        {50, 12, 50, false},
        {-5, 0, 0, true},
    };
    for (const auto& c : cases) {
        settings().setInt("FASE_PONTOS_003", c.stored);
        logs.clear();
        Configs::bd_setPontosFase(3, c.points);
        EXPECT_EQ(Configs::bd_getPontosFase(3), c.expected) << c.stored << " vs " << c.points;
        EXPECT_EQ(logs.contains("Atualizando pontos"), c.logged) << c.stored << " vs " << c.points;
    }
}

TEST_F(ConfigsTest, CountsSaturateInsteadOfOverflowing) {
    settings().setInt("ESTRELAS", INT_MAX);
    Configs::bd_setEstrelas(1);
    EXPECT_EQ(Configs::bd_getEstrelas(), INT_MAX);

    // The exact sum would be 790 below INT_MIN, so the total has to stop at the limit rather than
    // wrap to a positive number.
    settings().setInt("ESTRELAS", INT_MIN + 10);
    Configs::bd_setEstrelas(-800);
    EXPECT_EQ(Configs::bd_getEstrelas(), INT_MIN);

    settings().setInt("JOGADAS", INT_MAX);
    Configs::bd_setQuantidadeJogadas();
    EXPECT_EQ(Configs::bd_getQuantidadeJogadas(), INT_MAX);
}

TEST_F(ConfigsTest, StoredValuesOfTheWrongTypeReadAsDefaults) {
    settings().setString("ESTRELAS", "muitas");
    settings().setString("SKIN_ESCOLHIDO", "Lilly");
    settings().setString("FX_LIGADO", "nao");
    settings().setString("IDIOMA", "pt");

    EXPECT_EQ(Configs::bd_getEstrelas(), 0);
    EXPECT_EQ(Configs::bd_getPersonagemEscolhido(), 1);
    EXPECT_TRUE(Configs::bd_getFxLigado());
    EXPECT_EQ(Configs::bd_getIdioma(), -1);

    // Adding to an unreadable total starts from the default 0 and replaces the text with a number,
    // so the key becomes usable again.
    Configs::bd_setEstrelas(30);
    EXPECT_EQ(Configs::bd_getEstrelas(), 30);
}

TEST_F(ConfigsTest, InformationIsShownOncePerVersion) {
    EXPECT_TRUE(Configs::bd_ExibeInfo());
    // The call that answers true also stores the version, which is why the next one answers false.
    EXPECT_FLOAT_EQ(settings().getFloat("VERSAO", 0.0f), 1.11f);
    EXPECT_FALSE(Configs::bd_ExibeInfo());
    EXPECT_FALSE(Configs::bd_ExibeInfo());

    // A stored version different from the current one counts as not yet shown.
    settings().setFloat("VERSAO", 1.10f);
    EXPECT_TRUE(Configs::bd_ExibeInfo());
    EXPECT_FALSE(Configs::bd_ExibeInfo());
}

TEST_F(ConfigsTest, LastPhaseWonScansUpToTheFirstPhaseNeverScored) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> scores;
        bool tutorialPlayed;
        int expected;
    };
    // The result is the highest phase passed before the first one without a score, not the number
    // of phases passed. With {1, 19}, {2, 30}, phase 1 misses its goal but has a score, so the
    // scan goes on and phase 2 gives 2. In the last case phase 3 reads 0, so the 40 points of
    // phase 4 are never reached.
    const Case cases[] = {
        {"fresh install", {}, false, 0},
        {"phase 1 passed, phase 2 not", {{1, 25}, {2, 10}}, false, 1},
        {"phase 1 tutorial raised the goal to 30", {{1, 25}, {2, 10}}, true, 0},
        {"a gap at phase 1 stops the scan", {{2, 30}}, false, 0},
        {"a phase scored but not passed does not stop it", {{1, 19}, {2, 30}}, false, 2},
        {"a negative score neither counts nor stops", {{1, -5}, {2, 30}, {3, 29}}, false, 3},
        {"the scan stops at the first gap", {{1, 20}, {2, 24}, {4, 40}}, false, 2},
    };
    for (const auto& c : cases) {
        freshInstall();
        for (const auto& [phase, score] : c.scores)
            settings().setInt(engine::format("FASE_PONTOS_%03d", phase), score);
        // A tutorial goal sits in its world's map under the button number plus "_TUTO" and
        // overrides the usual goal: 25 points pass phase 1 normally, but not against 30. It must
        // be written after freshInstall, which rebuilds that map.
        if (c.tutorialPlayed)
            Ex_Fases[0].asValueMap()["1_TUTO"] = 30;
        EXPECT_EQ(Configs::bd_getUltimaFaseGanha(), c.expected) << c.what;
    }
}

TEST_F(ConfigsTest, ResetDeletesProgressAndKeepsLanguageAndVersion) {
    const char* const progressAndOptions[] = {
        "JOGADAS",   "SKIN_ESCOLHIDO", "MENSAGEM_NOVA", "TUTORIAL",       "MONTANHA_DERRUBA",
        "FX_LIGADO", "BGM_LIGADO",     "ESTRELAS",      "BOTA_ESCOLHIDA",
    };
    // The type does not matter here, not even for the on/off options: the reset is judged by which
    // keys remain.
    for (const char* key : progressAndOptions)
        settings().setInt(key, 3);
    for (int phase = 1; phase <= 3; ++phase)
        settings().setInt(engine::format("FASE_PONTOS_%03d", phase), 40);
    for (int entry = 1; entry <= 2; ++entry) {
        settings().setInt(engine::format("SUPORTE_%03d", entry), 100 + entry);
        settings().setString(engine::format("SUPORTE_%03d_P", entry), "Pergunta?");
        settings().setString(engine::format("SUPORTE_%03d_R", entry), "Resposta.");
    }
    for (int character = 2; character <= 16; ++character)
        Configs::bd_setPersonagemLiberado(character);
    for (int boot = 0; boot <= 5; ++boot)
        Configs::bd_setBotaQuantidade(boot, 2);
    Configs::bd_setIdioma(5);
    // Stores the version key, so that its survival can be checked after the reset.
    ASSERT_TRUE(Configs::bd_ExibeInfo());
    Configs::SetaSkins();
    Configs::SetaItens();
    // The unlocks and other setup calls may log too; only the lines of the reset are to be
    // counted.
    logs.clear();

    Configs::bd_clearDados(true);

    std::set<std::string> left;
    for (const auto& [key, value] : settings().values())
        left.insert(key);
    EXPECT_EQ(left, (std::set<std::string>{"IDIOMA", "VERSAO"}));
    EXPECT_EQ(Configs::bd_getIdioma(), 5);
    EXPECT_FALSE(Configs::bd_ExibeInfo());

    int phaseDeletions = 0;
    for (const auto& line : logs.lines())
        phaseDeletions += line.rfind("APAGANDO: FASE_PONTOS_", 0) == 0;
    // Three phases were stored but four deletions are logged: the loop announces a key before
    // finding that it is absent, and stops there. The support entries behave alike, reaching 003
    // but not 004.
    EXPECT_EQ(phaseDeletions, 4);
    EXPECT_TRUE(logs.contains("APAGANDO: FASE_PONTOS_004"));
    EXPECT_TRUE(logs.contains("APAGANDO: SUPORTE_003_R"));
    EXPECT_FALSE(logs.contains("APAGANDO: SUPORTE_004"));
    EXPECT_TRUE(logs.contains("APAGANDO: SKIN_16_LIBERADA"));
    EXPECT_TRUE(logs.contains("APAGANDO: BOTA_5_QUANTIDADE"));

    // The catalogues must show the wiped state without another Seta call: character 1 is the only
    // one unlocked, and boot 0 keeps a quantity of 1.
    for (const auto& [key, character] : Ex_Skins)
        EXPECT_EQ(character["LIBERADO"].asBool(), key == "1") << key;
    for (const auto& [boot, item] : Ex_Itens)
        EXPECT_EQ(item["QUANTIDADE"].asInt(), boot == 0 ? 1 : 0) << boot;
}

TEST_F(ConfigsTest, ResetLeavesPhaseScoresPastAGapInPlace) {
    Configs::SetaSkins();
    Configs::SetaItens();
    Configs::bd_setPontosFase(1, 30);
    // Phase 2 has no score, so the deletion loop ends there and never gets to phase 3.
    Configs::bd_setPontosFase(3, 30);

    Configs::bd_clearDados(true);

    EXPECT_FALSE(settings().hasKey("FASE_PONTOS_001"));
    EXPECT_TRUE(settings().hasKey("FASE_PONTOS_003"));
}

// What follows the reset is the screens' to say: the data layer only calls what they registered.
TEST_F(ConfigsTest, ResetEndsWithTheRegisteredHook) {
    Configs::SetaSkins();
    Configs::SetaItens();
    int chamadas = 0;
    Configs::setAposZerarDados([&] {
        // Character 5 is unlocked before the reset, so reading it as locked here proves the hook
        // runs after the deletion.
        EXPECT_FALSE(Configs::bd_getPersonagemLiberado(5)) << "called once the data is gone";
        ++chamadas;
    });
    Configs::bd_setPersonagemLiberado(5);
    Configs::bd_clearDados(true);
    EXPECT_EQ(chamadas, 1);

    // An empty hook must be accepted and simply not called. Unregistering also matters because the
    // lambda refers to a local variable that is gone once this test returns.
    Configs::setAposZerarDados(nullptr);
    Configs::bd_clearDados(true);
    EXPECT_EQ(chamadas, 1);
}

TEST_F(ConfigsTest, ReplaceStringReplacesTheFirstPatternInPlace) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"You need to go down %d steps to win.", "You need to go down 56 steps to win."},
        {"%d and %d", "56 and %d"},
        {"Normal Level", "Normal Level"},
        {"", ""},
    };
    // Each case is copied because replaceString changes the text it is given as well as returning
    // it, and both are compared below.
    for (auto c : cases) {
        const std::string result = Configs::replaceString(c.text, "%d", "56");
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(c.text, c.expected);
    }
}

}  // namespace
