/*
 * Draws vertical linear sliders from a track image and a cap image, and uses the stock
 * LookAndFeel_V4 drawing for every other style or when either image is invalid. The thumb radius
 * follows the height of the cap's point area, so the slider's travel matches the drawn cap.
 */
#include "DebugSliderLookAndFeel.h"

#include "look/Resources.h"

DebugSliderLookAndFeel::DebugSliderLookAndFeel()
    : DebugSliderLookAndFeel (resources::image (resources::faderTrack),
                              resources::image (resources::faderCap))
{
}

DebugSliderLookAndFeel::DebugSliderLookAndFeel (juce::Image track, juce::Image cap)
    : faderTrack (std::move (track))
    , faderCap (std::move (cap))
{
}

void DebugSliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width,
                                               int height, float sliderPos, float minSliderPos,
                                               float maxSliderPos, juce::Slider::SliderStyle style,
                                               juce::Slider& slider)
{
    // Any other style, or a missing image, takes the stock drawing, so horizontal and rotary
    // sliders keep the default look.
    if (style != juce::Slider::LinearVertical || ! faderTrack.isValid() || ! faderCap.isValid())
    {
        LookAndFeel_V4::drawLinearSlider (g, x, y, width, height, sliderPos, minSliderPos,
                                          maxSliderPos, style, slider);
        return;
    }

    drawTrackAndThumb (g, juce::Rectangle<int> (x, y, width, height).toFloat(), true, sliderPos,
                       faderTrack, resources::pointArea (resources::faderTrack), faderCap,
                       resources::pointArea (resources::faderCap));
}

int DebugSliderLookAndFeel::getSliderThumbRadius (juce::Slider& slider)
{
    // Without a cap image the stock radius is used, matching the stock thumb drawn by the
    // fallback.
    if (! faderCap.isValid())
        return stockThumbRadius (slider);
    return thumbRadius (resources::pointArea (resources::faderCap).getHeight());
}
