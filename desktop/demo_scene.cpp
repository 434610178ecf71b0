// The drawing fixture of the desktop tests and the frame benchmark: sprites from the game's atlas,
// from picture files and from frames painted in code, colour and gradient layers, tint
// (cascading too), opacity, flips, z-order, a clipped strip, a texture repainted as it runs,
// a label with outline and shadow, a text field, push buttons (one of them disabled), a list in
// a scroll view, particles, the character's timeline animation, and a fade to a new scene every
// few seconds, which the "Fades" button stops and starts. A tap makes the ball hop there, facing
// the half of the screen it landed in; the back key quits and the menu key shows or hides the
// strip.
#include "desktop/demo_scene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/push_button.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/scroll_view.h"
#include "engine/services.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/text_field.h"
#include "engine/texture_cache.h"
#include "engine/timeline_animation.h"

namespace desktop {
namespace {

using namespace engine;

constexpr float kDesignHeight = 960.0f;
// Counted from the moment the change is scheduled, so switching the fades back on starts a full
// wait.
constexpr float kSceneSeconds = 4.0f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kHopSeconds = 0.35f;
constexpr float kHopHeight = 120.0f;
constexpr float kPulseSeconds = 0.25f;
// Marks the hop so that a new tap can stop the one still running without touching other actions.
constexpr int kHopTag = 1;
// The timer is scheduled and cancelled under this key, by two different functions.
constexpr const char* kNextSceneKey = "next";

constexpr const char* kGameAtlas = "Imagens/Game.plist";
constexpr const char* kCloudPictures[] = {"Builder/Imagens/cloud_1.png",
                                          "Builder/Imagens/cloud_2.png"};
constexpr const char* kButtonPicture = "Builder/Imagens/button.png";
constexpr const char* kButtonPressedPicture = "Builder/Imagens/button_pressed.png";
constexpr const char* kButtonDisabledPicture = "Builder/Imagens/button_disabled.png";
constexpr const char* kParticles = "res/Particula-Lava.plist";
constexpr const char* kCharacter = "res/Gaf-Personagem.gaf";
constexpr const char* kCharacterSequence = "Parado";

// The sky of one scene, and the colour it fades through when it is left.
struct Palette {
    Color4B skyTop;
    Color4B skyBottom;
    Color3B fade;
};

// Chosen by the scene's index modulo the number of entries, so scenes 0, 1, 2 use the first, the
// second and the first again.
constexpr Palette kPalettes[] = {
    {{90, 170, 235, 255}, {235, 245, 255, 255}, {0, 0, 0}},
    {{60, 40, 110, 255}, {250, 150, 90, 255}, {255, 255, 255}},
};

// Grounds of the board, picked at random per tile.
constexpr const char* kGroundFrames[] = {"Tile_Grama0000", "Tile_Areia0000", "Tile_Gelo0000",
                                         "Tile_Lava0000", "Tile_Terra0000"};

// The atlas painted in code: where each frame sits in it.
constexpr int kAtlasWidth = 128;
// The cells fill the width exactly: the ball takes columns 0 to 63, the star 64 to 111, the turned
// arrow 112 to 127. A new picture must stay inside these bounds, as blend does not check its
// index.
constexpr int kAtlasHeight = 64;
constexpr Rect kBallRect{0, 0, 64, 64};
constexpr Rect kStarRect{64, 0, 48, 48};
// Drawn 40x16 pointing right; kept turned a quarter clockwise as 16x40.
constexpr Rect kArrowRect{112, 0, 40, 16};

constexpr const char* kBallFrame = "demo_ball";
constexpr const char* kStarFrame = "demo_star";
constexpr const char* kArrowFrame = "demo_arrow";

using Pixels = std::vector<uint8_t>;

// Coverage of a shape at a pixel, from 4x4 samples, so edges are smooth.
template <typename Inside>
float coverage(float px, float py, Inside inside) {
    // The samples lie at 1/8, 3/8, 5/8 and 7/8 of the pixel in both directions. With 8 of the 16
    // inside the shape the result is 0.5.
    int hits = 0;
    for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx)
            hits += inside(px + (static_cast<float>(sx) + 0.5f) / 4.0f,
                           py + (static_cast<float>(sy) + 0.5f) / 4.0f)
                        ? 1
                        : 0;
    }
    return static_cast<float>(hits) / 16.0f;
}

