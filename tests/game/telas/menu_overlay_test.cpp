/*
 * Brings up the main menu on a settings store that counts flushes, opens overlays by tapping the
 * menu's buttons, and finds and checks what they hold. SetUp has to load the catalogues and texts
 * before openMenu builds a scene from them, and openFromMenu then works on the menu instance that
 * openMenu left running. The child lookups accept null and return null, so their results can be
 * chained, and expectRows fails on a null list.
 */
#include "menu_overlay_test.h"

#include <memory>

#include "Configs.h"

namespace testing_support {

void MenuOverlayTest::SetUp() {
    ScreenTest::SetUp();
    // store() casts the current settings to this class unchecked, so the store must be in place
    // before a test calls it; anything the Configs calls below save also lands in it.
    engine::Services::setSettings(std::make_unique<CountingSettingsStore>());
    setDesignWidth(540);
    Configs::SetaSkins();
    Configs::SetaFases();
    Configs::SetaItens();
    Configs::SetaAnimacoes();
    Configs::SetaIdioma();
    // This version's information screen has been seen: the menu opens bare.
    Configs::bd_ExibeInfo();
}

Tela_Inicial* MenuOverlayTest::openMenu() {
    engine::Scene* scene = Tela_Inicial::get_Scene();
    EXPECT_TRUE(scene);
    if (!scene)
        return nullptr;
    if (director().getRunningScene())
        director().replaceScene(scene);
    else
        director().runWithScene(scene);
    stepFrames(1);
    return Tela_Inicial::getInstance();
}

engine::Node* MenuOverlayTest::openFromMenu(const std::string& button) {
    Tela_Inicial* menu = Tela_Inicial::getInstance();
    // A grown child count is how an opened overlay is recognised: 5 children before and 6 after
    // returns the last one, while 5 after fails the test and gives null.
    const size_t before = menu ? menu->getChildrenCount() : 0;
    tapMember(button);
    stepFrames(kSlide);
    EXPECT_TRUE(menu && menu->getChildrenCount() > before) << button << " opened nothing";
    if (!menu || menu->getChildrenCount() <= before)
        return nullptr;
    return menu->getChildren().back();
}

bool MenuOverlayTest::onStage(const engine::Node* node) {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    for (; node; node = node->getParent()) {
        // The node itself is compared first, so the scene counts as on stage; a null or detached
        // node ends the walk with false.
        if (node == scene)
            return true;
    }
    return false;
}

engine::ScrollView* MenuOverlayTest::listIn(const engine::Node* node) {
    for (engine::Node* child : node ? node->getChildren() : std::vector<engine::Node*>{}) {
        if (auto* list = dynamic_cast<engine::ScrollView*>(child))
            return list;
    }
    return nullptr;
}

engine::PushButton* MenuOverlayTest::buttonIn(const engine::Node* node) {
    for (engine::Node* child : node ? node->getChildren() : std::vector<engine::Node*>{}) {
        if (auto* button = dynamic_cast<engine::PushButton*>(child))
            return button;
    }
    return nullptr;
}

void MenuOverlayTest::expectRows(const engine::ScrollView* list, const std::vector<Row>& rows) {
    ASSERT_TRUE(list);
    const float step = 100;
    EXPECT_EQ(list->getInnerContainerSize().height, step * static_cast<float>(rows.size()));
    EXPECT_EQ(list->getScrolledDistance(), 0.0f) << "it opens at the top";
    EXPECT_TRUE(list->isScrollBarShown());
    // The first row sits at the full inner height: three rows give a height of 300 and positions
    // 300, 200 and 100.
    float y = list->getInnerContainerSize().height;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        const engine::Node* node = list->getInnerContainer()->getChildByTag(row.tag);
        ASSERT_TRUE(node);
        EXPECT_EQ(node->getPositionY(), y);
        y -= step;
        auto* caption = dynamic_cast<const engine::Label*>(node->getChildByTag(1));
        ASSERT_TRUE(caption);
        EXPECT_EQ(caption->getString(), row.caption);
    }
}

}  // namespace testing_support
