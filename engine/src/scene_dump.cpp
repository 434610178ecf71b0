/*
 * Writes the director's running scene as indented JSON text. dumpScene writes the frame number and
 * the state of the scene, then hands the scene to writeNode, which writes one object per node and
 * calls itself for the children, so the nesting of the JSON is that of the node tree. Values that
 * could differ without a visible change, such as tiny position noise, are evened out on the way.
 */
#include "engine/scene_dump.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cmath>

#include "engine/label.h"
#include "engine/layout_reader.h"
#include "engine/node_query.h"
#include "engine/particle_system.h"
#include "engine/progress_bar.h"
#include "engine/push_button.h"
#include "engine/scene.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/text_field.h"
#include "engine/texture_cache.h"
#include "engine/timeline_animation.h"
#include "engine/timeline_part.h"

namespace engine {
namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// Also true for classes derived from T. Being a plain function for each T, it fits the function
// pointer in the table below.
template <typename T>
bool isA(const Node* node) {
    return dynamic_cast<const T*>(node) != nullptr;
}

// Kinds no layout makes, each before the layout kind it derives from.
const struct {
    const char* name;
    bool (*is)(const Node*);
} kCodeKinds[] = {
    {"scene", isA<Scene>},
    {"timelineAnimation", isA<TimelineAnimation>},
    {"timelinePart", isA<TimelinePart>},
    {"textField", isA<TextField>},
    {"scrollView", isA<ScrollView>},
    {"progressBar", isA<ProgressBar>},
    {"particles", isA<ParticleSystem>},
};

// The layout's name for the kind where a layout can make it.
const char* kindOf(const Node* node) {
    // The first match wins, so an entry whose class derives from that of another entry has to
    // stand before it.
    for (const auto& kind : kCodeKinds) {
        if (kind.is(node))
            return kind.name;
    }
    return layoutKindName(layoutKindOf(node));
}

void string(Writer& out, const char* key, const std::string& value) {
    out.Key(key);
    // The length is passed along, so a zero byte inside the text does not cut it short.
    out.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

// To a hundredth of a unit, so float noise below what can be seen does not make dumps differ.
void coordinate(Writer& out, float value) {
    // For example 12.3456 becomes 1234.56, then 1235, then 12.35. A value of -0.004 rounds to
    // minus zero, which adding 0.0 turns into plain zero.
    const double rounded = std::round(static_cast<double>(value) * 100.0) / 100.0;
    // Minus zero would read "-0.0".
    out.Double(rounded + 0.0);
}

// The atlas frame's name, else the picture's asset name (never a path on this machine), else
// the name of a picture made in code; empty for a sprite without a picture.
std::string frameName(const Sprite& sprite) {
    const SpriteFrame* frame = sprite.getSpriteFrame();
    if (!frame)
        return {};
    if (std::string name = SpriteFrameCache::instance().nameOf(frame); !name.empty())
        return name;
    const Texture* texture = frame->getTexture();
    if (!texture)
        return {};
    if (std::string name = TextureCache::instance().nameOf(texture); !name.empty())
        return name;
    // Only a texture that holds pixels is named by its path; any other gives an empty name.
    return texture->getPixels().empty() ? std::string() : texture->getPath();
}

void writeNode(Writer& out, const Node& node) {
    out.StartObject();
    string(out, "kind", kindOf(&node));
    const LayoutNames& names = node.getLayoutNames();
    // Left out when empty, unlike name, member and handler, which are written even as empty
    // strings.
    if (!names.className.empty())
        string(out, "class", names.className);
    out.Key("tag");
    out.Int(node.getTag());
    string(out, "name", node.getName());
    string(out, "member", names.member);
    string(out, "handler", names.handler);
    out.Key("z");
    out.Int(node.getLocalZOrder());
    out.Key("visible");
    out.Bool(node.isVisible());
    out.Key("opacity");
    out.Int(node.getOpacity());
    const Rect box = worldBox(&node);
    out.Key("box");
    out.StartArray();
    coordinate(out, box.origin.x);
    coordinate(out, box.origin.y);
    coordinate(out, box.size.width);
    coordinate(out, box.size.height);
    out.EndArray();
    if (const auto* label = dynamic_cast<const Label*>(&node))
        string(out, "text", label->getString());
    // A text field draws its labels itself and does not have them as children, so its text has to
    // be written here to appear at all.
    if (const auto* field = dynamic_cast<const TextField*>(&node))
        string(out, "text", field->getString());
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node))
        string(out, "frame", frameName(*sprite));
    if (const auto* button = dynamic_cast<const PushButton*>(&node)) {
        out.Key("enabled");
        out.Bool(button->isEnabled());
    }
    out.Key("children");
    out.StartArray();
    // Recursion depth equals the depth of the node tree.
    for (const Node* child : node.getChildren())
        writeNode(out, *child);
    out.EndArray();
    out.EndObject();
}

}  // namespace

std::string dumpScene(const Director& director, uint64_t frame) {
    rapidjson::StringBuffer buffer;
    Writer out(buffer);
    out.SetIndent(' ', 2);
    // Keeps the four numbers of a box on one line; objects inside an array still put their members
    // on lines of their own.
    out.SetFormatOptions(rapidjson::kFormatSingleLineArray);
    const Scene* scene = director.getRunningScene();
    out.StartObject();
    out.Key("frame");
    out.Uint64(frame);
    out.Key("sceneTag");
    // Without a running scene both sceneTag and tree are null, so a reader finds the same keys in
    // every dump.
    if (scene)
        out.Int(scene->getTag());
    else
        out.Null();
    out.Key("transition");
    out.Bool(director.isInTransition());
    out.Key("tree");
    if (scene)
        writeNode(out, *scene);
    else
        out.Null();
    out.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

}  // namespace engine
