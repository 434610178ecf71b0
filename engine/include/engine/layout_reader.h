// The layout reader: builds a screen's node tree from its layout file (our JSON format, see
// docs/formats.md), creating each node through the loader registered for its kind or class,
// then lets the root bind members, resolve button handlers and finish its set-up.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/node.h"
#include "engine/push_button.h"
#include "engine/value.h"

namespace engine {

// The kinds of node a layout can hold.
enum class LayoutKind { Node, Layer, ColorLayer, GradientLayer, Sprite, Label, Button };

// The name a layout file uses for the kind ("colorLayer").
const char* layoutKindName(LayoutKind kind);
std::optional<LayoutKind> layoutKindNamed(std::string_view name);
// The most specific kind the node is of.
LayoutKind layoutKindOf(const Node* node);
// Whether the node is of that kind (or of a class derived from it).
bool isLayoutKind(const Node* node, LayoutKind kind);

// Makes the nodes of one kind or class. Screens derive from LayerLoader and make themselves.
class NodeLoader : public Ref {
  public:
    bool init() { return true; }
    // A new autoreleased node, or null when none can be made.
    virtual Node* createNode() = 0;

  protected:
    NodeLoader() = default;
    ~NodeLoader() override = default;
};

class LayerLoader : public NodeLoader {
  public:
    static LayerLoader* create();
    Node* createNode() override;

  protected:
    LayerLoader() = default;
    ~LayerLoader() override = default;
};

// Loaders by kind or class name; a new registry holds the loaders of every kind.
class LoaderRegistry {
  public:
    LoaderRegistry();
    // Replaces any loader of that name.
    void registerLoader(const std::string& className, NodeLoader* loader);
    // Null when no loader has that name.
    NodeLoader* getLoader(const std::string& className) const;

  private:
    std::map<std::string, RefPtr<NodeLoader>> _loaders;
};

// What the root of a layout (its owner) may implement to hear about the read. Every target
// passed is the root itself.
class LayoutMemberBinder {
  public:
    virtual ~LayoutMemberBinder() = default;
    // For every node with a member name: true when the name is one of the owner's members.
    // The owner retains what it keeps.
    virtual bool onAssignMember(Ref* target, const std::string& name, Node* node) = 0;
    // For every custom property: true when the owner took it.
    virtual bool onAssignCustomProperty(Ref* target, const std::string& name, const Value& value);
};

using MenuItemHandler = std::function<void(Ref* sender)>;

class LayoutHandlerResolver {
  public:
    virtual ~LayoutHandlerResolver() = default;
    // For every button handler name: the owner's handler, or an empty one for none.
    virtual ControlHandler onResolveHandler(Ref* target, const std::string& name) = 0;
    // Asked when onResolveHandler has none: a handler that takes only the sender, called on
    // the same events.
    virtual MenuItemHandler onResolveMenuItemHandler(Ref* target, const std::string& name);
};

class LayoutLoadedListener {
  public:
    virtual ~LayoutLoadedListener() = default;
    // Once the whole tree is read and bound, before the root has a parent; `loader` made it.
    virtual void onNodeLoaded(Node* root, NodeLoader* loader) = 0;
};

class LayoutReader {
  public:
    explicit LayoutReader(const LoaderRegistry& loaders) : _loaders(loaders) {}

    // Reads the file through the file source. The root (autoreleased), or null after one log
    // line that names the file and what is wrong with it.
    Node* readFile(const std::string& fileName);
    // The same for a layout already in memory; fileName only names it in the log.
    Node* readText(std::string_view text, const std::string& fileName);

  private:
    const LoaderRegistry& _loaders;
};

}  // namespace engine
