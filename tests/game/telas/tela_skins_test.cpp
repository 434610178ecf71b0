/*
 * Drives the character screen opened from the menu: pages of eight slots in panel 100, a preview
 * for unlocked characters in panel 200 and one for locked characters in panel 300. The menu has a
 * single animated character, which the screen borrows for its previews, so many tests follow where
 * that node stands and check that it returns to its place. Stars, unlocked characters and the
 * choice live in Configs and are set before the screen opens, since the page is built from them.
 * Panels move by slides, so tests step kSlide frames before using a panel that has just come in.
 */
#include "Telas/Tela_Skins.h"

#include <gtest/gtest.h>

#include <climits>

#include "Configs.h"
#include "engine/particle_system.h"
#include "menu_overlay_test.h"

namespace {

using engine::Vec2;

constexpr int kBarato = 5;  // Mike, 800 stars
constexpr int kPrecoBarato = 800;
constexpr int kPremio = 3;  // Officer James, a level prize

class TelaSkinsTest : public testing_support::MenuOverlayTest {
  protected:
    Tela_Skins* abre() {
        // Remembers the node the menu added, because the screen sits inside it and paging replaces
        // the screen but not this node.
        holder = openFromMenu("_btn_skins");
        return screenIn<Tela_Skins>(holder);
    }
    static engine::Node* painel(Tela_Skins* tela, int tag) { return tela->getChildByTag(tag); }
    // The slot's button, found by the character id it carries once the page is shown.
    static engine::PushButton* slot(Tela_Skins* tela, int id) {
        // Eight slots are reused on each page: id 1 gives k 0, id 8 gives k 7 and id 9 gives k 0
        // again. An id that belongs to another page is not found under its slot, and the result is
        // null.
        const int k = (id - 1) % 8;
        return dynamic_cast<engine::PushButton*>(findByTags(tela, {100, 20 + k, id}));
    }
    static engine::Label* label(engine::Node* de, std::initializer_list<int> tags) {
        return dynamic_cast<engine::Label*>(findByTags(de, tags));
    }
    engine::TimelineAnimation* personagem() {
        return Tela_Inicial::getInstance()->get_Gaf_Sprite();
    }
    // The screen over the menu with Lilly, unlocked, in the preview; the place the menu keeps
    // its character in is noted first.
    Tela_Skins* abreNaLilly() {
        Configs::bd_setPersonagemLiberado(2);
        openMenu();
        // Two levels up, because the character stands in a holder of its own that moves with it.
        // This must be read before the tap, which takes the character into the preview.
        lugarNoMenu = personagem()->getParent()->getParent();
        Tela_Skins* tela = abre();
        if (tela) {
            tapNode(slot(tela, 2));
            stepFrames(kSlide);
        }
        return tela;
    }

    // Neither pointer owns its node. A test that looks at the holder after the screen has left
    // takes a RefPtr of its own first.
    engine::Node* holder = nullptr;
    engine::Node* lugarNoMenu = nullptr;
};

TEST_F(TelaSkinsTest, PagesOfEightWithSilhouettesForLockedCharactersAndTheChosenMarked) {
    Configs::bd_setPersonagemEscolhido(2);
    Configs::bd_setPersonagemLiberado(2);
    openMenu();
    Tela_Skins* tela = abre();
    ASSERT_TRUE(tela);
    engine::Node* pagina = painel(tela, 100);
    EXPECT_EQ(pagina->getPosition(), (Vec2{270, 480}));
    EXPECT_FALSE(pagina->getChildByTag(333)->isVisible());
    EXPECT_TRUE(pagina->getChildByTag(444)->isVisible());
    EXPECT_EQ(label(tela, {100, 1})->getString(), "Characters");
    EXPECT_EQ(label(tela, {100, 2})->getString(), "Choose your character");

    for (int id = 1; id <= 8; ++id) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(slot(tela, id));
        engine::Node* retrato = findByTags(tela, {100, 20 + id - 1, 11});
        ASSERT_EQ(retrato->getChildrenCount(), 2u) << "head and body";
        // Character 1 is unlocked from the start and character 2 was unlocked above; the other six
        // must appear as near-black silhouettes.
        const bool liberado = id <= 2;
        const engine::Color3B cor = retrato->getChildren()[0]->getColor();
        EXPECT_EQ(cor == (engine::Color3B{10, 10, 10}), !liberado);
        EXPECT_FLOAT_EQ(retrato->getScale(), 0.8f);
        EXPECT_EQ(findByTags(tela, {100, 20 + id - 1, 12})->isVisible(), id == 2);
    }

