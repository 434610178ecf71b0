/*
 * Builds a node tree from a JSON layout and connects it to its root object. Text is parsed, then
 * Builder::build() makes the nodes recursively, using the kinds table to check types and the
 * fields table to set properties. Broken input throws LayoutError, which readText() turns into one
 * log line and a null result, while lesser problems are gathered as warnings and the field is
 * skipped. Handlers, custom properties and members are queued during the build and handed to the
 * root by bind() once the tree is complete.
 */
#include "engine/layout_reader.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <exception>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/director.h"
#include "engine/file_source.h"
#include "engine/json_reading.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture.h"
#include "engine/texture_cache.h"

namespace engine {
namespace {

// Limits past which a layout is taken for broken rather than ambitious.
constexpr size_t kMaxFileBytes = 1 << 20;
// Bounds the recursion of build(). The root is at depth 0, so a node at depth 32 still passes.
constexpr int kMaxDepth = 32;
// Counted over the whole file, not per parent.
constexpr size_t kMaxNodes = 4096;
constexpr size_t kMaxStringBytes = 4096;
// Limits plain numbers and the offset after an edge name; percentages have their own limit.
constexpr double kMaxCoordinate = 100000.0;
constexpr double kMaxPercent = 1000.0;
constexpr double kMaxScale = 1000.0;
constexpr double kMaxAnchor = 100.0;
constexpr double kMaxRotation = 36000.0;
constexpr double kMaxFontSize = 1000.0;
// Also the upper limit for a label shadow's blur radius.
constexpr int kMaxLineWidth = 100;

using Json = rapidjson::Value;

// Thrown while building; the reader turns it into the file's one log line.
struct LayoutError {
    // Path of the node being read; it is empty for the root, which shown() prints as "/".
    std::string where;
    std::string what;
};

struct KindInfo {
    LayoutKind kind;
    const char* name;
    // Tells whether a node is of this kind or derived from it.
    bool (*is)(const Node*);
};

template <typename T>
bool isA(const Node* node) {
    // A null node gives false, since dynamic_cast passes null through.
    return dynamic_cast<const T*>(node) != nullptr;
}

// Rows must stand in the order of the LayoutKind values, because infoOf() uses the value as an
// index. A kind added to the enum needs its row at the same position.
const KindInfo kKinds[] = {
    {LayoutKind::Node, "node", isA<Node>},
    {LayoutKind::Layer, "layer", isA<Layer>},
    {LayoutKind::ColorLayer, "colorLayer", isA<LayerColor>},
    {LayoutKind::GradientLayer, "gradientLayer", isA<LayerGradient>},
    {LayoutKind::Sprite, "sprite", isA<Sprite>},
    {LayoutKind::Label, "label", isA<Label>},
    {LayoutKind::Button, "button", isA<PushButton>},
};

const KindInfo& infoOf(LayoutKind kind) {
    return kKinds[static_cast<size_t>(kind)];
}

// The match is exact, including case; an unknown name gives null.
const KindInfo* kindNamed(std::string_view name) {
    for (const KindInfo& info : kKinds) {
        if (name == info.name)
            return &info;
    }
    return nullptr;
}

// Turns a kind into one bit of a mask: Sprite, at index 4, becomes 16. Masks let one field row
// name several kinds.
constexpr unsigned bit(LayoutKind kind) {
    return 1u << static_cast<unsigned>(kind);
}
// Has every bit set, so it passes a test with & for each kind but is not equal to the bit of a
// single one. applyLabelFields() depends on that difference.
constexpr unsigned kAnyKind = ~0u;
// The kinds that take "size". Labels use "dimensions" and buttons "preferredSize" instead.
constexpr unsigned kBoxKinds = bit(LayoutKind::Node) | bit(LayoutKind::Layer) |
                               bit(LayoutKind::ColorLayer) | bit(LayoutKind::GradientLayer);

template <typename T>
class KindLoader : public NodeLoader {
  public:
    Node* createNode() override { return createAutoreleased<T>(); }
};

struct EventName {
    const char* name;
    ControlEvent event;
};

// The length of this table is also the most entries eventsMask() accepts in "events".
const EventName kEvents[] = {
    {"touchDown", ControlEvent::TouchDown},
    {"dragInside", ControlEvent::DragInside},
    {"dragOutside", ControlEvent::DragOutside},
    {"dragEnter", ControlEvent::DragEnter},
    {"dragExit", ControlEvent::DragExit},
    {"touchUpInside", ControlEvent::TouchUpInside},
    {"touchUpOutside", ControlEvent::TouchUpOutside},
    {"touchCancel", ControlEvent::TouchCancel},
};

struct StateName {
    const char* name;
    ControlState state;
};

const StateName kStates[] = {
    {"normal", ControlState::Normal},
    {"highlighted", ControlState::Highlighted},
    {"selected", ControlState::Selected},
    {"disabled", ControlState::Disabled},
};

// An edge or the middle of the parent, as a fraction of its length along one axis.
struct Edge {
    const char* name;
    float fraction;
    // Whether the word may be used for x, and below for y: "left" is refused as a y coordinate,
    // while "center" works for both.
    bool horizontal;
    bool vertical;
};

// No name here begins with another, so at most one row can match the start of a string.
const Edge kEdges[] = {
    {"left", 0.0f, true, false}, {"right", 1.0f, true, false}, {"bottom", 0.0f, false, true},
    {"top", 1.0f, false, true},  {"center", 0.5f, true, true},
};

enum class Axis { X, Y };

// Callbacks owed to the root once the whole tree stands, in document order.
struct Pending {
    enum class Kind { Handler, Custom, Member } kind;
    // Holds a reference until bind() has run and the Builder is gone.
    RefPtr<Node> node;
    // The name of the handler, the custom property or the member, depending on kind.
    std::string name;
    // Control events to listen for; used by Handler entries alone, as value is by Custom ones.
    unsigned mask = 0;
    Value value;
};

// Where in the document a value sits, for the log line.
struct Place {
    // Both members are references, so a Place must not outlive the path and size it was made from.
    // The size is what coordinate() measures percentages and edges against.
    const std::string& path;
    const Size& parentSize;
};

// Holds what one file's build gathers across the recursion. readText() makes a new one per file
// and reads pending, warnings and rootLoader once build() returns.
class Builder {
  public:
    explicit Builder(const LoaderRegistry& loaders) : _loaders(loaders) {}