// Lays a colour over a pixel whose colour is not multiplied by its alpha. White at alpha 0.5 on an
// empty pixel gives out 0.5, a colour of 255 * 0.5 / 0.5 = 255 and a stored alpha of 128, so edges
// do not darken.
void blend(Pixels& pixels, int width, int x, int y, Color3B color, float alpha) {
    // Also keeps the division in mix sound: past this point alpha is above 0, and so is out.
    if (alpha <= 0.0f)
        return;
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    // Read before the pixel is written, because mix needs the old alpha for all three colours.
    const float under = static_cast<float>(pixels[i + 3]) / 255.0f;
    const float out = alpha + under * (1.0f - alpha);
    const auto mix = [&](uint8_t top, uint8_t bottom) {
        return static_cast<uint8_t>(std::lround(
            (static_cast<float>(top) * alpha + static_cast<float>(bottom) * under * (1 - alpha)) /
            out));
    };
    pixels[i] = mix(color.r, pixels[i]);
    pixels[i + 1] = mix(color.g, pixels[i + 1]);
    pixels[i + 2] = mix(color.b, pixels[i + 2]);
    pixels[i + 3] = static_cast<uint8_t>(std::lround(out * 255.0f));
}

bool inCircle(float x, float y, float cx, float cy, float r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

bool inStar(float x, float y) {
    // Five points around (24, 24), alternating outer and inner radius.
    constexpr int kCorners = 10;
    float vx[kCorners], vy[kCorners];
    for (int i = 0; i < kCorners; ++i) {
        // The quarter turn taken off puts the first corner at (24, 1), the star's smallest y; the
        // others follow every 36 degrees.
        const float angle = static_cast<float>(i) * 3.14159265f / 5.0f - 3.14159265f / 2.0f;
        const float radius = i % 2 == 0 ? 23.0f : 10.0f;
        vx[i] = 24.0f + radius * std::cos(angle);
        vy[i] = 24.0f + radius * std::sin(angle);
    }
    // Counts the edges lying beyond the point towards larger x; an odd count means the point is
    // inside. This also works for the notches between the star's points.
    bool inside = false;
    // j trails i by one corner and starts at the last, so the edge that closes the outline is
    // tested too.
    for (int i = 0, j = kCorners - 1; i < kCorners; j = i++) {
        // True only when the edge's ends lie on different sides of the point's height, which also
        // rules out a zero divisor in the next line.
        if ((vy[i] > y) != (vy[j] > y) &&
            x < (vx[j] - vx[i]) * (y - vy[i]) / (vy[j] - vy[i]) + vx[i])
            inside = !inside;
    }
    return inside;
}

// The arrow as drawn: 40x16, pointing right.
bool inArrow(float x, float y) {
    // The shaft runs two units into the head, so no gap shows where they meet.
    if (x >= 2 && x < 26 && y >= 5 && y < 11)
        return true;
    // The head is a triangle: 7.5 units to each side of the middle at x 24, narrowing to nothing
    // at x 39.
    return x >= 24 && x < 39 && std::fabs(y - 8.0f) <= (39.0f - x) * 0.5f;
}

Pixels paintAtlas() {
    // Four bytes a pixel, all zero, so whatever no shape covers stays transparent.
    Pixels pixels(kAtlasWidth * kAtlasHeight * 4, 0);
    // Takes the cell's corner off each pixel, so the shape tests work in their own coordinates
    // wherever the cell lies in the atlas.
    const auto paint = [&pixels](const Rect& cell, Color3B color, auto inside) {
        const int x0 = static_cast<int>(cell.origin.x), y0 = static_cast<int>(cell.origin.y);
        const int w = static_cast<int>(cell.size.width), h = static_cast<int>(cell.size.height);
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x)
                blend(pixels, kAtlasWidth, x, y, color,
                      coverage(static_cast<float>(x - x0), static_cast<float>(y - y0), inside));
        }
    };
    // The ball, white so its tint shows, with one eye looking right.
    paint(kBallRect, {255, 255, 255}, [](float u, float v) { return inCircle(u, v, 32, 32, 30); });
    // Blended over the ball in the same cell, so it has to come second.
    paint(kBallRect, {40, 30, 30}, [](float u, float v) { return inCircle(u, v, 46, 24, 7); });
    paint(kStarRect, {255, 220, 60}, [](float u, float v) { return inStar(u, v); });
    // Stored turned: the picture's (u, v) lies at (1 - v, u) of its cell, which is the frame
    // with its sides swapped.
    const float w = kArrowRect.size.width, h = kArrowRect.size.height;
    const Rect stored{kArrowRect.origin.x, kArrowRect.origin.y, h, w};
    paint(stored, {255, 255, 255}, [w, h](float sx, float sy) {
        // The sample (8, 39) of the 16x40 cell gives u * w = 39 and v * h = 8, the arrow's tip: it
        // lies at the far end of the cell's rows.
        const float u = sy / w, v = 1.0f - sx / h;
        return inArrow(u * w, v * h);
    });
    return pixels;
}

