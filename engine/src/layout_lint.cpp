/*
 * Loads a layout at several design widths and returns the problems found as lines of text. A
 * recording root, registered under the screen's class name, collects the members and handlers the
 * reader binds, while a temporary log sink collects what the reader logs. The first tree that
 * loads is then compared with the screen's requirements, names first and tags after. The
 * director's sizes are changed for each width and set again at the end.
 */
#include "engine/layout_lint.h"

#include <algorithm>
#include <utility>

#include "engine/director.h"
#include "engine/layer.h"
#include "engine/log.h"

namespace engine {
namespace {

// Paired with each trial width, so the widths differ in shape and not in height.
constexpr float kDesignHeight = 960.0f;

// Stands in for the screen: takes every member and handler the layout names.
class LintRoot : public Layer, public LayoutMemberBinder, public LayoutHandlerResolver {
  public:
    // Keeps one entry per call, even for a repeated name; checkMembers() counts the entries to
    // find a member named twice.
    bool onAssignMember(Ref*, const std::string& name, Node* node) override {
        members.emplace_back(name, node);
        return true;
    }
    // The handler returned does nothing but is not empty, so the reader attaches it and does not
    // go on to ask for a menu item handler.
    ControlHandler onResolveHandler(Ref*, const std::string& name) override {
        handlers.push_back(name);
        return [](Ref*, ControlEvent) {};
    }

