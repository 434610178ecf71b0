// One drawn frame of the demo scene and of the game at 540x960 in software, against the same
// frame drawn by a careful plain-SDL2 program from the same quads, in the same run: the two
// alternate frame by frame, so the ratio holds whatever else the machine is doing. Each side
// draws into a surface of its own, and after every measured frame the two are compared: a
// single pixel of a different colour fails the benchmark, so neither side can win by drawing
// something else. bench/count-frame-instructions runs it under callgrind for instructions.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "desktop/demo_scene.h"
#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/png_codec.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/sdl/display.h"
#include "engine/sdl/handles.h"
#include "engine/sdl/renderer.h"
#include "engine/texture.h"
#include "game_bot.h"
#include "scene_on_surface.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

// Both surfaces are opened at this one size, and compare() counts a whole picture as different
// when the sizes disagree.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
// Ten seconds of play; HEXHOP_BENCH_FRAMES sets fewer for a run under callgrind.
int frameCount() {
    // BENCHMARK calls this while the program's static objects are set up, so the variable must be
    // in the environment before the process starts. Text that is no number, zero and negative
    // values fall back to 600.
    const char* frames = std::getenv("HEXHOP_BENCH_FRAMES");
    return frames && std::atoi(frames) > 0 ? std::atoi(frames) : 600;
}

// Set when any benchmark saw the two pictures differ; the run then fails.
bool picturesDiffered = false;

// Blocks asked of the C library while a side draws, SDL's own included.
bool countingAllocations = false;
// Both counters have constant initial values, so they are ready even for a malloc that runs before
// the static constructors. The total only grows; each timed side takes the difference across its
// own frame.
size_t allocations = 0;