// Has to run before the first scene is built, because the ball, stars and arrow are looked up by
// these names.
void registerAtlasFrames() {
    Texture* atlas =
        Texture::createWithPixels("demo-atlas", kAtlasWidth, kAtlasHeight, paintAtlas());
    SpriteFrameCache& frames = SpriteFrameCache::instance();
    frames.addSpriteFrame(SpriteFrame::create(atlas, kBallRect), kBallFrame);
    frames.addSpriteFrame(SpriteFrame::create(atlas, kStarRect), kStarFrame);
    // The rectangle keeps the unturned 40x16 size; the flag says that the pixels lie turned, as
    // paintAtlas stored them.
    frames.addSpriteFrame(SpriteFrame::create(atlas, kArrowRect, true), kArrowFrame);
}

// A ring whose radius follows phase 0..1: a texture that changes while it is shown.
constexpr int kPulseSize = 64;

Pixels paintPulse(float phase) {
    Pixels pixels(kPulseSize * kPulseSize * 4, 0);
    const float centre = kPulseSize / 2.0f;
    // Grows from 8 to 28 pixels. With the ring's soft edge the largest reaches 30.5, still inside
    // the 32 from centre to side.
    const float radius = 8.0f + 20.0f * phase;
    for (int y = 0; y < kPulseSize; ++y) {
        for (int x = 0; x < kPulseSize; ++x) {
            // The added half measures from the middle of the pixel, so the ring is even on all
            // sides.
            const float d = std::hypot(static_cast<float>(x) + 0.5f - centre,
                                       static_cast<float>(y) + 0.5f - centre);
            // Full strength within 1.5 pixels of the radius, then fading to nothing at 2.5.
            const float ring = std::clamp(2.5f - std::fabs(d - radius), 0.0f, 1.0f);
            // The ring pales as it grows, from alpha 1 at phase 0 to 0.4 at phase 1.
            blend(pixels, kPulseSize, x, y, {255, 255, 255}, ring * (1.0f - 0.6f * phase));
        }
    }
    return pixels;
}

// Cuts its children to its own box, as a scroll view does.
class ClipBox : public Node {
  public:
    static ClipBox* create(Size size) {
        ClipBox* box = createAutoreleased<ClipBox>();
        if (box)
            box->setContentSize(size);
        return box;
    }

