/*
 * Drives the boot screen through real taps and checks what its nodes show. Most tests open it from
 * the menu through the "_btn_itens" button, and the last one opens it straight from its table over
 * a scene that is not the menu. Nodes are reached by tag paths: panel 100 holds the list of slots
 * and panel 200 the detail that slides in over it. Counts and the chosen boot are written to
 * Configs before the menu opens, so the screen is built from them. Pictures are compared by sprite
 * frame, either from the cache or from a part of the menu's character.
 */
#include "Telas/Tela_Itens.h"

#include <gtest/gtest.h>

#include "Configs.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "menu_overlay_test.h"

namespace {

using engine::Vec2;

// Boot indexes. A boot's slot has tag 20 + index, so kCola is looked up under tag 24.
constexpr int kVoadora = 2;
constexpr int kCola = 4;

class TelaItensTest : public testing_support::MenuOverlayTest {
  protected:
    // Needs openMenu() first, because it goes through the menu's own button. Callers assert the
    // result before using it.
    Tela_Itens* abre() {
        holder = openFromMenu("_btn_itens");
        return screenIn<Tela_Itens>(holder);
    }
    // The slot's button, which carries the boot's index once shown.
    static engine::PushButton* slot(Tela_Itens* tela, int bota) {
        // For boot 4 the path is 100, 24, 4: the list panel, the slot, then the button inside it.
        return dynamic_cast<engine::PushButton*>(findByTags(tela, {100, 20 + bota, bota}));
    }
    static std::string quantidade(Tela_Itens* tela, int bota) {
        // A missing label gives "(none)", so the comparison fails with a readable value instead of
        // dereferencing null.
        auto* label = dynamic_cast<engine::Label*>(findByTags(tela, {100, 20 + bota, 13}));
        return label ? label->getString() : "(none)";
    }
    static engine::SpriteFrame* quadro(const engine::Node* no) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(no);
        return sprite ? sprite->getSpriteFrame() : nullptr;
    }
    static engine::SpriteFrame* quadro(const char* nome) {
        return engine::SpriteFrameCache::instance().getSpriteFrameByName(nome);
    }
    engine::SpriteFrame* parte(const char* nome) {
        // Reads the part's frame at the moment of the call, so calling it again after a choice
        // sees the changed feet. The menu must exist, since the character belongs to it.
        return Tela_Inicial::getInstance()->get_Gaf_Sprite()->getPart(nome)->getSpriteFrame();
    }

    engine::Node* holder = nullptr;
};

TEST_F(TelaItensTest, EachBootShowsItsPictureAndCountAndOnlyTheChosenOneIsMarked) {
    // The -1 round stores no choice. As no index equals -1, the check on the mark below then
    // expects it hidden on all six boots.
    for (int escolhida : {-1, kVoadora}) {
        SCOPED_TRACE(escolhida);
        Configs::bd_setBotaQuantidade(kVoadora, 3);
        Configs::SetaItens();
        if (escolhida >= 0)
            Configs::bd_setBotaEscolhida(escolhida);
        openMenu();
        Tela_Itens* tela = abre();
        ASSERT_TRUE(tela);
        for (int bota = 0; bota < 6; ++bota) {
            SCOPED_TRACE(bota);
            ASSERT_TRUE(slot(tela, bota));
            EXPECT_TRUE(slot(tela, bota)->isEnabled());
            // Boot 0 counts as one without being stored, boot 2 shows the 3 written above, and the
            // rest show zero.
            EXPECT_EQ(quantidade(tela, bota), bota == 0 ? "x1" : bota == kVoadora ? "x3" : "x0");
            EXPECT_EQ(findByTags(tela, {100, 20 + bota, 12})->isVisible(), bota == escolhida);
            EXPECT_FALSE(findByTags(tela, {100, 20 + bota, 11})) << "the placeholder is replaced";
        }
        EXPECT_FALSE(findByTags(tela, {100, 333})->isVisible());
        EXPECT_FALSE(dynamic_cast<engine::PushButton*>(findByTags(tela, {100, 444}))->isEnabled());
    }
}

