#include "AuxiliaryWindows.h"

#include "look/WindowStacking.h"

namespace auxiliaryWindows
{
void setUpFixedWindow (juce::DocumentWindow& window, juce::Component& panel)
{
    window.setUsingNativeTitleBar (true);
    window.setContentNonOwned (&panel, true);
    window.setResizable (false, false);
}

void bringAboveEditor (juce::DocumentWindow& window, juce::Component& editorPart)
{
    window.toFront (true);
    windowstacking::keepAbove (window, editorPart);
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
