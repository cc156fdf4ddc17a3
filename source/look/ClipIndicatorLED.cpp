/*
 * Lights a clip lamp from an atomic flag that is written elsewhere. A timer reads the flag and
 * repaints only when the value changes. paint draws the on or off image centred at its point size,
 * and draws a coloured disc when that image is not valid.
 */
#include "ClipIndicatorLED.h"

#include "PluginFontLookAndFeel.h"
#include "Resources.h"

ClipIndicatorLED::ClipIndicatorLED (const std::atomic<bool>& flag)
    : ClipIndicatorLED (flag, resources::image (resources::ledOff),
                        resources::image (resources::ledOn))
{
}

ClipIndicatorLED::ClipIndicatorLED (const std::atomic<bool>& flag, juce::Image off, juce::Image on)
    : offImage (std::move (off))
    , onImage (std::move (on))
    , clipFlag (flag)
{
    startTimer (pollIntervalMs);
}

ClipIndicatorLED::~ClipIndicatorLED()
{
    // The timer is stopped first, so no callback can run on a component that is being destroyed.
    stopTimer();
}

void ClipIndicatorLED::timerCallback()
{
    // A relaxed load is enough, because nothing else is read on the strength of the flag's value.
    const auto clipping = clipFlag.load (std::memory_order_relaxed);
    if (clipping != isLit)
    {
        isLit = clipping;
        repaint();
    }
}

void ClipIndicatorLED::paint (juce::Graphics& g)
{
    const auto& image = isLit ? onImage : offImage;
    if (image.isValid())
    {
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        PluginFontLookAndFeel::drawImageCentred (
            g, image, resources::pointArea (isLit ? resources::ledOn : resources::ledOff),
            getLocalBounds().toFloat().getCentre());
        return;
    }

    g.setColour (isLit ? juce::Colour (0xff32cd32) : juce::Colour (0xff555555));
    const auto area = getLocalBounds().toFloat();
    // The inset is at most half the size on each axis, so a tiny component never gets a negative
    // ellipse.
    g.fillEllipse (area.reduced (juce::jmin (2.0f, area.getWidth() * 0.5f),
                                 juce::jmin (2.0f, area.getHeight() * 0.5f)));
}