    Node* build(const Json& object, const Size& parentSize, const std::string& path, int depth);

    std::vector<Pending> pending;
    std::vector<std::string> warnings;
    // The loader that made the root, handed to the root once it is bound.
    NodeLoader* rootLoader = nullptr;

  private:
    const LoaderRegistry& _loaders;
    // Nodes counted so far, shared by all levels of the recursion and not reset.
    size_t _nodes = 0;
};

// Gives up on the whole file. Being noreturn, it can end a function that returns a value, as in
// coordinate().
[[noreturn]] void fail(const Place& at, std::string what) {
    throw LayoutError{at.path, std::move(what)};
}

// The root is "/", its second child "/children/1".
std::string shown(const std::string& path) {
    return path.empty() ? "/" : path;
}

// The milder outcome: the build goes on without the field, and the line is logged if the file as a
// whole succeeds.
void warn(std::vector<std::string>& warnings, const Place& at, const std::string& what) {
    warnings.push_back(shown(at.path) + ": " + what + "; skipped");
}

double number(const Place& at, const Json& v, const char* field, double low, double high) {
    if (!v.IsNumber())
        fail(at, format("\"%s\" must be a number", field));
    const double d = v.GetDouble();
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. Both
    // limits are allowed values.
    if (!(d >= low && d <= high))
        fail(at, format("\"%s\" is out of range (%g)", field, d));
    return d;
}

int integer(const Place& at, const Json& v, const char* field, int low, int high) {
    // A number written as 3.0 is refused, since rapidjson holds it as a double.
    if (!v.IsInt())
        fail(at, format("\"%s\" must be a whole number", field));
    const int i = v.GetInt();
    if (i < low || i > high)
        fail(at, format("\"%s\" is out of range (%d)", field, i));
    return i;
}

bool boolean(const Place& at, const Json& v, const char* field) {
    if (!v.IsBool())
        fail(at, format("\"%s\" must be true or false", field));
    return v.GetBool();
}

std::string text(const Place& at, const Json& v, const char* field) {
    if (!v.IsString())
        fail(at, format("\"%s\" must be a string", field));
    // The limit counts bytes, not characters, so text outside ASCII reaches it sooner.
    if (v.GetStringLength() > kMaxStringBytes)
        fail(at, format("\"%s\" is longer than %zu bytes", field, kMaxStringBytes));
    return std::string(v.GetString(), v.GetStringLength());
}

// For strings that have to identify something; text() alone lets an empty one through.
std::string name(const Place& at, const Json& v, const char* field) {
    std::string s = text(at, v, field);
    if (s.empty())
        fail(at, format("\"%s\" must not be empty", field));
    return s;
}

// Returns its argument, so a check can stand inside a larger expression. Some callers want only
// the check and drop the result.
const Json& object(const Place& at, const Json& v, const char* field) {
    if (!v.IsObject())
        fail(at, format("\"%s\" must be an object", field));
    return v;
}

// Both bounds are inclusive; equal bounds ask for an exact length and give the shorter message.
const Json& array(const Place& at, const Json& v, const char* field, rapidjson::SizeType low,
                  rapidjson::SizeType high) {
    if (!v.IsArray() || v.Size() < low || v.Size() > high) {
        if (low == high)
            fail(at, format("\"%s\" must be an array of %u", field, low));
        fail(at, format("\"%s\" must be an array of %u to %u", field, low, high));
    }
    return v;
}

bool parseNumber(std::string_view s, double& out) {
    // A leading plus is refused here because coordinate() has already taken the sign off an edge's
    // offset.
    if (s.empty() || s.front() == '+')
        return false;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole string must be used up, so "12px" fails. from_chars also accepts "inf" and "nan",
    // which isfinite() turns away.
    return error == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// A number in design units, or a string relative to the parent: "50%", "right-40", "top",
// "center+10".
float coordinate(const Place& at, const Json& v, const char* field, Axis axis) {
    // A plain number is taken as it is, whatever the parent's size.
    if (v.IsNumber())
        return static_cast<float>(number(at, v, field, -kMaxCoordinate, kMaxCoordinate));
    const std::string s = text(at, v, field);
    const float parent = axis == Axis::X ? at.parentSize.width : at.parentSize.height;
    double value = 0.0;
    // With a parent 960 wide, "50%" gives 50 * 960 / 100 = 480. Negative percentages are allowed
    // within the same limit.
    if (!s.empty() && s.back() == '%') {
        if (!parseNumber(std::string_view(s).substr(0, s.size() - 1), value) ||
            std::fabs(value) > kMaxPercent) {
            fail(at, format("\"%s\" has a bad percentage \"%s\"", field, s.c_str()));
        }
        return static_cast<float>(value * static_cast<double>(parent) / 100.0);
    }
    for (const Edge& edge : kEdges) {
        const std::string_view edgeName(edge.name);
        // A word that belongs to the other axis is passed over, so "top" as an x coordinate ends
        // in the failure below.
        if (s.compare(0, edgeName.size(), edgeName) != 0 ||
            !(axis == Axis::X ? edge.horizontal : edge.vertical)) {
            continue;
        }
        const std::string_view rest = std::string_view(s).substr(edgeName.size());
        double offset = 0.0;
        if (!rest.empty()) {
            const char sign = rest.front();
            // The sign is split off and the rest must be a number of zero or more, so "right--40"
            // is refused. Breaking out leads to the failure after the loop.
            if ((sign != '+' && sign != '-') || !parseNumber(rest.substr(1), offset) ||
                offset < 0.0 || offset > kMaxCoordinate) {
                break;
            }
            offset = sign == '-' ? -offset : offset;
        }
        // With a parent 960 wide, "right-40" gives 1.0 * 960 - 40 = 920, and "center+10" gives 480
        // + 10 = 490.
        return static_cast<float>(static_cast<double>(edge.fraction * parent) + offset);
    }
    fail(at, format("\"%s\" has a bad coordinate \"%s\"", field, s.c_str()));
}

Vec2 point(const Place& at, const Json& v, const char* field) {
    array(at, v, field, 2, 2);
    // The first entry is measured against the parent's width and the second against its height.
    return {coordinate(at, v[0], field, Axis::X), coordinate(at, v[1], field, Axis::Y)};
}

// None when it comes out negative: a layout too wide for the screen at hand, not a broken one.
std::optional<Size> size(std::vector<std::string>& warnings, const Place& at, const Json& v,
                         const char* field) {
    const Vec2 p = point(at, v, field);
    // For example, a width of "right-1000" in a parent 960 wide comes to -40. Callers then leave
    // the node's size as it was.
    if (p.x < 0.0f || p.y < 0.0f) {
        warn(warnings, at,
             format("\"%s\" comes out negative (%g x %g)", field, static_cast<double>(p.x),
                    static_cast<double>(p.y)));
        return std::nullopt;
    }
    return Size{p.x, p.y};
}

// Takes numbers only, with no percentages or edges, for values that aren't relative to a parent.
// Each must lie between -limit and limit.
Vec2 plainPair(const Place& at, const Json& v, const char* field, double limit) {
    array(at, v, field, 2, 2);
    return {static_cast<float>(number(at, v[0], field, -limit, limit)),
            static_cast<float>(number(at, v[1], field, -limit, limit))};
}

uint8_t channel(const Place& at, const Json& v, const char* field) {
    // The range check comes first, so the cast to a byte can't wrap: 256 fails the file and
    // doesn't become 0.
    return static_cast<uint8_t>(integer(at, v, field, 0, 255));
}

Color3B color3(const Place& at, const Json& v, const char* field) {
    array(at, v, field, 3, 3);
    return {channel(at, v[0], field), channel(at, v[1], field), channel(at, v[2], field)};
}

// [r, g, b] (opaque) or [r, g, b, a].
Color4B color4(const Place& at, const Json& v, const char* field) {
    array(at, v, field, 3, 4);
    const uint8_t alpha = v.Size() == 4 ? channel(at, v[3], field) : uint8_t{255};
    return {channel(at, v[0], field), channel(at, v[1], field), channel(at, v[2], field), alpha};
}

template <typename Table>
const auto* lookup(const Table& table, std::string_view key) {
    // Works on any table whose rows have a name member; the alignment rows declared inside the
    // fields table use it as well.
    for (const auto& row : table) {
        if (key == row.name)
            return &row;
    }
    // The cast gives null the same type as &row, which the deduced return type needs.
    return static_cast<decltype(&table[0])>(nullptr);
}

// Null means the warning has been added already, so callers just skip the field.
SpriteFrame* frameNamed(std::vector<std::string>& warnings, const Place& at, const std::string& n) {
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(n);
    if (!frame)
        warn(warnings, at, format("no sprite frame \"%s\"", n.c_str()));
    return frame;
}

SpriteFrame* frameFromFile(std::vector<std::string>& warnings, const Place& at,
                           const std::string& file) {
    // A texture already in the cache is used without looking at the disk.
    Texture* texture = TextureCache::instance().find(file);
    if (!texture) {
        // Checked first so that a missing picture is one line of ours.
        const std::string path = FileSource::instance().fullPathFor(file);
        Size pixels;
        if (path.empty() || !readPngSize(path, pixels)) {
            warn(warnings, at, format("no picture \"%s\"", file.c_str()));
            return nullptr;
        }
        texture = TextureCache::instance().addImage(file);
    }
    // The header could be read but the cache may still return no texture.
    if (!texture)
        return nullptr;
    const Size& pixels = texture->getPixelSize();
    // The frame spans the whole picture, from 0, 0 to its size in pixels.
    return SpriteFrame::create(texture, {0, 0, pixels.width, pixels.height}, false, {}, pixels);
}

// A field a layout node may carry, and the kinds of node that take it.
struct Field {
    const char* name;
    // A mask of bit() values. build() tests whether the node's kind is in it, while
    // applyLabelFields() wants it equal to the label bit.
    unsigned kinds;
    // Null for the fields the builder reads itself.
    void (*apply)(Builder& builder, Node* node, const Json& v, const Place& at);
};

// Unchecked cast. It is valid because build() confirms the node's type and applies a field only to
// the kinds in its mask.
Label* asLabel(Node* node) {
    return static_cast<Label*>(node);
}
PushButton* asButton(Node* node) {
    return static_cast<PushButton*>(node);
}

// Declared ahead because the "title" row calls it, and its definition in turn walks the table.
void applyLabelFields(Builder& builder, Label* label, const Json& object, const Place& at);

// Applied in this order, so a picture sets a size before "size" or a title goes on top.
const Field kFields[] = {
    {"kind", kAnyKind, nullptr},
    {"class", kAnyKind, nullptr},
    {"member", kAnyKind, nullptr},
    {"custom", kAnyKind, nullptr},
    {"children", kAnyKind, nullptr},
    {"handler", bit(LayoutKind::Button), nullptr},
    {"name", kAnyKind,
     [](Builder&, Node* n, const Json& v, const Place& at) { n->setName(text(at, v, "name")); }},
    {"tag", kAnyKind,
     [](Builder&, Node* n, const Json& v, const Place& at) {
         n->setTag(integer(at, v, "tag", INT_MIN, INT_MAX));
     }},
    {"z", kAnyKind,
     [](Builder&, Node* n, const Json& v, const Place& at) {
         n->setLocalZOrder(integer(at, v, "z", INT_MIN, INT_MAX));
     }},
    {"frame", bit(LayoutKind::Sprite),
     [](Builder& b, Node* n, const Json& v, const Place& at) {
         // A frame that can't be found leaves the sprite as it was, but an empty name fails the
         // file.
         if (SpriteFrame* frame = frameNamed(b.warnings, at, name(at, v, "frame")))
             static_cast<Sprite*>(n)->setSpriteFrame(frame);
     }},
    {"file", bit(LayoutKind::Sprite),
     [](Builder& b, Node* n, const Json& v, const Place& at) {
         if (SpriteFrame* frame = frameFromFile(b.warnings, at, name(at, v, "file")))
             static_cast<Sprite*>(n)->setSpriteFrame(frame);
     }},
    {"flipX", bit(LayoutKind::Sprite),
     [](Builder&, Node* n, const Json& v, const Place& at) {
         static_cast<Sprite*>(n)->setFlippedX(boolean(at, v, "flipX"));
     }},
    {"flipY", bit(LayoutKind::Sprite),
     [](Builder&, Node* n, const Json& v, const Place& at) {
         static_cast<Sprite*>(n)->setFlippedY(boolean(at, v, "flipY"));
     }},
    {"text", bit(LayoutKind::Label),
     [](Builder&, Node* n, const Json& v, const Place& at) {
         asLabel(n)->setString(text(at, v, "text"));
     }},
    {"font", bit(LayoutKind::Label),
     [](Builder& b, Node* n, const Json& v, const Place& at) {
         const std::string font = name(at, v, "font");
         // The file is looked for first, so a missing font costs a warning and the label keeps the
         // font it had.
         if (FileSource::instance().exists(font))
             asLabel(n)->setFontFile(font);
         else
             warn(b.warnings, at, format("no font \"%s\"", font.c_str()));
     }},
    {"fontSize", bit(LayoutKind::Label),
     [](Builder&, Node* n, const Json& v, const Place& at) {
         asLabel(n)->setFontSize(static_cast<float>(number(at, v, "fontSize", 1.0, kMaxFontSize)));
     }},
    {"dimensions", bit(LayoutKind::Label),
     [](Builder& b, Node* n, const Json& v, const Place& at) {
         if (const auto d = size(b.warnings, at, v, "dimensions"))
             asLabel(n)->setDimensions(d->width, d->height);
     }},
    {"hAlign", bit(LayoutKind::Label),
     [](Builder&, Node* n, const Json& v, const Place& at) {
         struct Row {
             const char* name;
             TextHAlignment alignment;
         };
         static const Row rows[] = {{"left", TextHAlignment::Left},
                                    {"center", TextHAlignment::Center},
                                    {"right", TextHAlignment::Right}};
         const std::string s = text(at, v, "hAlign");
         const Row* row = lookup(rows, s);
         // A misspelt alignment fails the whole file, unlike a missing font or picture, which is
         // only skipped.
         if (!row)
             fail(at, format("\"hAlign\" must be left, center or right, not \"%s\"", s.c_str()));
         asLabel(n)->setHorizontalAlignment(row->alignment);
     }},
    {"vAlign", bit(LayoutKind::Label),
     [](Builder&, Node* n, const Json& v, const Place& at) {
         struct Row {
             const char* name;
             TextVAlignment alignment;
         };
         static const Row rows[] = {{"top", TextVAlignment::Top},
                                    {"center", TextVAlignment::Center},
                                    {"bottom", TextVAlignment::Bottom}};
         const std::string s = text(at, v, "vAlign");
         const Row* row = lookup(rows, s);
         if (!row)
             fail(at, format("\"vAlign\" must be top, center or bottom, not \"%s\"", s.c_str()));
         asLabel(n)->setVerticalAlignment(row->alignment);
     }},
    {"textColor", bit(LayoutKind::Label),
     [](Builder&, Node* n, const Json& v, const Place& at) {
         asLabel(n)->setTextColor(color4(at, v, "textColor"));
     }},
    {"outline", bit(LayoutKind::Label),
     [](Builder&, Node* n, const Json& v, const Place& at) {
         // Called for the check alone; v is known to be an object when FindMember() runs on it.
         object(at, v, "outline");
         const auto c = v.FindMember("color");
         const auto w = v.FindMember("width");
         if (c == v.MemberEnd() || w == v.MemberEnd())
             fail(at, "\"outline\" needs \"color\" and \"width\"");
         asLabel(n)->enableOutline(color4(at, c->value, "outline"),
                                   integer(at, w->value, "outline", 0, kMaxLineWidth));
     }},
    {"shadow", bit(LayoutKind::Label),
     [](Builder&, Node* n, const Json& v, const Place& at) {
         object(at, v, "shadow");
         const auto c = v.FindMember("color");
         const auto o = v.FindMember("offset");
         if (c == v.MemberEnd() || o == v.MemberEnd())
             fail(at, "\"shadow\" needs \"color\" and \"offset\"");
         const auto blur = v.FindMember("blur");
         // "blur" may be left out and is then 0; the colour and offset may not.
         const int radius =
             blur == v.MemberEnd() ? 0 : integer(at, blur->value, "shadow", 0, kMaxLineWidth);
         asLabel(n)->enableShadow(color4(at, c->value, "shadow"),
                                  plainPair(at, o->value, "shadow", kMaxCoordinate), radius);
     }},
    {"frames", bit(LayoutKind::Button),
     [](Builder& b, Node* n, const Json& v, const Place& at) {
         // States are handled one by one: an unknown state or missing frame is skipped with a
         // warning and the others are still set.
         for (const auto& m : object(at, v, "frames").GetObject()) {
             const StateName* state = lookup(kStates, m.name.GetString());
             if (!state) {
                 warn(b.warnings, at, format("no button state \"%s\"", m.name.GetString()));
             } else if (SpriteFrame* frame =
                            frameNamed(b.warnings, at, name(at, m.value, "frames"))) {
                 asButton(n)->setBackgroundSpriteFrameForState(frame, state->state);
             }
         }
     }},
    {"files", bit(LayoutKind::Button),
     [](Builder& b, Node* n, const Json& v, const Place& at) {
         // Works like "frames" but loads picture files. It comes later in the table, so where both
         // name a state, this one is set last.
         for (const auto& m : object(at, v, "files").GetObject()) {
             const StateName* state = lookup(kStates, m.name.GetString());
             if (!state) {
                 warn(b.warnings, at, format("no button state \"%s\"", m.name.GetString()));
             } else if (SpriteFrame* frame =
                            frameFromFile(b.warnings, at, name(at, m.value, "files"))) {
                 asButton(n)->setBackgroundSpriteFrameForState(frame, state->state);
             }
         }
     }},
    {"backgroundColors", bit(LayoutKind::Button),
     [](Builder& b, Node* n, const Json& v, const Place& at) {
         for (const auto& m : object(at, v, "backgroundColors").GetObject()) {
             const StateName* state = lookup(kStates, m.name.GetString());
             if (!state) {
                 warn(b.warnings, at, format("no button state \"%s\"", m.name.GetString()));
                 // Moves on before the colour is read, so a bad colour under an unknown state
                 // isn't noticed.
                 continue;
             }
             asButton(n)->setBackgroundColorForState(color3(at, m.value, "backgroundColors"),
                                                     state->state);
         }
     }},
    {"preferredSize", bit(LayoutKind::Button),
     [](Builder& b, Node* n, const Json& v, const Place& at) {
         if (const auto s = size(b.warnings, at, v, "preferredSize"))
             asButton(n)->setPreferredSize(*s);
     }},
    {"title", bit(LayoutKind::Button),
     [](Builder& b, Node* n, const Json& v, const Place& at) {
         Label* title = createAutoreleased<Label>();
         if (!title)
             return;
         // A title's dimensions are relative to its button.
         const Place inButton{at.path, n->getContentSize()};
         // The pictures and "preferredSize" stand earlier in the table, so they have been applied
         // when the button's content size is read.
         applyLabelFields(b, title, object(at, v, "title"), inButton);
         // The label is handed over once its text, font and look are set.
         asButton(n)->setTitleLabel(title);
     }},
    {"enabled", bit(LayoutKind::Button),
     [](Builder&, Node* n, const Json& v, const Place& at) {
         asButton(n)->setEnabled(boolean(at, v, "enabled"));
     }},
    {"selected", bit(LayoutKind::Button),
     [](Builder&, Node* n, const Json& v, const Place& at) {
         asButton(n)->setSelected(boolean(at, v, "selected"));
     }},
    {"startColor", bit(LayoutKind::GradientLayer),
     [](Builder&, Node* n, const Json& v, const Place& at) {
         const Color4B c = color4(at, v, "startColor");
         auto* layer = static_cast<LayerGradient*>(n);
         // The layer takes colour and opacity apart, so the four channels are split. With three
         // channels given, color4() makes the opacity 255.
         layer->setStartColor({c.r, c.g, c.b});
         layer->setStartOpacity(c.a);
     }},
    {"endColor", bit(LayoutKind::GradientLayer),
     [](Builder&, Node* n, const Json& v, const Place& at) {
         const Color4B c = color4(at, v, "endColor");
         auto* layer = static_cast<LayerGradient*>(n);
         layer->setEndColor({c.r, c.g, c.b});
         layer->setEndOpacity(c.a);
     }},
    {"vector", bit(LayoutKind::GradientLayer),
     [](Builder&, Node* n, const Json& v, const Place& at) {
         // A direction has no parent to be relative to, so only plain numbers are taken.
         static_cast<LayerGradient*>(n)->setVector(plainPair(at, v, "vector", kMaxCoordinate));
     }},
    {"size", kBoxKinds,
     [](Builder& b, Node* n, const Json& v, const Place& at) {
         // Applied before the node's children are built, so their percentages are measured against
         // this size.
         if (const auto s = size(b.warnings, at, v, "size"))
             n->setContentSize(*s);
     }},
    {"anchor", kAnyKind,
     [](Builder&, Node* n, const Json& v, const Place& at) {
         n->setAnchorPoint(plainPair(at, v, "anchor", kMaxAnchor));
     }},
    {"position", kAnyKind,
     [](Builder&, Node* n, const Json& v, const Place& at) {
         n->setPosition(point(at, v, "position"));
     }},
    {"scale", kAnyKind,
     [](Builder&, Node* n, const Json& v, const Place& at) {
         // An array sets x and y separately and a single number sets both. Negative values are
         // within the range.
         if (v.IsArray()) {
             const Vec2 s = plainPair(at, v, "scale", kMaxScale);
             n->setScaleX(s.x);
             n->setScaleY(s.y);
         } else {
             n->setScale(static_cast<float>(number(at, v, "scale", -kMaxScale, kMaxScale)));
         }
     }},
    {"rotation", kAnyKind,
     [](Builder&, Node* n, const Json& v, const Place& at) {
         n->setRotation(static_cast<float>(number(at, v, "rotation", -kMaxRotation, kMaxRotation)));
     }},
    {"visible", kAnyKind,
     [](Builder&, Node* n, const Json& v, const Place& at) {
         n->setVisible(boolean(at, v, "visible"));
     }},
    {"opacity", kAnyKind,
     [](Builder&, Node* n, const Json& v, const Place& at) {
         n->setOpacity(channel(at, v, "opacity"));
     }},
    {"color", kAnyKind,
     [](Builder&, Node* n, const Json& v, const Place& at) {
         // On a colorLayer this is the colour of the rectangle, set through the same call
         // LayerColor::init() uses.
         n->setColor(color3(at, v, "color"));
     }},
};

// Only the fields of labels alone: the text, font and look of a button's title.
void applyLabelFields(Builder& builder, Label* label, const Json& object, const Place& at) {
    // The first pass only reports names that don't belong; the second applies the rest in table
    // order, whatever their order in the file.
    for (const auto& m : object.GetObject()) {
        const Field* field = lookup(kFields, m.name.GetString());
        // Equality shuts out fields shared by all kinds, so "color" or "position" inside a title
        // gets a warning; "textColor" passes.
        if (!field || field->kinds != bit(LayoutKind::Label))
            warn(builder.warnings, at, format("no title field \"%s\"", m.name.GetString()));
    }
    for (const Field& field : kFields) {
        if (field.kinds != bit(LayoutKind::Label))
            continue;
        const auto found = object.FindMember(field.name);
        if (found != object.MemberEnd())
            field.apply(builder, label, found->value, at);
    }
}

unsigned eventsMask(const Place& at, const Json& events) {
    // At least one event is needed and at most as many as the table has, which is 8.
    array(at, events, "events", 1, static_cast<rapidjson::SizeType>(std::size(kEvents)));
    unsigned mask = 0;
    for (const auto& e : events.GetArray()) {
        const std::string s = text(at, e, "events");
        const EventName* row = lookup(kEvents, s);
        if (!row)
            fail(at, format("no control event \"%s\"", s.c_str()));
        // Naming an event twice changes nothing, since its bits are already set.
        mask |= eventMask(row->event);
    }
    return mask;
}

// Makes one node and everything below it. The order matters: the type is checked before fields are
// applied, the fields set the size before children are measured against it, and callbacks are
// queued ahead of those of the children. Any failure throws and abandons the file.
Node* Builder::build(const Json& json, const Size& parentSize, const std::string& path, int depth) {
    const Place at{path, parentSize};
    if (depth > kMaxDepth)
        fail(at, format("nodes nested deeper than %d levels", kMaxDepth));
    if (!json.IsObject())
        fail(at, "a node must be an object");
    // Counts this node before its children are built; the 4096th node passes and the next one
    // fails.
    if (++_nodes > kMaxNodes)
        fail(at, format("more than %zu nodes", kMaxNodes));

    const auto kindField = json.FindMember("kind");
    if (kindField == json.MemberEnd())
        fail(at, "a node needs a \"kind\"");
    const std::string kindName = name(at, kindField->value, "kind");
    const KindInfo* kind = kindNamed(kindName);
    if (!kind)
        fail(at, format("unknown kind \"%s\"", kindName.c_str()));

    const auto classField = json.FindMember("class");
    // Without "class", the kind's own name is looked up, under which LoaderRegistry's constructor
    // has put the built-in loaders.
    const std::string className =
        classField == json.MemberEnd() ? kindName : name(at, classField->value, "class");
    NodeLoader* loader = _loaders.getLoader(className);
    if (!loader)
        fail(at, format("no loader for the class \"%s\"", className.c_str()));
    Node* node = loader->createNode();
    if (!node)
        fail(at, format("the loader of \"%s\" made no node", className.c_str()));
    // Kept from the outermost call alone, for the root's loaded callback in bind().
    if (depth == 0)
        rootLoader = loader;
    // The class may be derived from the kind but not unrelated to it. The static_casts in the
    // fields table rely on this check.
    if (!kind->is(node))
        fail(at, format("the class \"%s\" is not a %s", className.c_str(), kind->name));

    // Only reports: unknown fields and those meant for other kinds get a warning and are not
    // applied below.
    for (const auto& m : json.GetObject()) {
        const Field* field = lookup(kFields, m.name.GetString());
        if (!field) {
            warn(warnings, at, format("unknown field \"%s\"", m.name.GetString()));
        } else if (!(field->kinds & bit(kind->kind))) {
            warn(warnings, at,
                 format("\"%s\" does not apply to a %s", m.name.GetString(), kind->name));
        }
    }
    // Goes by the table and not by the file, so the order of keys in the JSON has no effect on the
    // result.
    for (const Field& field : kFields) {
        if (!field.apply || !(field.kinds & bit(kind->kind)))
            continue;
        const auto found = json.FindMember(field.name);
        if (found != json.MemberEnd())
            field.apply(*this, node, found->value, at);
    }

    LayoutNames names;
    // Left empty when the layout gives no class, even though className then holds the kind's name.
    if (classField != json.MemberEnd())
        names.className = className;
    // On other kinds "handler" has had its warning above. Queuing it for buttons alone is what
    // makes the cast in bind() valid.
    if (kind->kind == LayoutKind::Button) {
        const auto handler = json.FindMember("handler");
        if (handler != json.MemberEnd()) {
            const Json& h = object(at, handler->value, "handler");
            const auto handlerName = h.FindMember("name");
            const auto events = h.FindMember("events");
            if (handlerName == h.MemberEnd() || events == h.MemberEnd())
                fail(at, "\"handler\" needs \"name\" and \"events\"");
            names.handler = name(at, handlerName->value, "name");
            pending.push_back(
                {Pending::Kind::Handler, node, names.handler, eventsMask(at, events->value), {}});
        }
    }
    const auto custom = json.FindMember("custom");
    if (custom != json.MemberEnd()) {
        for (const auto& m : object(at, custom->value, "custom").GetObject()) {
            Value value;
            // The integer test must come before IsNumber(), which is true for integers as well. 3
            // stays an int; 2.5, or a number too large for int, becomes a double.
            if (m.value.IsBool())
                value = m.value.GetBool();
            else if (m.value.IsInt())
                value = m.value.GetInt();
            else if (m.value.IsNumber())
                value = m.value.GetDouble();
            else if (m.value.IsString())
                value = text(at, m.value, "custom");
            else
                fail(at, "\"custom\" values must be booleans, numbers or strings");
            pending.push_back({Pending::Kind::Custom, node,
                               std::string(m.name.GetString(), m.name.GetStringLength()), 0,
                               std::move(value)});
        }
    }
    const auto member = json.FindMember("member");
    if (member != json.MemberEnd()) {
        const std::string memberName = name(at, member->value, "member");
        // A root that kept itself would never be freed.
        if (depth == 0) {
            warn(warnings, at, format("the root cannot be the member \"%s\"", memberName.c_str()));
        } else {
            names.member = memberName;
            pending.push_back({Pending::Kind::Member, node, memberName, 0, {}});
        }
    }
    // The names are moved away here, so they must be complete by this point.
    node->setLayoutNames(std::move(names));

    const auto children = json.FindMember("children");
    if (children != json.MemberEnd()) {
        if (!children->value.IsArray())
            fail(at, "\"children\" must be an array");
        rapidjson::SizeType i = 0;
        for (const auto& child : children->value.GetArray()) {
            // Indexes start at 0 and paths grow with depth: the second child of the root's first
            // child is "/children/0/children/1".
            const std::string childPath = path + "/children/" + std::to_string(i++);
            // The size is read after this node's fields were applied. A child is attached once its
            // own subtree is complete.
            node->addChild(build(child, node->getContentSize(), childPath, depth + 1));
        }
    }
    return node;
}

void bind(Node* root, std::vector<Pending>& pending, NodeLoader* loader) {
    // Both interfaces are optional. If the root lacks one, the entries that need it are passed
    // over in silence.
    auto* binder = dynamic_cast<LayoutMemberBinder*>(root);
    auto* resolver = dynamic_cast<LayoutHandlerResolver*>(root);
    for (Pending& p : pending) {
        switch (p.kind) {
            case Pending::Kind::Handler: {
                if (!resolver)
                    break;
                // The handler that receives the event is asked for first; a menu item handler is
                // the fallback, wrapped so that the event is dropped.
                ControlHandler handler = resolver->onResolveHandler(root, p.name);
                if (!handler) {
                    if (MenuItemHandler item = resolver->onResolveMenuItemHandler(root, p.name))
                        handler = [item](Ref* sender, ControlEvent) { item(sender); };
                }
                // If the root knows neither form, the button simply gets no target.
                if (handler)
                    static_cast<PushButton*>(p.node.get())->addTargetWithHandler(handler, p.mask);
                break;
            }
            case Pending::Kind::Custom:
                if (binder)
                    binder->onAssignCustomProperty(root, p.name, p.value);
                break;
            case Pending::Kind::Member:
                if (binder)
                    binder->onAssignMember(root, p.name, p.node.get());
                break;
        }
    }
    // Comes last, so the root is told it is loaded when its members and handlers are already in
    // place.
    if (auto* listener = dynamic_cast<LayoutLoadedListener*>(root))
        listener->onNodeLoaded(root, loader);
}

}  // namespace

const char* layoutKindName(LayoutKind kind) {
    return infoOf(kind).name;
}

std::optional<LayoutKind> layoutKindNamed(std::string_view name) {
    // An unknown name gives nullopt, not a default kind.
    if (const KindInfo* info = kindNamed(name))
        return info->kind;
    return std::nullopt;
}

LayoutKind layoutKindOf(const Node* node) {
    // The table lists every kind after the kinds it derives from.
    for (auto it = std::rbegin(kKinds); it != std::rend(kKinds); ++it) {
        if (it->is(node))
            return it->kind;
    }
    // Reached for a null node alone, since the "node" row accepts any other.
    return LayoutKind::Node;
}

// Derived types count, so a LayerColor is also a Layer here; layoutKindOf() gives the closest kind
// instead.
bool isLayoutKind(const Node* node, LayoutKind kind) {
    return node && infoOf(kind).is(node);
}

LayerLoader* LayerLoader::create() {
    return createAutoreleased<LayerLoader>();
}

Node* LayerLoader::createNode() {
    return Layer::create();
}

// Registers a loader for each kind under the kind's name, which is how build() finds one for a
// node without a "class".
LoaderRegistry::LoaderRegistry() {
    const auto add = [this](LayoutKind kind, NodeLoader* loader) {
        registerLoader(layoutKindName(kind), loader);
    };
    add(LayoutKind::Node, createAutoreleased<KindLoader<Node>>());
    add(LayoutKind::Layer, LayerLoader::create());
    add(LayoutKind::ColorLayer, createAutoreleased<KindLoader<LayerColor>>());
    add(LayoutKind::GradientLayer, createAutoreleased<KindLoader<LayerGradient>>());
    add(LayoutKind::Sprite, createAutoreleased<KindLoader<Sprite>>());
    add(LayoutKind::Label, createAutoreleased<KindLoader<Label>>());
    add(LayoutKind::Button, createAutoreleased<KindLoader<PushButton>>());
}

void LoaderRegistry::registerLoader(const std::string& className, NodeLoader* loader) {
    // A null loader is logged and refused, leaving any earlier registration in place.
    if (!loader) {
        log(LogLevel::Error, "LoaderRegistry", "no loader given for \"%s\"", className.c_str());
        return;
    }
    // A second registration under the same name replaces the first, built-in kinds included.
    _loaders[className] = loader;
}

// The registry keeps hold of the loader. An unknown class gives null, which build() reports as a
// failure.
NodeLoader* LoaderRegistry::getLoader(const std::string& className) const {
    auto it = _loaders.find(className);
    return it == _loaders.end() ? nullptr : it->second.get();
}

// Default for roots that take no custom properties.
bool LayoutMemberBinder::onAssignCustomProperty(Ref*, const std::string&, const Value&) {
    return false;
}

// The empty default tells bind() there is no menu item handler either.
MenuItemHandler LayoutHandlerResolver::onResolveMenuItemHandler(Ref*, const std::string&) {
    return {};
}

// Returns null and logs if the file can't be read; otherwise the name is passed on just to label
// the log lines.
Node* LayoutReader::readFile(const std::string& fileName) {
    const std::optional<std::string> contents = FileSource::instance().readText(fileName);
    if (!contents) {
        log(LogLevel::Error, "LayoutReader", "%s: cannot be read", fileName.c_str());
        return nullptr;
    }
    return readText(*contents, fileName);
}

Node* LayoutReader::readText(std::string_view contents, const std::string& fileName) {
    // Checked before parsing, so an oversized file costs no parse. Exactly 1048576 bytes still
    // passes.
    if (contents.size() > kMaxFileBytes) {
        log(LogLevel::Error, "LayoutReader", "%s: larger than %zu bytes", fileName.c_str(),
            kMaxFileBytes);
        return nullptr;
    }
    rapidjson::Document document;
    const JsonResult parsed = readJson(contents, document);
    if (!parsed) {
        log(LogLevel::Error, "LayoutReader", "%s: not JSON: %s (at byte %zu)", fileName.c_str(),
            parsed.error.c_str(), parsed.offset);
        return nullptr;
    }
    Builder builder(_loaders);
    Node* root = nullptr;
    try {
        // The window acts as the root's parent, so "50%" on the root is half the window. The empty
        // path stands for the root and depth starts at 0.
        root = builder.build(document, Director::getInstance()->getWinSize(), "", 0);
    } catch (const LayoutError& error) {
        // LayoutError doesn't derive from std::exception, so it needs a handler of its own. On
        // either failure the warnings gathered so far are dropped.
        log(LogLevel::Error, "LayoutReader", "%s: %s: %s", fileName.c_str(),
            shown(error.where).c_str(), error.what.c_str());
        return nullptr;
    } catch (const std::exception& error) {
        log(LogLevel::Error, "LayoutReader", "%s: %s", fileName.c_str(), error.what());
        return nullptr;
    }
    for (const std::string& warning : builder.warnings)
        log(LogLevel::Warning, "LayoutReader", "%s: %s", fileName.c_str(), warning.c_str());
    // The builder still holds references to the queued nodes while the root's callbacks run.
    bind(root, builder.pending, builder.rootLoader);
    return root;
}

}  // namespace engine