// Takes its own copy because nth_element reorders it. With an even count the upper of the two
// middle values is returned: {1, 2, 3, 4} gives index 2 and so 3. An empty list gives 0, which the
// ratio checks for.
double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Alpha counts as well, both when choosing how to draw a quad and when comparing the two finished
// pictures.
bool sameColour(Color4B a, Color4B b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// One fill or one copy carries a single colour and alpha for the whole quad, so any corner that
// differs sends the quad to shaded() or geometry() instead.
bool oneColour(const DrawQuad& quad) {
    return sameColour(quad.colors[0], quad.colors[1]) &&
           sameColour(quad.colors[0], quad.colors[2]) && sameColour(quad.colors[0], quad.colors[3]);
}

// Serves for lengths in pixels and for differences of texture coordinates alike: a hundredth of
// either counts as nothing, which absorbs the rounding of the transforms.
bool flat(float d) {
    return std::fabs(d) < 0.01f;
}

// The frame a careful SDL2 programmer would draw from the same quads: every picture converted
// once (opaque ones to the target's own format), blending only what has alpha, no clear under
// an opaque first quad over the whole screen, solid boxes filled, a shaded background painted
// once and copied, and each picture one copy, turned or mirrored by SDL itself.
class CarefulSdlFrame {
  public:
    // The output size is read once here, so the target must keep its size for as long as this
    // object draws. The renderer is borrowed and must outlive the textures held in _pictures and
    // _shades.
    explicit CarefulSdlFrame(SDL_Renderer* renderer) : _renderer(renderer) {
        SDL_GetRendererOutputSize(renderer, &_outW, &_outH);
    }

    void draw(const DrawList& list, const Director& director) {
        const float sx = director.getScaleX(), sy = director.getScaleY();
        // Centres the scaled scene and turns its upward y into SDL's downward y. On a 960 high
        // target with 810 pixels of scene, 75 are left over on each side: oy is 960 - 75 = 885, so
        // scene y 0 lands on row 885 and the scene's top on row 75.
        const float ox = (static_cast<float>(_outW) - director.getWinSize().width * sx) / 2;
        const float oy = static_cast<float>(_outH) -
                         (static_cast<float>(_outH) - director.getWinSize().height * sy) / 2;
        // The scales and offsets are captured by value because the function stays in the member
        // after these locals are gone. It must be set before coversTheScreen(), pushClip() and
        // drawQuad(), which all call it.
        _toScreen = [=](Vec2 p) { return SDL_FPoint{p.x * sx + ox, oy - p.y * sy}; };
        SDL_RenderSetClipRect(_renderer, nullptr);
        // The previous frame's pixels are still in the target, so the clear may be left out only
        // when the first command surely overwrites all of them. An empty list still gives a black
        // frame.
        if (list.commands().empty() || !coversTheScreen(list.commands().front())) {
            SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
            SDL_RenderClear(_renderer);
        }
        _clips.clear();
        for (const DrawList::Command& command : list.commands()) {
            if (command.kind == DrawList::Command::Kind::PushClip) {
                pushClip(command.clip);
                continue;
            }
            if (command.kind == DrawList::Command::Kind::PopClip) {
                _clips.pop_back();
                SDL_RenderSetClipRect(_renderer, _clips.empty() ? nullptr : &_clips.back());
                continue;
            }
            // A clip that came out empty is never handed to SDL, so this test is what keeps the
            // quads under it from being drawn. The entry still sits on the stack, so its PopClip
            // finds it.
            if (_clips.empty() || (_clips.back().w > 0 && _clips.back().h > 0))
                drawQuad(command.quad);
        }
        // The fade goes over the whole target, borders around the scene included, so any clip has
        // to be lifted first; it comes last to lie over every quad.
        SDL_RenderSetClipRect(_renderer, nullptr);
        const FadeState fade = director.getFadeState();
        if (fade.active && fade.coverage > 0) {
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(_renderer, fade.color.r, fade.color.g, fade.color.b,
                                   fade.coverage);
            SDL_RenderFillRect(_renderer, nullptr);
        }
        // A count of one means that the cache holds the last reference to a picture made in code,
        // so nobody else can draw it again. Pictures read from files have no owner here and stay.
        std::erase_if(_pictures, [](const auto& entry) {
            return entry.second.owner && entry.second.owner->getReferenceCount() == 1;
        });
    }

  private:
    // One converted picture. An entry without a texture records a picture that could not be
    // loaded, so that it is not tried again on every frame.
    struct Picture {
        // A picture made in code is held, so that no other can take its address.
        RefPtr<Texture> owner;
        SdlPtr<SDL_Texture> texture;
        int width = 0, height = 0;
        bool opaque = false;
        unsigned version = 0;
    };
    struct Box {
        float x0, y0, x1, y1;
    };

    // Takes the smallest and largest coordinates because the corners may come in any order on the
    // screen: y is turned over by _toScreen, and quads may be mirrored or rotated.
    Box boxOf(const SDL_FPoint (&p)[4]) const {
        Box box{p[0].x, p[0].y, p[0].x, p[0].y};
        for (const SDL_FPoint& q : p) {
            box.x0 = std::min(box.x0, q.x);
            box.y0 = std::min(box.y0, q.y);
            box.x1 = std::max(box.x1, q.x);
            box.y1 = std::max(box.y1, q.y);
        }
        return box;
    }

    // Edge 0-1 and edge 0-2 must lie along the axes, either way round, so a quad turned by a
    // quarter passes too. Corner 3 is not read; the quad is taken to be a parallelogram.
    static bool upright(const SDL_FPoint (&p)[4]) {
        return (flat(p[1].y - p[0].y) && flat(p[2].x - p[0].x)) ||
               (flat(p[1].x - p[0].x) && flat(p[2].y - p[0].y));
    }

    // A false answer only costs a clear, so each doubtful case is refused: a clip as the first
    // command, additive drawing, a corner that is not fully opaque, a picture with alpha or one
    // that failed to load.
    bool coversTheScreen(const DrawList::Command& first) {
        if (first.kind != DrawList::Command::Kind::Quad || first.quad.additive)
            return false;
        const DrawQuad& quad = first.quad;
        for (const Color4B& c : quad.colors) {
            if (c.a != 255)
                return false;
        }
        if (quad.texture) {
            // This may already load and convert the picture; drawQuad() then finds it in the
            // cache.
            const Picture* picture = pictureFor(*quad.texture);
            if (!picture || !picture->opaque || !oneColour(quad))
                return false;
        }
        SDL_FPoint p[4];
        for (size_t i = 0; i < 4; ++i)
            p[i] = _toScreen(quad.corners[i]);
        const Box box = boxOf(p);
        // An edge within half a pixel of the target's edge is accepted. On a 540 wide target a
        // solid box ending at 539.6 passes, and pixelBox() rounds that edge to 540.
        return upright(p) && box.x0 <= 0.5f && box.y0 <= 0.5f &&
               box.x1 >= static_cast<float>(_outW) - 0.5f &&
               box.y1 >= static_cast<float>(_outH) - 0.5f;
    }

    void pushClip(const Rect& clip) {
        const SDL_FPoint a = _toScreen(clip.origin);
        const SDL_FPoint b = _toScreen(clip.origin + Vec2{clip.size.width, clip.size.height});
        SDL_Rect rect{static_cast<int>(std::lround(std::min(a.x, b.x))),
                      static_cast<int>(std::lround(std::min(a.y, b.y))), 0, 0};
        // Both edges are rounded and then subtracted, rather than rounding the width itself. A
        // clip from 10.4 to 20.6 becomes 10 to 21, 11 pixels wide, while its width of 10.2 would
        // have rounded to 10.
        rect.w = static_cast<int>(std::lround(std::max(a.x, b.x))) - rect.x;
        rect.h = static_cast<int>(std::lround(std::max(a.y, b.y))) - rect.y;
        if (!_clips.empty()) {
            SDL_Rect both{};
            // A nested clip can only narrow the one around it. Without an overlap the result has
            // no size, and it goes on the stack all the same to keep pushes and pops paired.
            if (!SDL_IntersectRect(&rect, &_clips.back(), &both))
                both = {rect.x, rect.y, 0, 0};
            rect = both;
        }
        _clips.push_back(rect);
        if (rect.w > 0 && rect.h > 0)
            SDL_RenderSetClipRect(_renderer, &rect);
    }

    // Picks the cheapest SDL call that can draw the quad: a fill, a painted shade, a plain,
    // flipped or turned copy, and two triangles where none of these will do.
    void drawQuad(const DrawQuad& quad) {
        SDL_FPoint p[4];
        bool seen = false;
        for (size_t i = 0; i < 4; ++i) {
            p[i] = _toScreen(quad.corners[i]);
            // One corner with some alpha is enough to keep the quad, since the shading spreads it
            // inwards; only a quad with no alpha at any corner is dropped.
            seen = seen || quad.colors[i].a != 0;
        }
        const Box box = boxOf(p);
        if (!seen || box.x1 <= 0 || box.y1 <= 0 || box.x0 >= static_cast<float>(_outW) ||
            box.y0 >= static_cast<float>(_outH))
            return;
        if (!quad.texture) {
            if (!upright(p)) {
                geometry(nullptr, quad, p);
            } else if (oneColour(quad)) {
                const Color4B c = quad.colors[0];
                const SDL_Rect rect = pixelBox(box);
                SDL_SetRenderDrawBlendMode(_renderer,
                                           c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
                SDL_RenderFillRect(_renderer, &rect);
            } else {
                shaded(quad, p, box);
            }
            return;
        }
        const Picture* picture = pictureFor(*quad.texture);
        if (!picture)
            return;
        SDL_Texture* texture = picture->texture.get();
        const Color4B c = quad.colors[0];
        // Set before the branch to geometry(), which draws with the texture's blend mode as well.
        // An opaque picture still has to be blended when the quad's own alpha is below 255.
        SDL_SetTextureBlendMode(texture, quad.additive                   ? SDL_BLENDMODE_ADD
                                         : picture->opaque && c.a == 255 ? SDL_BLENDMODE_NONE
                                                                         : SDL_BLENDMODE_BLEND);
        if (!oneColour(quad)) {
            geometry(picture, quad, p);
            return;
        }
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        // Which way the picture's u and v run on the screen.
        const Vec2 du = quad.uvs[1] - quad.uvs[0], dv = quad.uvs[2] - quad.uvs[0];
        // Normally u changes along edge 0-1 and v along edge 0-2. If u stays put and v changes
        // along the first edge, as with uvs[0] = (0, 0) and uvs[1] = (0, 1), the frame lies on its
        // side in the picture.
        const bool turnedFrame = !flat(du.y) || !flat(dv.x);
        const SDL_Rect source = sourceRect(quad);
        if (upright(p) && !turnedFrame) {
            int flip = SDL_FLIP_NONE;
            // The picture is mirrored when its coordinate and the screen run opposite ways. An
            // edge going 100 pixels right while u falls from 1 to 0 gives -100 and a flip. With
            // corner 2 lying 50 pixels above corner 0 and v falling by 1, the product is +50 and
            // there is none.
            if ((p[1].x - p[0].x) * du.x < 0)
                flip |= SDL_FLIP_HORIZONTAL;
            if ((p[2].y - p[0].y) * dv.y < 0)
                flip |= SDL_FLIP_VERTICAL;
            // SDL places a box by cutting its corner to whole pixels; a size within rounding
            // noise of whole pixels is taken as whole, or the picture would be scaled.
            const auto whole = [](float length) {
                // 63.9995 is within 0.001 of 64 and gives 64, where a bare cast would cut it to
                // 63. 63.9 is a true fraction and still gives 63.
                const float rounded = std::round(length);
                return static_cast<int>(std::fabs(length - rounded) < 1e-3f ? rounded : length);
            };
            const SDL_Rect target{static_cast<int>(box.x0), static_cast<int>(box.y0),
                                  whole(box.x1 - box.x0), whole(box.y1 - box.y0)};
            if (flip == SDL_FLIP_NONE)
                SDL_RenderCopy(_renderer, texture, &source, &target);
            else
                SDL_RenderCopyEx(_renderer, texture, &source, &target, 0.0, nullptr,
                                 static_cast<SDL_RendererFlip>(flip));
        } else if (upright(p)) {
            // An atlas frame stored a quarter turn clockwise: SDL turns it back.
            const float w = box.x1 - box.x0, h = box.y1 - box.y0;
            // Finds which of the two edges runs across the screen, so that the flips below can be
            // worked out in screen directions whatever the corner order.
            const bool firstAcross = flat(p[1].y - p[0].y);
            const Vec2 across = firstAcross ? du : dv, down = firstAcross ? dv : du;
            const float acrossX = firstAcross ? p[1].x - p[0].x : p[2].x - p[0].x;
            const float downY = firstAcross ? p[2].y - p[0].y : p[1].y - p[0].y;
            int flip = SDL_FLIP_NONE;
            // SDL flips first and then turns clockwise, which sends the source's rightward
            // direction down the screen and its downward direction to the left. So u should grow
            // downwards and v leftwards; a picture that runs the other way is flipped on that
            // axis.
            if (down.x * downY < 0)
                flip |= SDL_FLIP_HORIZONTAL;
            if (across.y * acrossX > 0)
                flip |= SDL_FLIP_VERTICAL;
            // The target has its sides swapped and shares the box's centre, about which SDL turns
            // it. For a box from (100, 100) to (120, 160) it is 60 by 20 at (80, 120), and after
            // the quarter turn it covers exactly that box.
            const SDL_FRect target{(box.x0 + box.x1) / 2 - h / 2, (box.y0 + box.y1) / 2 - w / 2, h,
                                   w};
            SDL_RenderCopyExF(_renderer, texture, &source, &target, 90.0, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
        } else if (!turnedFrame) {
            const float ex = p[1].x - p[0].x, ey = p[1].y - p[0].y;
            const float fx = p[2].x - p[0].x, fy = p[2].y - p[0].y;
            // At a free angle the edge lengths give the unrotated size, and the middle of the
            // diagonal from corner 1 to corner 2 gives the centre.
            const float w = std::hypot(ex, ey), h = std::hypot(fx, fy);
            int flip = du.x < 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
            // On a y-down screen the picture's up runs against the second edge unless the
            // quad is mirrored.
            if ((dv.y < 0) != (ex * fy - ey * fx < 0))
                flip |= SDL_FLIP_VERTICAL;
            const SDL_FRect target{(p[1].x + p[2].x) / 2 - w / 2, (p[1].y + p[2].y) / 2 - h / 2, w,
                                   h};
            // With y pointing down, a positive atan2 result is a clockwise angle, which is also
            // SDL's direction. An edge of (30, 40) gives about 53.1 degrees.
            const double angle =
                std::atan2(static_cast<double>(ey), static_cast<double>(ex)) * 180.0 / M_PI;
            SDL_RenderCopyExF(_renderer, texture, &source, &target, angle, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
        } else {
            // A frame on its side in the atlas and also at a free angle on the screen is left to
            // the triangles, which take a texture coordinate for each corner.
            geometry(picture, quad, p);
            return;
        }
    }

    static SDL_Rect sourceRect(const DrawQuad& quad) {
        // The starting values are the far ends of the 0 to 1 range, so the first corner replaces
        // them. Direction is lost here on purpose: SDL wants a positive size, and drawQuad()
        // supplies mirroring as flips.
        float u0 = 1, u1 = 0, v0 = 1, v1 = 0;
        for (const Vec2& uv : quad.uvs) {
            u0 = std::min(u0, uv.x);
            u1 = std::max(u1, uv.x);
            v0 = std::min(v0, uv.y);
            v1 = std::max(v1, uv.y);
        }
        const Rect& s = quad.source;
        const auto px = [](float v) { return static_cast<int>(std::lround(v)); };
        // The coordinates are fractions of the quad's source rectangle, not of the whole picture.
        // A source at x 64 that is 32 wide, with u from 0.25 to 0.75, gives x 72 and width 16.
        return {px(s.origin.x + u0 * s.size.width), px(s.origin.y + v0 * s.size.height),
                px((u1 - u0) * s.size.width), px((v1 - v0) * s.size.height)};
    }

    // Rounds the edges and derives the size from them, so boxes that touch still touch. 0 to 10.4
    // and 10.4 to 20 become 0 to 10 and 10 to 20, without a gap or a column painted twice.
    static SDL_Rect pixelBox(const Box& box) {
        const int left = static_cast<int>(std::lround(box.x0));
        const int top = static_cast<int>(std::lround(box.y0));
        return {left, top, static_cast<int>(std::lround(box.x1)) - left,
                static_cast<int>(std::lround(box.y1)) - top};
    }

    // What no single copy can draw: two triangles.
    void geometry(const Picture* picture, const DrawQuad& quad, const SDL_FPoint (&p)[4]) {
        SDL_Vertex v[4];
        for (size_t i = 0; i < 4; ++i) {
            const Color4B c = quad.colors[i];
            v[i].position = p[i];
            v[i].color = {c.r, c.g, c.b, c.a};
            v[i].tex_coord = {0, 0};
            if (picture) {
                // SDL wants fractions of the whole texture here, so the position inside the source
                // rectangle is divided by the picture's size. With a source at x 64, 32 wide, in a
                // 128 wide picture, u 0.5 becomes 80 / 128 = 0.625.
                v[i].tex_coord = {(quad.source.origin.x + quad.uvs[i].x * quad.source.size.width) /
                                      static_cast<float>(picture->width),
                                  (quad.source.origin.y + quad.uvs[i].y * quad.source.size.height) /
                                      static_cast<float>(picture->height)};
            }
        }
        // Corner 3 lies opposite corner 0, so both triangles share the diagonal from 1 to 2 and
        // together fill the quad.
        static constexpr int kIndices[] = {0, 1, 2, 2, 1, 3};
        SDL_RenderGeometry(_renderer, picture ? picture->texture.get() : nullptr, v, 4, kIndices,
                           6);
    }

    // A shaded box, painted once at its place on the screen and then copied as it is.
    void shaded(const DrawQuad& quad, const SDL_FPoint (&p)[4], const Box& box) {
        // Looks colours up by place rather than by index, so a mirrored or quarter-turned quad is
        // still shaded the right way on the screen.
        const auto colourAt = [&](float x, float y) {
            for (size_t i = 0; i < 4; ++i) {
                if (flat(p[i].x - x) && flat(p[i].y - y))
                    return quad.colors[i];
            }
            return quad.colors[0];
        };
        const Color4B topLeft = colourAt(box.x0, box.y0), topRight = colourAt(box.x1, box.y0);
        const Color4B bottomLeft = colourAt(box.x0, box.y1);
        const Color4B bottomRight = colourAt(box.x1, box.y1);
        // Equal colours within each row mean the shade runs down, equal colours within each column
        // that it runs across. Both cannot hold here, because drawQuad() fills boxes of one colour
        // itself. Shading in two directions goes to the triangles.
        const bool down = sameColour(topLeft, topRight) && sameColour(bottomLeft, bottomRight);
        const bool across = sameColour(topLeft, bottomLeft) && sameColour(topRight, bottomRight);
        if (!down && !across) {
            geometry(nullptr, quad, p);
            return;
        }
        const SDL_Rect rect = pixelBox(box);
        const Color4B from = topLeft, to = down ? bottomLeft : topRight;
        // The ties refer to the locals from and to; the map's key type holds plain values, so the
        // stored key does not depend on them.
        const auto key = std::make_tuple(rect.x, rect.y, rect.w, rect.h, down,
                                         std::tie(from.r, from.g, from.b, from.a),
                                         std::tie(to.r, to.g, to.b, to.a));
        auto [known, isNew] = _shades.try_emplace(key);
        if (isNew) {
            const bool opaque = from.a == 255 && to.a == 255;
            const SdlPtr<SDL_Surface> surface{SDL_CreateRGBSurfaceWithFormat(
                0, rect.w, rect.h, 32,
                opaque ? SDL_PIXELFORMAT_XRGB8888 : SDL_PIXELFORMAT_ARGB8888)};
            if (!surface)
                return;
            const float start = down ? box.y0 : box.x0, end = down ? box.y1 : box.x1;
            const int first = down ? rect.y : rect.x;
            for (int y = 0; y < rect.h; ++y) {
                auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                                      y * surface->pitch);
                for (int x = 0; x < rect.w; ++x) {
                    const int line = first + (down ? y : x);
                    const float t = std::clamp(
                        (static_cast<float>(line) + 0.5f - start) / (end - start), 0.0f, 1.0f);
                    const auto mix = [t](Uint8 a, Uint8 b) {
                        return static_cast<Uint8>(
                            static_cast<float>(a) +
                            (static_cast<float>(b) - static_cast<float>(a)) * t + 0.5f);
                    };
                    row[x] = SDL_MapRGBA(surface->format, mix(from.r, to.r), mix(from.g, to.g),
                                         mix(from.b, to.b), mix(from.a, to.a));
                }
            }
            known->second.reset(SDL_CreateTextureFromSurface(_renderer, surface.get()));
            if (known->second)
                SDL_SetTextureBlendMode(known->second.get(),
                                        opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        }
        // An entry left empty by a failed surface or texture draws nothing, on this frame and on
        // later ones.
        if (known->second)
            SDL_RenderCopy(_renderer, known->second.get(), nullptr, &rect);
    }

    const Picture* pictureFor(Texture& texture) {
        // Pictures made in code change; a file is read once for good.
        const bool made = texture.getVersion() > 0;
        // A picture made in code is known by its own address, one from a file by the address of
        // its path string, so textures that hand out the same string object share an entry.
        const void* key = made ? static_cast<const void*>(&texture)
                               : static_cast<const void*>(&texture.getPath());
        auto [known, isNew] = _pictures.try_emplace(key);
        Picture& picture = known->second;
        // Renewed on each lookup, this reference is the one that draw() expects to be the last
        // when it clears out the cache.
        if (made)
            picture.owner = &texture;
        // isNew is needed as well as the version: a fresh entry starts at version 0, the same as a
        // picture from a file, and would otherwise pass for one already loaded.
        if (!isNew && picture.version == texture.getVersion())
            return picture.texture ? &picture : nullptr;
        // The surface made from these pixels only points at them, so the decoded file is declared
        // first and outlives it.
        DecodedPng file;
        SdlPtr<SDL_Surface> surface;
        if (!made) {
            file = decodePng(texture.getPath(), PixelLayout::Argb);
            if (file)
                surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(file.pixels.data(), file.width,
                                                                 file.height, 32, file.width * 4,
                                                                 SDL_PIXELFORMAT_ARGB8888));
        } else {
            const int w = static_cast<int>(texture.getPixelSize().width);
            const int h = static_cast<int>(texture.getPixelSize().height);
            surface.reset(
                SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(texture.getPixels().data()),
                                                   w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32));
        }
        // Recorded before anything can fail, so a broken picture is tried again only when its
        // version changes. The old texture goes at the same time, lest outdated pixels be drawn.
        picture.version = texture.getVersion();
        picture.texture.reset();
        if (!surface)
            return nullptr;
        const SdlPtr<SDL_Surface> argb{
            SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0)};
        if (!argb)
            return nullptr;
        // In ARGB8888 the top byte of the 32-bit value is alpha. The scan stops at the first pixel
        // below 255, so only wholly opaque pictures are read to the end.
        picture.opaque = true;
        for (int y = 0; y < argb->h && picture.opaque; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < argb->w && picture.opaque; ++x)
                picture.opaque = (row[x] >> 24) == 255;
        }
        const SdlPtr<SDL_Surface> converted{
            picture.opaque ? SDL_ConvertSurfaceFormat(argb.get(), SDL_PIXELFORMAT_XRGB8888, 0)
                           : nullptr};
        // Should the conversion to the format without alpha fail, the ARGB pixels are used; the
        // picture then still counts as opaque and is copied without blending.
        picture.texture.reset(
            SDL_CreateTextureFromSurface(_renderer, converted ? converted.get() : argb.get()));
        picture.width = argb->w;
        picture.height = argb->h;
        if (!picture.texture)
            return nullptr;
        SDL_SetTextureScaleMode(picture.texture.get(), SDL_ScaleModeNearest);
        return &picture;
    }

    SDL_Renderer* _renderer;
    int _outW = 0, _outH = 0;
    std::function<SDL_FPoint(Vec2)> _toScreen;
    // Each entry is already cut to the ones below it, so the top alone is the clip in force.
    std::vector<SDL_Rect> _clips;
    std::map<const void*, Picture> _pictures;
    std::map<std::tuple<int, int, int, int, bool, std::tuple<Uint8, Uint8, Uint8, Uint8>,
                        std::tuple<Uint8, Uint8, Uint8, Uint8>>,
             SdlPtr<SDL_Texture>>
        _shades;
};

