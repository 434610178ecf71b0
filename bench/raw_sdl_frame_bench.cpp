// One drawn frame of the demo scene and of the game at 540x960 in software, against a reference
// that draws the same quads, pictures and labels with plain SDL2 calls on the same target, in the
// same run: the two alternate frame by frame, so the ratio holds whatever else the machine is
// doing. Both sides count what they draw, so a change of scene keeps the comparison fair.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "desktop/demo_scene.h"
#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/scene.h"
#include "engine/sdl/renderer.h"
#include "engine/texture.h"
#include "game_bot.h"
#include "scene_on_surface.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// Ten seconds of play; HEXHOP_BENCH_FRAMES sets fewer for a run under callgrind.
int frameCount() {
    // An unset, non-numeric, zero or negative value gives 600. The benchmark registrations below
    // call this before main starts.
    const char* frames = std::getenv("HEXHOP_BENCH_FRAMES");
    return frames && std::atoi(frames) > 0 ? std::atoi(frames) : 600;
}

// Pixels are the summed areas of the quads on the target: overlapping quads count each time, and
// clipping takes nothing off.
struct Counts {
    size_t quads = 0;
    double pixels = 0;
};

// Takes a copy because nth_element reorders it. An even count gives the upper of the two middle
// values: of 600, the one at index 300.
double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// What a careful SDL programmer would write for the same picture: every texture converted
// once to the target's format, then one copy per quad, tinted through the texture's colour.
class RawSdlScene {
  public:
    // The output size is read once, so an instance serves a target that keeps its size.
    explicit RawSdlScene(SDL_Renderer* renderer) : _renderer(renderer) {
        SDL_GetRendererOutputSize(renderer, &_outW, &_outH);
    }
    ~RawSdlScene() {
        for (auto& [key, texture] : _textures)
            SDL_DestroyTexture(texture.texture);
    }

