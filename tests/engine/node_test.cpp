/*
 * Builds small node trees in a running scene and checks the rules that the rest of the engine
 * leans on: child order, coordinate conversion, lifetime, entry and exit, inherited colour and
 * visibility, and the quads that are finally drawn. Nodes become active when their branch joins
 * the running scene, and time moves on just when frames are stepped. That lets a case change a
 * tree and read the result at once, or step a known number of frames to see whether actions and
 * timers ran. The drawing case visits the scene directly into a list of commands and inspects them
 * in order.
 */
#include "engine/node.h"

#include <gtest/gtest.h>

#include "engine/action.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "support/headless_app.h"

using namespace engine;

namespace {

class Nodes : public testing_support::HeadlessTest {
  protected:
    void SetUp() override {
        // The base set-up has to come first, since the scene is run on the engine it prepares.
        HeadlessTest::SetUp();
        scene = runEmptyScene();
    }
    Scene* scene = nullptr;
};

std::vector<int> tags(const Node* parent) {
    std::vector<int> out;
    for (const Node* child : parent->getChildren())
        out.push_back(child->getTag());
    return out;
}

// Records entry and exit hooks into a shared journal.
class Journaled : public Node {
  public:
    // The journal is borrowed, not owned, and the hooks write to it without a null check. It must
    // outlive the node's last entry or exit, so a node using a local journal has to leave the
    // scene before that journal is destroyed.
    static Journaled* create(std::vector<std::string>* journal, std::string name) {
        auto* n = createAutoreleased<Journaled>();
        n->journal = journal;
        n->label = std::move(name);
        return n;
    }
    void onEnter() override {
        // The base call enters the children, so writing afterwards puts a child's line before its
        // parent's. onExit writes before its base call, which gives the reverse order.
        Node::onEnter();
        journal->push_back(label + " enter");
    }
    void onExit() override {
        journal->push_back(label + " exit");
        Node::onExit();
    }
    std::vector<std::string>* journal = nullptr;
    std::string label;
};

}  // namespace

TEST_F(Nodes, DrawByZThenArrivalAndReZCountsAsArrival) {
    Node* parent = Node::create();
    scene->addChild(parent);
    const int zs[] = {3, 1, 3, 2, 1};
    // The loop index doubles as the tag, so tags record arrival. Sorted by z, tags 1 and 4 (z 1)
    // come first, then 3 (z 2), then 0 and 2 (z 3), with ties kept in arrival order.
    for (int i = 0; i < 5; ++i)
        parent->addChild(Node::create(), zs[i], i);
    EXPECT_EQ(tags(parent), (std::vector<int>{1, 4, 3, 0, 2}));

    // The z value is unchanged, yet setting it still moves tag 0 behind tag 2, its equal at z 3.
    parent->getChildByTag(0)->setLocalZOrder(3);
    EXPECT_EQ(tags(parent), (std::vector<int>{1, 4, 3, 2, 0}));
    parent->getChildByTag(2)->setLocalZOrder(1);
    EXPECT_EQ(tags(parent), (std::vector<int>{1, 4, 2, 3, 0}));
}

TEST_F(Nodes, LookupsFindDirectChildrenOnly) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child, 0, 7);
    child->addChild(grandchild, 0, "TIMERBAR");
    child->setName("track");
    EXPECT_EQ(parent->getChildByTag(7), child);
    EXPECT_EQ(parent->getChildByName("track"), child);
    EXPECT_EQ(parent->getChildByName("TIMERBAR"), nullptr);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
    // Removing a tag that no child has must be harmless.
    parent->removeChildByTag(99);
    EXPECT_EQ(grandchild->getParent(), child);
}