TEST_F(TelaItensTest, ADetailShowsTheBootOnItsTileAndOnlyABootHeldCanBeChosen) {
    openMenu();
    Tela_Itens* tela = abre();
    ASSERT_TRUE(tela);
    // The place for the demonstration and the select button are fetched once and used for both
    // boots below, so the test also relies on the screen refilling the same nodes.
    engine::Node* lugar = findByTags(tela, {200, 50});
    auto* selecionar = dynamic_cast<engine::PushButton*>(findByTags(tela, {200, 555}));

    tapNode(slot(tela, kCola));
    stepFrames(kSlide);
    // The two panels trade places: the detail ends at the centre while the list leaves to the
    // left, at a negative x.
    EXPECT_EQ(tela->getChildByTag(200)->getPosition(), (Vec2{270, 480}));
    EXPECT_LT(tela->getChildByTag(100)->getPositionX(), 0.0f);
    EXPECT_EQ(dynamic_cast<engine::Label*>(findByTags(tela, {200, 2}))->getString(),
              "Boot with Oil");
    EXPECT_FALSE(selecionar->isEnabled()) << "none held";
    // Three pictures in drawing order: the ground tile, the oil on it and the boot. The indexes
    // below depend on that order.
    ASSERT_EQ(lugar->getChildrenCount(), 3u);
    EXPECT_EQ(quadro(lugar->getChildren()[0]), quadro("Tile_Grama0000"));
    EXPECT_EQ(quadro(lugar->getChildren()[1]), quadro("Cola_10000"));
    EXPECT_EQ(lugar->getChildren()[1]->getPosition(), (Vec2{0, 28}));
    EXPECT_EQ(quadro(lugar->getChildren()[2]), parte("BOTA_COLA"));
    EXPECT_EQ(lugar->getChildren()[2]->getPosition(), (Vec2{0, 40}));

    // Back, and another boot: only its own demonstration is left.
    tela->onVoltarClicked(nullptr, engine::ControlEvent::TouchUpInside);
    stepFrames(kSlide);
    EXPECT_EQ(tela->getChildByTag(100)->getPosition(), (Vec2{270, 480}));
    tapNode(slot(tela, 0));
    // Down from three to two, which shows that the pictures of the earlier boot were taken out
    // before these were added.
    ASSERT_EQ(lugar->getChildrenCount(), 2u);
    EXPECT_EQ(quadro(lugar->getChildren()[0]), quadro("Tile_Grama0000"));
    EXPECT_EQ(quadro(lugar->getChildren()[1]), parte("PADRAO"));
    EXPECT_TRUE(selecionar->isEnabled()) << "the plain footwear is always held";
}

TEST_F(TelaItensTest, ChoosingABootStoresItAndTheMenusCharacterWearsIt) {
    struct Caso {
        int bota;
        const char* pe;
    };
    // Character 1's own feet are PE_00.
    for (const Caso caso : {Caso{kVoadora, "BOTA_VOADORA"}, Caso{0, "PE_00"}}) {
        SCOPED_TRACE(caso.bota);
        Configs::bd_setBotaQuantidade(kVoadora, 1);
        Configs::SetaItens();
        openMenu();
        // The screen removes itself after the choice, so this reference keeps it alive for the
        // getParent() check at the end.
        engine::RefPtr<Tela_Itens> tela(abre());
        ASSERT_TRUE(tela);
        tapNode(slot(tela.get(), caso.bota));
        stepFrames(kSlide);
        // Taken just before the tap, so that only writes caused by the choice can raise the count.
        const int flushes = store().flushes;
        tapNode(findByTags(tela.get(), {200, 555}));
        EXPECT_EQ(Configs::bd_getBotaEscolhida(), caso.bota);
        EXPECT_GT(store().flushes, flushes);
        // Both feet must take the same frame. Boot 0 has no picture of its own here and gives back
        // the character's PE_00.
        EXPECT_EQ(parte("PE_1"), parte(caso.pe));
        EXPECT_EQ(parte("PE_2"), parte(caso.pe));
        stepFrames(kSlideAndRemoval);
        EXPECT_FALSE(tela->getParent());
    }
}

TEST_F(TelaItensTest, OnlyTheTwoCloseButtonsCloseIt) {
    struct Caso {
        int tag;
        bool fecha;
    };
    // Tag 555 belongs to the select button, yet passed to the close handler it must not close the
    // screen either.
    for (const Caso caso : {Caso{222, true}, Caso{223, true}, Caso{224, false}, Caso{555, false}}) {
        SCOPED_TRACE(caso.tag);
        openMenu();
        engine::RefPtr<Tela_Itens> tela(abre());
        ASSERT_TRUE(tela);
        // This button only carries the tag. It is passed as the sender and never added to the
        // screen.
        engine::PushButton* botao = engine::PushButton::create();
        botao->setTag(caso.tag);
        tela->onFecharClicked(botao, engine::ControlEvent::TouchUpInside);
        stepFrames(kSlideAndRemoval);
        EXPECT_EQ(tela->getParent() == nullptr, caso.fecha);
        if (!caso.fecha) {
            EXPECT_EQ(tela->getChildByTag(55)->getOpacity(), 100) << "the dimmer stays";
        }
    }
}

TEST_F(TelaItensTest, OverAnotherSceneThereIsNoCharacterToLendPictures) {
    // No menu is opened here, so the search for a character fails and is logged, but the screen
    // still opens.
    Tela_Itens* tela = dynamic_cast<Tela_Itens*>(openScreen(Tela_Itens::tabela(), 5));
    ASSERT_TRUE(tela);
    EXPECT_TRUE(logs.contains("ERRO: Não achei o _Gaf_Sprite: "));
    EXPECT_TRUE(findByTags(tela, {100, 21, 11})) << "the placeholder stays";
    // The count is filled in even though the picture could not be.
    EXPECT_EQ(quantidade(tela, 1), "x0");
}

}  // namespace
