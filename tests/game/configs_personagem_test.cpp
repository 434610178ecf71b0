/*
 * Dresses the character animation and checks what its parts show. A catalogue entry names other
 * parts of the same animation, and dressing copies their pictures onto the head, front and feet,
 * with a chosen boot taking the place of the feet. The fixture therefore builds the character and
 * item catalogues before loading the animation. The last tests cover the anchor point, which is
 * taken from a marker part.
 */
#include <gtest/gtest.h>

#include "Configs.h"
#include "engine/timeline_animation.h"
#include "support/headless_app.h"
#include "support/temp_assets.h"

using namespace engine;

namespace {

class Vestir : public testing_support::HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Configs::SetaSkins();
        Configs::SetaItens();
        TimelineAsset* asset = TimelineAsset::create("res/Gaf-Personagem.gaf");
        // A fatal assertion ends SetUp here, before the null asset could be used.
        ASSERT_NE(asset, nullptr);
        animacao = asset->createObject();
        runEmptyScene()->addChild(animacao);
        animacao->start();
        // Hidden by hand, so a later test can see whether playback turns the marker visible again.
        animacao->getPart("AnchorPoint")->setVisible(false);
        animacao->showFrame(1);
    }
    // Returns the frame a part is showing. The tests compare these pointers, so equal means the
    // very same picture.
    SpriteFrame* picture(const std::string& part) {
        return animacao->getPart(part)->getSpriteFrame();
    }
    TimelineAnimation* animacao = nullptr;
};

}  // namespace

TEST_F(Vestir, EachCharacterWearsItsLookOrTheChosenBoot) {
    for (int personagem = 1; personagem <= 16; ++personagem) {
        SCOPED_TRACE(personagem);
        const Value& skin = Ex_Skins[std::to_string(personagem)];
        // Values -1 and 0 both leave the character's own feet, and 3 is a real boot. As -1 comes
        // first, each new character also has to take off the boot left on by the one before.
        for (int bota : {-1, 0, 3}) {
            Configs::bd_setBotaEscolhida(bota);
            Configs::trocaSkinInteira(animacao, personagem);
            EXPECT_EQ(picture("CABECA"), picture(skin["CABECA"].asString()));
            EXPECT_EQ(picture("FRENTE"), picture(skin["FRENTE"].asString()));
            // A boot uses one picture for both feet, while a character may name a different part
            // for each.
            const std::string pe1 = bota >= 1 ? "BOTA_GELO" : skin["PE_1"].asString();
            const std::string pe2 = bota >= 1 ? "BOTA_GELO" : skin["PE_2"].asString();
            EXPECT_EQ(picture("PE_1"), picture(pe1));
            EXPECT_EQ(picture("PE_2"), picture(pe2));
            // The anchor has to come along with the picture, or the new head would sit at the old
            // head's offset.
            EXPECT_EQ(animacao->getPart("CABECA")->getAnchorPoint(),
                      animacao->getPart(skin["CABECA"].asString())->getAnchorPoint());
        }
    }
    // The dressing and the hidden marker survive playback.
    Configs::trocaSkinInteira(animacao, 5);
    // The picture is noted before playing, since the frames of the sequence update the same parts
    // and could put the default head back.
    SpriteFrame* cabeca = picture("CABECA");
    animacao->playSequence("Pulando", false, true);
    stepFrames(40);
    EXPECT_EQ(picture("CABECA"), cabeca);
    EXPECT_FALSE(animacao->getPart("AnchorPoint")->isVisible());
}

TEST_F(Vestir, WrongNamesAndMissingCharactersChangeNothing) {
    Configs::trocaSkinInteira(animacao, 2);
    SpriteFrame* antes = picture("CABECA");
    logs.clear();
    // A character missing from the catalogue is passed over without a log line. A part name that
    // does not exist, as in the trocaSkin call below, is reported.
    Configs::trocaSkinInteira(animacao, 99);
    EXPECT_EQ(picture("CABECA"), antes);
    EXPECT_TRUE(logs.lines().empty());

    Configs::trocaSkin(animacao, "CABECA", "C_99");
    EXPECT_EQ(picture("CABECA"), antes);
    EXPECT_TRUE(logs.contains("=== NÃO TROQUEI NADA, TEM NOME ERRADO: CABECA ou C_99"));

    // A boot with no catalogue entry leaves the character's own feet.
    Configs::bd_setBotaEscolhida(42);
    Configs::trocaSkinInteira(animacao, 2);
    EXPECT_EQ(picture("PE_1"), picture(Ex_Skins["2"]["PE_1"].asString()));
}

TEST_F(Vestir, TheMarkerGivesTheAnchor) {
    // Flipped beforehand, so that the false passed next has visible work to do.
    animacao->setFlippedX(true);
    Configs::acertaAnchorPoint(animacao, false);
    const Vec2 marcador = Configs::getPositionGAF("AnchorPoint", animacao);
    const Size tamanho = animacao->getContentSize();
    // The anchor is a fraction of the content size: a marker at x 50 in a width of 200 would give
    // 0.25.
    EXPECT_FLOAT_EQ(animacao->getAnchorPoint().x, marcador.x / tamanho.width);
    EXPECT_FLOAT_EQ(animacao->getAnchorPoint().y, marcador.y / tamanho.height);
    EXPECT_GT(marcador.x, 0.0f);
    EXPECT_FALSE(animacao->isFlippedX());
}

// A plain TEST without the headless fixture, so it brings its own log capture and temporary
// assets, and resets the director itself at the end.
TEST(VestirSemMarcador, AnchorsAtTheCornerAndSaysSo) {
    testing_support::LogCapture logs;
    testing_support::TempAssets assets;
    // The smallest animation that serves: one part named CORPO and no AnchorPoint, so the marker
    // lookup has to fail.
    assets.write("res/Sem.gaf",
                 R"({"format": "timeline", "version": 1, "size": [100, 50], "fps": 10,
                     "atlas": {"image": "x.png", "scale": 1, "regions": []},
                     "parts": [{"id": 1, "name": "CORPO"}],
                     "frames": [{"states": [{"part": 1, "transform": [1, 0, 0, 1, 5, 5]}]}],
                     "sequences": [], "labels": {}, "events": []})");
    TimelineAsset* asset = TimelineAsset::create("res/Sem.gaf");
    ASSERT_NE(asset, nullptr);
    // The animation joins no scene, so this reference is what keeps it alive through the test.
    RefPtr<TimelineAnimation> animacao(asset->createObject());
    // Starts away from the corner, so that reading (0, 0) proves the anchor was written.
    animacao->setAnchorPoint({0.5f, 0.5f});
    Configs::acertaAnchorPoint(animacao.get(), false);
    EXPECT_EQ(animacao->getAnchorPoint(), Vec2(0, 0));
    EXPECT_TRUE(logs.contains("=== NAO ACHEI O SUBOBJETO"));
    Director::getInstance()->reset();
}
