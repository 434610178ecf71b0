/*
 * Opens the yes/no dialog on a bare scene and checks its slide, its texts, its two answers and how
 * it copes with damaged layouts. Each opening replaces the running scene, adds the dialog above it
 * and leaves the panel at the top of its drop, so a test steps a whole slide before it taps. No
 * removes the dialog and puts the level select in its place, while Yes writes a log line and
 * leaves everything as it was. The last test writes its own layouts to temporary assets and opens
 * the dialog from them.
 */
#include "Telas/Tela_Sim_Nao.h"

#include <gtest/gtest.h>

#include "Telas/Tela_Level_Select.h"
#include "support/screen_test.h"
#include "support/temp_assets.h"

namespace {

// Length of a slide in frames. The tests stop one frame short and then step once more to catch its
// exact end.
constexpr int kSlideFrames = 30;

class TelaSimNaoTest : public testing_support::ScreenTest {
  protected:
    // The dialog with those texts added at z 100 to a new running scene.
    Tela_Sim_Nao* abre(const std::string& titulo, const std::string& texto) {
        // A new scene for each call, so a dialog from an earlier opening is never a sibling of
        // this one.
        engine::Scene* cena = runScene();
        Tela_Sim_Nao* tela = Tela_Sim_Nao::get_Layer(titulo, texto);
        // A fatal ASSERT needs a function that returns void, so a failure is only recorded here
        // and the null goes back to the caller, who asserts on it.
        EXPECT_TRUE(tela);
        if (tela)
            cena->addChild(tela, kZOverlay);
        return tela;
    }
    static engine::Label* label(Tela_Sim_Nao* tela, int tag) {
        // Null both when the tag is missing and when the node found is no label, so callers that
        // are not sure assert on it first.
        return dynamic_cast<engine::Label*>(findByTags(tela, {kTagPainel, tag}));
    }
    static engine::LayerColor* dimmer(Tela_Sim_Nao* tela) {
        return dynamic_cast<engine::LayerColor*>(tela->getChildByTag(kTagMascara));
    }
};

TEST_F(TelaSimNaoTest, DropsInWithItsTextsWhileTheDimmerFadesIn) {
    // With a width other than the usual 540 the panel must rest at x 240 instead of 270, which
    // shows that its place follows the screen and is not fixed.
    setDesignWidth(480);
    Tela_Sim_Nao* tela = abre("Sair?", "Tem certeza?");
    ASSERT_TRUE(tela);
    engine::Node* painel = tela->getChildByTag(kTagPainel);
    ASSERT_TRUE(painel);
    const engine::Vec2 casa{240, 480};
    // Only the height is tripled: the panel starts at 1440 and falls to 480, with x unchanged.
    EXPECT_EQ(painel->getPosition(), (engine::Vec2{casa.x, casa.y * 3}));
    EXPECT_EQ(dimmer(tela)->getOpacity(), 0);

    engine::Label* titulo = label(tela, 102);
    engine::Label* texto = label(tela, 103);
    ASSERT_TRUE(titulo && texto);
    EXPECT_EQ(titulo->getString(), "Sair?");
    EXPECT_EQ(texto->getString(), "Tem certeza?");
    EXPECT_EQ(titulo->getOutlineWidth(), 2);
    EXPECT_EQ(titulo->getShadowOffset(), (engine::Vec2{3, -3}));
    EXPECT_EQ(texto->getOutlineWidth(), 3);
    EXPECT_EQ(texto->getShadowOffset(), (engine::Vec2{4, -4}));
    EXPECT_EQ(texto->getOutlineColor(), (engine::Color4B{68, 51, 19, 200}));

    // At frame 29 the panel is still on its way and at frame 30 exactly in place, with the dimmer
    // at its full 100 on the same frame.
    stepFrames(kSlideFrames - 1);
    EXPECT_NE(painel->getPosition(), casa);
    stepFrames(1);
    EXPECT_EQ(painel->getPosition(), casa);
    EXPECT_EQ(dimmer(tela)->getOpacity(), 100);
}

TEST_F(TelaSimNaoTest, YesOnlyLogsAndTheDialogStays) {
    Tela_Sim_Nao* tela = abre("a", "b");
    ASSERT_TRUE(tela);
    stepFrames(kSlideFrames);
    // Drops what the opening logged, so the line found below comes from the press.
    logs.clear();
    tapMember("onSimClicked");
    ASSERT_TRUE(logs.contains("DESATIVAR ISSO"));
    // Twice the length of a slide, so an exit begun by the press would have finished and would
    // show here.
    stepFrames(2 * kSlideFrames);
    EXPECT_EQ(tela->getParent(), director().getRunningScene());
    EXPECT_EQ(tela->getChildByTag(kTagPainel)->getPosition(), (engine::Vec2{270, 480}));
}

TEST_F(TelaSimNaoTest, NoSlidesTheDialogOutAndRemovesIt) {
    // The dialog leaves the scene during this test, and the reference lets its dimmer and panel be
    // read afterwards.
    engine::RefPtr<Tela_Sim_Nao> tela(abre("a", "b"));
    ASSERT_TRUE(tela);
    stepFrames(kSlideFrames);
    tapMember("onNaoClicked");
    // After the tap, 28 frames leave the dialog still in the scene with its dimmer already fading,
    // and the 29th removes it. The tap itself accounts for the remaining frame of the 30.
    stepFrames(kSlideFrames - 2);
    EXPECT_EQ(tela->getParent(), director().getRunningScene());
    EXPECT_LT(dimmer(tela.get())->getOpacity(), 100);
    stepFrames(1);
    EXPECT_EQ(tela->getParent(), nullptr);
    EXPECT_EQ(dimmer(tela.get())->getOpacity(), 0);
    EXPECT_EQ(tela->getChildByTag(kTagPainel)->getPositionY(), 480 * 3);

    // Held by nothing but its parent, it goes with the end of its own slide.
    Tela_Sim_Nao* sozinha = abre("a", "b");
    ASSERT_TRUE(sozinha);
    // The scene is kept because the dialog is gone after the next slide: its pointer must not be
    // used below, and the checks go through the scene's children instead.
    engine::Scene* cena = director().getRunningScene();
    stepFrames(kSlideFrames);
    tapMember("onNaoClicked");
    stepFrames(kSlideFrames);
    // What stays is the level select that No opened in the dialog's place.
    ASSERT_EQ(cena->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<Tela_Level_Select*>(cena->getChildren()[0]), nullptr);
    EXPECT_EQ(cena->getChildren()[0]->getLocalZOrder(), kZOverlay);
}

TEST_F(TelaSimNaoTest, TapsAroundThePanelNeverReachWhatLiesBelow) {
    Tela_Sim_Nao* tela = abre("a", "b");
    ASSERT_TRUE(tela);
    stepFrames(kSlideFrames);
    int abaixo = 0;
    // A button as large as the screen at z 0, under the dialog at z 100. It counts touches as they
    // go down, so even a press without a release would show.
    auto* botao = engine::PushButton::create();
    botao->setPreferredSize({540, 960});
    botao->setPosition(270, 480);
    botao->addTargetWithHandler([&](engine::Ref*, engine::ControlEvent) { ++abaixo; },
                                engine::eventMask(engine::ControlEvent::TouchDown));
    director().getRunningScene()->addChild(botao, 0);
    // Two points near opposite corners, outside the panel, and one in the middle of it.
    for (const engine::Vec2 ponto : {engine::Vec2{10, 10}, {530, 950}, {270, 480}})
        tap(ponto.x, ponto.y);
    EXPECT_EQ(abaixo, 0);
}

TEST_F(TelaSimNaoTest, ASecondOpeningKeepsTheTextsTheFirstOneRead) {
    Tela_Sim_Nao* primeira = abre("um", "1");
    // The second dialog is made while the first is still open. If the texts were shared between
    // them, the first one's labels would show it.
    Tela_Sim_Nao* segunda = Tela_Sim_Nao::get_Layer("dois", "2");
    ASSERT_TRUE(primeira && segunda);
    director().getRunningScene()->addChild(segunda, kZOverlay);
    EXPECT_EQ(label(primeira, 102)->getString(), "um");
    EXPECT_EQ(label(primeira, 103)->getString(), "1");
    EXPECT_EQ(label(segunda, 102)->getString(), "dois");
}

// Broken layouts of the dialog: it still opens and the rest of it works.
TEST_F(TelaSimNaoTest, ABrokenLayoutStillGivesADialog) {
    // A null logLine means the missing-node message must not appear, and a null titleShown skips
    // the title check. In the case with the wrong panel part the labels keep the layout's own
    // text, while with the odd mascara the title given by the caller still gets through.
    const struct {
        const char* name;
        const char* panel;
        const char* mascara;
        const char* logLine;
        const char* titleShown;
        // Without a panel nothing slides and the dimmer stays as the set-up left it.
        uint8_t dimmerAtEntry = 0;
    } cases[] = {
        {"no panel", "", R"({"kind": "button", "member": "_mascara"},)", "NAO ACHEI NODE", nullptr,
         100},
        {"a panel part of the wrong kind",
         R"({"kind": "node", "tag": 100, "children": [
              {"kind": "node", "tag": 101},
              {"kind": "label", "tag": 102, "text": "layout"},
              {"kind": "label", "tag": 103, "text": "layout"},
              {"kind": "node", "tag": 104}]},)",
         R"({"kind": "button", "member": "_mascara"},)", nullptr, "layout"},
        {"a mascara that is no button",
         R"({"kind": "node", "tag": 100, "children": [
              {"kind": "sprite", "tag": 101, "file": "pic.png"},
              {"kind": "label", "tag": 102, "text": "layout"},
              {"kind": "label", "tag": 103, "text": "layout"},
              {"kind": "node", "tag": 104}]},)",
         R"({"kind": "node", "member": "_mascara"},)", "Assert failed", "t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew in each turn, and the layout has to be written before the dialog opens, as the
        // opening reads it.
        testing_support::TempAssets assets;
        assets.writePngHeader("pic.png", 8, 8);
        // The mascara and panel pieces bring their own trailing commas, so an empty panel still
        // leaves a well-formed list. The dimmer comes last and starts fully clear.
        assets.write("Builder/Tela_Sim_Nao.ccbi",
                     std::string(R"({"kind": "layer", "class": "Tela_Sim_Nao", "children": [)") +
                         c.mascara + c.panel +
                         R"({"kind": "colorLayer", "tag": 55, "opacity": 0}]})");
        logs.clear();
        Tela_Sim_Nao* tela = abre("t", "x");
        ASSERT_TRUE(tela);
        if (c.logLine) {
            EXPECT_TRUE(logs.contains(c.logLine));
        } else {
            EXPECT_FALSE(logs.contains("NAO ACHEI NODE"));
        }
        if (c.titleShown) {
            EXPECT_EQ(label(tela, 102)->getString(), c.titleShown);
        }
        EXPECT_EQ(dimmer(tela)->getOpacity(), c.dimmerAtEntry);
        stepFrames(kSlideFrames);
        // All the cases end with the same dimmer: it fades up to 100 where the panel slides and
        // has been there from the start where there is none.
        EXPECT_EQ(dimmer(tela)->getOpacity(), 100);
    }
}

}  // namespace
