#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "X11Probe.h"
#include "support/MessagePump.h"

#include <cstdlib>
#include <functional>

/** Real windows on a real (virtual) X display: a message pump, the mouse through xdotool and
    screenshots through ImageMagick. */
namespace windowTest
{
/** A generous bound for waiting on windows: a loaded machine maps them and delivers events late. */
constexpr int windowWaitMs = 10000;

/** Runs the message loop until the condition holds or the time is up; true if it held. */
inline bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = windowWaitMs)
{
    return testsupport::pumpUntil (condition, timeoutMs);
}

/** Runs the message loop for a while (window mapping, repaints). */
inline void pump (int milliseconds)
{
    pumpUntil ([] { return false; }, milliseconds);
}

inline bool run (const juce::String& command)
{
    return std::system (command.toRawUTF8()) == 0;
}

/** A real left click at the centre of a component, through the X server. */
inline void clickOn (const juce::Component& component)
{
    // Where the X server has the window, as a user sees it: JUCE's own idea of the place may lag
    // behind while a window manager is still placing a new window.
    auto centre = component.getScreenBounds().getCentre();
    if (const auto* top = component.getTopLevelComponent(); top->isOnDesktop())
        if (auto* window = x11probe::windowOf (*top))
            centre = x11probe::screenBounds (window).getPosition() +
                     top->getLocalPoint (&component, component.getLocalBounds().getCentre());
    ASSERT_TRUE (run ("xdotool mousemove --sync " + juce::String (centre.x) + " " +
                      juce::String (centre.y) + " click 1"));
    pump (150);
}

/** Saves the screen area of a component (and anything over it) as a PNG in the build tree; a
    window is taken with its frame and title bar when a window manager gave it one. The
    environment variable VOZOZ_SCREENSHOT_SUFFIX tells apart runs under different set-ups. */
inline juce::File screenshot (const juce::Component& component, const juce::String& name)
{
    pump (300);
    const juce::File folder (VOZOZ_SCREENSHOT_DIR);
    folder.createDirectory();
    const auto suffix = juce::SystemStats::getEnvironmentVariable ("VOZOZ_SCREENSHOT_SUFFIX", {});
    const auto file = folder.getChildFile (name + suffix + ".png");
    auto area = component.getScreenBounds();
    if (auto* peer = component.getPeer(); peer != nullptr && component.isOnDesktop())
        if (const auto frame = peer->getFrameSizeIfPresent())
            area = frame->addedTo (area);
    const auto geometry = juce::String (area.getWidth()) + "x" + juce::String (area.getHeight()) +
                          "+" + juce::String (area.getX()) + "+" + juce::String (area.getY());
    file.deleteFile();
    EXPECT_TRUE (run ("import -window root -crop " + geometry + " +repage " +
                      file.getFullPathName().quoted()));
    EXPECT_TRUE (file.existsAsFile()) << file.getFullPathName();
    return file;
}
} // namespace windowTest
