#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What the LFO settings window and the formant table editor share as windows of their own. */
namespace auxiliaryWindows
{
/** Sets up a window built around a fixed-size panel: the platform's title bar, the panel as
    content (not owned) with the window sized to it, not resizable. */
void setUpFixedWindow (juce::DocumentWindow&, juce::Component& panel);

/** Brings the window to the front and keeps it above the plug-in window that holds `editorPart`
    (any component inside the editor). */
void bringAboveEditor (juce::DocumentWindow&, juce::Component& editorPart);

/** Draws a panel's double-resolution background at half its pixel size, centred in the area. */
void drawHalfSizeBackground (juce::Graphics&, const juce::Image&, juce::Rectangle<int> area);
} // namespace auxiliaryWindows
