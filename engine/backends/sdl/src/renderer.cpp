#include "engine/sdl/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/log.h"
#include "engine/png_codec.h"
#include "engine/scene.h"
#include "engine/texture_cache.h"

namespace engine {
namespace {

constexpr SDL_Color kPlaceholderColor{255, 0, 255, 255};
// Blending ARGB8888 onto an XRGB8888 or ARGB8888 target takes SDL's fast path in software, and
// is a native format of the graphics drivers; every picture with alpha is converted to it once,
// on upload. An opaque picture goes in the screen's own XRGB8888 and is copied, not blended.
constexpr Uint32 kBlendedFormat = SDL_PIXELFORMAT_ARGB8888;
constexpr Uint32 kOpaqueFormat = SDL_PIXELFORMAT_XRGB8888;
// Pixels of decoded pictures uploaded in one frame, in whole rows: a 1024x1024 picture takes
// 4 to 7 ms on llvmpipe (and as long again in the present after it), so a large one is
// uploaded a quarter a frame.
constexpr size_t kUploadBudget = size_t{256} * 1024;

// Design units (y up) to output pixels (y down).
struct Mapping {
    float scaleX = 1.0f, scaleY = 1.0f, offsetX = 0.0f, offsetY = 0.0f;

    SDL_FPoint apply(Vec2 p) const { return {p.x * scaleX + offsetX, offsetY - p.y * scaleY}; }
};

Mapping mappingFor(const Director& director, int outW, int outH) {
    const Size& frame = director.getFrameSize();
    const Size& design = director.getWinSize();
    // The output may have more pixels than the frame has window points (a high-density screen).
    const float kx = frame.width > 0 ? static_cast<float>(outW) / frame.width : 1.0f;
    const float ky = frame.height > 0 ? static_cast<float>(outH) / frame.height : 1.0f;
    const float borderX = (frame.width - design.width * director.getScaleX()) / 2.0f;
    const float borderY = (frame.height - design.height * director.getScaleY()) / 2.0f;
    return {director.getScaleX() * kx, director.getScaleY() * ky, borderX * kx,
            (frame.height - borderY) * ky};
}

SDL_Color toSdl(Color4B c) {
    return {c.r, c.g, c.b, c.a};
}

// A length this close to a whole number of pixels is that number.
constexpr float kWholePixel = 1e-3f;
// Position differences below this are none; texture coordinates need less.
constexpr float kFlat = 0.01f;
constexpr float kSame = 1e-6f;

bool isOneColour(const SDL_Vertex (&v)[4]) {
    const auto same = [](SDL_Color a, SDL_Color b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    return same(v[0].color, v[1].color) && same(v[0].color, v[2].color) &&
           same(v[0].color, v[3].color);
}

// An upright rectangle on screen whose picture is turned a quarter: the horizontal edge walks
// the texture's v, or the vertical edge its u.
bool isTurnedRectangle(const SDL_Vertex (&v)[4]) {
    const auto flat = [](float d) { return std::fabs(d) < kFlat; };
    const auto same = [](float d) { return std::fabs(d) < kSame; };
    const float e1x = v[1].position.x - v[0].position.x, e1y = v[1].position.y - v[0].position.y;
    const float e2x = v[2].position.x - v[0].position.x, e2y = v[2].position.y - v[0].position.y;
    const float d1u = v[1].tex_coord.x - v[0].tex_coord.x;
    const float d1v = v[1].tex_coord.y - v[0].tex_coord.y;
    const float d2u = v[2].tex_coord.x - v[0].tex_coord.x;
    const float d2v = v[2].tex_coord.y - v[0].tex_coord.y;
    if (flat(e1y) && flat(e2x))
        return !same(d1v) || !same(d2u);
    if (flat(e1x) && flat(e2y))
        return !same(d1u) || !same(d2v);
    return false;
}

// An upright rectangle on screen showing its picture upright, maybe mirrored: the horizontal
// edge walks only the texture's u and the vertical edge only its v.
bool isUprightCopy(const SDL_Vertex (&v)[4]) {
    const auto flat = [](float d) { return std::fabs(d) < kFlat; };
    const auto same = [](float d) { return std::fabs(d) < kSame; };
    const float e1y = v[1].position.y - v[0].position.y;
    const float e2x = v[2].position.x - v[0].position.x;
    return flat(e1y) && flat(e2x) && same(v[1].tex_coord.y - v[0].tex_coord.y) &&
           same(v[2].tex_coord.x - v[0].tex_coord.x) && flat(v[3].position.x - v[1].position.x) &&
           flat(v[3].position.y - v[2].position.y);
}

// A quad wholly off the output (the rows of track below the screen) or wholly transparent
// would only cost SDL the work of finding that it draws nothing.
bool outsideTheOutput(const DrawQuad& quad, const Mapping& mapping, float width, float height) {
    float x0 = width, x1 = 0.0f, y0 = height, y1 = 0.0f;
    bool seen = false;
    for (size_t i = 0; i < 4; ++i) {
        const SDL_FPoint p = mapping.apply(quad.corners[i]);
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
        seen = seen || quad.colors[i].a != 0;
    }
    return !seen || x1 <= 0.0f || y1 <= 0.0f || x0 >= width || y0 >= height;
}

// The whole pixels a box in design units covers.
SDL_Rect pixelRect(const Mapping& mapping, const Rect& box) {
    const SDL_FPoint a = mapping.apply(box.origin);
    const SDL_FPoint b = mapping.apply(box.origin + Vec2{box.size.width, box.size.height});
    SDL_Rect rect;
    rect.x = static_cast<int>(std::lround(std::min(a.x, b.x)));
    rect.y = static_cast<int>(std::lround(std::min(a.y, b.y)));
    rect.w = static_cast<int>(std::lround(std::max(a.x, b.x))) - rect.x;
    rect.h = static_cast<int>(std::lround(std::max(a.y, b.y))) - rect.y;
    return rect;
}

// The room around a kept copy's box: a quarter turn around its middle reaches past it.
int keptMargin(int width, int height, bool turned) {
    return turned ? std::max(width, height) / 2 + 2 : 0;
}

// What this frame drew stays, unmarked for the next one; the rest goes.
template <typename Kept>
void keepOnlyDrawn(Kept& kept) {
    for (auto entry = kept.begin(); entry != kept.end();) {
        if (entry->second.used) {
            entry->second.used = false;
            ++entry;
        } else {
            entry = kept.erase(entry);
        }
    }
}

}  // namespace

// The output's size and where the design area lands on it, which hold for a whole frame.
struct SdlRenderer::Output {
    Mapping mapping;
    float width = 0.0f, height = 0.0f;
    // The pixels that show the design area; less than the whole output in a window of another
    // shape, whose borders show nothing.
    SDL_Rect picture{};
    bool pictureFills = true;

