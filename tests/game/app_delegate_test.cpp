/*
 * Runs the application delegate without a window: launch, the first scene, the addresses given for
 * a run, and the way to the background and back. The fixture swaps the audio for a recording one,
 * so the tests can ask what is paused or playing. The results are read from shared services such
 * as the director, the settings and Configs, which is why some tests put values back or reset the
 * director midway.
 */
#include "AppDelegate.h"

#include <gtest/gtest.h>

#include "Configs.h"
#include "engine/audio.h"
#include "engine/file_source.h"
#include "engine/services.h"
#include "engine/sprite_frame_cache.h"
#include "support/headless_app.h"

namespace {

class Inicio : public testing_support::HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        audio = recordAudio();
    }

    AppDelegate app;
    engine::RecordingAudio* audio = nullptr;
};

// The width is the frame's width times 960 over its height: 1536 by 2048 gives 1536 * 960 / 2048 =
// 720.
TEST_F(Inicio, TheDesignAreaIs960HighWithTheScreensShape) {
    const struct {
        float frameWidth, frameHeight, designWidth;
    } cases[] = {
        {1080, 1920, 540},
        {720, 1280, 540},
        {1536, 2048, 720},
        // The factor first, in single precision: about 539.58.
        {480, 854, 480.0f * (960.0f / 854.0f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frameWidth);
        director().setFrameSize(c.frameWidth, c.frameHeight);
        ASSERT_TRUE(app.launch());
        EXPECT_EQ(director().getWinSize(), (engine::Size{c.designWidth, 960}));
        // The no-border policy then shows the whole design area.
        EXPECT_EQ(director().getVisibleSize(), director().getWinSize());
        EXPECT_EQ(director().getVisibleOrigin(), (engine::Vec2{0, 0}));
    }
    // The last case is still in force after the loop; this checks its width against a plain
    // number, not the formula.
    EXPECT_NEAR(director().getWinSize().width, 539.58f, 0.01f);
}

TEST_F(Inicio, LaunchBuildsTheCataloguesAndFindsTheAssets) {
    // Switched on first, so that the check below proves launch turns it off.
    director().setDisplayStats(true);
    ASSERT_TRUE(app.launch());
    EXPECT_FALSE(director().isDisplayStats());
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(Ex_Skins.size(), 16u);
    EXPECT_EQ(Ex_Fases.size(), 8u);
    EXPECT_EQ(Ex_Itens.size(), 6u);
    EXPECT_FALSE(Ex_Animacoes.empty());
    EXPECT_FALSE(Ex_Idioma.empty());
    EXPECT_EQ(engine::FileSource::instance().getSearchPaths(),
              (std::vector<std::string>{"Builder", "Builder/Imagens"}));
    // Found by its bare name, which works through the search paths launch has set.
    EXPECT_TRUE(engine::FileSource::instance().exists("Tela_Sim_Nao.ccbi"));
    EXPECT_TRUE(engine::SpriteFrameCache::instance().getSpriteFrameByName("Tile_Grama0000"));
    // The support poll ran: with no stored question it has nothing to ask.
    EXPECT_TRUE(logs.contains("Não tenho pergunta nenhuma para verificar"));
}

TEST_F(Inicio, TheFirstSceneReplacesARunningOneWithoutATransition) {
    // The reference keeps the old scene alive after it is replaced, so it can still be asked
    // whether it runs.
    engine::RefPtr<engine::Scene> antiga(runEmptyScene());
    engine::Scene* primeira = engine::Scene::create();
    AppDelegate::mostraPrimeiraCena(primeira);
    stepFrames(1);
    EXPECT_EQ(director().getRunningScene(), primeira);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_FALSE(antiga->isRunning());

    // After the reset no scene is running, and the new one then runs at once, without a frame
    // step.
    director().reset();
    engine::Scene* sozinha = engine::Scene::create();
    AppDelegate::mostraPrimeiraCena(sozinha);
    EXPECT_EQ(director().getRunningScene(), sozinha);
}

TEST_F(Inicio, TheRunsAddressesReplaceTheGamesOwnUnlessEmpty) {
    // Configs keeps the addresses beyond this test, so they are saved here and put back at the
    // end.
    const std::string loja = Configs::getEnderecoLoja();
    const std::string suporte = Configs::getServidorSuporte();
    app.useAddresses("http://support.test:8080", "https://store.test/details?id=hexhop");
    EXPECT_EQ(Configs::getServidorSuporte(), "http://support.test:8080");
    EXPECT_EQ(Configs::getEnderecoLoja(), "https://store.test/details?id=hexhop");
    app.useAddresses("", "");
    EXPECT_EQ(Configs::getServidorSuporte(), "http://support.test:8080");
    EXPECT_EQ(Configs::getEnderecoLoja(), "https://store.test/details?id=hexhop");
    Configs::setEnderecoLoja(loja);
    Configs::setServidorSuporte(suporte);
}

TEST_F(Inicio, BackgroundPausesAllSoundAndForegroundResumesOnlyWhatIsOn) {
    // Either switch is enough to resume both effects and music; with both off, everything stays
    // paused even though the frames run again.
    const struct {
        bool fx, bgm, resumes;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fx << c.bgm);
        Configs::bd_setFxLigado(c.fx);
        Configs::bd_setBgmLigado(c.bgm);
        // Music must be playing beforehand, or there would be nothing to pause.
        audio->playMusic("res/a.mp3", true);
        audio->clearCalls();

        app.enterBackground();
        EXPECT_FALSE(director().isAnimating());
        EXPECT_TRUE(audio->effectsPaused());
        EXPECT_EQ(audio->musicState(), engine::RecordingAudio::MusicState::Paused);

        app.enterForeground();
        EXPECT_TRUE(director().isAnimating());
        EXPECT_EQ(audio->effectsPaused(), !c.resumes);
        EXPECT_EQ(audio->musicState(), c.resumes ? engine::RecordingAudio::MusicState::Playing
                                                 : engine::RecordingAudio::MusicState::Paused);
    }
}

TEST_F(Inicio, GoingToTheBackgroundSavesWhatWaitsForAFlush) {
    // Remembers the version the information screen was seen for, as the last flush left it.
    class VersaoSalva : public engine::MemorySettingsStore {
      public:
        // Stands in for the write to disk: versao changes only here, so it shows what the store
        // held at the last flush.
        bool flush() override {
            versao = getFloat("VERSAO", 0.0f);
            return true;
        }
        float versao = 0.0f;
    };
    auto loja = std::make_unique<VersaoSalva>();
    // Taken before the move, since the services own the store afterwards.
    const VersaoSalva& salva = *loja;
    engine::Services::setSettings(std::move(loja));
    // The first call says the screen is due and leaves the version in the store; salva.versao
    // reaches kVersao only if a flush follows that.
    ASSERT_TRUE(Configs::bd_ExibeInfo());
    app.enterBackground();
    EXPECT_EQ(salva.versao, Configs::kVersao);
}

}  // namespace
