#include "support/screen_test.h"

#include "engine/file_source.h"
#include "engine/node_query.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"

namespace testing_support {
namespace {

constexpr float kDesignHeight = 960.0f;
constexpr const char* kGameAtlas = "Imagens/Game.plist";

}  // namespace

void ScreenTest::SetUp() {
    HeadlessTest::SetUp();
    engine::FileSource::instance().setSearchPaths({"Builder", "Builder/Imagens"});
    // A test's own asset root may have no atlas.
    if (engine::FileSource::instance().exists(kGameAtlas))
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kGameAtlas);
}

void ScreenTest::setDesignWidth(float width) {
    director().setFrameSize(width, kDesignHeight);
    // Frame and design area have the same size, so one design unit is one frame unit.
    director().setDesignResolutionSize(width, kDesignHeight, engine::ResolutionPolicy::NoBorder);
}

engine::Scene* ScreenTest::runScene(int tag) {
    engine::Scene* scene = engine::Scene::create();
    scene->setTag(tag);
    // Only the first scene can be started directly. A later one replaces the running scene, and
    // the extra frame lets the change happen before the caller looks for nodes in it.
    if (director().getRunningScene()) {
        director().replaceScene(scene);
        stepFrames(1);
    } else {
        director().runWithScene(scene);
    }
    return scene;
}

TelaLayout* ScreenTest::openScreen(const TelaTabela& tabela, int sceneTag) {
    // The scene first: changing scenes ends a frame, which would free a screen not yet added.
    engine::Scene* scene = runScene(sceneTag);
    // The cast gives null both for a failed load and for a root of another type, so one check
    // covers the two.
    auto* screen = dynamic_cast<TelaLayout*>(tabela.carrega());
    EXPECT_TRUE(screen) << tabela.arquivo() << " gives no screen";
    if (!screen)
        return nullptr;
    scene->addChild(screen, kZOverlay);
    return screen;
}

engine::Node* ScreenTest::member(const std::string& name) const {
    // As `tap @name` in an input script finds it, except that a script also asks that its centre
    // be on the screen: a test may press what is still sliding in or out.
    engine::NodeSelector selector;
    selector.name = name;
    return engine::findVisibleNode(engine::Director::getInstance()->getRunningScene(), selector);
}

void ScreenTest::tapMember(const std::string& name) {
    const engine::Node* node = member(name);
    ASSERT_TRUE(node) << "nothing visible is named " << name;
    tapNode(node);
}

void ScreenTest::tapNode(const engine::Node* node) {
    ASSERT_TRUE(node) << "no node to tap";
    const engine::Rect box = engine::worldBox(node);
    // A box at (100, 200) of size 40 x 20 is tapped at (120, 210).
    tap(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
}

engine::Node* ScreenTest::findByTags(const engine::Node* from, std::initializer_list<int> tags) {
    engine::Node* node = const_cast<engine::Node*>(from);
    for (int tag : tags) {
        // Checked before each step, so a null start and a gap in the middle both end in null. An
        // empty list returns the start node itself.
        if (!node)
            return nullptr;
        node = node->getChildByTag(tag);
    }
    return node;
}

engine::Rect ScreenTest::worldBox(const engine::Node* node) {
    return engine::worldBox(node);
}

}  // namespace testing_support
