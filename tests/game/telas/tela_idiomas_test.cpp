/*
 * Drives the language screen the way a player reaches it, from the menu through the options list,
 * and checks what a choice changes. Picking a language stores its number, replaces the shared text
 * table Ex_Idioma and rebuilds the menu, while the last row slides in a translation panel instead.
 * Rows are found by tag, not by position. The text table and the settings are shared state, so
 * tests set them before the menu is opened and reads its texts.
 */
#include "Telas/Tela_Idiomas.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "Configs.h"
#include "ENGLISH.h"
#include "PORTUGUESE.h"
#include "SPANISH.h"
#include "Telas/Tela_Config.h"
#include "engine/device.h"
#include "engine/file_settings_store.h"
#include "engine/scroll_view.h"
#include "menu_overlay_test.h"

namespace {

using engine::Vec2;

class TelaIdiomasTest : public testing_support::MenuOverlayTest {
  protected:
    // Returns null when the options list is not found, so callers assert on the result before
    // using it.
    Tela_Idiomas* abre() {
        // Through the options' language row.
        engine::Node* opcoes = openFromMenu("_btn_config");
        engine::ScrollView* linhas = listIn(findByTags(screenIn<Tela_Config>(opcoes), {100, 100}));
        if (!linhas)
            return nullptr;
        tapNode(buttonIn(linhas->getInnerContainer()->getChildByTag(7)));
        // Waits until the slide and the removal after it are over, so that later taps meet a
        // screen standing still.
        stepFrames(kSlideAndRemoval);
        return Tela_Idiomas::getInstance();
    }
    static engine::ScrollView* lista(Tela_Idiomas* tela) {
        return listIn(findByTags(tela, {100, 100}));
    }
    static engine::PushButton* botaoDa(Tela_Idiomas* tela, int linha) {
        engine::ScrollView* view = lista(tela);
        return view ? buttonIn(view->getInnerContainer()->getChildByTag(linha)) : nullptr;
    }
};

TEST_F(TelaIdiomasTest, EachLanguageIsNamedInItsOwnWordsWhateverTheLanguageInUse) {
    // Set before the menu opens. With Spanish in use, an English or Portuguese name that came from
    // the current table would show up as a wrong row.
    Ex_Idioma = SPANISH::get_idioma();
    openMenu();
    Tela_Idiomas* tela = abre();
    ASSERT_TRUE(tela);
    // Each pair is a row's tag and its text, in the order of the list, so English with tag 2
    // stands first. The last text alone follows the language in use.
    expectRows(lista(tela), {{2, "English"},
                             {1, "Português"},
                             {3, "Español"},
                             {4, SPANISH::get_idioma()["IDIOMA_TRADUZIR"].asString()}});
}

TEST_F(TelaIdiomasTest, AChoiceIsStoredAndTheMenuIsRebuiltInItAtOnce) {
    // The row's tag and the stored number are separate numberings: row 1 stores 11, row 2 stores 0
    // and row 3 stores 5. The table function gives the texts expected afterwards.
    struct Caso {
        int linha;
        int numero;
        engine::ValueMap (*tabela)();
    };
    const Caso casos[] = {{1, 11, &PORTUGUESE::get_idioma},
                          {2, 0, &ENGLISH::get_idioma},
                          {3, 5, &SPANISH::get_idioma}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.numero);
        Tela_Inicial* menu = openMenu();
        engine::Scene* antiga = director().getRunningScene();
        Tela_Idiomas* tela = abre();
        ASSERT_TRUE(tela);
        // Read after the screen is open, so that a flush made on the way there does not count for
        // the choice.
        const int flushes = store().flushes;
        tapNode(botaoDa(tela, caso.linha));
        EXPECT_EQ(Configs::bd_getIdioma(), caso.numero);
        // The choice has to reach storage at once and not wait for some later save.
        EXPECT_GT(store().flushes, flushes);
        EXPECT_EQ(Ex_Idioma["CONFIG_TITULO"].asString(), caso.tabela()["CONFIG_TITULO"].asString());
        // No fade: the new menu runs on the next frame.
        stepFrames(1);
        engine::Scene* nova = director().getRunningScene();
        ASSERT_NE(nova, antiga);
        EXPECT_EQ(nova->getTag(), 996);
        // Compares addresses only; the old menu may be gone by now and is not touched.
        EXPECT_NE(Tela_Inicial::getInstance(), menu);
    }
}

