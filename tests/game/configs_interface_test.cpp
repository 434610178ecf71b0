#include <gtest/gtest.h>

#include "Configs.h"
#include "engine/layer.h"
#include "support/headless_app.h"

using namespace engine;

class ConfigsInterface : public testing_support::HeadlessTest {};

TEST_F(ConfigsInterface, DimsOnlyAColourLayerTagged55) {
    Layer* tela = Layer::create();
    LayerColor* mascara = LayerColor::create({0, 0, 0, 255});
    tela->addChild(mascara, 0, 55);
    Configs::AcertaFundoTransparente(tela);
    EXPECT_EQ(mascara->getOpacity(), 100);

    Layer* semMascara = Layer::create();
    Node* outro = Node::create();
    outro->setOpacity(255);
    semMascara->addChild(outro, 0, 55);
    semMascara->addChild(LayerColor::create({0, 0, 0, 255}), 0, 56);
    Configs::AcertaFundoTransparente(semMascara);
    EXPECT_EQ(outro->getOpacity(), 255);
    EXPECT_EQ(semMascara->getChildByTag(56)->getOpacity(), 255);
    Configs::AcertaFundoTransparente(nullptr);
}
