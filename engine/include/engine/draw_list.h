// What a frame draws, as a flat list of commands in drawing order: textured or coloured quads
// and clip rectangles, all in design units. Nodes fill it; a drawing back-end (or a test)
// reads it, so the core needs no graphics library.
#pragma once

#include <array>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Texture;

struct DrawQuad {
    // Null draws the colours alone.
    Texture* texture = nullptr;
    // The part of the texture in its pixels, y down from the top-left.
    Rect source;
    // Corners in design units (y up): bottom-left, bottom-right, top-left, top-right.
    std::array<Vec2, 4> corners;
    // Added to what lies below instead of covering it (glowing particles).
    bool additive = false;
    // Where each corner samples, 0..1 over `source` (x right, y down); flips and rotated atlas
    // frames are already accounted for.
    std::array<Vec2, 4> uvs{Vec2{0, 1}, Vec2{1, 1}, Vec2{0, 0}, Vec2{1, 0}};
    std::array<Color4B, 4> colors;
};

class DrawList {
  public:
    struct Command {
        enum class Kind { Quad, PushClip, PopClip } kind;
        DrawQuad quad;
        // For PushClip: the rectangle in design units that later quads are cut to.
        Rect clip;
    };

    void addQuad(const DrawQuad& quad) { _commands.push_back({Command::Kind::Quad, quad, {}}); }
    void pushClip(const Rect& rect) { _commands.push_back({Command::Kind::PushClip, {}, rect}); }
    void popClip() { _commands.push_back({Command::Kind::PopClip, {}, {}}); }
    void clear() { _commands.clear(); }
    const std::vector<Command>& commands() const { return _commands; }

    // A quad covering `size` in the space of `transform`, in one colour.
    void addRect(const AffineTransform& transform, Size size, Color4B color);

    // A list that only gathers the picture files a tree draws: nodes skip what they would
    // paint in code for it (a label's text).
    void setGatheringFiles(bool gathering) { _gatheringFiles = gathering; }
    bool isGatheringFiles() const { return _gatheringFiles; }

  private:
    std::vector<Command> _commands;
    bool _gatheringFiles = false;
};

// The four corners of a w×h box in a node's space, mapped through its world transform.
std::array<Vec2, 4> boxCorners(const AffineTransform& world, float x, float y, float w, float h);
// The upright rectangle around a w×h box mapped through a transform.
Rect boxBounds(const AffineTransform& transform, float w, float h);

}  // namespace engine