    std::vector<std::pair<std::string, RefPtr<Node>>> members;
    std::vector<std::string> handlers;
};

class LintLoader : public NodeLoader {
  public:
    Node* createNode() override { return createAutoreleased<LintRoot>(); }
};

// Joins the first length tags of a path: {3, 7, 2} with length 2 gives "3/7". The length must not
// exceed the path's size.
std::string pathText(const std::vector<int>& path, size_t length) {
    std::string text;
    for (size_t i = 0; i < length; ++i) {
        if (i)
            text += '/';
        text += std::to_string(path[i]);
    }
    return text;
}

// Compares in both directions: a required member must be bound exactly once and to the right kind,
// and a bound name must be a required one. The kind is looked at only when there is a single
// candidate.
void checkMembers(const LintRoot& root, const LayoutRequirements& required,
                  std::vector<std::string>& problems) {
    for (const auto& member : required.members) {
        const char* kind = layoutKindName(member.kind);
        std::vector<Node*> bound;
        for (const auto& [name, node] : root.members) {
            if (name == member.name)
                bound.push_back(node.get());
        }
        if (bound.empty()) {
            problems.push_back(format("no member \"%s\" (%s)", member.name.c_str(), kind));
        } else if (bound.size() > 1) {
            problems.push_back(
                format("member \"%s\" is named %zu times", member.name.c_str(), bound.size()));
        } else if (!isLayoutKind(bound.front(), member.kind)) {
            problems.push_back(format("member \"%s\" is a %s where a %s is needed",
                                      member.name.c_str(),
                                      layoutKindName(layoutKindOf(bound.front())), kind));
        }
    }
    for (const auto& bound : root.members) {
        const std::string& name = bound.first;
        const bool known = std::any_of(required.members.begin(), required.members.end(),
                                       [&](const auto& m) { return m.name == name; });
        if (!known)
            problems.push_back(format("member \"%s\" is not one the screen binds", name.c_str()));
    }
}

// Also compares both ways, but counts don't matter here: several buttons may share one handler.
void checkHandlers(const LintRoot& root, const LayoutRequirements& required,
                   std::vector<std::string>& problems) {
    const auto& named = root.handlers;
    for (const auto& handler : required.handlers) {
        if (std::find(named.begin(), named.end(), handler) == named.end())
            problems.push_back(format("no button calls \"%s\"", handler.c_str()));
    }
    // Holds the unknown handlers already listed, so one shared by three buttons gives one line and
    // not three.
    std::vector<std::string> reported;
    for (const auto& handler : named) {
        const bool known = std::find(required.handlers.begin(), required.handlers.end(), handler) !=
                           required.handlers.end();
        if (!known && std::find(reported.begin(), reported.end(), handler) == reported.end()) {
            problems.push_back(format("handler \"%s\" is not one the screen has", handler.c_str()));
            reported.push_back(handler);
        }
    }
}

// Follows each required path down from the root, one tag per step, and checks the kind of the node
// it ends at. An empty path checks the root itself.
void checkTags(const Node* root, const LayoutRequirements& required,
               std::vector<std::string>& problems) {
    for (const auto& tagged : required.tags) {
        const Node* node = root;
        for (size_t i = 0; node && i < tagged.path.size(); ++i) {
            const Node* parent = node;
            node = parent->getChildByTag(tagged.path[i]);
            const auto& siblings = parent->getChildren();
            const auto same = std::count_if(siblings.begin(), siblings.end(), [&](const Node* n) {
                return n->getTag() == tagged.path[i];
            });
            // The path is cut at i + 1 to show the step that failed. A missing node ends the walk;
            // a duplicate is reported and the walk goes on through the child getChildByTag() gave.
            if (!node) {
                problems.push_back(
                    format("no node tagged %s", pathText(tagged.path, i + 1).c_str()));
            } else if (same > 1) {
                problems.push_back(format("%ld nodes tagged %s", static_cast<long>(same),
                                          pathText(tagged.path, i + 1).c_str()));
            }
        }
        // Here node is null when a step was missing, which has been reported already.
        if (node && !isLayoutKind(node, tagged.kind)) {
            problems.push_back(format("the node tagged %s is a %s where a %s is needed",
                                      pathText(tagged.path, tagged.path.size()).c_str(),
                                      layoutKindName(layoutKindOf(node)),
                                      layoutKindName(tagged.kind)));
        }
    }
}

std::string tagsText(const std::vector<int>& tags) {
    std::string text;
    // {1, 2, 3} gives "1, 2 or 3", and a single tag stands alone.
    for (size_t i = 0; i < tags.size(); ++i)
        text += (i ? i + 1 == tags.size() ? " or " : ", " : "") + std::to_string(tags[i]);
    return text;
}

// Visits the whole tree and compares the handler name the reader stored on a node with the rules.
// A node passes a rule by carrying any one of its tags.
void checkHandlerTags(const Node* node, const LayoutRequirements& required,
                      std::vector<std::string>& problems) {
    const std::string& handler = node->getLayoutNames().handler;
    for (const auto& rule : required.handlerTags) {
        if (handler != rule.handler ||
            std::find(rule.tags.begin(), rule.tags.end(), node->getTag()) != rule.tags.end())
            continue;
        const std::string tag = node->getTag() == Node::kNoTag
                                    ? "untagged"
                                    : "tagged " + std::to_string(node->getTag());
        problems.push_back(format("a button calling \"%s\" is %s, not %s", handler.c_str(),
                                  tag.c_str(), tagsText(rule.tags).c_str()));
    }
    for (const Node* child : node->getChildren())
        checkHandlerTags(child, required, problems);
}

}  // namespace

std::vector<std::string> lintLayout(const std::string& fileName,
                                    const LayoutRequirements& required) {
    std::vector<std::string> problems;

    LoaderRegistry loaders;
    RefPtr<NodeLoader> lintLoader(createAutoreleased<LintLoader>());
    // Built-in loaders stay registered for ordinary nodes; the recording root is made where the
    // layout names the screen's class.
    loaders.registerLoader(required.className, lintLoader.get());
    LayoutReader reader(loaders);

    Director* director = Director::getInstance();
    // These are copies, not references, because the loop below changes the director's sizes.
    const Size frame = director->getFrameSize();
    const Size design = director->getWinSize();
    bool checked = false;
    std::vector<std::string> readerLines;
    for (const float width : kLintDesignWidths) {
        std::vector<std::string> lines;
        LogSink previous =
            setLogSink([&lines](std::string_view line) { lines.emplace_back(line); });
        // The reader resolves the root's percentages and edges against the director's window size,
        // so the sizes must be set before the read.
        director->setFrameSize(width, kDesignHeight);
        director->setDesignResolutionSize(width, kDesignHeight, ResolutionPolicy::NoBorder);
        RefPtr<Node> root(reader.readFile(fileName));
        // The sink writes into this pass's local lines, so it must be replaced before they go out
        // of scope.
        setLogSink(std::move(previous));

        // A line seen at an earlier width is not news.
        for (const auto& line : lines) {
            if (std::find(readerLines.begin(), readerLines.end(), line) != readerLines.end())
                continue;
            readerLines.push_back(line);
            problems.push_back(
                format("%s (design width %g)", line.c_str(), static_cast<double>(width)));
        }
        // Names, tags and kinds don't depend on the width, so one tree is enough. If a width gives
        // no tree, the next one may still supply it.
        if (!root || checked)
            continue;
        checked = true;
        // A root of another class has recorded nothing, so the checks below would have no names to
        // compare.
        const auto* lintRoot = dynamic_cast<const LintRoot*>(root.get());
        if (!lintRoot) {
            problems.push_back(
                format("the root's class is not \"%s\"", required.className.c_str()));
            continue;
        }
        checkMembers(*lintRoot, required, problems);
        checkHandlers(*lintRoot, required, problems);
        checkTags(lintRoot, required, problems);
        checkHandlerTags(lintRoot, required, problems);
    }
    director->setFrameSize(frame.width, frame.height);
    director->setDesignResolutionSize(design.width, design.height, ResolutionPolicy::NoBorder);
    return problems;
}

}  // namespace engine