    Output(const Director& director, SDL_Renderer* renderer) {
        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(renderer, &outW, &outH);
        mapping = mappingFor(director, outW, outH);
        width = static_cast<float>(outW);
        height = static_cast<float>(outH);
        const Size& design = director.getWinSize();
        picture = pixelRect(mapping, Rect(0, 0, design.width, design.height));
        pictureFills = picture.x <= 0 && picture.y <= 0 && picture.x + picture.w >= outW &&
                       picture.y + picture.h >= outH;
    }
};

DecodedPng decodePictureFile(const std::string& path) {
    return decodePng(path, PixelLayout::Argb);
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::unique_ptr<PictureDecoder> decoder)
    : _renderer(renderer),
      _decoder(decoder ? std::move(decoder)
                       : std::make_unique<SynchronousPictureDecoder>(decodePictureFile)) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    // Smooth scaling is cheap on a graphics card; in software it would only blur turned copies.
    SDL_RendererInfo info;
    _software =
        SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    _scaleMode = _software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::drawFrame(const Director& director) {
    _list.clear();
    if (Scene* scene = director.getRunningScene())
        scene->visit(_list, AffineTransform{});
    const Output output(director, _renderer);
    // A scene that starts with an opaque background over the whole screen needs no clearing.
    if (!coversTheScreen(_list, output)) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
    }
    drawList(_list, output);
    const FadeState fade = director.getFadeState();
    if (fade.active && fade.coverage > 0) {
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(_renderer, fade.color.r, fade.color.g, fade.color.b, fade.coverage);
        SDL_RenderFillRect(_renderer, nullptr);
    }
    if (const Scene* incoming = director.getIncomingScene())
        prepare(*incoming, output);
    else
        _preparing = nullptr;
    uploadDecoded();
    dropDeadTextures();
    keepOnlyDrawn(_shades);
    keepOnlyDrawn(_keptCopies);
}

void SdlRenderer::prepare(const Node& scene, const Output& output) {
    // A scene waiting for its turn does not change: one walk finds all it needs.
    if (&scene != _preparing) {
        _preparing = &scene;
        _waitingFor.clear();
        _preparingList.clear();
        scene.visit(_preparingList, AffineTransform{});
        for (const DrawList::Command& command : _preparingList.commands()) {
            if (command.kind != DrawList::Command::Kind::Quad || !command.quad.texture ||
                outsideTheOutput(command.quad, output.mapping, output.width, output.height))
                continue;
            // Not through bind: the frame's look-ups are for what the frame draws.
            Texture* texture = command.quad.texture;
            const std::string& path = texture->getPath();
            if (texture->getVersion() > 0) {
                bindMade(texture);
            } else if (!known(path) && std::find(_waitingFor.begin(), _waitingFor.end(), path) ==
                                           _waitingFor.end()) {
                _decoder->request(path);
                _waitingFor.push_back(path);
            }
        }
    }
    std::erase_if(_waitingFor, [this](const std::string& path) { return _files.contains(path); });
}

void SdlRenderer::uploadDecoded() {
    for (const std::string& path : TextureCache::instance().takePreloads()) {
        if (!known(path))
            _decoder->request(path);
    }
    size_t budget = kUploadBudget;
    while (budget > 0) {
        if (!_filling) {
            std::optional<DecodedPicture> picture = _decoder->takeReady();
            if (!picture)
                break;
            if (!known(picture->path))
                startFilling(std::move(*picture));
            continue;
        }
        budget -= std::min(budget, fill(budget));
    }
}

bool SdlRenderer::known(const std::string& path) const {
    return _files.contains(path) || (_filling && _filling->path == path);
}

void SdlRenderer::startFilling(DecodedPicture picture) {
    const DecodedPng& png = picture.png;
    if (png) {
        Filling filling{std::move(picture.path), std::move(picture.png.pixels), {}, 0};
        filling.file.texture =
            upload(filling.path.c_str(), png.width, png.height, nullptr, png.opaque);
        filling.file.width = png.width;
        filling.file.height = png.height;
        filling.file.opaque = png.opaque;
        if (filling.file.texture) {
            _filling = std::move(filling);
            return;
        }
        picture.path = std::move(filling.path);
    }
    keepMissing(std::move(picture.path), png ? SDL_GetError() : png.problem.c_str());
}

size_t SdlRenderer::fill(size_t pixels) {
    Filling& filling = *_filling;
    const int width = filling.file.width, height = filling.file.height;
    const int rows = static_cast<int>(std::clamp<size_t>(
        pixels / static_cast<size_t>(width), 1, static_cast<size_t>(height - filling.rows)));
    const SDL_Rect band{0, filling.rows, width, rows};
    SDL_UpdateTexture(filling.file.texture.get(), &band,
                      filling.pixels.data() + static_cast<size_t>(filling.rows) * width * 4,
                      width * 4);
    filling.rows += rows;
    if (filling.rows == height) {
        _files.emplace(std::move(filling.path), std::move(filling.file));
        _filling.reset();
    }
    return static_cast<size_t>(rows) * static_cast<size_t>(width);
}

bool SdlRenderer::coversTheScreen(const DrawList& list, const Output& output) {
    if (list.commands().empty() || list.commands().front().kind != DrawList::Command::Kind::Quad)
        return false;
    const DrawQuad& quad = list.commands().front().quad;
    if (quad.additive)
        return false;
    for (const Color4B& c : quad.colors) {
        if (c.a != 255)
            return false;
    }
    // The borders are cleared whatever is drawn.
    if (!output.pictureFills)
        return false;
    const Mapping& mapping = output.mapping;
    const SDL_FPoint a = mapping.apply(quad.corners[0]);
    const SDL_FPoint b = mapping.apply(quad.corners[3]);
    const SDL_FPoint across = mapping.apply(quad.corners[1]);
    const SDL_FPoint up = mapping.apply(quad.corners[2]);
    const auto flat = [](float d) { return std::fabs(d) < kFlat; };
    // An upright box, so its two opposite corners say where it reaches.
    const bool upright =
        (flat(across.y - a.y) && flat(up.x - a.x)) || (flat(across.x - a.x) && flat(up.y - a.y));
    const bool covers = upright && std::min(a.x, b.x) <= 0.5f && std::min(a.y, b.y) <= 0.5f &&
                        std::max(a.x, b.x) >= output.width - 0.5f &&
                        std::max(a.y, b.y) >= output.height - 0.5f;
    // A picture shows what lies below wherever it has alpha.
    return covers && (!quad.texture || bind(quad.texture).opaque);
}

void SdlRenderer::drawList(const DrawList& list, const Director& director) {
    drawList(list, Output(director, _renderer));
}

void SdlRenderer::drawList(const DrawList& list, const Output& output) {
    const Mapping& mapping = output.mapping;
    _clips.clear();
    // A window of another shape shows the whole design area with borders, and nothing past it.
    if (!output.pictureFills)
        _clips.push_back({output.picture.x, output.picture.y, output.picture.w, output.picture.h});
    const size_t outerClips = _clips.size();
    setClip();
    for (const DrawList::Command& command : list.commands()) {
        switch (command.kind) {
            case DrawList::Command::Kind::Quad:
                break;
            case DrawList::Command::Kind::PushClip: {
                flush();
                const SDL_Rect pixels = pixelRect(mapping, command.clip);
                PixelRect rect{pixels.x, pixels.y, pixels.w, pixels.h};
                if (!_clips.empty()) {
                    // A clip inside a clip cuts to both.
                    const PixelRect& outer = _clips.back();
                    const int x1 = std::min(rect.x + rect.w, outer.x + outer.w);
                    const int y1 = std::min(rect.y + rect.h, outer.y + outer.h);
                    rect.x = std::max(rect.x, outer.x);
                    rect.y = std::max(rect.y, outer.y);
                    rect.w = x1 - rect.x;
                    rect.h = y1 - rect.y;
                }
                _clips.push_back(rect);
                setClip();
                continue;
            }
            case DrawList::Command::Kind::PopClip:
                flush();
                if (_clips.size() > outerClips)
                    _clips.pop_back();
                setClip();
                continue;
        }

        if (!_clips.empty() && (_clips.back().w <= 0 || _clips.back().h <= 0))
            continue;
        const DrawQuad& quad = command.quad;
        if (outsideTheOutput(quad, mapping, output.width, output.height))
            continue;
        Bound bound;
        if (quad.texture) {
            bound = bind(quad.texture);
            if (!bound.texture)
                continue;
        }
        if (bound.texture != _batchTexture || quad.additive != _batchAdditive) {
            flush();
            _batchTexture = bound.texture;
            _batchAdditive = quad.additive;
        }
        SDL_Vertex corners[4];
        for (size_t i = 0; i < 4; ++i) {
            SDL_Vertex& v = corners[i];
            v.position = mapping.apply(quad.corners[i]);
            v.color = toSdl(quad.colors[i]);
            if (bound.placeholder) {
                v.color.r = v.color.g = v.color.b = 255;
                v.tex_coord = {quad.uvs[i].x, quad.uvs[i].y};
            } else {
                v.tex_coord = {
                    (quad.source.origin.x + quad.uvs[i].x * quad.source.size.width) / bound.width,
                    (quad.source.origin.y + quad.uvs[i].y * quad.source.size.height) /
                        bound.height};
            }
        }
        if (!bound.texture && _software && fillBox(corners))
            continue;
        if (bound.texture && _software && !bound.placeholder && isOneColour(corners) &&
            isUprightCopy(corners)) {
            // SDL's software geometry turns many of these into triangles, texel by texel: a
            // copy of the same rectangle is the same picture at a fraction of the cost.
            flush();
            copyUpright(bound, quad.additive, corners, output);
            continue;
        }
        if (bound.texture && _software && !bound.placeholder && isOneColour(corners) &&
            copyRotated(bound, quad.additive, corners))
            continue;
        if (bound.texture && isTurnedRectangle(corners) && isOneColour(corners)) {
            // The software renderer copies an upright rectangle as a block and would lose
            // the turn: a turned copy keeps it, texel for texel.
            flush();
            copyTurned(bound, quad.additive, corners);
            continue;
        }
        addCorners(corners);
    }
    flush();
    if (!_clips.empty()) {
        _clips.clear();
        setClip();
    }
    // Between frames a texture may be repainted, or freed and its address reused.
    _frameBindings.clear();
}

void SdlRenderer::addCorners(const SDL_Vertex (&corners)[4]) {
    const int first = static_cast<int>(_vertices.size());
    _vertices.insert(_vertices.end(), corners, corners + 4);
    // Corners come bottom-left, bottom-right, top-left, top-right.
    for (int corner : {0, 1, 2, 2, 1, 3})
        _indices.push_back(first + corner);
}

void SdlRenderer::copyTurned(const Bound& bound, bool additive, const SDL_Vertex (&v)[4]) {
    SDL_Texture* texture = bound.texture;
    const float width = bound.width, height = bound.height;
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    float u0 = v[0].tex_coord.x, u1 = u0, t0 = v[0].tex_coord.y, t1 = t0;
    for (const SDL_Vertex& corner : v) {
        x0 = std::min(x0, corner.position.x);
        x1 = std::max(x1, corner.position.x);
        y0 = std::min(y0, corner.position.y);
        y1 = std::max(y1, corner.position.y);
        u0 = std::min(u0, corner.tex_coord.x);
        u1 = std::max(u1, corner.tex_coord.x);
        t0 = std::min(t0, corner.tex_coord.y);
        t1 = std::max(t1, corner.tex_coord.y);
    }
    // How the texture runs across the screen: u along the vertical edge, v along the other.
    const bool firstEdgeAcross = std::fabs(v[1].position.y - v[0].position.y) < kFlat;
    const SDL_Vertex& across = firstEdgeAcross ? v[1] : v[2];
    const SDL_Vertex& down = firstEdgeAcross ? v[2] : v[1];
    const float vRight =
        (across.tex_coord.y - v[0].tex_coord.y) * (across.position.x - v[0].position.x);
    const float uDown = (down.tex_coord.x - v[0].tex_coord.x) * (down.position.y - v[0].position.y);
    // A quarter turn clockwise runs u down the screen and v leftwards; flips make up the rest.
    int flip = SDL_FLIP_NONE;
    if (uDown < 0)
        flip |= SDL_FLIP_HORIZONTAL;
    if (vRight > 0)
        flip |= SDL_FLIP_VERTICAL;

    const SDL_Rect source{static_cast<int>(std::lround(u0 * width)),
                          static_cast<int>(std::lround(t0 * height)),
                          static_cast<int>(std::lround((u1 - u0) * width)),
                          static_cast<int>(std::lround((t1 - t0) * height))};
    // The box before the turn: the screen box's sides swapped, around the same centre.
    const float cx = (x0 + x1) / 2.0f, cy = (y0 + y1) / 2.0f;
    const float w = x1 - x0, h = y1 - y0;
    const SDL_FRect target{cx - h / 2.0f, cy - w / 2.0f, h, w};
    const SDL_Color c = v[0].color;
    // SDL turns the picture into a temporary one at every copy. Its turn, kept, lands on the
    // same pixels from wherever the target's corner falls, cut to whole pixels as SDL cuts it.
    const bool whole =
        target.w == static_cast<float>(source.w) && target.h == static_cast<float>(source.h);
    if (_software && !bound.opaque && whole) {
        if (SDL_Texture* turned = keptCopy(bound, source, source.w, source.h, flip, true)) {
            const int margin = keptMargin(source.w, source.h, true);
            const SDL_Rect at{static_cast<int>(target.x) - margin,
                              static_cast<int>(target.y) - margin, source.w + 2 * margin,
                              source.h + 2 * margin};
            setCopyModes({turned, width, height, false, false}, additive, c);
            if (SDL_RenderCopy(_renderer, turned, nullptr, &at) != 0)
                log(LogLevel::Error, "Renderer", "cannot draw a turned picture: %s",
                    SDL_GetError());
            SDL_SetTextureColorMod(turned, 255, 255, 255);
            SDL_SetTextureAlphaMod(turned, 255);
            return;
        }
    }
    setCopyModes(bound, additive, c);
    if (SDL_RenderCopyExF(_renderer, texture, &source, &target, 90.0, nullptr,
                          static_cast<SDL_RendererFlip>(flip)) != 0)
        log(LogLevel::Error, "Renderer", "cannot draw a turned picture: %s", SDL_GetError());
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

void SdlRenderer::copyUpright(const Bound& bound, bool additive, const SDL_Vertex (&v)[4],
                              const Output& output) {
    SDL_Texture* texture = bound.texture;
    const float width = bound.width, height = bound.height;
    const float x0 = std::min(v[0].position.x, v[1].position.x);
    const float x1 = std::max(v[0].position.x, v[1].position.x);
    const float y0 = std::min(v[0].position.y, v[2].position.y);
    const float y1 = std::max(v[0].position.y, v[2].position.y);
    const float u0 = std::min(v[0].tex_coord.x, v[1].tex_coord.x);
    const float u1 = std::max(v[0].tex_coord.x, v[1].tex_coord.x);
    const float t0 = std::min(v[0].tex_coord.y, v[2].tex_coord.y);
    const float t1 = std::max(v[0].tex_coord.y, v[2].tex_coord.y);
    int flip = SDL_FLIP_NONE;
    if ((v[1].position.x - v[0].position.x) * (v[1].tex_coord.x - v[0].tex_coord.x) < 0)
        flip |= SDL_FLIP_HORIZONTAL;
    if ((v[2].position.y - v[0].position.y) * (v[2].tex_coord.y - v[0].tex_coord.y) < 0)
        flip |= SDL_FLIP_VERTICAL;
    SDL_Rect source{static_cast<int>(std::lround(u0 * width)),
                    static_cast<int>(std::lround(t0 * height)),
                    static_cast<int>(std::lround((u1 - u0) * width)),
                    static_cast<int>(std::lround((t1 - t0) * height))};
    // Where SDL would put it, but a size within rounding noise of whole pixels is whole: a
    // picture one pixel short of its own size would be scaled, texel by texel.
    const auto whole = [](float length) {
        const float rounded = std::round(length);
        return static_cast<int>(std::fabs(length - rounded) < kWholePixel ? rounded : length);
    };
    const SDL_Rect target{static_cast<int>(x0), static_cast<int>(y0), whole(x1 - x0),
                          whole(y1 - y0)};
    const SDL_Color c = v[0].color;
    // A mirrored copy would cost SDL a new picture at every copy; the mirrored texture, made
    // once, is a straight blit like any other. Scaled, it would pick other texels than SDL's
    // mirror of the scaled picture.
    const bool unscaled = source.w == target.w && source.h == target.h;
    SDL_Texture* mirror = flip == SDL_FLIP_NONE || !unscaled ? nullptr : mirrored(bound, flip);
    if (mirror) {
        if (flip & SDL_FLIP_HORIZONTAL)
            source.x = static_cast<int>(width) - source.x - source.w;
        if (flip & SDL_FLIP_VERTICAL)
            source.y = static_cast<int>(height) - source.y - source.h;
        flip = SDL_FLIP_NONE;
        texture = mirror;
    }
    // SDL copies a scaled picture that is mirrored or reaches past the screen's edge through a
    // temporary picture at every copy; the same scaled picture, kept, is a plain copy. Only
    // with alpha: an opaque one kept so comes out otherwise than SDL's copy.
    const bool pastTheEdge = target.x < 0 || target.y < 0 ||
                             static_cast<float>(target.x + target.w) > output.width ||
                             static_cast<float>(target.y + target.h) > output.height;
    if (!unscaled && !bound.opaque && (flip != SDL_FLIP_NONE || pastTheEdge)) {
        if (SDL_Texture* scaled = keptCopy(bound, source, target.w, target.h, flip, false)) {
            source = {0, 0, target.w, target.h};
            flip = SDL_FLIP_NONE;
            texture = scaled;
        }
    }
    setCopyModes({texture, width, height, false, bound.opaque}, additive, c);
    const int drawn = flip == SDL_FLIP_NONE
                          ? SDL_RenderCopy(_renderer, texture, &source, &target)
                          : SDL_RenderCopyEx(_renderer, texture, &source, &target, 0.0, nullptr,
                                             static_cast<SDL_RendererFlip>(flip));
    if (drawn != 0)
        log("renderer: cannot draw a picture: %s", SDL_GetError());
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

SDL_Texture* SdlRenderer::keptCopy(const Bound& bound, const SDL_Rect& source, int width,
                                   int height, int flip, bool turned) {
    if (width <= 0 || height <= 0)
        return nullptr;
    const CopyKey key{bound.texture, source.x, source.y, source.w, source.h,
                      width,         height,   flip,     turned};
    auto [copy, isNew] = _keptCopies.try_emplace(key);
    copy->second.used = true;
    if (!isNew)
        return copy->second.texture.get();
    const int margin = keptMargin(width, height, turned);
    SdlPtr<SDL_Texture> made{SDL_CreateTexture(_renderer, kBlendedFormat, SDL_TEXTUREACCESS_TARGET,
                                               width + 2 * margin, height + 2 * margin)};
    // Without it the copy is SDL's own, as before.
    if (!made || SDL_SetRenderTarget(_renderer, made.get()) != 0)
        return nullptr;
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderClear(_renderer);
    // The picture's own pixels, alpha and all: the copy onto the screen blends and tints.
    SDL_SetTextureBlendMode(bound.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(bound.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(bound.texture, 255);
    const SDL_FRect box{static_cast<float>(margin), static_cast<float>(margin),
                        static_cast<float>(width), static_cast<float>(height)};
    const int drawn =
        SDL_RenderCopyExF(_renderer, bound.texture, &source, &box, turned ? 90.0 : 0.0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    SDL_SetRenderTarget(_renderer, nullptr);
    setClip();
    if (drawn != 0)
        return nullptr;
    SDL_SetTextureScaleMode(made.get(), _scaleMode);
    copy->second.texture = std::move(made);
    return copy->second.texture.get();
}

void SdlRenderer::forgetKeptCopies(const SDL_Texture* texture) {
    std::erase_if(_keptCopies,
                  [texture](const auto& entry) { return entry.first.texture == texture; });
}

bool SdlRenderer::copyRotated(const Bound& bound, bool additive, const SDL_Vertex (&v)[4]) {
    SDL_Texture* texture = bound.texture;
    const float width = bound.width, height = bound.height;
    const float e1x = v[1].position.x - v[0].position.x, e1y = v[1].position.y - v[0].position.y;
    const float e2x = v[2].position.x - v[0].position.x, e2y = v[2].position.y - v[0].position.y;
    const float w = std::hypot(e1x, e1y), h = std::hypot(e2x, e2y);
    // Only a turned rectangle (no skew) whose picture is upright in it, maybe mirrored.
    const auto same = [](float d) { return std::fabs(d) < kSame; };
    if (w < kFlat || h < kFlat || std::fabs(e1x * e2x + e1y * e2y) > kFlat * w * h ||
        !same(v[1].tex_coord.y - v[0].tex_coord.y) || !same(v[2].tex_coord.x - v[0].tex_coord.x))
        return false;
    // Clockwise on screen from the bottom edge; the picture's up is the second edge's way.
    const double angle =
        std::atan2(static_cast<double>(e1y), static_cast<double>(e1x)) * 180.0 / M_PI;
    int flip = SDL_FLIP_NONE;
    if (v[1].tex_coord.x < v[0].tex_coord.x)
        flip |= SDL_FLIP_HORIZONTAL;
    // In y-down screen space e2 turned back by the angle points up unless the quad is mirrored.
    const float cross = e1x * e2y - e1y * e2x;
    const bool upPointsUp = cross < 0;
    if ((v[2].tex_coord.y < v[0].tex_coord.y) != upPointsUp)
        flip |= SDL_FLIP_VERTICAL;
    const float u0 = std::min(v[0].tex_coord.x, v[1].tex_coord.x);
    const float u1 = std::max(v[0].tex_coord.x, v[1].tex_coord.x);
    const float t0 = std::min(v[0].tex_coord.y, v[2].tex_coord.y);
    const float t1 = std::max(v[0].tex_coord.y, v[2].tex_coord.y);
    const SDL_Rect source{static_cast<int>(std::lround(u0 * width)),
                          static_cast<int>(std::lround(t0 * height)),
                          static_cast<int>(std::lround((u1 - u0) * width)),
                          static_cast<int>(std::lround((t1 - t0) * height))};
    const float cx = (v[1].position.x + v[2].position.x) / 2.0f;
    const float cy = (v[1].position.y + v[2].position.y) / 2.0f;
    const SDL_FRect target{cx - w / 2.0f, cy - h / 2.0f, w, h};
    flush();
    const SDL_Color c = v[0].color;
    setCopyModes(bound, additive, c);
    if (SDL_RenderCopyExF(_renderer, texture, &source, &target, angle, nullptr,
                          static_cast<SDL_RendererFlip>(flip)) != 0)
        log("renderer: cannot draw a turned picture: %s", SDL_GetError());
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

void SdlRenderer::setCopyModes(const Bound& bound, bool additive, SDL_Color c) {
    // Glowing particles add their colours to what lies below; an opaque picture drawn whole
    // covers it, which needs no blending.
    SDL_SetTextureBlendMode(bound.texture, additive                     ? SDL_BLENDMODE_ADD
                                           : bound.opaque && c.a == 255 ? SDL_BLENDMODE_NONE
                                                                        : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(bound.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(bound.texture, c.a);
}

bool SdlRenderer::fillBox(const SDL_Vertex (&v)[4]) {
    const auto flat = [](float d) { return std::fabs(d) < kFlat; };
    const bool upright =
        (flat(v[1].position.y - v[0].position.y) && flat(v[2].position.x - v[0].position.x)) ||
        (flat(v[1].position.x - v[0].position.x) && flat(v[2].position.y - v[0].position.y));
    if (!upright)
        return false;
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (const SDL_Vertex& corner : v) {
        x0 = std::min(x0, corner.position.x);
        x1 = std::max(x1, corner.position.x);
        y0 = std::min(y0, corner.position.y);
        y1 = std::max(y1, corner.position.y);
    }
    // The colour at each corner of the box on screen.
    const auto at = [&](float x, float y) {
        for (const SDL_Vertex& corner : v) {
            if (flat(corner.position.x - x) && flat(corner.position.y - y))
                return corner.color;
        }
        return v[0].color;
    };
    const auto same = [](SDL_Color a, SDL_Color b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    const SDL_Color topLeft = at(x0, y0), topRight = at(x1, y0);
    const SDL_Color bottomLeft = at(x0, y1), bottomRight = at(x1, y1);
    const bool down = same(topLeft, topRight) && same(bottomLeft, bottomRight);
    const bool across = same(topLeft, bottomLeft) && same(topRight, bottomRight);
    if (!down && !across)
        return false;

    flush();
    const int left = static_cast<int>(std::lround(x0)), right = static_cast<int>(std::lround(x1));
    const int top = static_cast<int>(std::lround(y0)), bottom = static_cast<int>(std::lround(y1));
    const float from = down ? y0 : x0, to = down ? y1 : x1;
    const SDL_Color a = topLeft, b = down ? bottomLeft : topRight;
    const auto colourAt = [&](int line) {
        const float t =
            std::clamp((static_cast<float>(line) + 0.5f - from) / (to - from), 0.0f, 1.0f);
        // The mix lies between p and q, so adding a half and cutting rounds it.
        const auto mix = [t](Uint8 p, Uint8 q) {
            return static_cast<Uint8>(static_cast<float>(p) +
                                      (static_cast<float>(q) - static_cast<float>(p)) * t + 0.5f);
        };
        return SDL_Color{mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
    };
    const int first = down ? top : left, last = down ? bottom : right;
    if (!same(a, b)) {
        // Painted once at its place on the screen, then copied as it is, as long as it is drawn.
        const ShadeKey key{left,   top,  right,
                           bottom, down, {a.r, a.g, a.b, a.a, b.r, b.g, b.b, b.a}};
        auto [shade, isNew] = _shades.try_emplace(key);
        shade->second.used = true;
        if (isNew && right > left && bottom > top) {
            const int w = right - left, h = bottom - top;
            _staging.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
            auto* pixels = reinterpret_cast<Uint32*>(_staging.data());
            for (int line = first; line < last; ++line) {
                const SDL_Color c = colourAt(line);
                const Uint32 pixel =
                    (Uint32{c.a} << 24) | (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b;
                if (down)
                    std::fill_n(pixels + static_cast<size_t>(line - top) * w, w, pixel);
                else
                    for (int y = 0; y < h; ++y)
                        pixels[static_cast<size_t>(y) * w + (line - left)] = pixel;
            }
            const bool opaque = a.a == 255 && b.a == 255;
            shade->second.texture = upload("gradient", w, h, pixels, opaque);
            if (shade->second.texture)
                SDL_SetTextureBlendMode(shade->second.texture.get(),
                                        opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        }
        if (shade->second.texture) {
            const SDL_Rect box{left, top, right - left, bottom - top};
            SDL_RenderCopy(_renderer, shade->second.texture.get(), nullptr, &box);
        }
        return true;
    }
    // One colour: one fill.
    for (int line = first; line < last;) {
        const SDL_Color c = colourAt(line);
        int end = line + 1;
        while (end < last && same(colourAt(end), c))
            ++end;
        const SDL_Rect band = down ? SDL_Rect{left, line, right - left, end - line}
                                   : SDL_Rect{line, top, end - line, bottom - top};
        SDL_SetRenderDrawBlendMode(_renderer,
                                   c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(_renderer, &band);
        line = end;
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    return true;
}

void SdlRenderer::flush() {
    if (_vertices.empty())
        return;
    if (_batchTexture) {
        SDL_SetTextureBlendMode(_batchTexture,
                                _batchAdditive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    }
    if (SDL_RenderGeometry(_renderer, _batchTexture, _vertices.data(),
                           static_cast<int>(_vertices.size()), _indices.data(),
                           static_cast<int>(_indices.size())) != 0) {
        log(LogLevel::Error, "Renderer", "cannot draw %zu quads: %s", _vertices.size() / 4,
            SDL_GetError());
    }
    _vertices.clear();
    _indices.clear();
}

void SdlRenderer::setClip() {
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const PixelRect& r = _clips.back();
    // An empty clip draws nothing; the quads are skipped before they get here.
    const SDL_Rect rect{r.x, r.y, std::max(r.w, 1), std::max(r.h, 1)};
    SDL_RenderSetClipRect(_renderer, &rect);
}

SdlRenderer::Bound SdlRenderer::bind(Texture* texture) {
    // Runs of quads share a texture (the atlas), and a frame holds a few dozen at most.
    for (auto known = _frameBindings.rbegin(); known != _frameBindings.rend(); ++known) {
        if (known->first == texture)
            return known->second;
    }
    // A texture made in code has had pixels set at least once; a file texture never has.
    const Bound bound = texture->getVersion() > 0 ? bindMade(texture) : bindFile(*texture);
    _frameBindings.emplace_back(texture, bound);
    return bound;
}

SdlPtr<SDL_Texture> SdlRenderer::upload(const char* name, int width, int height, const void* argb,
                                        bool opaque) {
    SdlPtr<SDL_Texture> texture{SDL_CreateTexture(_renderer,
                                                  opaque ? kOpaqueFormat : kBlendedFormat,
                                                  SDL_TEXTUREACCESS_STATIC, width, height)};
    if (!texture) {
        log(LogLevel::Error, "Renderer",
            "cannot upload the %dx%d texture \"%s\" (%s); drawing magenta instead", width, height,
            name, SDL_GetError());
        return texture;
    }
    SDL_SetTextureScaleMode(texture.get(), _scaleMode);
    // With every alpha at 255, ARGB8888 pixels are XRGB8888 pixels too.
    if (argb)
        SDL_UpdateTexture(texture.get(), nullptr, argb, width * 4);
    return texture;
}

void SdlRenderer::addFile(DecodedPicture picture) {
    const DecodedPng& png = picture.png;
    FileTexture file;
    if (png) {
        file.opaque = png.opaque;
        file.texture =
            upload(picture.path.c_str(), png.width, png.height, png.pixels.data(), png.opaque);
        file.width = png.width;
        file.height = png.height;
    }
    if (file.texture)
        _files.emplace(std::move(picture.path), std::move(file));
    else
        keepMissing(std::move(picture.path), png ? SDL_GetError() : png.problem.c_str());
}

void SdlRenderer::keepMissing(std::string path, const char* why) {
    log(LogLevel::Error, "Renderer", "cannot load the texture \"%s\" (%s); drawing magenta instead",
        path.c_str(), why);
    _files.emplace(std::move(path), FileTexture{});
}

SdlRenderer::Bound SdlRenderer::bindFile(const Texture& texture) {
    const std::string& path = texture.getPath();
    auto it = _files.find(path);
    if (it == _files.end()) {
        // Half uploaded, decoded already, or waited for: the frame shows what it would have
        // read itself.
        if (known(path)) {
            while (_filling)
                fill(std::numeric_limits<size_t>::max());
        } else {
            addFile(_decoder->take(path));
        }
        it = _files.find(path);
    }
    if (!it->second.texture)
        return placeholder();
    return {it->second.texture.get(),
            static_cast<float>(it->second.width),
            static_cast<float>(it->second.height),
            false,
            it->second.opaque,
            &texture};
}

SdlRenderer::Bound SdlRenderer::bindMade(Texture* texture) {
    const int w = static_cast<int>(texture->getPixelSize().width);
    const int h = static_cast<int>(texture->getPixelSize().height);
    // An empty picture (a label with no text) draws nothing.
    if (w <= 0 || h <= 0)
        return {};
    MadeTexture& made = _made[texture];
    if (!made.owner)
        made.owner = texture;
    if (made.version != texture->getVersion()) {
        const bool opaque = texture->isOpaque();
        _staging.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, texture->getPixels().data(), w * 4,
                          kBlendedFormat, _staging.data(), w * 4);
        forgetKeptCopies(made.texture.get());
        if (made.texture && made.width == w && made.height == h && made.opaque == opaque)
            SDL_UpdateTexture(made.texture.get(), nullptr, _staging.data(), w * 4);
        else
            made.texture = upload(texture->getPath().c_str(), w, h, _staging.data(), opaque);
        made.mirrors = {};
        made.version = texture->getVersion();
        made.width = w;
        made.height = h;
        made.opaque = opaque;
    }
    if (!made.texture)
        return placeholder();
    return {made.texture.get(),    static_cast<float>(w),
            static_cast<float>(h), false,
            made.opaque,           texture};
}

SDL_Texture* SdlRenderer::mirrored(const Bound& bound, int flip) {
    if (!bound.source || flip < 1 || flip > 3)
        return nullptr;
    const bool made = bound.source->getVersion() > 0;
    Mirrors* mirrors = nullptr;
    if (made) {
        auto it = _made.find(bound.source);
        mirrors = it != _made.end() ? &it->second.mirrors : nullptr;
    } else {
        auto it = _files.find(bound.source->getPath());
        mirrors = it != _files.end() ? &it->second.mirrors : nullptr;
    }
    if (!mirrors)
        return nullptr;
    Mirror& mirror = (*mirrors)[static_cast<size_t>(flip - 1)];
    if (mirror.tried)
        return mirror.texture.get();
    mirror.tried = true;
    const int w = static_cast<int>(bound.width), h = static_cast<int>(bound.height);
    std::vector<Uint32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    bool read = false;
    if (made) {
        read = SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, bound.source->getPixels().data(),
                                 w * 4, kBlendedFormat, pixels.data(), w * 4) == 0;
    } else if (const DecodedPng picture = decodePng(bound.source->getPath(), PixelLayout::Argb);
               picture && picture.width == w && picture.height == h) {
        std::memcpy(pixels.data(), picture.pixels.data(), picture.pixels.size());
        read = true;
    }
    if (!read)
        return nullptr;
    std::vector<Uint32> turned(pixels.size());
    for (int y = 0; y < h; ++y) {
        const int fromY = flip & SDL_FLIP_VERTICAL ? h - 1 - y : y;
        for (int x = 0; x < w; ++x) {
            const int fromX = flip & SDL_FLIP_HORIZONTAL ? w - 1 - x : x;
            turned[static_cast<size_t>(y) * w + x] = pixels[static_cast<size_t>(fromY) * w + fromX];
        }
    }
    mirror.texture = upload(bound.source->getPath().c_str(), w, h, turned.data(), bound.opaque);
    return mirror.texture.get();
}

SdlRenderer::Bound SdlRenderer::placeholder() {
    if (!_placeholder) {
        const SDL_Color c = kPlaceholderColor;
        const Uint32 pixel = (Uint32{c.a} << 24) | (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b;
        _placeholder = upload("placeholder", 1, 1, &pixel, true);
    }
    return {_placeholder.get(), 1.0f, 1.0f, true, true};
}

void SdlRenderer::dropDeadTextures() {
    // Only this renderer still holds them: nothing can draw them again.
    std::erase_if(_made, [this](const auto& entry) {
        if (entry.second.owner->getReferenceCount() > 1)
            return false;
        forgetKeptCopies(entry.second.texture.get());
        return true;
    });
}

}  // namespace engine
