#pragma once

#include "look/BackgroundImage.h"
#include "look/ZoomHolder.h"

#include <memory>

/** What the LFO settings, Words and formant table windows share as windows of their own. */
namespace auxiliaryWindows
{
/** Sets up a window built around a fixed-size panel: the platform's title bar, the panel shown
    through `holder` (at the holder's zoom) as content (not owned) with the window sized to it,
    not resizable. */
void setUpFixedWindow (juce::DocumentWindow&, zoomholder::Holder& holder);

/** Shows the panel at a zoom in percent: the window keeps its top-left corner and takes the
    zoomed size, moved back onto its display if it is shown. */
void setZoom (juce::DocumentWindow&, zoomholder::Holder& holder, int percent);

/** Shows the window at `bounds` (screen coordinates), moved wholly inside the usable area of the
    display holding the editor, in front of and kept above the plug-in window that holds
    `editorPart` (any component inside the editor). The window joins the desktop here, with its
    final size and place. */
void showAboveEditor (juce::DocumentWindow&, juce::Rectangle<int> bounds,
                      juce::Component& editorPart);

/** Opens an auxiliary window from its button at the editor's zoom: made with `args` and shown
    at its `boundsBelow (button)` the first time, shown again where the user left it later. */
template <typename Window, typename... Args>
Window& openBelow (std::unique_ptr<Window>& window, juce::Component& button, int zoomPercent,
                   Args&&... args)
{
    const auto isNew = window == nullptr;
    if (isNew)
        window = std::make_unique<Window> (std::forward<Args> (args)...);
    window->setZoom (zoomPercent);
    showAboveEditor (*window, isNew ? window->boundsBelow (button) : window->getBounds(), button);
    return *window;
}

/** Draws a panel's background at its size in points (from its resource index), centred in the
    area. */
void drawBackground (juce::Graphics&, const BackgroundImage&, int resource,
                     juce::Rectangle<int> area);
} // namespace auxiliaryWindows
