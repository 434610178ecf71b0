/*
 * Compares the JSON that dumpScene writes with the nodes put on screen. The first test pins the
 * whole text, key order and indentation included, so a change of format shows up there. The second
 * builds a screen from a layout file, starts a fade and parses the dump, looking at fields that
 * depend on the kind of node.
 */
#include "engine/scene_dump.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include "engine/label.h"
#include "engine/layer.h"
#include "engine/layout_reader.h"
#include "engine/push_button.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "support/headless_app.h"
#include "support/temp_assets.h"

using namespace engine;

namespace {

class SceneDumps : public testing_support::HeadlessTest {};

TEST_F(SceneDumps, AreWrittenInOneFixedShape) {
    Scene* scene = runEmptyScene();
    scene->setTag(3);
    Node* node = Node::create();
    node->setLayoutNames({"Tela_Teste", "_no", "onNo"});
    node->setName("caixa");
    node->setTag(7);
    node->setContentSize({10, 20});
    // Chosen for the rounding: 1/3 is written as 0.33, and -0.001 must come out as 0.0 rather than
    // -0.0.
    node->setPosition(-0.001f, 1.0f / 3.0f);
    node->setOpacity(128);
    node->setVisible(false);
    scene->addChild(node, -2);
    // The scene, given no layout names, has no class key but still has member and handler, as
    // empty strings.
    EXPECT_EQ(dumpScene(director(), 12), R"({
  "frame": 12,
  "sceneTag": 3,
  "transition": false,
  "tree": {
    "kind": "scene",
    "tag": 3,
    "name": "",
    "member": "",
    "handler": "",
    "z": 0,
    "visible": true,
    "opacity": 255,
    "box": [0.0, 0.0, 540.0, 960.0],
    "children": [{
        "kind": "node",
        "class": "Tela_Teste",
        "tag": 7,
        "name": "caixa",
        "member": "_no",
        "handler": "onNo",
        "z": -2,
        "visible": false,
        "opacity": 128,
        "box": [0.0, 0.33, 10.0, 20.0],
        "children": []
      }]
  }
}
)");
}

TEST_F(SceneDumps, TellWhatEachKindShowsAndWhetherAFadeRuns) {
    testing_support::TempAssets assets;
    ASSERT_TRUE(assets.copyGameAsset(Label::kDefaultFont));
    auto* texture = Texture::create("Imagens/Teste.png", {64, 64});
    // The layout below refers to its picture by this name, so the frame goes into the cache before
    // the layout is read.
    SpriteFrameCache::instance().addSpriteFrame(SpriteFrame::create(texture, {0, 0, 32, 32}),
                                                "Tile_Teste");
    assets.write("Builder/Tela_Teste.ccbi", R"({
      "kind": "layer", "class": "Tela_Teste", "children": [
        {"kind": "label", "member": "_label_1", "text": "Olá"},
        {"kind": "sprite", "frame": "Tile_Teste", "position": [100, 100]},
        {"kind": "button", "member": "_btn_play", "enabled": false, "preferredSize": [80, 40],
         "handler": {"name": "onPlayClicked", "events": ["touchUpInside"]}}
      ]})");
    LoaderRegistry loaders;
    loaders.registerLoader("Tela_Teste", LayerLoader::create());
    Node* screen = LayoutReader(loaders).readFile("Builder/Tela_Teste.ccbi");
    ASSERT_NE(screen, nullptr);
    Scene* scene = runEmptyScene();
    scene->addChild(screen);
    director().replaceSceneWithFade(Scene::create(), 1.0f);
    // One frame into a fade of 1 s, the fade is still running and the tree is still that of the
    // outgoing scene.
    stepFrames(1);

    rapidjson::Document dump;
    // Parse copies the strings it reads, so the temporary text may go when the call ends.
    dump.Parse(dumpScene(director(), 1).c_str());
    ASSERT_FALSE(dump.HasParseError());
    EXPECT_TRUE(dump["transition"].GetBool());
    const auto& layer = dump["tree"]["children"][0];
    EXPECT_STREQ(layer["kind"].GetString(), "layer");
    EXPECT_STREQ(layer["class"].GetString(), "Tela_Teste");
    const auto& label = layer["children"][0];
    EXPECT_STREQ(label["kind"].GetString(), "label");
    EXPECT_STREQ(label["member"].GetString(), "_label_1");
    EXPECT_STREQ(label["text"].GetString(), "Olá");
    const auto& sprite = layer["children"][1];
    EXPECT_STREQ(sprite["frame"].GetString(), "Tile_Teste");
    // The box starts at the left edge: a sprite 32 wide centred on 100 gives 100 - 16 = 84.
    EXPECT_EQ(sprite["box"][0].GetDouble(), 84.0);
    const auto& button = layer["children"][2];
    EXPECT_STREQ(button["kind"].GetString(), "button");
    EXPECT_STREQ(button["handler"].GetString(), "onPlayClicked");
    EXPECT_FALSE(button["enabled"].GetBool());
    // Keys that do not apply are absent rather than empty, as here the text of a button without a
    // title.
    EXPECT_FALSE(button.HasMember("text"));
    EXPECT_FALSE(label.HasMember("enabled"));
}

}  // namespace