TEST_F(Nodes, WorldSpaceFollowsAParentMovedInTheSameFrame) {
    Node* track = Node::create();
    track->setContentSize({477.5f, 800.0f});
    track->setAnchorPoint({0.5f, 0.5f});
    track->setPosition(270.0f, 480.0f);
    scene->addChild(track);
    Node* holder = Node::create();
    holder->setPosition(238.75f, 746.0f);
    track->addChild(holder);

    // The track's origin is its position less half its size: 480 - 400 = 80 in y, and adding the
    // holder's 746 gives 826. In x the two halves cancel, leaving 270.
    const Vec2 before = holder->convertToWorldSpace({0, 0});
    EXPECT_FLOAT_EQ(before.x, 270.0f - 238.75f + 238.75f);
    EXPECT_FLOAT_EQ(before.y, 480.0f - 400.0f + 746.0f);

    // No frame is stepped between the move and the next conversion, so a transform remembered from
    // before the move would give the old height.
    track->setPositionY(track->getPositionY() + 80.0f / 60.0f);
    const Vec2 after = holder->convertToWorldSpace({0, 0});
    EXPECT_FLOAT_EQ(after.y, before.y + 80.0f / 60.0f);
    EXPECT_EQ(holder->convertToNodeSpace(after).y, 0.0f);

    // Mirroring turns about the anchor. The holder sits exactly on the anchor's x, so its own
    // origin stays at 270 and a point 10 to its right lands at 260.
    track->setScaleX(-1.0f);
    EXPECT_FLOAT_EQ(holder->convertToWorldSpace({10, 0}).x,
                    track->getPositionX() + 238.75f - 238.75f - 10.0f);
}

TEST_F(Nodes, CleanupStopsTheWholeSubtree) {
    Node* panel = Node::create();
    Node* child = Node::create();
    panel->addChild(child);
    scene->addChild(panel);
    bool fired = false;
    // An action and a timer are both left pending, because they are separate kinds of work and
    // clean-up has to cancel each.
    child->runAction(sequence({delay(0.1f), callback([&] { fired = true; })}));
    child->scheduleOnce([&](float) { fired = true; }, 0.1f, "later");
    // Leaving the scene drops the parent's hold on the panel, so this reference keeps it and its
    // child alive until they are added again.
    RefPtr<Node> keepPanel(panel);

    panel->removeFromParentAndCleanup(true);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    scene->addChild(panel);
    // Twenty frames at a sixtieth of a second are about 0.33 s, well past the 0.1 s at which
    // either would have fired.
    stepFrames(20);
    EXPECT_FALSE(fired);

    // Without clean-up, work pauses with the node and goes on when it comes back.
    child->runAction(moveTo(0.5f, {5, 5}));
    panel->removeFromParentAndCleanup(false);
    // Sixty frames would finish the half-second move twice over, so a position still at zero shows
    // it was paused. The 30 frames after rejoining are exactly its full length.
    stepFrames(60);
    EXPECT_EQ(child->getPosition(), Vec2(0, 0));
    scene->addChild(panel);
    stepFrames(30);
    EXPECT_EQ(child->getPosition(), Vec2(5, 5));
}

TEST_F(Nodes, HooksRunForTheWholeSubtreeWhenItJoinsOrLeaves) {
    std::vector<std::string> journal;
    Journaled* parent = Journaled::create(&journal, "parent");
    parent->addChild(Journaled::create(&journal, "child"));
    // The parent is not in a running scene yet, so adding a child to it triggers no hook.
    EXPECT_TRUE(journal.empty());
    scene->addChild(parent);
    EXPECT_EQ(journal, (std::vector<std::string>{"child enter", "parent enter"}));
    journal.clear();
    parent->removeFromParent();
    EXPECT_EQ(journal, (std::vector<std::string>{"parent exit", "child exit"}));
}

TEST_F(Nodes, ARetainedNodeOutlivesItsParentAndCanBeAddedAgain) {
    Node* holder = Node::create();
    // The page gives up its hold on the holder when it goes, so this extra count is what keeps the
    // pointer usable. It is paired with the release at the end, by which time the scene holds the
    // node.
    holder->retain();
    {
        Node* page = Node::create();
        scene->addChild(page);
        page->addChild(holder);
        page->removeFromParentAndCleanup(true);
        stepFrames(1);
    }
    EXPECT_EQ(holder->getParent(), nullptr);
    scene->addChild(holder);
    EXPECT_TRUE(holder->isRunning());
    holder->release();
}

