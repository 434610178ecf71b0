// Turns SDL events into the engine's input: the left mouse button is one finger (touches in
// design units, y up), the wheel a drag of the list under it, Escape and Backspace are the back
// key, F1 the menu key. Typed text goes to the text field that has the keyboard, and Backspace
// then deletes instead. Window events become the app's background and foreground moments; a
// window of a new size shows the whole design area, as large as fits, with borders where its
// shape differs.
#pragma once

#include <SDL.h>

#include "engine/director.h"

namespace engine {

// Shows the whole design area in a frame of that size, keeping its shape.
void fitDesignArea(Director& director, float width, float height);

class SdlInput {
  public:
    enum class Signal { None, Quit, Background, Foreground, Exposed };

    // The finger's touch id.
    static constexpr int kFingerId = 0;

    // Queues what the event means on the director and says what the shell must do about it.
    Signal handle(const SDL_Event& event, Director& director);

    bool isInBackground() const { return _background; }
    bool isFingerDown() const { return _fingerDown; }

  private:
    Signal handleWindow(const SDL_WindowEvent& event, Director& director);

    bool _fingerDown = false;
    bool _background = false;
    // Backspace went down while a field was typing: its release is no back key.
    bool _deleting = false;
};

}  // namespace engine