    // Replays the list in its own order, since later quads cover earlier ones, and counts each
    // quad before choosing how to draw it.
    Counts draw(const DrawList& list, const Director& director) {
        Counts counts;
        const float sx = director.getScaleX(), sy = director.getScaleY();
        // The engine's y grows upwards and SDL's downwards, so y is scaled and then taken from the
        // output height: at scale 1 on 960 rows, y = 100 becomes 860.
        const auto toScreen = [&](Vec2 p) { return SDL_FPoint{p.x * sx, _outH - p.y * sy}; };
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
        // The open clips as a stack in output pixels. The last one is in force; popping it brings
        // back the one before, or no clip at all. Each pop needs an earlier push.
        std::vector<SDL_Rect> clips;
        for (const DrawList::Command& command : list.commands()) {
            if (command.kind == DrawList::Command::Kind::PushClip) {
                const SDL_FPoint a = toScreen(command.clip.origin);
                const SDL_FPoint b = toScreen(
                    command.clip.origin + Vec2{command.clip.size.width, command.clip.size.height});
                // After the y flip the clip's origin is its lower edge on screen, hence the
                // minimum and the absolute size. A clip at y 100, 200 high, on 960 rows at scale 1
                // has edges 860 and 660: top 660, height 200.
                clips.push_back({static_cast<int>(std::lround(std::min(a.x, b.x))),
                                 static_cast<int>(std::lround(std::min(a.y, b.y))),
                                 static_cast<int>(std::lround(std::fabs(b.x - a.x))),
                                 static_cast<int>(std::lround(std::fabs(b.y - a.y)))});
                SDL_RenderSetClipRect(_renderer, &clips.back());
                continue;
            }
            if (command.kind == DrawList::Command::Kind::PopClip) {
                clips.pop_back();
                SDL_RenderSetClipRect(_renderer, clips.empty() ? nullptr : &clips.back());
                continue;
            }
            const DrawQuad& quad = command.quad;
            // Corner 0 to corner 1 is the width and corner 0 to corner 2 the height. Measured as
            // lengths they stay the same when the quad is turned, and the midpoint between the
            // opposite corners 1 and 2 is its centre.
            const SDL_FPoint c0 = toScreen(quad.corners[0]), c1 = toScreen(quad.corners[1]);
            const SDL_FPoint c2 = toScreen(quad.corners[2]);
            const float w = std::hypot(c1.x - c0.x, c1.y - c0.y);
            const float h = std::hypot(c2.x - c0.x, c2.y - c0.y);
            // With y pointing down a positive angle turns clockwise, which is how
            // SDL_RenderCopyExF reads its degrees. That call also turns the target about its own
            // centre, so the target is the unrotated box.
            const float angle = std::atan2(c1.y - c0.y, c1.x - c0.x) * 180.0f / 3.14159265f;
            const SDL_FPoint centre{(c1.x + c2.x) / 2, (c1.y + c2.y) / 2};
            const SDL_FRect target{centre.x - w / 2, centre.y - h / 2, w, h};
            const Color4B colour = quad.colors[0];
            ++counts.quads;
            counts.pixels += static_cast<double>(w) * static_cast<double>(h);
            // A null from either call leads to the plain fill below in the colour of corner 0; for
            // a quad without a texture that is the case of four equal colours.
            SDL_Texture* texture =
                quad.texture ? textureFor(*quad.texture) : gradientFor(quad, w, h);
            if (!texture) {
                SDL_SetRenderDrawColor(_renderer, colour.r, colour.g, colour.b, colour.a);
                const SDL_Rect box{static_cast<int>(std::lround(target.x)),
                                   static_cast<int>(std::lround(target.y)),
                                   static_cast<int>(std::lround(w)),
                                   static_cast<int>(std::lround(h))};
                SDL_RenderFillRect(_renderer, &box);
                continue;
            }
            SDL_Rect source{0, 0, 0, 0};
            if (quad.texture) {
                source = {static_cast<int>(quad.source.origin.x),
                          static_cast<int>(quad.source.origin.y),
                          static_cast<int>(quad.source.size.width),
                          static_cast<int>(quad.source.size.height)};
            } else {
                // A gradient was painted at the quad's own size, so all of it is the source.
                SDL_QueryTexture(texture, nullptr, nullptr, &source.w, &source.h);
            }
            // An upright picture has u growing from corner 0 to 1 and v shrinking from corner 0 to
            // 2, because image rows run downwards. The opposite order on an axis means the quad is
            // mirrored on it.
            int flip = SDL_FLIP_NONE;
            if (quad.uvs[0].x > quad.uvs[1].x)
                flip |= SDL_FLIP_HORIZONTAL;
            if (quad.uvs[0].y < quad.uvs[2].y)
                flip |= SDL_FLIP_VERTICAL;
            // SDL keeps the tint on the texture, so it is set for each quad; otherwise a quad
            // sharing the texture would inherit the colour of the one before.
            SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
            SDL_SetTextureAlphaMod(texture, colour.a);
            // Gradients keep the blend mode they got when they were made.
            if (quad.texture) {
                SDL_SetTextureBlendMode(texture,
                                        quad.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            }
            // Upright copies take the simpler call with whole pixels. The tolerance is invisible:
            // 0.01 degrees across 540 pixels shifts the far end by about 0.09 of a pixel.
            if (std::fabs(angle) < 0.01f && flip == SDL_FLIP_NONE) {
                const SDL_Rect box{static_cast<int>(std::lround(target.x)),
                                   static_cast<int>(std::lround(target.y)),
                                   static_cast<int>(std::lround(w)),
                                   static_cast<int>(std::lround(h))};
                SDL_RenderCopy(_renderer, texture, &source, &box);
            } else {
                SDL_RenderCopyExF(_renderer, texture, &source, &target, angle, nullptr,
                                  static_cast<SDL_RendererFlip>(flip));
            }
        }
        return counts;
    }

  private:
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        unsigned version = 0;
    };