TEST_F(TelaIdiomasTest, TheChosenLanguageOutlivesARestartOnAnotherDeviceLanguage) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    const std::filesystem::path pasta =
        std::filesystem::temp_directory_path() / ("hexhop-idioma-" + std::to_string(::getpid()));
    std::filesystem::create_directories(pasta);
    const std::string arquivo = (pasta / "settings.json").string();
    engine::Services::setSettings(std::make_unique<engine::FileSettingsStore>(arquivo));
    // The new store starts empty, so the information screen has to be marked as seen again, or it
    // would open over the menu and stand in the way of the taps.
    Configs::bd_ExibeInfo();
    openMenu();
    Tela_Idiomas* tela = abre();
    ASSERT_TRUE(tela);
    tapNode(botaoDa(tela, 1));
    stepFrames(1);

    // A new start: the store read back from the file, a Spanish device.
    engine::Services::setSettings(std::make_unique<engine::FileSettingsStore>(arquivo));
    // Spanish differs from the stored choice, so falling back to the device's language would show
    // in the check below.
    engine::Services::setDevice(std::make_unique<engine::HeadlessDevice>("es"));
    // Emptied so that the name found afterwards can only come from SetaIdioma and not from the tap
    // before.
    Ex_Idioma.clear();
    Configs::SetaIdioma();
    EXPECT_EQ(Ex_Idioma["IDIOMA"].asString(), "Português");
    std::filesystem::remove_all(pasta);
}

TEST_F(TelaIdiomasTest, TheTranslationPanelComesInAndOnlyItsCloseOrTheListsCloseTheScreen) {
    openMenu();
    // Holds a reference of its own, because the last check asks the screen for its parent after it
    // has been removed.
    engine::RefPtr<Tela_Idiomas> tela(abre());
    ASSERT_TRUE(tela);
    engine::Node* lista = tela->getChildByTag(100);
    engine::Node* traducao = tela->getChildByTag(200);
    // Both panels rest at x 270, the middle of a width of 540, so an x above 540 puts the centre
    // past the right edge and one below 0 past the left.
    EXPECT_GT(traducao->getPositionX(), 540.0f) << "out of sight";
    auto* texto = dynamic_cast<engine::Label*>(traducao->getChildByTag(2));
    EXPECT_EQ(texto->getString(), Ex_Idioma["IDIOMA_TEXTO"].asString());

    // A close button of another tag does nothing.
    engine::PushButton* outro = engine::PushButton::create();
    // The handler tells its callers apart by tag; the real close button of the translation panel
    // has 223.
    outro->setTag(224);
    tela->onFecharClicked(outro, engine::ControlEvent::TouchUpInside);
    stepFrames(kSlideAndRemoval);
    EXPECT_EQ(lista->getPosition(), (Vec2{270, 480}));
    // Neither the list nor this child's opacity has changed, so no closing has begun.
    EXPECT_EQ(tela->getChildByTag(55)->getOpacity(), 100);

    tapNode(botaoDa(tela.get(), 4));
    stepFrames(kSlide);
    EXPECT_EQ(traducao->getPosition(), (Vec2{270, 480}));
    EXPECT_LT(lista->getPositionX(), 0.0f);
    tapNode(traducao->getChildByTag(223));
    // One frame before the slide ends the panel is already outside but still attached; the two
    // further frames cover the end of the slide and the removal.
    stepFrames(kSlide - 1);
    EXPECT_GT(traducao->getPositionX(), 540.0f);
    stepFrames(2);
    EXPECT_FALSE(tela->getParent());
}

}  // namespace