    // The next page comes in from the right in this holder; the old page leaves and goes.
    engine::RefPtr<Tela_Skins> antiga(tela);
    tapNode(pagina->getChildByTag(444));
    stepFrames(kSlideAndRemoval);
    EXPECT_FALSE(antiga->getParent());
    Tela_Skins* segunda = Tela_Skins::getInstance();
    ASSERT_NE(segunda, antiga.get());
    // Each page has its own node between it and the shared holder, hence the two steps up.
    EXPECT_EQ(segunda->getParent()->getParent(), holder);
    // Sixteen characters fill exactly two pages, so the second has a way back but no way on.
    EXPECT_TRUE(painel(segunda, 100)->getChildByTag(333)->isVisible());
    EXPECT_FALSE(painel(segunda, 100)->getChildByTag(444)->isVisible());
    EXPECT_TRUE(slot(segunda, 16));

    // And back: the first page comes in from the left.
    tapNode(painel(segunda, 100)->getChildByTag(333));
    EXPECT_LT(painel(Tela_Skins::getInstance(), 100)->getPositionX(), 0.0f);
    stepFrames(kSlideAndRemoval);
    EXPECT_TRUE(slot(Tela_Skins::getInstance(), 1));
}

TEST_F(TelaSkinsTest, ASmallCatalogueIsOnePageAndASlotPastItDoesNothing) {
    // Seven characters remain. The eighth slot keeps its button, still tagged with id 8, but gets
    // no portrait, and a tap on it must leave the page where it is.
    for (int id = 8; id <= 16; ++id)
        Ex_Skins.erase(std::to_string(id));
    openMenu();
    Tela_Skins* tela = abre();
    ASSERT_TRUE(tela);
    engine::Node* pagina = painel(tela, 100);
    EXPECT_FALSE(pagina->getChildByTag(333)->isVisible());
    EXPECT_FALSE(pagina->getChildByTag(444)->isVisible());
    EXPECT_EQ(findByTags(tela, {100, 27, 11})->getChildrenCount(), 0u);
    tapNode(slot(tela, 8));
    stepFrames(kSlide);
    EXPECT_EQ(pagina->getPosition(), (Vec2{270, 480}));
    // 1350 is where the panel waits, five times the centre's 270, so it has not even begun to
    // move.
    EXPECT_EQ(painel(tela, 300)->getPositionX(), 1350.0f) << "still out of sight";
}

