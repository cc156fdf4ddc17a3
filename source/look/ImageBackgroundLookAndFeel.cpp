#include "ImageBackgroundLookAndFeel.h"

ImageBackgroundLookAndFeel::ImageBackgroundLookAndFeel (juce::Image background)
    : backgroundImage (std::move (background))
{
}

void ImageBackgroundLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                       const juce::Colour& background,
                                                       bool highlighted, bool down)
{
    if (! backgroundImage.isValid())
    {
        LookAndFeel_V4::drawButtonBackground (g, button, background, highlighted, down);
        return;
    }

    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    const auto area =
        drawImageCentred (g, backgroundImage, 0.5f, button.getLocalBounds().toFloat().getCentre());
    if (highlighted)
        drawHighlight (g, backgroundImage, area);
}