    void visit(DrawList& list, const AffineTransform& parentWorld) const override {
        // Returning before pushClip keeps pushes and pops in pairs for a hidden box.
        if (!isVisible())
            return;
        const AffineTransform world = parentWorld * getNodeToParentTransform();
        const Size& size = getContentSize();
        // Two opposite corners describe the box as long as it is only moved, scaled or mirrored,
        // not tilted. The minimum and the absolute difference keep the size positive when a
        // mirrored parent swaps the corners.
        const Vec2 a = world.apply({0, 0});
        const Vec2 b = world.apply({size.width, size.height});
        list.pushClip(
            {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
        // Gets the parent's transform, as this method did; handing over world would count the
        // box's own position twice.
        Node::visit(list, parentWorld);
        list.popClip();
    }
};

// Declared early because the scene timer builds the next scene, while building a scene starts that
// timer.
Scene* createDemoScene(int index);

void addBoard(Node* parent, Vec2 centre, float cellWidth) {
    // Rows of 5 and 4 cells, odd rows shifted by half a cell; lower rows overlap upper ones.
    constexpr int kRows = 5;
    Node* board = Node::create();
    parent->addChild(board, 0);
    // The first ground's picture sets the scale and spacing for all the kinds. Without it the
    // board stays an empty node.
    SpriteFrame* sample = SpriteFrameCache::instance().getSpriteFrameByName(kGroundFrames[0]);
    if (!sample)
        return;
    // Drawn at the pictures' own size where they fit: a copy costs least unscaled.
    const Size& picture = sample->getOriginalSize();
    // With cells of 96 units, a picture 120 wide is scaled by 0.8. One 80 wide keeps scale 1, and
    // the next line narrows the cells to 80 so that no gaps open.
    const float scale = std::min(1.0f, cellWidth / picture.width);
    cellWidth = picture.width * scale;
    const float rowStep = picture.height * scale * 0.6f;
    const int kinds = static_cast<int>(std::size(kGroundFrames));
    for (int row = 0; row < kRows; ++row) {
        const int cells = row % 2 == 0 ? 5 : 4;
        for (int cell = 0; cell < cells; ++cell) {
            Sprite* tile =
                Sprite::createWithSpriteFrameName(kGroundFrames[randomInt(0, kinds - 1)]);
            if (!tile)
                continue;
            // Centres each row on the board: five cells stand at -2 to 2 cell widths, four at -1.5
            // to 1.5, which gives the half-cell shift.
            const float x =
                (static_cast<float>(cell) - static_cast<float>(cells - 1) / 2.0f) * cellWidth;
            // Row 0 is the top one, two steps above the centre. The row number is also the
            // z-order, which draws each row over the one above it.
            const float y =
                (static_cast<float>(kRows - 1) / 2.0f - static_cast<float>(row)) * rowStep;
            tile->setPosition(centre + Vec2{x, y});
            tile->setScale(scale);
            board->addChild(tile, row);
        }
    }
    // The last row is tinted, to show a tint over a coloured picture.
    for (Node* tile : board->getChildren()) {
        // The z-order given to each tile above serves here as its row number.
        if (tile->getLocalZOrder() == kRows - 1)
            tile->setColor({255, 200, 200});
    }
}

void addClouds(Node* parent, Size visible, Vec2 origin) {
    for (int i = 0; i < 2; ++i) {
        Sprite* cloud = Sprite::createWithFile(kCloudPictures[i]);
        if (!cloud)
            return;
        // The first cloud sits at a quarter of the width and 80% of the height, the second at
        // three quarters and 70%.
        const float y = origin.y + visible.height * (0.8f - 0.1f * static_cast<float>(i));
        cloud->setPosition(origin.x + visible.width * (0.25f + 0.5f * static_cast<float>(i)), y);
        cloud->setFlippedX(i == 1);
        cloud->setOpacity(i == 0 ? 255 : 170);
        // Moves 40 units for the first cloud and 60 for the second. The way back is the same
        // length, so neither wanders off.
        const float drift = 40.0f + 20.0f * static_cast<float>(i);
        cloud->runAction(
            repeatForever(sequence({moveBy(3.0f, {drift, 0}), moveBy(3.0f, {-drift, 0})})));
        parent->addChild(cloud, -5);
    }
}

// The band holds the box, the box clips the strip, and the strip carries the stars. Only the strip
// moves, so the clipped area stays still.
void addStrip(Node* parent, Size visible, Vec2 origin) {
    constexpr float kBandHeight = 110.0f;
    constexpr float kBoxInset = 60.0f;
    constexpr float kBoxHeight = 64.0f;
    constexpr float kStarSpacing = 90.0f;
    LayerColor* band = LayerColor::create({0, 0, 0, 110}, visible.width, kBandHeight);
    ClipBox* box = ClipBox::create({visible.width - 2 * kBoxInset, kBoxHeight});
    Node* strip = Node::create();
    if (!band || !box || !strip)
        return;
    band->setPosition(origin.x, origin.y + 110.0f);
    // The menu key finds the band by this name; everything on the strip hangs below it and is
    // hidden with it.
    band->setName("strip");
    parent->addChild(band, 5);

    box->setPosition(kBoxInset, (kBandHeight - kBoxHeight) / 2.0f);
    band->addChild(box);
    box->addChild(LayerColor::create({255, 255, 255, 60}, box->getContentSize().width, kBoxHeight));

    // One strip wider than the box slides by one spacing and jumps back: an endless march.
    box->addChild(strip);
    // On a screen 540 wide the box is 420 and 420 / 90 gives 4, plus 3 makes 7 stars. They stand
    // at 0 to 540, and after a full slide at -90 to 450, so the box's right side is still covered.
    const int stars = static_cast<int>(box->getContentSize().width / kStarSpacing) + 3;
    for (int i = 0; i < stars; ++i) {
        Sprite* star = Sprite::createWithSpriteFrameName(kStarFrame);
        if (!star)
            return;
        star->setPosition(static_cast<float>(i) * kStarSpacing, kBoxHeight / 2.0f);
        star->setScale(1.2f);
        // Every other star bobs past the box's edges, to show the cut.
        if (i % 2 == 1)
            star->runAction(repeatForever(
                sequence({moveBy(0.6f, {0, 30}), moveBy(1.2f, {0, -60}), moveBy(0.6f, {0, 30})})));
        strip->addChild(star);
    }
    // The jump takes no time and undoes the slide exactly, so repeating the pair adds up to no
    // movement.
    strip->runAction(
        repeatForever(sequence({moveBy(1.5f, {-kStarSpacing, 0}), moveBy(0, {kStarSpacing, 0})})));

    // A frame kept turned in the atlas, pointing the way the strip goes, flipping every second.
    Sprite* arrow = Sprite::createWithSpriteFrameName(kArrowFrame);
    if (!arrow)
        return;
    arrow->setPosition(kBoxInset / 2.0f, kBandHeight / 2.0f);
    // The picture points right and the strip moves left, so it starts mirrored.
    arrow->setFlippedX(true);
    arrow->runAction(repeatForever(
        sequence({delay(1.0f), callback([arrow] { arrow->setFlippedX(!arrow->isFlippedX()); })})));
    band->addChild(arrow);
}

void addCrown(Node* parent, Size visible, Vec2 origin) {
    // The group's tint and opacity reach its stars, over their own colours.
    Node* crown = Node::create();
    // The crown draws nothing itself. Without these two switches its tint and fade would not show
    // on the stars.
    crown->setCascadeColorEnabled(true);
    crown->setCascadeOpacityEnabled(true);
    crown->setPosition(origin.x + visible.width / 2.0f, origin.y + visible.height - 70.0f);
    parent->addChild(crown, 8);
    const Color3B own[] = {{255, 255, 255}, {180, 255, 180}, {255, 255, 255}};
    for (int i = 0; i < 3; ++i) {
        Sprite* star = Sprite::createWithSpriteFrameName(kStarFrame);
        if (!star)
            return;
        // The stars stand 60 apart; the middle one is raised by 12, larger, and in front of its
        // neighbours.
        star->setPosition(static_cast<float>(i - 1) * 60.0f, i == 1 ? 12.0f : 0.0f);
        star->setScale(i == 1 ? 1.5f : 1.0f);
        star->setColor(own[i]);
        crown->addChild(star, i == 1 ? 1 : 0);
    }
    // The tint takes 1.6 seconds a round and the fade below 2.2, so the two drift against each
    // other and line up again after 17.6 seconds.
    crown->runAction(
        repeatForever(sequence({tintTo(0.8f, 255, 120, 160), tintTo(0.8f, 255, 255, 255)})));
    crown->runAction(repeatForever(sequence({fadeTo(1.1f, 120), fadeTo(1.1f, 255)})));
}

void addPulse(Node* parent, Size visible, Vec2 origin) {
    Texture* texture =
        Texture::createWithPixels("demo-pulse", kPulseSize, kPulseSize, paintPulse(0.0f));
    Sprite* pulse =
        Sprite::createWithSpriteFrame(SpriteFrame::create(texture, {0, 0, kPulseSize, kPulseSize}));
    if (!pulse)
        return;
    pulse->setPosition(origin.x + visible.width - 50.0f, origin.y + visible.height - 70.0f);
    pulse->setColor({255, 240, 140});
    parent->addChild(pulse, 8);
    // Shared with the callback, which outlives this function and keeps the count between its
    // calls.
    auto phase = std::make_shared<int>(0);
    // The count goes 1, 2, 3, 0, so the ring is drawn at phases 1/3, 2/3, 1 and 0, a quarter of a
    // second each: one round a second.
    pulse->schedule(
        [pulse, phase](float) {
            *phase = (*phase + 1) % 4;
            // Repaints the texture the sprite already shows, so neither sprite nor frame has to be
            // replaced.
            pulse->getSpriteFrame()->getTexture()->setPixels(
                kPulseSize, kPulseSize, paintPulse(static_cast<float>(*phase) / 3.0f));
        },
        kPulseSeconds, "pulse");
}

void addWords(Node* parent, Size visible, Vec2 origin) {
    // The look the game's screens give their labels.
    const Color4B outline{68, 51, 19, 200};
    Label* hint = Label::create("Tap to hop - Esc quits", Label::kDefaultFont, 30, {},
                                TextHAlignment::Center);
    if (hint) {
        hint->setAnchorPoint({0.5f, 0.5f});
        hint->setPosition(origin.x + visible.width / 2.0f, origin.y + 80.0f);
        hint->enableOutline(outline, 3);
        hint->enableShadow(outline, {5, -5});
        parent->addChild(hint, 8);
    }
    TextField* field = TextField::create("Type here", Label::kDefaultFont, 24);
    // With the offset of 60 below, the panel keeps 60 units free on both sides of the screen.
    LayerColor* box = LayerColor::create({255, 255, 255, 200}, visible.width - 120.0f, 44.0f);
    if (!field || !box)
        return;
    box->setPosition(origin.x + 60.0f, origin.y + 16.0f);
    parent->addChild(box, 8);
    // 16 units narrower than the panel, so the text keeps off its edges: 404 of 420 on a screen
    // 540 wide.
    field->setContentSize({box->getContentSize().width - 16.0f, 40.0f});
    field->setPosition(box->getContentSize().width / 2.0f, box->getContentSize().height / 2.0f);
    field->setTextColor({40, 30, 30, 255});
    field->setVerticalAlignment(TextVAlignment::Center);
    field->setMaxLength(30);
    box->addChild(field);
}

// Both parts are optional: when a file gives nothing, the scene is built without that part.
void addParticlesAndCharacter(Node* parent, Size visible, Vec2 origin) {
    if (ParticleSystem* lava = ParticleSystem::create(kParticles)) {
        lava->setPosition(origin.x + visible.width - 35.0f, origin.y + 250.0f);
        parent->addChild(lava, 9);
    }
    if (TimelineAsset* asset = TimelineAsset::create(kCharacter)) {
        if (TimelineAnimation* character = asset->createObject()) {
            character->setPosition(origin.x + 70.0f, origin.y + visible.height - 130.0f);
            character->setScale(0.45f);
            character->playSequence(kCharacterSequence, true);
            parent->addChild(character, 9);
        }
    }
}

// Makes a frame of the whole picture, or returns null when the picture cannot be had.
SpriteFrame* pictureFrame(const char* file) {
    Texture* texture = TextureCache::instance().addImage(file);
    if (!texture)
        return nullptr;
    const Size& size = texture->getPixelSize();
    return SpriteFrame::create(texture, {0, 0, size.width, size.height});
}

PushButton* addButton(Node* parent, const char* title, Vec2 at) {
    constexpr Size kButtonSize{140, 52};
    Label* label = Label::create(title, Label::kDefaultFont, 20);
    PushButton* button = PushButton::create(pictureFrame(kButtonPicture), label);
    // Nothing is attached to the parent yet, so a null result leaves the scene as it was.
    if (!label || !button)
        return nullptr;
    label->enableOutline({30, 70, 30, 255}, 2);
    button->setBackgroundSpriteFrameForState(pictureFrame(kButtonPressedPicture),
                                             ControlState::Highlighted);
    button->setBackgroundSpriteFrameForState(pictureFrame(kButtonDisabledPicture),
                                             ControlState::Disabled);
    button->setPreferredSize(kButtonSize);
    button->setPosition(at);
    parent->addChild(button, 8);
    return button;
}

// Each scene calls this while it is built, which keeps the chain going. The next scene is created
// only when the timer fires, so just one is prepared at a time.
void scheduleNextScene(Scene* scene, int index) {
    // The colour belongs to the scene being left, not to the one that comes.
    const Color3B fade = kPalettes[index % std::size(kPalettes)].fade;
    scene->scheduleOnce(
        [index, fade](float) {
            Director::getInstance()->replaceSceneWithFade(createDemoScene(index + 1), kFadeSeconds,
                                                          fade);
        },
        kSceneSeconds, kNextSceneKey);
}

void addButtons(Scene* scene, int index, Vec2 centre) {
    // The centres are 150 apart and each button is 140 wide, which leaves a gap of 10.
    PushButton* fades = addButton(scene, "Fades: on", centre + Vec2{-75, 0});
    PushButton* disabled = addButton(scene, "Disabled", centre + Vec2{75, 0});
    if (!fades || !disabled)
        return;
    disabled->setEnabled(false);
    // Selected while the fades are stopped, so the scene stays for trying things out.
    fades->addTargetWithHandler(
        [scene, index, fades](Ref*, ControlEvent) {
            // The button's selected state is the only record of whether the fades are stopped;
            // nothing else has to be kept in step with it.
            const bool stopped = !fades->isSelected();
            fades->setSelected(stopped);
            fades->getTitleLabel()->setString(stopped ? "Fades: off" : "Fades: on");
            if (stopped)
                scene->unschedule(kNextSceneKey);
            else
                scheduleNextScene(scene, index);
        },
        eventMask(ControlEvent::TouchUpInside));
}

// A list taller than its window, to drag up and down.
ScrollView* addList(Node* parent, Vec2 bottomLeft) {
    constexpr float kWidth = 150.0f;
    constexpr float kRowHeight = 36.0f;
    constexpr int kRows = 8;
    constexpr int kRowsInView = 3;
    // The window is 108 high over rows that take 288, so the list can travel 180.
    ScrollView* list = ScrollView::create({kWidth, kRowHeight * kRowsInView});
    LayerColor* backing = LayerColor::create({0, 0, 0, 90}, kWidth, kRowHeight * kRowsInView);
    if (!list || !backing)
        return nullptr;
    backing->setPosition(bottomLeft);
    // Placed beside the list and one step behind it, not inside, so it stays put while the rows
    // scroll.
    parent->addChild(backing, 7);
    list->setPosition(bottomLeft);
    list->setInnerContainerSize({kWidth, kRowHeight * kRows});
    list->setScrollBarAutoHideEnabled(false);
    parent->addChild(list, 8);
    const Color4B shades[] = {{255, 255, 255, 200}, {255, 235, 190, 200}};
    for (int i = 0; i < kRows; ++i) {
        LayerColor* row = LayerColor::create(shades[i % 2], kWidth - 14.0f, kRowHeight - 4.0f);
        Label* name = Label::create("Row " + std::to_string(i + 1), Label::kDefaultFont, 20);
        Sprite* star = Sprite::createWithSpriteFrameName(kStarFrame);
        // Rows finished so far are kept and the list is still returned, so drags on it are still
        // told apart from taps.
        if (!row || !name || !star)
            return list;
        // y grows upwards, so the first row gets the highest place: row 1 lies at 7 * 36 + 2 = 254
        // and row 8 at 2. The rows are 4 lower than their slots, and the 2 splits that gap evenly.
        row->setPosition(2.0f, static_cast<float>(kRows - 1 - i) * kRowHeight + 2.0f);
        list->addChild(row);
        name->setTextColor({40, 30, 30, 255});
        name->setAnchorPoint({0.0f, 0.5f});
        name->setPosition(10.0f, row->getContentSize().height / 2.0f);
        row->addChild(name);
        star->setScale(0.5f);
        star->setPosition(row->getContentSize().width - 20.0f, row->getContentSize().height / 2.0f);
        row->addChild(star);
    }
    return list;
}

Sprite* addBall(Node* parent, Vec2 at) {
    Sprite* ball = Sprite::createWithSpriteFrameName(kBallFrame);
    if (!ball)
        return nullptr;
    ball->setPosition(at);
    // The ball is painted white for this tint; the dark eye stays dark under it.
    ball->setColor({255, 170, 60});
    // The highest z-order among the scene's children, so the ball hops in front of everything.
    parent->addChild(ball, 10);
    return ball;
}

// Connects touches and keys to the scene. ball and list may both be null: taps then move nothing,
// or no area is kept for scrolling.
void listen(Scene* scene, Sprite* ball, ScrollView* list) {
    Director* director = Director::getInstance();
    auto* touches = TouchListener::create();
    // A drag on the list scrolls it and leaves the ball where it is.
    touches->onTouchBegan = [list](Touch* touch) {
        // Decided once, where the finger lands. Refusing the touch here means that its end does
        // not reach the handler below, even if the finger leaves the list.
        return !list || !list->containsWorldPoint(touch->getLocation());
    };
    touches->onTouchEnded = [ball](Touch* touch) {
        if (!ball)
            return;
        const Vec2 to = touch->getLocation();
        // The halves of the screen as the game splits them: the exact middle counts as left.
        const Director* d = Director::getInstance();
        const float right = d->getVisibleOrigin().x + d->getVisibleSize().width;
        // The eye looks right in the picture, so the left half needs the mirrored ball.
        ball->setFlippedX(to.x <= right / 2.0f);
        // Two hops at once would both set the position. The new one starts from wherever the old
        // one left the ball.
        ball->stopActionByTag(kHopTag);
        const Vec2 from = ball->getPosition();
        // The two control points lie 120 above the start and the end. The curve only leans towards
        // them: a hop between equal heights peaks at three quarters of that, 90 units.
        Action* hop =
            bezierTo(kHopSeconds, from + Vec2{0, kHopHeight}, to + Vec2{0, kHopHeight}, to);
        hop->setTag(kHopTag);
        ball->runAction(hop);
    };
    director->getEventDispatcher().addListener(touches, scene);

    auto* keys = KeyListener::create();
    keys->onKeyReleased = [scene](int code) {
        if (code == static_cast<int>(KeyCode::Back)) {
            Director::getInstance()->end();
        } else if (code == static_cast<int>(KeyCode::Menu)) {
            // Looked up on each press, so the key does nothing when the strip could not be made.
            if (Node* strip = scene->getChildByName("strip"))
                strip->setVisible(!strip->isVisible());
        }
    };
    director->getEventDispatcher().addListener(keys, scene);
}

// Builds a whole scene from its index, which picks the palette and is passed on to the timer. The
// helpers add to the scene themselves and skip what they cannot load, so a missing picture costs
// only its own part.
Scene* createDemoScene(int index) {
    constexpr float kBoardHeight = 0.6f;
    constexpr float kControlsY = 285.0f;
    const Palette& palette = kPalettes[index % std::size(kPalettes)];
    Director* director = Director::getInstance();
    const Size visible = director->getVisibleSize();
    const Vec2 origin = director->getVisibleOrigin();
    Scene* scene = Scene::create();

    scene->addChild(LayerGradient::create(palette.skyTop, palette.skyBottom), -10);
    addClouds(scene, visible, origin);
    // Five cells then take 5 / 5.6 of the width, about 89%, leaving a margin at both sides.
    const float cellWidth = visible.width / 5.6f;
    const Vec2 boardCentre = origin + Vec2{visible.width / 2.0f, visible.height * kBoardHeight};
    addBoard(scene, boardCentre, cellWidth);
    addStrip(scene, visible, origin);
    addCrown(scene, visible, origin);
    addPulse(scene, visible, origin);
    addWords(scene, visible, origin);
    addParticlesAndCharacter(scene, visible, origin);
    const Vec2 controls = origin + Vec2{visible.width / 2.0f, kControlsY};
    addButtons(scene, index, controls + Vec2{-110, 0});
    // The list is 108 high, so starting 54 below the controls' line centres it on the buttons.
    ScrollView* list = addList(scene, controls + Vec2{50, -54});
    Sprite* ball = addBall(scene, boardCentre);
    // Comes after the ball and the list because the handlers capture both pointers.
    listen(scene, ball, list);
    scheduleNextScene(scene, index);
    return scene;
}

class DemoApplication : public Application {
  public:
    // The order matters: the design size comes first because the scene is laid out from the
    // visible size, and both atlases are registered before the scene asks for their frames.
    bool launch() override {
        Director* director = Director::getInstance();
        director->setDisplayStats(false);
        director->setAnimationInterval(1.0 / 60.0);
        // A design area 960 high with the screen's shape, as the game will set it.
        const Size frame = director->getFrameSize();
        director->setDesignResolutionSize(320, 480, ResolutionPolicy::NoBorder);
        // Scales the frame so that its height becomes 960: 540x960 stays as it is, 1080x2400 has
        // factor 0.4 and becomes 432x960. The frame size must be set before launch, since a height
        // of 0 would divide by zero.
        const float factor = kDesignHeight / frame.height;
        director->setDesignResolutionSize(frame.width * factor, kDesignHeight,
                                          ResolutionPolicy::NoBorder);
        registerAtlasFrames();
        SpriteFrameCache::instance().addSpriteFramesWithFile(kGameAtlas);
        director->runWithScene(createDemoScene(0));
        return true;
    }

    void enterBackground() override {
        Director::getInstance()->stopAnimation();
        Services::audio().pauseMusic();
        Services::audio().pauseAllEffects();
    }

    // Sound comes back only through the game's own hooks, which know whether it is switched on.
    void enterForeground() override { Director::getInstance()->startAnimation(); }
};

}  // namespace

std::unique_ptr<Application> createDemoApplication() {
    return std::make_unique<DemoApplication>();
}

}  // namespace desktop