TEST_F(TelaSkinsTest, BuyingWithJustEnoughStarsUnlocksAndChoosesTheCharacter) {
    // The edge case of the price check: 800 stars for a price of 800 must be enough and leave
    // exactly 0.
    Configs::bd_setEstrelas(kPrecoBarato);
    openMenu();
    Tela_Skins* tela = abre();
    ASSERT_TRUE(tela);
    tapNode(slot(tela, kBarato));
    EXPECT_EQ(personagem()->getParent()->getParent(), findByTags(tela, {300, 50}))
        << "the menu's character stands in the preview";
    // A character not yet bought is tinted black in the preview; buying it turns the tint back to
    // white.
    EXPECT_EQ(personagem()->getColor(), (engine::Color3B{0, 0, 0}));
    EXPECT_EQ(label(tela, {300, 3})->getString(), "Mike");
    EXPECT_FALSE(findByTags(tela, {300, 11})->isVisible());
    EXPECT_EQ(label(tela, {300, 10, 1})->getString(), "Buy for: 800");
    auto* comprar = dynamic_cast<engine::PushButton*>(findByTags(tela, {300, 10, 2}));
    ASSERT_TRUE(comprar);
    EXPECT_TRUE(comprar->isEnabled());

    // The badge waits 100 above its place, then drops in while its count runs up.
    engine::Node* badge = findByTags(tela, {300, 810});
    const Vec2 casa{130, 470};
    EXPECT_EQ(badge->getPosition(), (Vec2{casa.x, casa.y + 100}));
    // The badge drops from y 570 to 470 and the count climbs from there, so both are read once
    // they have had time to finish.
    stepSeconds(1.5f);
    EXPECT_EQ(badge->getPosition(), casa);
    EXPECT_EQ(label(badge, {1})->getString(), "You have: 800");

    // Taken just before the purchase, so that the later comparison proves a flush caused by it and
    // not by opening the menu.
    const int flushes = store().flushes;
    tapNode(comprar);
    EXPECT_TRUE(logs.contains("PODE COMPRAR"));
    EXPECT_EQ(Configs::bd_getEstrelas(), 0);
    EXPECT_TRUE(Configs::bd_getPersonagemLiberado(kBarato));
    EXPECT_EQ(Configs::bd_getPersonagemEscolhido(), kBarato);
    EXPECT_GT(store().flushes, flushes);
    EXPECT_FALSE(findByTags(tela, {300, 10})->isVisible());
    EXPECT_FALSE(findByTags(tela, {300, 335})->isVisible()) << "only close leads away";
    EXPECT_EQ(personagem()->getColor(), (engine::Color3B{255, 255, 255}));

    // The burst rides on the character's holder and goes once it has finished.
    engine::Node* suporte = personagem()->getParent();
    // Looks at the direct children of the character's holder, where the burst is added. The holder
    // is captured now, while the character still stands in the preview.
    auto temBrilho = [suporte] {
        for (engine::Node* filho : suporte->getChildren())
            if (dynamic_cast<engine::ParticleSystem*>(filho))
                return true;
        return false;
    };
    EXPECT_TRUE(temBrilho());
    // The label counts down instead of jumping, so it reads 0 some frames after the stored balance
    // already does.
    stepSeconds(0.5f);
    EXPECT_EQ(label(badge, {1})->getString(), "You have: 0");
    stepSeconds(2.0f);
    EXPECT_FALSE(temBrilho());

    // Closing hands the character back to the menu, dressed as the new choice.
    engine::RefPtr<Tela_Skins> mantida(tela);
    engine::RefPtr<engine::Node> seuHolder(holder);
    tapNode(findByTags(tela, {300, 224}));
    stepFrames(kSlideAndRemoval);
    EXPECT_FALSE(tela->getParent());
    EXPECT_FALSE(seuHolder->getParent()) << "the holder goes with it";
    // The head part now shows the frame of C_04, the one for character 5.
    EXPECT_EQ(personagem()->getPart("CABECA")->getSpriteFrame(),
              personagem()->getPart("C_04")->getSpriteFrame());
}

TEST_F(TelaSkinsTest, ABalanceAtTheIntLimitCountsUpToItAndDownByThePrice) {
    // The largest int, 2147483647. The count must not overflow on its way up, and it has to be
    // exact: a float would round this value to 2147483648. After the purchase 2147482847 remains.
    Configs::setIntegerPadrao("ESTRELAS", INT_MAX);
    openMenu();
    Tela_Skins* tela = abre();
    ASSERT_TRUE(tela);
    tapNode(slot(tela, kBarato));
    engine::Label* pontos = label(tela, {300, 810, 1});
    stepSeconds(1.5f);
    EXPECT_EQ(pontos->getString(), "You have: " + std::to_string(INT_MAX));
    tapNode(findByTags(tela, {300, 10, 2}));
    stepSeconds(0.5f);
    EXPECT_EQ(pontos->getString(), "You have: " + std::to_string(INT_MAX - kPrecoBarato));
    EXPECT_EQ(Configs::bd_getEstrelas(), INT_MAX - kPrecoBarato);
}

