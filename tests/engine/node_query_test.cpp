/*
 * Turns short selector strings into a name or a tag path plus a match number, then uses them to
 * search a live node tree. Parsing comes first and either yields a selector or fills an error
 * text. The search then takes a root and the selector, skips hidden branches and returns matches
 * from the topmost drawn down. The fixture builds small trees of 100 by 50 nodes in a running
 * scene, so draw order follows from z and order of arrival. The last case measures where a node
 * lands in the world once its ancestors' scale and position are applied.
 */
#include "engine/node_query.h"

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "support/headless_app.h"

using namespace engine;

namespace {

TEST(NodeSelectors, ReadNamesTagPathsAndTheMatchFromTheTop) {
    struct Good {
        const char* text;
        std::string name;
        std::vector<int> tags;
        int index;
    };
    const Good goods[] = {
        {"_btn_play", "_btn_play", {}, 1},
        {"onPlayClicked#3", "onPlayClicked", {}, 3},
        {"tags:100", "", {100}, 1},
        {"tags:10/-1/7#2", "", {10, -1, 7}, 2},
    };
    for (const Good& good : goods) {
        SCOPED_TRACE(good.text);
        std::string error;
        const auto selector = parseNodeSelector(good.text, error);
        ASSERT_TRUE(selector) << error;
        EXPECT_EQ(selector->name, good.name);
        EXPECT_EQ(selector->tags, good.tags);
        EXPECT_EQ(selector->index, good.index);
    }

    struct Bad {
        const char* text;
        const char* error;
    };
    // Errors are compared as fragments, so the wording around them may change. "#2" counts as
    // missing because a match number alone selects nothing, and "tags:1//2" fails on the empty
    // piece between the slashes.
    const Bad bads[] = {
        {"", "is missing"},
        {"#2", "is missing"},
        {"_btn#0", "\"#0\" must be # and a match from the top"},
        {"_btn#", "\"#\" must be #"},
        {"_btn#two", "\"#two\" must be #"},
        {"tags:", "tags: \"\" is not a whole number"},
        {"tags:1//2", "tags: \"\" is not a whole number"},
        {"tags:1/x", "tags: \"x\" is not a whole number"},
    };
    for (const Bad& bad : bads) {
        SCOPED_TRACE(bad.text);
        std::string error;
        EXPECT_FALSE(parseNodeSelector(bad.text, error));
        EXPECT_NE(error.find(bad.error), std::string::npos) << error;
    }
}

class NodeQueries : public testing_support::HeadlessTest {
  protected:
    Node* add(Node* parent, const std::string& member, Vec2 position, int z = 0,
              int tag = Node::kNoTag) {
        Node* node = Node::create();
        // One node answers to several names: "_btn" is also found as "on_btn". An empty member
        // leaves all three names empty, so such nodes are reachable by tag alone.
        node->setLayoutNames({"", member, member.empty() ? "" : "on" + member});
        node->setContentSize({100, 50});
        node->setPosition(position);
        node->setTag(tag);
        parent->addChild(node, z);
        return node;
    }

    std::vector<Node*> find(Node* root, const std::string& text) {
        std::string error;
        const auto selector = parseNodeSelector(text, error);
        EXPECT_TRUE(selector) << error;
        // A failed parse is reported but does not stop the test, so the empty list avoids
        // dereferencing a missing selector.
        return selector ? findVisibleNodes(root, *selector) : std::vector<Node*>{};
    }
};

TEST_F(NodeQueries, FindTheVisibleMatchesTopmostFirst) {
    Scene* scene = runEmptyScene();
    Node* low = add(scene, "_btn", {0, 0}, 0);
    Node* high = add(scene, "_btn", {200, 0}, 5);
    // Drawn under its parent, so below the parent's own match too.
    Node* under = add(low, "_btn", {10, 10}, -1);
    Node* hidden = add(scene, "_oculto", {0, 0}, 9);
    Node* inHidden = add(hidden, "_btn", {0, 0}, 0);
    hidden->setVisible(false);

    EXPECT_EQ(find(scene, "_btn"), (std::vector<Node*>{high, low, under}));
    EXPECT_EQ(find(scene, "on_btn"), (std::vector<Node*>{high, low, under}));
    EXPECT_TRUE(find(scene, "_oculto").empty());
    std::string error;
    // Match numbers count from 1 at the top: of high, low and under, #2 is low. #4 runs past the
    // three matches and gives null.
    EXPECT_EQ(findVisibleNode(scene, *parseNodeSelector("_btn#2", error)), low);
    EXPECT_EQ(findVisibleNode(scene, *parseNodeSelector("_btn#4", error)), nullptr);
    hidden->setVisible(true);
    // Its own z is 0, but its parent has z 9, so once shown it lies above high at z 5.
    EXPECT_EQ(find(scene, "_btn").front(), inHidden);
}

TEST_F(NodeQueries, TagPathsNameTheNodeAndItsAncestors) {
    Scene* scene = runEmptyScene();
    Node* outer = add(scene, "", {0, 0}, 0, 10);
    Node* middle = add(outer, "", {0, 0}, 0, 20);
    Node* target = add(middle, "", {0, 0}, 0, 30);
    Node* elsewhere = add(scene, "", {0, 0}, 0, 30);
    EXPECT_EQ(find(scene, "tags:10/20/30"), (std::vector<Node*>{target}));
    EXPECT_EQ(find(scene, "tags:20/30"), (std::vector<Node*>{target}));
    // outer and elsewhere share z 0 in the scene and elsewhere arrived later, so it is drawn above
    // everything inside outer.
    EXPECT_EQ(find(scene, "tags:30"), (std::vector<Node*>{elsewhere, target}));
    EXPECT_TRUE(find(scene, "tags:99/10/20/30").empty());
    // A path may start partway down the tree but may not skip a level: the parent of the node
    // tagged 30 has tag 20, not 10.
    EXPECT_TRUE(find(scene, "tags:10/30").empty());
}

TEST_F(NodeQueries, TheWorldBoxFollowsEveryAncestorsTransform) {
    Scene* scene = runEmptyScene();
    Node* parent = add(scene, "", {100, 200});
    // The scale stretches the child's offset as well as its size: 100 by 50 becomes 200 by 100,
    // with its corner at (20, 160).
    parent->setScale(2.0f);
    Node* child = add(parent, "", {10, 5});
    child->setAnchorPoint({0.5f, 0.5f});
    // The child's corner sits at (10 - 50, 5 - 25) in the parent, doubled and moved.
    EXPECT_EQ(worldBox(child), Rect(100 - 80, 200 - 40, 200, 100));
}

}  // namespace
