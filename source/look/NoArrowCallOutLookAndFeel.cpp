/*
 * Draws a call-out box as a plain panel with a small fixed margin, ignoring the arrow path and the
 * cached shadow.
 */
#include "NoArrowCallOutLookAndFeel.h"

namespace
{
// panelArea widens the content's bounds by this amount, so the panel lines up with the margin JUCE
// leaves around the content.
constexpr float contentGap = 4.5f; // what JUCE leaves around a call-out's content
constexpr float outlineThickness = 2.0f;
} // namespace

NoArrowCallOutLookAndFeel::NoArrowCallOutLookAndFeel()
    : PluginFontLookAndFeel (Images {})
{
}

int NoArrowCallOutLookAndFeel::getCallOutBoxBorderSize (const juce::CallOutBox&)
{
    return borderSize;
}

juce::Rectangle<float> NoArrowCallOutLookAndFeel::panelArea (const juce::CallOutBox& box)
{
    // A box without content uses its whole bounds as the panel.
    if (box.getNumChildComponents() == 0)
        return box.getLocalBounds().toFloat();
    return box.getChildComponent (0)->getBounds().toFloat().expanded (contentGap);
}

void NoArrowCallOutLookAndFeel::drawCallOutBoxBackground (juce::CallOutBox& box, juce::Graphics& g,
                                                          const juce::Path&, juce::Image&)
{
    const auto& scheme = getCurrentColourScheme();
    const auto fill = scheme.getUIColour (ColourScheme::UIColour::widgetBackground);
    const auto outline = scheme.getUIColour (ColourScheme::UIColour::outline);

    // When windows cannot be see-through, any unfilled pixel would show, so the whole window is
    // filled.
    if (! juce::Desktop::canUseSemiTransparentWindows())
    {
        // An opaque window: the whole box is the panel, square-cornered.
        g.fillAll (fill);
        g.setColour (outline);
        g.drawRect (box.getLocalBounds(), static_cast<int> (outlineThickness));
        return;
    }

    juce::Path panel;
    // The outline is stroked centred on the panel's edge, at 95% opacity for the fill and 80% for
    // the outline.
    panel.addRoundedRectangle (panelArea (box), getCallOutBoxCornerSize (box));
    g.setColour (fill.withAlpha (0.95f));
    g.fillPath (panel);
    g.setColour (outline.withAlpha (0.8f));
    g.strokePath (panel, juce::PathStrokeType (outlineThickness));
}