// The first position stays at -1, -1 when the pictures are equal and also when their sizes differ,
// where no pixel is compared.
struct Difference {
    size_t pixels = 0;
    int firstX = -1, firstY = -1;
};

Difference compare(const FrameCapture& a, const FrameCapture& b) {
    Difference difference;
    if (a.width != b.width || a.height != b.height) {
        difference.pixels = static_cast<size_t>(std::max(a.width * a.height, b.width * b.height));
        return difference;
    }
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (sameColour(a.at(x, y), b.at(x, y)))
                continue;
            // Tested before it is raised, so only the first difference in reading order, row by
            // row, sets the position.
            if (difference.pixels++ == 0) {
                difference.firstX = x;
                difference.firstY = y;
            }
        }
    }
    return difference;
}

// The measured frames of each side, apart from the uploads before them, so that callgrind can
// count each alone (--toggle-collect).
[[gnu::noinline]] void engineFrame(SdlRenderer& renderer, const Director& director) {
    renderer.drawFrame(director);
}
[[gnu::noinline]] void referenceFrame(CarefulSdlFrame& reference, const DrawList& list,
                                      const Director& director) {
    reference.draw(list, director);
}

// `beforeFrame` plays the part of the player, untimed, before each frame.
template <typename BeforeFrame>
void frameAgainstRawSdl(benchmark::State& state, const char* name, std::unique_ptr<Application> app,
                        BeforeFrame beforeFrame) {
    SceneOnSurface scene = launchOnSurface(state, std::move(app), kWidth, kHeight);
    if (!scene)
        return;
    const std::unique_ptr<SdlDisplay> rawDisplay = SdlDisplay::openHeadless(kWidth, kHeight);
    if (!rawDisplay) {
        state.SkipWithError("no surface for the plain SDL2 frame");
        return;
    }
    Director* director = Director::getInstance();
    SdlRenderer& renderer = *scene.renderer;
    // Declared after rawDisplay, so it is destroyed first, while the renderer that its textures
    // belong to still exists.
    CarefulSdlFrame raw(rawDisplay->renderer());
    DrawList list;
    const auto capture = [&] {
        list.clear();
        if (Scene* running = director->getRunningScene())
            running->visit(list, AffineTransform{});
    };
    // Uploads are start-up, not a frame.
    capture();
    // Fills the caches of pictures and shades with what the first frame needs. The engine's side
    // had its own first frame inside launchOnSurface().
    raw.draw(list, *director);

    std::vector<double> engineMs, rawMs;
    size_t engineAllocations = 0, rawAllocations = 0;
    bool engineFirst = true;
    size_t framesCompared = 0;
    bool differed = false;
    for (auto _ : state) {
        beforeFrame();
        director->mainLoop(1.0f / 60.0f);
        // Collected once the scene has moved on and before either clock starts. Nothing moves
        // between the two draws, so both show the same moment.
        capture();
        const auto timeEngine = [&] {
            const size_t before = allocations;
            countingAllocations = true;
            const auto start = Clock::now();
            engineFrame(renderer, *director);
            engineMs.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            countingAllocations = false;
            engineAllocations += allocations - before;
        };
        const auto timeRaw = [&] {
            const size_t before = allocations;
            countingAllocations = true;
            const auto start = Clock::now();
            referenceFrame(raw, list, *director);
            rawMs.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            countingAllocations = false;
            rawAllocations += allocations - before;
        };
        // The side that goes second finds the processor's caches as the first one left them;
        // taking turns spreads that effect over both.
        if (engineFirst) {
            timeEngine();
            timeRaw();
        } else {
            timeRaw();
            timeEngine();
        }
        engineFirst = !engineFirst;

        // Reading back and comparing the pictures is kept out of the library's own time. The
        // medians reported below come from the separate clocks and do not depend on it.
        state.PauseTiming();
        const Difference difference = compare(scene.display->capture(), rawDisplay->capture());
        state.ResumeTiming();
        if (difference.pixels > 0) {
            // The local flag withholds the label from this benchmark; the global one makes main()
            // return a failure.
            differed = picturesDiffered = true;
            const std::string why =
                "framebuffers differ at frame " + std::to_string(framesCompared + 1) + ": " +
                std::to_string(difference.pixels) + " pixels, the first at (" +
                std::to_string(difference.firstX) + ", " + std::to_string(difference.firstY) + ")";
            state.SkipWithError(why.c_str());
            // Both pictures, to see what one side drew that the other did not.
            if (const char* folder = std::getenv("HEXHOP_BENCH_DIFFERENCES")) {
                const std::string prefix = std::string(folder) + "/" + name;
                scene.display->saveScreenshot(prefix + "-engine.png");
                rawDisplay->saveScreenshot(prefix + "-reference.png");
            }
            // SkipWithError() only marks the run as failed and does not leave the loop.
            break;
        }
        ++framesCompared;
    }
    if (!differed)
        state.SetLabel("framebuffers identical");
    state.counters["frames_compared"] = static_cast<double>(framesCompared);
    state.counters["engine_ms"] = median(engineMs);
    state.counters["raw_sdl_ms"] = median(rawMs);
    // Above 1 the engine is the slower side: 3 ms against 2 ms gives 1.5. With no frame timed the
    // median is 0, and the division is avoided.
    state.counters["ratio"] = median(rawMs) > 0 ? median(engineMs) / median(rawMs) : 0;
    // At least 1, so that a difference on the very first frame does not lead to a division by
    // zero.
    const double frames = static_cast<double>(std::max<size_t>(framesCompared, 1));
    state.counters["engine_allocs"] = static_cast<double>(engineAllocations) / frames;
    state.counters["raw_sdl_allocs"] = static_cast<double>(rawAllocations) / frames;
    // Done while the scene's renderer and application still exist, since they are destroyed only
    // when this function returns.
    director->reset();
}

