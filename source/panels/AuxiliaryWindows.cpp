#include "AuxiliaryWindows.h"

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
    if (holder.getZoom() == percent)
        return;
    holder.setZoom (percent); // the window follows its content's size
    if (window.isShowing())
        window.setBounds (
            windowstacking::fitInside (window.getBounds(), windowstacking::usableAreaFor (window)));
}

void showAboveEditor (juce::DocumentWindow& window, juce::Rectangle<int> bounds,
                      juce::Component& editorPart)
{
    windowstacking::showOnScreen (window, bounds, editorPart);
}

void drawHalfSizeBackground (juce::Graphics& g, const juce::Image& background,
                             juce::Rectangle<int> area)
{
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    const auto size = juce::Rectangle<float> (static_cast<float> (background.getWidth()),
                                              static_cast<float> (background.getHeight())) *
                      0.5f;
    g.drawImage (background, size.withCentre (area.toFloat().getCentre()));
}
} // namespace auxiliaryWindows
