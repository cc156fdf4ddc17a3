/*
 * Draws a button as its artwork image centred in its bounds, with a glow over it when highlighted,
 * and falls back to the stock look when the image is missing.
 */
#include "ImageBackgroundLookAndFeel.h"

#include "Resources.h"

ImageBackgroundLookAndFeel::ImageBackgroundLookAndFeel (int resource)
    : backgroundImage (resources::image (resource))
    , backgroundSize (resources::pointArea (resource))
{
}

void ImageBackgroundLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                       const juce::Colour& background,
                                                       bool highlighted, bool down)
{
    // Without a valid image the button is drawn the stock way, so it still shows.
    if (! backgroundImage.isValid())
    {
        LookAndFeel_V4::drawButtonBackground (g, button, background, highlighted, down);
        return;
    }

    // High-quality resampling keeps the artwork smooth when its point size is scaled to pixels.
    // The `down` state changes nothing here.
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    const auto area = drawImageCentred (g, backgroundImage, backgroundSize,
                                        button.getLocalBounds().toFloat().getCentre());
    if (highlighted)
        drawHighlight (g, backgroundImage, area);
}
