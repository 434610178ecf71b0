// Draws the running scene on an SDL renderer. Design units map to pixels with the director's
// scale and the design area centred on the frame, y up. Textures read from files are loaded
// once per path, decoded by a picture decoder and uploaded here; textures made in code are
// uploaded from their pixels and again whenever their version changes. A texture that cannot
// be loaded draws magenta, with one log line.
#pragma once

#include <SDL.h>

#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/picture_decoder.h"
#include "engine/ref.h"
#include "engine/sdl/handles.h"
#include "engine/texture.h"

namespace engine {

// A PNG file as the ARGB8888 pixels the renderer uploads; safe on any thread.
DecodedPng decodePictureFile(const std::string& path);

class SdlRenderer {
  public:
    // The renderer stays the caller's and must outlive this object. Without a decoder the
    // pictures are decoded on this thread as they are taken.
    explicit SdlRenderer(SDL_Renderer* renderer, std::unique_ptr<PictureDecoder> decoder = {});
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;
    ~SdlRenderer();

    // Clears, draws the running scene, then the fade between scenes over everything; then
    // asks for the pictures of the scene a fade brings in and of the preloads named since the
    // last frame, and uploads a few of those already decoded.
    void drawFrame(const Director& director);
    // The quads and clips of one list, mapped with the director's design area.
    void drawList(const DrawList& list, const Director& director);

    // True once every picture of the scene a fade brings in is uploaded.
    bool isPrepared() const { return _preparing && _waitingFor.empty(); }

    // Textures held on the renderer: one per file path plus one per live texture made in code.
    size_t uploadedTextureCount() const { return _files.size() + _made.size(); }

  private:
    struct Output;

    // A texture mirrored across, up and down, or both, made the first time it is drawn so.
    struct Mirror {
        SdlPtr<SDL_Texture> texture;
        bool tried = false;
    };
    using Mirrors = std::array<Mirror, 3>;
    struct FileTexture {
        SdlPtr<SDL_Texture> texture;
        int width = 0;
        int height = 0;
        bool opaque = false;
        Mirrors mirrors;
    };
    struct MadeTexture {
        // Keeps the texture alive so its address cannot be reused by another one.
        RefPtr<Texture> owner;
        SdlPtr<SDL_Texture> texture;
        unsigned version = 0;
        int width = 0;
        int height = 0;
        bool opaque = false;
        Mirrors mirrors;
    };
    struct Bound {
        SDL_Texture* texture = nullptr;
        float width = 1.0f;
        float height = 1.0f;
        bool placeholder = false;
        // Every pixel fully opaque.
        bool opaque = false;
        // What it was bound for; null for the placeholder.
        const Texture* source = nullptr;
    };

