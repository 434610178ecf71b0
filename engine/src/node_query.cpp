/*
 * Finds nodes in a scene tree from a short text selector. The text is parsed into either a name or
 * a path of tags, plus an index that picks one of several matches. A search collects the visible
 * matches in drawing order and reverses them, so index 1 is the topmost. The reachable variant
 * also drops nodes whose centre lies off the screen before it counts.
 */
#include "engine/node_query.h"

#include <charconv>

#include "engine/draw_list.h"

namespace engine {
namespace {

constexpr std::string_view kTagsPrefix = "tags:";

// The whole text must be one number: "12" and "-3" pass, while "", "12a" and "+5" fail.
bool parseInt(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end;
}

// "text", in quotes; built by appending, which the optimiser does not misread as overlapping.
std::string quoted(std::string_view text) {
    std::string out(1, '"');
    out.append(text);
    out += '"';
    return out;
}

// In drawing order, as Node::visit walks them: children below z 0, the node, the rest.
void collectDrawn(Node* node, const NodeSelector& selector, std::vector<Node*>& found) {
    // An invisible node hides its whole subtree from the search.
    if (!node->isVisible())
        return;
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0;
    // Stops at the first child with z 0 or more, so this matches the drawing order only while the
    // children are sorted by local z.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collectDrawn(children[i], selector, found);
    if (matchesSelector(node, selector))
        found.push_back(node);
    for (; i < children.size(); ++i)
        collectDrawn(children[i], selector, found);
}

// The index-th of the matches, counted from 1, or null.
Node* pick(const std::vector<Node*>& found, int index) {
    // A negative index becomes a huge unsigned value here, so it fails the range check just as 0
    // does.
    const auto at = static_cast<size_t>(index);
    return at >= 1 && at <= found.size() ? found[at - 1] : nullptr;
}

}  // namespace

// Reads "name" or "tags:A/B/C", each with an optional "#n". For example, "tags:4/7#2" gives tags
// {4, 7} and index 2. On failure the result is empty and error says why; on success error is left
// untouched.
std::optional<NodeSelector> parseNodeSelector(std::string_view text, std::string& error) {
    NodeSelector selector;
    // The index is cut off first, at the last '#', so a name that contains '#' is accepted only if
    // a valid index follows it, as in "a#b#1".
    if (const size_t hash = text.rfind('#'); hash != std::string_view::npos) {
        if (!parseInt(text.substr(hash + 1), selector.index) || selector.index < 1) {
            error =
                quoted(text.substr(hash)) + " must be # and a match from the top, counted from 1";
            return std::nullopt;
        }
        text = text.substr(0, hash);
    }
    if (text.substr(0, kTagsPrefix.size()) != kTagsPrefix) {
        if (text.empty()) {
            error = "a member name, handler name or tags:A/B/C is missing";
            return std::nullopt;
        }
        selector.name = std::string(text);
        return selector;
    }
    std::string_view rest = text.substr(kTagsPrefix.size());
    while (true) {
        const size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        int tag = 0;
        // An empty part fails too, so "tags:", "tags:4/" and "tags:4//7" are all rejected.
        if (!parseInt(part, tag)) {
            error = "tags: " + quoted(part) + " is not a whole number";
            return std::nullopt;
        }
        selector.tags.push_back(tag);
        if (slash == std::string_view::npos)
            break;
        rest = rest.substr(slash + 1);
    }
    return selector;
}

// Tags are compared from the last one upwards: for 4/7 the node itself must have tag 7 and its
// direct parent tag 4. The path need not begin at the root, and the climb may pass above the node
// where the search started. A selector with neither tags nor a name matches nothing.
bool matchesSelector(const Node* node, const NodeSelector& selector) {
    if (selector.tags.empty()) {
        const LayoutNames& names = node->getLayoutNames();
        return !selector.name.empty() &&
               (names.member == selector.name || names.handler == selector.name);
    }
    const Node* at = node;
    for (auto tag = selector.tags.rbegin(); tag != selector.tags.rend(); ++tag) {
        if (!at || at->getTag() != *tag)
            return false;
        at = at->getParent();
    }
    return true;
}

std::vector<Node*> findVisibleNodes(Node* root, const NodeSelector& selector) {
    std::vector<Node*> found;
    if (root && root->isVisibleInTree())
        collectDrawn(root, selector, found);
    return {found.rbegin(), found.rend()};
}

Node* findVisibleNode(Node* root, const NodeSelector& selector) {
    return pick(findVisibleNodes(root, selector), selector.index);
}

Node* findReachableNode(Node* root, const NodeSelector& selector, const Rect& screen) {
    std::vector<Node*> found = findVisibleNodes(root, selector);
    // Filtering comes before the pick, so the index counts on-screen matches only: if the second
    // of three is off screen, #2 gives the third.
    std::erase_if(found, [&](const Node* node) { return !screen.contains(worldCentre(node)); });
    return pick(found, selector.index);
}

Rect worldBox(const Node* node) {
    const Size& size = node->getContentSize();
    return boxBounds(node->getNodeToWorldTransform(), size.width, size.height);
}

Vec2 worldCentre(const Node* node) {
    const Rect box = worldBox(node);
    return {box.origin.x + box.size.width / 2.0f, box.origin.y + box.size.height / 2.0f};
}

}  // namespace engine