TEST_F(TelaSkinsTest, TooFewStarsLeaveTheBuyButtonDisabledAndAPrizeShowsNoPriceAndNoBadge) {
    Configs::bd_setEstrelas(kPrecoBarato - 1);
    openMenu();
    Tela_Skins* tela = abre();
    ASSERT_TRUE(tela);
    tapNode(slot(tela, kBarato));
    auto* comprar = dynamic_cast<engine::PushButton*>(findByTags(tela, {300, 10, 2}));
    EXPECT_FALSE(comprar->isEnabled());
    // Calling the handler directly passes by the disabled button, which shows that the handler
    // checks the balance itself: with 799 stars nothing is spent or unlocked.
    tela->onComprarClicked(comprar, engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(Configs::bd_getEstrelas(), kPrecoBarato - 1);
    EXPECT_FALSE(Configs::bd_getPersonagemLiberado(kBarato));

    tapNode(findByTags(tela, {300, 335}));
    stepFrames(kSlide);
    tapNode(slot(tela, kPremio));
    EXPECT_FALSE(findByTags(tela, {300, 10})->isVisible());
    EXPECT_TRUE(findByTags(tela, {300, 11})->isVisible());
    EXPECT_EQ(label(tela, {300, 11})->getString(), "This character is a level bonus");
    // Long enough for the badge to have dropped if it were going to. For a prize it stays at 570,
    // which is 100 above its place, and hidden.
    stepSeconds(2.0f);
    engine::Node* badge = findByTags(tela, {300, 810});
    EXPECT_EQ(badge->getPosition(), (Vec2{130, 570}));
    EXPECT_FALSE(badge->isVisible()) << "up there it would be a star with no count";

    tapNode(findByTags(tela, {300, 335}));
    stepFrames(kSlide);
    tapNode(slot(tela, kBarato));
    // The same badge node serves each locked character, so hiding it for a prize has to be undone
    // when the next one is for sale.
    EXPECT_TRUE(badge->isVisible()) << "a character for sale shows the stars again";
}

TEST_F(TelaSkinsTest, ChoosingAnUnlockedCharacterStoresItAndGivesTheMenuItsCharacterBack) {
    Tela_Skins* tela = abreNaLilly();
    ASSERT_TRUE(tela);
    EXPECT_EQ(painel(tela, 200)->getPosition(), (Vec2{270, 480}));
    EXPECT_EQ(label(tela, {200, 3})->getString(), "Lilly");
    EXPECT_EQ(personagem()->getSequenceName(), "Start_1");

    engine::RefPtr<Tela_Skins> mantida(tela);
    const int flushes = store().flushes;
    tela->onSelectClicked(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(Configs::bd_getPersonagemEscolhido(), 2);
    EXPECT_GT(store().flushes, flushes);
    // Checked before any frame is stepped: the character goes back at the moment of choosing, not
    // when the page is removed.
    EXPECT_EQ(personagem()->getParent()->getParent(), lugarNoMenu);
    stepFrames(kSlideAndRemoval);
    EXPECT_FALSE(tela->getParent());
}

TEST_F(TelaSkinsTest, CloseLeavesFromThePageOrACharacterAndBackReturnsToThePage) {
    const struct {
        const char* name;
        int character;  // the slot tapped first, 0 for none
        int panel, button;
        bool leaves;
    } cases[] = {
        {"close on the page", 0, 100, 222, true},
        {"close on an unlocked character", 2, 200, 223, true},
        {"back from an unlocked character", 2, 200, 334, false},
    };
    Configs::bd_setPersonagemLiberado(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openMenu();
        // The menu is opened anew for each case, so the character's place in it has to be noted
        // again.
        lugarNoMenu = personagem()->getParent()->getParent();
        Tela_Skins* tela = abre();
        ASSERT_TRUE(tela);
        engine::RefPtr<Tela_Skins> mantida(tela);
        if (c.character) {
            tapNode(slot(tela, c.character));
            stepFrames(kSlide);
        }
        // One lookup serves the three cases because each row names its panel and its button. The
        // slide for a tapped character is already over, so the button is in place.
        tapNode(findByTags(tela, {c.panel, c.button}));
        stepFrames(kSlideAndRemoval);
        EXPECT_EQ(tela->getParent() == nullptr, c.leaves);
        if (c.leaves) {
            EXPECT_EQ(personagem()->getParent()->getParent(), lugarNoMenu);
        } else {
            EXPECT_EQ(painel(tela, 100)->getPosition(), (Vec2{270, 480}));
            EXPECT_LT(painel(tela, 200)->getPositionX(), 0.0f);
        }
    }
}

TEST_F(TelaSkinsTest, ThePreviewCyclesThroughItsSequencesAndTheCountRunsAcrossSlots) {
    openMenu();
    Tela_Skins* tela = abre();
    ASSERT_TRUE(tela);
    tapNode(slot(tela, 1));
    engine::TimelineAnimation* animacao = personagem();
    // Reports the end of whichever sequence is current, in place of the animation's own callback.
    const auto termina = [&] { tela->onSequenceEnded(animacao, animacao->getSequenceName()); };
    // From a count of 0: Start_1 five times, Start_2 to Start_4 four times each, then the
    // hop, the fall and the landing twice each, then Start_1 again.
    const struct {
        const char* sequencia;
        int vezes;
    } ciclo[] = {{"Start_1", 5}, {"Start_2", 4}, {"Start_3", 4}, {"Start_4", 4},
                 {"Pulando", 2}, {"Nada", 2},    {"Caindo", 2},  {"Start_1", 4}};
    // A sequence is left on its last listed pass: five ends lead from Start_1 to Start_2 the first
    // time, but four do when the cycle comes round. The whole table is 27 ends.
    for (const auto& passo : ciclo) {
        for (int i = 0; i < passo.vezes; ++i) {
            SCOPED_TRACE(std::string(passo.sequencia) + " " + std::to_string(i));
            ASSERT_EQ(animacao->getSequenceName(), passo.sequencia);
            termina();
        }
    }
    EXPECT_EQ(animacao->getSequenceName(), "Start_2");

    // Another slot's preview starts Start_1 again but keeps the count: after three of its
    // passes, a third slot's first pass already leads on. No frame runs in between, so only
    // these ends count.
    tela->onLevelClicked(slot(tela, 2), engine::ControlEvent::TouchUpInside);
    for (int i = 0; i < 3; ++i)
        termina();
    ASSERT_EQ(animacao->getSequenceName(), "Start_1");
    tela->onLevelClicked(slot(tela, 4), engine::ControlEvent::TouchUpInside);
    ASSERT_EQ(animacao->getSequenceName(), "Start_1");
    // The fourth end since the count last moved on, three on slot 2 and one here. If a new slot
    // set the count back to 0, Start_1 would need five passes and this check would fail.
    termina();
    EXPECT_EQ(animacao->getSequenceName(), "Start_2");
}

TEST_F(TelaSkinsTest, APageThatGoesWithTheMenusCharacterInItsPreviewHandsItOn) {
    Tela_Skins* tela = abreNaLilly();
    ASSERT_TRUE(tela);
    tapNode(findByTags(tela, {200, 334}));
    stepFrames(kSlide);
    // Going back to the page leaves the character in the preview, which is the state this test
    // depends on.
    ASSERT_NE(personagem()->getParent()->getParent(), lugarNoMenu);
    // The next page while the character still stands in this page's hidden preview: this page
    // goes with it, and whoever shows it next takes its sequence ends.
    tapNode(painel(tela, 100)->getChildByTag(444));
    stepFrames(kSlideAndRemoval);
    // No RefPtr is held on the first page, so it can really be destroyed. Sequences go on ending
    // during these seconds, and none of those ends may be sent to it.
    stepSeconds(3.0f);
    Tela_Skins* segunda = Tela_Skins::getInstance();
    ASSERT_TRUE(segunda);
    tapNode(slot(segunda, 9));
    stepSeconds(3.0f);
    tapNode(findByTags(segunda, {300, 224}));
    stepFrames(kSlideAndRemoval);
    EXPECT_EQ(personagem()->getParent()->getParent(), lugarNoMenu);
    // The same wait once the second page has closed, now with the character back in the menu.
    stepSeconds(3.0f);
}

}  // namespace