    // Takes ownership of the surface and frees it on every path. The texture has its own copy of
    // the pixels, so the converted surface can go too.
    SDL_Texture* upload(SDL_Surface* surface) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!converted)
            return nullptr;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, converted);
        SDL_FreeSurface(converted);
        if (texture)
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        return texture;
    }

    SDL_Texture* textureFor(const Texture& texture) {
        // The cache goes by address, not by the text of the path. A version above 0 marks pixels
        // held in memory; version 0 is read from the file.
        const void* key = texture.getVersion() > 0 ? static_cast<const void*>(&texture)
                                                   : static_cast<const void*>(&texture.getPath());
        Uploaded& uploaded = _textures[key];
        // A matching version means the copy is current; a changed one has it destroyed and
        // rebuilt. A failed upload leaves null and is tried again at the next use.
        if (uploaded.texture && uploaded.version == texture.getVersion())
            return uploaded.texture;
        if (uploaded.texture)
            SDL_DestroyTexture(uploaded.texture);
        SDL_Surface* surface = nullptr;
        if (texture.getVersion() == 0) {
            surface = IMG_Load(texture.getPath().c_str());
        } else {
            const int w = static_cast<int>(texture.getPixelSize().width);
            const int h = static_cast<int>(texture.getPixelSize().height);
            // This surface only borrows the texture's pixels, four bytes each with no padding
            // between rows. The duplicate owns its memory, which upload needs because it frees
            // what it is given.
            SDL_Surface* view =
                SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(texture.getPixels().data()),
                                                   w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
            surface = view ? SDL_DuplicateSurface(view) : nullptr;
            SDL_FreeSurface(view);
        }
        uploaded.texture = surface ? upload(surface) : nullptr;
        uploaded.version = texture.getVersion();
        return uploaded.texture;
    }

    // A shaded quad as a plain SDL program would draw it: painted once, at its size on screen,
    // into a texture that is then copied as it is.
    SDL_Texture* gradientFor(const DrawQuad& quad, float width, float height) {
        const auto same = [](Color4B a, Color4B b) {
            return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
        };
        if (same(quad.colors[0], quad.colors[1]) && same(quad.colors[0], quad.colors[2]) &&
            same(quad.colors[0], quad.colors[3]))
            return nullptr;
        const int w = static_cast<int>(std::lround(width));
        const int h = static_cast<int>(std::lround(height));
        // The ramp varies by row only, from the colour of corner 2 at the top to that of corner 0
        // at the bottom.
        const Color4B bottom = quad.colors[0], top = quad.colors[2];
        const auto key = std::make_tuple(w, h, bottom.r, bottom.g, bottom.b, bottom.a, top.r, top.g,
                                         top.b, top.a);
        // A reference into the map: a new key starts as null and is filled in below, so later
        // quads of the same size and colours reuse the texture.
        SDL_Texture*& texture = _gradients[key];
        if (texture)
            return texture;
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface)
            return nullptr;
        for (int y = 0; y < h; ++y) {
            // Samples at the middle of each row. With 4 rows, t is 0.125, 0.375, 0.625 and 0.875,
            // so a channel going from 0 at the top to 200 gives 25, 75, 125 and 175.
            const float t = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
            const auto mix = [t](Uint8 from, Uint8 to) {
                return static_cast<Uint8>(
                    std::lround(static_cast<float>(from) +
                                (static_cast<float>(to) - static_cast<float>(from)) * t));
            };
            const Uint32 pixel =
                SDL_MapRGBA(surface->format, mix(top.r, bottom.r), mix(top.g, bottom.g),
                            mix(top.b, bottom.b), mix(top.a, bottom.a));
            // The pitch is in bytes and may exceed the row's pixels, so rows are stepped through a
            // byte pointer.
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                                  y * surface->pitch);
            std::fill(row, row + w, pixel);
        }
        texture = SDL_CreateTextureFromSurface(_renderer, surface);
        SDL_FreeSurface(surface);
        // An opaque gradient has nothing to blend with, so it is copied straight over.
        if (texture && top.a == 255 && bottom.a == 255)
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        return texture;
    }

    SDL_Renderer* _renderer;
    int _outW = 0, _outH = 0;
    std::map<const void*, Uploaded> _textures;
    std::map<std::tuple<int, int, Uint8, Uint8, Uint8, Uint8, Uint8, Uint8, Uint8, Uint8>,
             SDL_Texture*>
        _gradients;
};

// Takes the engine's side of the counts from the captured list, not from the renderer. A quad of
// 100x50 at scale 0.5 both ways adds 1250 pixels.
Counts countList(const DrawList& list, const Director& director) {
    Counts counts;
    for (const DrawList::Command& command : list.commands()) {
        if (command.kind != DrawList::Command::Kind::Quad)
            continue;
        const auto& c = command.quad.corners;
        const float w = std::hypot(c[1].x - c[0].x, c[1].y - c[0].y) * director.getScaleX();
        const float h = std::hypot(c[2].x - c[0].x, c[2].y - c[0].y) * director.getScaleY();
        ++counts.quads;
        counts.pixels += static_cast<double>(w) * static_cast<double>(h);
    }
    return counts;
}