void DemoFrameAgainstRawSdl(benchmark::State& state) {
    frameAgainstRawSdl(state, "demo", desktop::createDemoApplication(), [] {});
}
BENCHMARK(DemoFrameAgainstRawSdl)->Iterations(frameCount())->Unit(benchmark::kMillisecond);

// The game scene of an endless phase with its full track, the character hopping on.
class EndlessGame : public Application {
  public:
    // The preparation happens once, here; a later game is opened by the player's step below with
    // abreJogo() alone.
    bool launch() override {
        game_bot::preparaJogo();
        return game_bot::abreJogo() != nullptr;
    }
    void enterBackground() override {}
    void enterForeground() override {}
};

void GameFrameAgainstRawSdl(benchmark::State& state) {
    frameAgainstRawSdl(state, "game", std::make_unique<EndlessGame>(), [] {
        Tela_Game* jogo = Tela_Game::getInstance();
        // A finished game would leave little to draw, so a new one is opened before the frame and
        // the measured frames go on showing play.
        if (!jogo || jogo->isTerminado())
            jogo = game_bot::abreJogo();
        if (Player* player = jogo ? jogo->getPlayer() : nullptr)
            game_bot::saltaSePronto(*player);
    });
}
BENCHMARK(GameFrameAgainstRawSdl)->Iterations(frameCount())->Unit(benchmark::kMillisecond);

}  // namespace

// Every allocation of the process comes through here, so both sides' frames are counted whole.
// The sanitizers bring allocators of their own.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
extern "C" {
// The C library's own entry points. Calling malloc() from the replacement below would only call
// itself without end.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);

// Defined in the executable, this takes the place of the library's function for SDL and the other
// shared libraries too. It must not allocate anything itself. free() needs no counterpart, as the
// blocks still come from the C library.
void* malloc(size_t size) {
    allocations += countingAllocations ? 1 : 0;
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    allocations += countingAllocations ? 1 : 0;
    return __libc_calloc(count, size);
}
// Counts one request for each call, whether the block grows in place or moves.
void* realloc(void* block, size_t size) {
    allocations += countingAllocations ? 1 : 0;
    return __libc_realloc(block, size);
}
}
#endif

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (picturesDiffered)
        std::fputs("the two framebuffers differ: the comparison is void\n", stderr);
    // A benchmark skipped with an error does not change the exit status by itself, so the flag
    // carries the difference out to whatever script started the run.
    return picturesDiffered ? 1 : 0;
}