TEST_F(Nodes, ColourAndOpacityCascadeWhereTheParentAsks) {
    Node* animation = Node::create();
    Node* part = Node::create();
    animation->addChild(part);
    animation->setColor({255, 0, 0});
    animation->setOpacity(128);
    // Without cascading, the part shows its own white although its parent is red.
    EXPECT_EQ(part->getDisplayedColor(), Color3B({255, 255, 255}));
    animation->setCascadeColorEnabled(true);
    animation->setCascadeOpacityEnabled(true);
    part->setColor({200, 100, 50});
    // Colours multiply channel by channel: 200 x 255 / 255 stays 200, while green and blue are
    // multiplied by 0. Opacity works alike: 255 x 128 / 255 is 128.
    EXPECT_EQ(part->getDisplayedColor(), Color3B({200, 0, 0}));
    EXPECT_EQ(part->getDisplayedOpacity(), 128);
}

TEST_F(Nodes, VisibilityIsInheritedForDrawingAndInput) {
    Node* parent = Node::create();
    Node* button = Node::create();
    parent->addChild(button);
    EXPECT_TRUE(button->isVisibleInTree());
    parent->setVisible(false);
    // The button's own flag was never touched; the answer comes from walking up to the hidden
    // parent.
    EXPECT_FALSE(button->isVisibleInTree());
}

TEST_F(Nodes, SpritesTakeTheirFramesSizeAndMissingFramesGiveNull) {
    Texture* texture = Texture::create("atlas.png", {256, 256});
    SpriteFrameCache::instance().addSpriteFrame(
        SpriteFrame::create(texture, {0, 0, 96, 110}, false, {0, 0}, {96, 110}), "Tile_Grama0000");
    Sprite* tile = Sprite::createWithSpriteFrameName("Tile_Grama0000");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->getContentSize(), Size(96, 110));
    EXPECT_EQ(tile->getAnchorPoint(), Vec2(0.5f, 0.5f));
    Sprite* copy = Sprite::createWithSpriteFrame(tile->getSpriteFrame());
    EXPECT_EQ(copy->getSpriteFrame(), tile->getSpriteFrame());

    // An unknown frame name yields null rather than an empty sprite, so callers have to check
    // before using the result.
    EXPECT_EQ(Sprite::createWithSpriteFrameName("Tile_Nada0000"), nullptr);
}

TEST_F(Nodes, DrawingFollowsZOrderVisibilityFlipAndTint) {
    Texture* texture = Texture::create("atlas.png", {128, 128});
    auto* frame = SpriteFrame::create(texture, {10, 20, 40, 30});
    Sprite* front = Sprite::createWithSpriteFrame(frame);
    Sprite* back = Sprite::createWithSpriteFrame(frame);
    Sprite* hidden = Sprite::createWithSpriteFrame(frame);
    front->setPosition(100, 100);
    front->setFlippedX(true);
    front->setColor({255, 0, 0});
    hidden->setVisible(false);
    scene->addChild(front, 2);
    scene->addChild(back, 1);
    scene->addChild(hidden, 3);
    // At z -1 the layer is drawn first, which makes it command 0: a quad with no texture and the
    // layer's alpha of 100.
    scene->addChild(LayerColor::create({0, 0, 0, 100}), -1);

    DrawList list;
    scene->visit(list, {});
    ASSERT_EQ(list.commands().size(), 3u);
    EXPECT_EQ(list.commands()[0].quad.texture, nullptr);
    EXPECT_EQ(list.commands()[0].quad.colors[0].a, 100);
    // Command 2 is the front sprite at z 2, after the layer and the back sprite. The hidden one
    // has the highest z but adds no command.
    const DrawQuad& quad = list.commands()[2].quad;
    EXPECT_EQ(quad.source, Rect(10, 20, 40, 30));
    // A 40 by 30 frame centred on (100, 100) spans 80 to 120 and 85 to 115. Flipping leaves these
    // corners alone and swaps the texture coordinates, which run from 0 to 1 within the source
    // rectangle.
    EXPECT_EQ(quad.corners[0], Vec2(80, 85));
    EXPECT_EQ(quad.corners[3], Vec2(120, 115));
    EXPECT_EQ(quad.uvs[0], Vec2(1, 1)) << "flipped: the bottom-left samples the right edge";
    EXPECT_EQ(quad.colors[0], Color4B({255, 0, 0, 255}));
}
