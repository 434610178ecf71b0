/*
 * Turns SDL events into the touches, wheel moves and key codes that the director queues, and tells
 * the caller through a Signal when to quit, redraw, or go to the background and back. The left
 * mouse button plays a single finger, whose state is shared by the mouse and window handling, so
 * that losing the window can end a drag. Backspace and typed text go straight to the focused text
 * field, not through the director's queue.
 */
#include "engine/sdl/input.h"

#include "engine/event.h"
#include "engine/text_field.h"

namespace engine {
namespace {

struct KeyBinding {
    SDL_Keycode key;
    KeyCode code;
};

constexpr KeyBinding kKeys[] = {
    {SDLK_ESCAPE, KeyCode::Back}, {SDLK_AC_BACK, KeyCode::Back}, {SDLK_BACKSPACE, KeyCode::Back},
    {SDLK_F1, KeyCode::Menu},     {SDLK_MENU, KeyCode::Menu},
};

// Returns null for a key with no binding, and callers then queue nothing.
const KeyBinding* bindingFor(SDL_Keycode key) {
    for (const KeyBinding& binding : kKeys) {
        if (binding.key == key)
            return &binding;
    }
    return nullptr;
}

// Mouse positions and the frame size both count in window points, not output pixels, so no density
// factor is needed here.
Vec2 designPoint(const Director& director, int x, int y) {
    return director.frameToDesign({static_cast<float>(x), static_cast<float>(y)});
}

// How far one notch of the wheel moves a list: half a row of the options.
constexpr float kWheelNotch = 50.0f;

}  // namespace

// The design size is copied before the frame changes and handed back unchanged: a resize alters
// how the area is fitted, not its own measurements.
void fitDesignArea(Director& director, float width, float height) {
    const Size design = director.getWinSize();
    director.setFrameSize(width, height);
    director.setDesignResolutionSize(design.width, design.height, ResolutionPolicy::ShowAll);
}

SdlInput::Signal SdlInput::handle(const SDL_Event& event, Director& director) {
    switch (event.type) {
        case SDL_QUIT:
            return Signal::Quit;
        case SDL_WINDOWEVENT:
            return handleWindow(event.window, director);
        case SDL_MOUSEBUTTONDOWN: {
            if (event.button.button != SDL_BUTTON_LEFT || _fingerDown)
                break;
            const Vec2 point = designPoint(director, event.button.x, event.button.y);
            // The borders of a window of another shape are no part of the screen.
            const Size& design = director.getWinSize();
            if (!Rect(0, 0, design.width, design.height).contains(point))
                break;
            // Set only for a press inside the design area, so the moves and release after a press
            // on the border are dropped too.
            _fingerDown = true;
            director.queueTouchBegan(kFingerId, point);
            break;
        }
        case SDL_MOUSEMOTION:
            // Without a press this is mere hovering. A drag, once begun, is followed even outside
            // the design area.
            if (!_fingerDown)
                break;
            director.queueTouchMoved(kFingerId,
                                     designPoint(director, event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !_fingerDown)
                break;
            _fingerDown = false;
            director.queueTouchEnded(kFingerId,
                                     designPoint(director, event.button.x, event.button.y));
            break;
        case SDL_MOUSEWHEEL: {
            // Turned away from the player, the wheel shows what lies above: a finger moving down.
            float notches = event.wheel.preciseY;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                notches = -notches;
            // One notch with preciseY 1 queues -50, or +50 when flipped; half a notch queues -25.
            // A purely sideways turn has 0 and queues nothing.
            if (notches != 0.0f)
                director.queueWheel(designPoint(director, event.wheel.mouseX, event.wheel.mouseY),
                                    -notches * kWheelNotch);
            break;
        }
        case SDL_KEYDOWN:
            // Tested before the repeat check, which would stop the deleting after one character.
            // With no field focused, Backspace goes on to its Back binding.
            if (event.key.keysym.sym == SDLK_BACKSPACE && TextField::focused()) {
                // Held down, it goes on deleting.
                _deleting = true;
                TextField::focused()->deleteBackward();
                break;
            }
            if (event.key.repeat)
                break;
            if (const KeyBinding* binding = bindingFor(event.key.keysym.sym))
                director.queueKeyPressed(static_cast<int>(binding->code));
            break;
        case SDL_KEYUP:
            // Decided by how the press was used, not by the present focus: if the field has lost
            // focus meanwhile, no Back release is queued without its press.
            if (event.key.keysym.sym == SDLK_BACKSPACE && _deleting) {
                _deleting = false;
                break;
            }
            if (const KeyBinding* binding = bindingFor(event.key.keysym.sym))
                director.queueKeyReleased(static_cast<int>(binding->code));
            break;
        case SDL_TEXTINPUT:
            if (TextField* field = TextField::focused())
                field->insertText(event.text.text);
            break;
        default:
            break;
    }
    return Signal::None;
}

SdlInput::Signal SdlInput::handleWindow(const SDL_WindowEvent& event, Director& director) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            return Signal::Quit;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Minimizing can raise several of these events in a row; the first one alone reports
            // the change.
            if (_background)
                break;
            _background = true;
            // The button's release may never reach us now: a phone cancels the touch too.
            if (_fingerDown) {
                // Cleared so that a late move or release is ignored after the cancel.
                _fingerDown = false;
                director.getEventDispatcher().cancelAllTouches();
            }
            return Signal::Background;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (!_background)
                break;
            _background = false;
            return Signal::Foreground;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            // Refitted before the signal, so a redraw that follows it uses the new size.
            fitDesignArea(director, static_cast<float>(event.data1),
                          static_cast<float>(event.data2));
            return Signal::Exposed;
        }
        case SDL_WINDOWEVENT_EXPOSED:
            return Signal::Exposed;
        default:
            break;
    }
    return Signal::None;
}

}  // namespace engine
