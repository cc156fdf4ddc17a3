/*
 * Loads the LFO knob, track and thumb artwork once, then builds from it a turned thumb, greyed
 * copies for disabled sliders and the point sizes to draw at. Each draw override picks the greyed
 * or normal image by the slider's enabled state. It falls back to the base look when the artwork
 * is missing, or when the slider is not horizontal linear.
 */
#include "LfoLookAndFeel.h"

#include "look/Resources.h"

// The images are listed in the order of the aggregate's fields: knob, track, thumb.
LfoLookAndFeel::LfoImages LfoLookAndFeel::LfoImages::fromResources()
{
    return { resources::image (resources::knob), resources::image (resources::lfoSliderTrack),
             resources::image (resources::lfoSliderThumb) };
}

LfoLookAndFeel::LfoLookAndFeel()
    : LfoLookAndFeel (LfoImages::fromResources())
{
}

// The greyed copies are made from `lfoKnob`, `lfoTrack` and `lfoTurnedThumb`, which are declared
// before them and so already hold their images. Each size is the artwork's point area times its
// share, so the knob is drawn at 0.75 of its artwork.
LfoLookAndFeel::LfoLookAndFeel (LfoImages images, PluginFontLookAndFeel::Images baseImages)
    : PluginFontLookAndFeel (std::move (baseImages))
    , lfoKnob (images.knob)
    , lfoTrack (images.track)
    , lfoTurnedThumb (makeTurnedCopy (images.thumb))
    , lfoDisabledKnob (makeDisabledCopy (lfoKnob))
    , lfoDisabledTrack (makeDisabledCopy (lfoTrack))
    , lfoDisabledTurnedThumb (makeDisabledCopy (lfoTurnedThumb))
    , lfoKnobSize (resources::pointArea (resources::knob) * knobShare)
    , lfoTrackSize (resources::pointArea (resources::lfoSliderTrack) * trackShare)
    , lfoTurnedThumbSize (turned (resources::pointArea (resources::lfoSliderThumb)))
{
}

void LfoLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                       float sliderPos, float minSliderPos, float maxSliderPos,
                                       juce::Slider::SliderStyle style, juce::Slider& slider)
{
    // The greyed look is used only when both greyed images exist, so a disabled slider never pairs
    // a normal track with a grey thumb.
    const bool useDisabled =
        ! slider.isEnabled() && lfoDisabledTrack.isValid() && lfoDisabledTurnedThumb.isValid();
    const auto& track = useDisabled ? lfoDisabledTrack : lfoTrack;
    const auto& thumb = useDisabled ? lfoDisabledTurnedThumb : lfoTurnedThumb;

    if (style != juce::Slider::LinearHorizontal || ! track.isValid() || ! thumb.isValid())
    {
        PluginFontLookAndFeel::drawLinearSlider (g, x, y, width, height, sliderPos, minSliderPos,
                                                 maxSliderPos, style, slider);
        return;
    }

    drawTrackAndThumb (g, juce::Rectangle<int> (x, y, width, height).toFloat(), false, sliderPos,
                       track, lfoTrackSize, thumb, lfoTurnedThumbSize);
}

void LfoLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                       float sliderPos, float startAngle, float endAngle,
                                       juce::Slider& slider)
{
    const auto& image =
        ! slider.isEnabled() && lfoDisabledKnob.isValid() ? lfoDisabledKnob : lfoKnob;
    if (! image.isValid())
    {
        PluginFontLookAndFeel::drawRotarySlider (g, x, y, width, height, sliderPos, startAngle,
                                                 endAngle, slider);
        return;
    }
    // The knob angle is interpolated from the slider position: with a start of -2.4 and an end of
    // 2.4 radians, position 0.5 gives 0.
    drawKnob (g, image, lfoKnobSize, startAngle + sliderPos * (endAngle - startAngle),
              juce::Rectangle<int> (x, y, width, height).toFloat());
}

// The thumb radius comes from the turned thumb's drawn width, so the slider's drag range matches
// the artwork.
int LfoLookAndFeel::getSliderThumbRadius (juce::Slider& slider)
{
    if (! lfoTurnedThumb.isValid())
        return PluginFontLookAndFeel::getSliderThumbRadius (slider);
    return thumbRadius (lfoTurnedThumbSize.getWidth());
}
