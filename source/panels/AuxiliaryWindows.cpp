/*
 * Helpers for windows built around a fixed-size zoomed panel. They set such a window up, change
 * its zoom, show it above the editor through windowstacking, and draw a panel's background.
 */
#include "AuxiliaryWindows.h"

#include "look/Resources.h"
#include "look/WindowStacking.h"

namespace auxiliaryWindows
{
void setUpFixedWindow (juce::DocumentWindow& window, zoomholder::Holder& holder)
{
    window.setUsingNativeTitleBar (true);
    window.setContentNonOwned (&holder, true);
    window.setResizable (false, false);
}

void setZoom (juce::DocumentWindow& window, zoomholder::Holder& holder, int percent)
{
    // An unchanged zoom returns early, so a shown window is not refitted.
    if (holder.getZoom() == percent)
        return;
    holder.setZoom (percent); // the window follows its content's size
    // Only a shown window is moved back inside its display's usable area; otherwise its top-left
    // stays where it is.
    if (window.isShowing())
        window.setBounds (
            windowstacking::fitInside (window.getBounds(), windowstacking::usableAreaFor (window)));
}

void showAboveEditor (juce::DocumentWindow& window, juce::Rectangle<int> bounds,
                      juce::Component& editorPart)
{
    windowstacking::showOnScreen (window, bounds, editorPart);
}

void drawBackground (juce::Graphics& g, const BackgroundImage& background, int resource,
                     juce::Rectangle<int> area)
{
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    background.draw (g, resources::pointArea (resource).withCentre (area.toFloat().getCentre()));
}
} // namespace auxiliaryWindows
