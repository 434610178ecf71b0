/*
 * Covers the small styling helpers of Configs on real engine nodes: dimming a screen's backdrop,
 * styling labels and greying buttons. The helpers change the node they are given and return
 * nothing, so the tests read its properties back. They all have to accept a null pointer, and
 * those calls pass simply by returning.
 */
#include <gtest/gtest.h>

#include "Configs.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/push_button.h"
#include "support/headless_app.h"

using namespace engine;

class ConfigsInterface : public testing_support::HeadlessTest {};

TEST_F(ConfigsInterface, DimsOnlyAColourLayerTagged55) {
    Layer* tela = Layer::create();
    LayerColor* mascara = LayerColor::create({0, 0, 0, 255});
    // Tag 55 is how the helper finds the backdrop among the children. Its opacity then drops from
    // 255 to 100.
    tela->addChild(mascara, 0, 55);
    Configs::AcertaFundoTransparente(tela);
    EXPECT_EQ(mascara->getOpacity(), 100);

    Layer* semMascara = Layer::create();
    // Each child here meets half of the condition: a plain node with the right tag, and a colour
    // layer with the wrong one. Neither may be dimmed.
    Node* outro = Node::create();
    outro->setOpacity(255);
    semMascara->addChild(outro, 0, 55);
    semMascara->addChild(LayerColor::create({0, 0, 0, 255}), 0, 56);
    Configs::AcertaFundoTransparente(semMascara);
    EXPECT_EQ(outro->getOpacity(), 255);
    EXPECT_EQ(semMascara->getChildByTag(56)->getOpacity(), 255);
    Configs::AcertaFundoTransparente(nullptr);
}

TEST_F(ConfigsInterface, LabelStyleIsOutlineAndShadowInOneColour) {
    Label* label = Label::create("Fase 1", Label::kDefaultFont, 30);
    Configs::SetaOutlineShadow(label, 4);
    EXPECT_EQ(label->getOutlineWidth(), 4);
    EXPECT_EQ(label->getOutlineColor(), Color4B({68, 51, 19, 200}));
    // The one size given sets both the outline width and the shadow distance: 4 becomes an offset
    // of 4 to the right and 4 down.
    EXPECT_EQ(label->getShadowOffset(), Vec2(4, -4));
    EXPECT_EQ(label->getShadowColor(), Color4B({68, 51, 19, 200}));
    Configs::SetaOutlineShadow(nullptr, 3);
}

TEST_F(ConfigsInterface, DisabledButtonsTurnGrey) {
    PushButton* seta = PushButton::create();
    // This helper sets only the colour for the disabled state. DesabilitaBotao below also disables
    // the button, and uses a darker grey, 80 instead of 140.
    Configs::SetaCorCinzaBotaoDisabilitado(seta);
    EXPECT_TRUE(seta->isEnabled()) << "enabling stays with the caller";
    EXPECT_EQ(seta->getBackgroundColorForState(ControlState::Disabled), Color3B({140, 140, 140}));

    PushButton* comprar = PushButton::create();
    Configs::DesabilitaBotao(comprar);
    EXPECT_FALSE(comprar->isEnabled());
    EXPECT_EQ(comprar->getBackgroundColorForState(ControlState::Disabled), Color3B({80, 80, 80}));
    Configs::DesabilitaBotao(nullptr);
    Configs::SetaCorCinzaBotaoDisabilitado(nullptr);
}
