// Finding nodes as a person looking at the screen would: by the names their layout gave them
// or by a path of tags, among the nodes visible in the tree, topmost first. Scripted runs and
// tests tap what they find.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"

namespace engine {

struct NodeSelector {
    // A layout member name or button handler name; empty when the tags choose.
    std::string name;
    // From an ancestor down to the node: {A, B, C} is a node tagged C whose parent is tagged B
    // and whose grandparent is tagged A.
    std::vector<int> tags;
    // 1 for the topmost match, 2 for the one below it, and so on.
    int index = 1;
};

// Reads "_btn_play", "onPlayClicked" or "tags:A/B/C", each optionally followed by "#K". None,
// with the reason in `error`, when the text is not a selector.
std::optional<NodeSelector> parseNodeSelector(std::string_view text, std::string& error);

bool matchesSelector(const Node* node, const NodeSelector& selector);
// Every matching node in root's subtree (root included) that is visible in the tree, topmost
// first: the reverse of the order they are drawn in.
std::vector<Node*> findVisibleNodes(Node* root, const NodeSelector& selector);
// The selector's index-th match, or null.
Node* findVisibleNode(Node* root, const NodeSelector& selector);
// The same among the matches a finger could reach: those whose box has its centre on the
// screen (in world space: the visible part of the design area). A panel slid out of sight
// keeps its buttons visible in the tree, but nobody can tap them.
Node* findReachableNode(Node* root, const NodeSelector& selector, const Rect& screen);

// The upright box around the node's content in world space: design units for a node in the
// running scene.
Rect worldBox(const Node* node);
// The centre of that box, where a tap on the node lands.
Vec2 worldCentre(const Node* node);

}  // namespace engine