// `beforeFrame` plays the part of the player, untimed, before each frame.
template <typename BeforeFrame>
void frameAgainstRawSdl(benchmark::State& state, std::unique_ptr<Application> app,
                        BeforeFrame beforeFrame) {
    SceneOnSurface scene = launchOnSurface(state, std::move(app), kWidth, kHeight);
    if (!scene)
        return;
    Director* director = Director::getInstance();
    SdlRenderer& renderer = *scene.renderer;
    // Declared after the scene, so it is destroyed first and frees its textures while the scene
    // still exists.
    RawSdlScene raw(scene.display->renderer());
    DrawList list;
    const auto capture = [&] {
        list.clear();
        if (Scene* running = director->getRunningScene())
            running->visit(list, AffineTransform{});
    };
    // Uploads are start-up, not a frame.
    capture();
    raw.draw(list, *director);

    std::vector<double> engineMs, rawMs;
    Counts engineCounts, rawCounts;
    // The side that draws first changes every frame, so neither keeps the gain or loss of running
    // second.
    bool engineFirst = true;
    for (auto _ : state) {
        beforeFrame();
        director->mainLoop(1.0f / 60.0f);
        // Captured after the update and before both drawings, so the two sides show the same
        // moment; the capture itself is not timed.
        capture();
        const auto timeEngine = [&] {
            const auto start = Clock::now();
            renderer.drawFrame(*director);
            // The clock is read before push_back runs, so growing the vector is not counted.
            engineMs.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        };
        const auto timeRaw = [&] {
            const auto start = Clock::now();
            const Counts drawn = raw.draw(list, *director);
            rawMs.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            rawCounts.quads += drawn.quads;
            rawCounts.pixels += drawn.pixels;
        };
        if (engineFirst) {
            timeEngine();
            timeRaw();
        } else {
            timeRaw();
            timeEngine();
        }
        engineFirst = !engineFirst;
        const Counts listed = countList(list, *director);
        engineCounts.quads += listed.quads;
        engineCounts.pixels += listed.pixels;
    }
    const double frames = static_cast<double>(engineMs.size());
    state.counters["engine_ms"] = median(engineMs);
    state.counters["raw_sdl_ms"] = median(rawMs);
    // Ratio of the two medians, above 1 when the engine is slower: 6 ms against 4 ms gives 1.5. It
    // is 0 when the reference has no measurable time.
    state.counters["ratio"] = median(rawMs) > 0 ? median(engineMs) / median(rawMs) : 0;
    // The totals become averages per frame; the pixel counters are in thousands.
    state.counters["engine_quads"] = static_cast<double>(engineCounts.quads) / frames;
    state.counters["raw_quads"] = static_cast<double>(rawCounts.quads) / frames;
    state.counters["engine_kpx"] = engineCounts.pixels / frames / 1000;
    state.counters["raw_kpx"] = rawCounts.pixels / frames / 1000;
    director->reset();
}

void DemoFrameAgainstRawSdl(benchmark::State& state) {
    frameAgainstRawSdl(state, desktop::createDemoApplication(), [] {});
}
BENCHMARK(DemoFrameAgainstRawSdl)->Iterations(frameCount())->Unit(benchmark::kMillisecond);

// The game scene of an endless phase with its full track, the character hopping on.
class EndlessGame : public Application {
  public:
    // The data and search paths must be set before the game opens. The launch fails when the
    // layout cannot be read.
    bool launch() override {
        game_bot::preparaJogo();
        return game_bot::abreJogo() != nullptr;
    }
    void enterBackground() override {}
    void enterForeground() override {}
};

void GameFrameAgainstRawSdl(benchmark::State& state) {
    frameAgainstRawSdl(state, std::make_unique<EndlessGame>(), [] {
        // Asked for again every frame, because opening a new game replaces the instance. If none
        // can be opened, the hop is left out and the frame goes on.
        Tela_Game* jogo = Tela_Game::getInstance();
        if (!jogo || jogo->isTerminado())
            jogo = game_bot::abreJogo();
        if (Player* player = jogo ? jogo->getPlayer() : nullptr)
            game_bot::saltaSePronto(*player);
    });
}
BENCHMARK(GameFrameAgainstRawSdl)->Iterations(frameCount())->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
