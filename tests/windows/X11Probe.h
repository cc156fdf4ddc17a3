#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What the X server itself says about our windows, for tests that need more than JUCE's own
    idea of where a window is. */
namespace x11probe
{
/** Delivers messages, timers and window events for a while. Unlike a plain message pump it
    also hands JUCE the X events that Xlib already read off the connection during a round trip,
    which would otherwise wait for the next event to arrive. */
void pump (int milliseconds);

/** The X11 window of a component's peer, or null. */
void* windowOf (const juce::Component&);
/** The window's rectangle in root coordinates, as the server has it. */
juce::Rectangle<int> screenBounds (void* window);
/** Whether the window is mapped and viewable. */
bool isViewable (void* window);
/** The window's WM_NAME. */
juce::String title (void* window);
/** Waits for the server to have handled every request sent so far. */
void sync();
/** Whether a window manager runs on the display (it announces itself on the root window). */
bool windowManagerRuns();
/** The window manager's stacking order of the windows it manages, bottom first. */
std::vector<void*> stackingOrder();
} // namespace x11probe