    Bound bind(Texture* texture);
    Bound bindFile(const Texture& texture);
    // Uploads a decoded picture under its path, or logs why it cannot and keeps it as missing.
    void addFile(DecodedPicture picture);
    void keepMissing(std::string path, const char* why);
    // Asks for the preloads named since the last frame; uploads decoded pictures until the
    // frame's budget is spent.
    void uploadDecoded();
    // Uploaded or being uploaded.
    bool known(const std::string& path) const;
    // Makes the decoded picture's texture, to be filled a band of rows at a time; one that
    // cannot be made is kept as missing.
    void startFilling(DecodedPicture picture);
    // Uploads the next rows of the texture being filled, about `pixels` of them and one row at
    // least; a full texture joins the others. The pixels uploaded.
    size_t fill(size_t pixels);
    Bound bindMade(Texture* texture);
    Bound placeholder();
    // The bound texture mirrored as `flip` says; null when it cannot be made.
    SDL_Texture* mirrored(const Bound& bound, int flip);
    // ARGB8888 pixels as a texture of the format for their alpha, or one to be filled when
    // there are none yet; null (with a log line) when SDL cannot make it.
    SdlPtr<SDL_Texture> upload(const char* name, int width, int height, const void* argb,
                               bool opaque);
    void drawList(const DrawList& list, const Output& output);
    // Uploads the labels of a scene not yet shown and asks the decoder for all its pictures
    // at its first call; later calls only note which have been uploaded since. Called every
    // frame of a fade's first half, it leaves the swap little or nothing new to draw.
    void prepare(const Node& scene, const Output& output);
    bool coversTheScreen(const DrawList& list, const Output& output);
    void addCorners(const SDL_Vertex (&corners)[4]);
    // In software, an upright box of one colour or of a gradient fills far faster as lines
    // of one colour each than as shaded triangles. False when the quad is no such box.
    bool fillBox(const SDL_Vertex (&corners)[4]);
    void setCopyModes(const Bound& bound, bool additive, SDL_Color colour);
    void copyTurned(const Bound& bound, bool additive, const SDL_Vertex (&corners)[4]);
    // In software: one turned copy of a picture on a turned rectangle; false (nothing drawn)
    // for any other quad.
    bool copyRotated(const Bound& bound, bool additive, const SDL_Vertex (&corners)[4]);
    // In software: one copy of an upright picture, mirrored as its corners say.
    void copyUpright(const Bound& bound, bool additive, const SDL_Vertex (&corners)[4],
                     const Output& output);
    // SDL's own copy of the source of a picture with alpha, scaled to that size, mirrored as
    // `flip` says and, when `turned`, turned a quarter around the box's middle, in a texture
    // with room around the box (keptMargin); made the first time a frame draws it, null when
    // it cannot be made.
    SDL_Texture* keptCopy(const Bound& bound, const SDL_Rect& source, int width, int height,
                          int flip, bool turned);
    // Before a texture is repainted or goes.
    void forgetKeptCopies(const SDL_Texture* texture);
    void flush();
    void setClip();
    void dropDeadTextures();

    SDL_Renderer* _renderer;
    std::unique_ptr<PictureDecoder> _decoder;
    SDL_ScaleMode _scaleMode = SDL_ScaleModeLinear;
    bool _software = false;
    DrawList _list;
    DrawList _preparingList;
    // The scene being prepared (only compared, never followed) and the paths of its pictures
    // not yet uploaded.
    const Node* _preparing = nullptr;
    std::vector<std::string> _waitingFor;
    std::unordered_map<std::string, FileTexture> _files;
    // A picture whose texture is uploaded over several frames, and how many rows are.
    struct Filling {
        std::string path;
        std::vector<uint8_t> pixels;
        FileTexture file;
        int rows = 0;
    };
    std::optional<Filling> _filling;
    std::unordered_map<const Texture*, MadeTexture> _made;
    // Lookups of this frame, so a texture drawn many times is found once; none outlives it.
    std::vector<std::pair<const Texture*, Bound>> _frameBindings;
    SdlPtr<SDL_Texture> _placeholder;

    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    std::vector<PixelRect> _clips;

    // Gradients painted for their box on the screen; one not drawn in a frame goes.
    struct ShadeKey {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool down = false;
        std::array<Uint8, 8> colours{};

        auto operator<=>(const ShadeKey&) const = default;
    };
    // A texture made for what a frame draws, kept while the frames go on drawing it.
    struct Kept {
        SdlPtr<SDL_Texture> texture;
        bool used = false;
    };
    std::map<ShadeKey, Kept> _shades;

    // Scaled or turned copies of pictures, by texture, source rectangle, size drawn, mirroring
    // and turn; one not drawn in a frame goes.
    struct CopyKey {
        const SDL_Texture* texture = nullptr;
        int x = 0, y = 0, w = 0, h = 0;
        int width = 0, height = 0;
        int flip = 0;
        bool turned = false;

        auto operator<=>(const CopyKey&) const = default;
    };
    std::map<CopyKey, Kept> _keptCopies;

    // Pixels of a texture made in code, converted for upload.
    std::vector<uint8_t> _staging;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    SDL_Texture* _batchTexture = nullptr;
    bool _batchAdditive = false;
};

}  // namespace engine
