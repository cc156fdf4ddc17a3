#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The plug-in's base look: Josefin Sans for every text (characters it lacks, such as Chinese,
    Japanese or emoji, from an installed font that has them), and the knob, slider tracks and
    thumb drawn from the embedded artwork at their sizes in points. Falls back to the stock drawing
    whenever an image is missing. */
class PluginFontLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** The artwork this look draws; missing images make it fall back to stock drawing. */
    struct Images
    {
        juce::Image knob, trackHorizontal, trackVertical, thumb;
        static Images fromResources();
    };

    PluginFontLookAndFeel();
    explicit PluginFontLookAndFeel (Images images);

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    juce::Font getLabelFont (juce::Label&) override;
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                           juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float startAngle, float endAngle, juce::Slider&) override;
    int getSliderThumbRadius (juce::Slider&) override;

    /** Where a text button's text goes: the stock rectangle, two pixels lower; empty if none. */
    static juce::Rectangle<int> buttonTextArea (juce::TextButton&, const juce::Font&);

    /** True when the style names the whole word "Bold" (any case): "Bold Italic" yes, "Semibold"
     * no. */
    static bool isBoldStyle (const juce::String& style);

    /** A copy with every pixel's saturation times 0.4 and brightness times 0.7; alpha kept. */
    static juce::Image makeDisabledCopy (const juce::Image& source);
    /** The image turned a quarter turn clockwise: pixel (x, y) lands at (h - 1 - y, x). */
    static juce::Image makeTurnedCopy (const juce::Image& source);

    /** A slider drawn from artwork: the track at its size (in points) centred in the bounds,
        the thumb at its size centred on the slider position along the track. */
    static void drawTrackAndThumb (juce::Graphics&, juce::Rectangle<float> bounds, bool vertical,
                                   float sliderPos, const juce::Image& track,
                                   juce::Rectangle<float> trackSize, const juce::Image& thumb,
                                   juce::Rectangle<float> thumbSize);
    /** Draws an image stretched to a size in points, centred on a point; returns where. */
    static juce::Rectangle<float> drawImageCentred (juce::Graphics&, const juce::Image&,
                                                    juce::Rectangle<float> size,
                                                    juce::Point<float> centre);
    /** The mouse-over glow: the image's alpha shape in translucent white. */
    static void drawHighlight (juce::Graphics&, const juce::Image&, juce::Rectangle<float> area);
    /** Draws a knob image turned to an angle at a size in points, centred in a rectangle. */
    static void drawKnob (juce::Graphics&, const juce::Image&, juce::Rectangle<float> size,
                          float angle, juce::Rectangle<float> area);
    /** The stock thumb radius, for sliders without thumb artwork. */
    static int stockThumbRadius (const juce::Slider&);
    /** A thumb's radius from its length along the track in points. */
    static int thumbRadius (float lengthAlongTrack);
    /** The size a quarter turn gives: width and height swapped. */
    static juce::Rectangle<float> turned (juce::Rectangle<float> size);

    static constexpr float highlightAlpha = 64.0f / 255.0f;
    /** The knob's share of its artwork's size: 70 points across become 63. */
    static constexpr float knobShare = 0.9f;
    /** A thumb's radius as a part of its length along the track. */
    static constexpr float thumbRadiusShare = 0.5f;

protected:
    juce::Typeface::Ptr regularTypeface, boldTypeface;
    juce::Image knobImage, disabledKnobImage, trackHorizontalImage, trackVerticalImage, thumbImage,
        turnedThumbImage;
    // Where the images are shown, in points (the vertical thumb; the horizontal one is turned).
    juce::Rectangle<float> knobSize, trackHorizontalSize, trackVerticalSize, thumbSize;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginFontLookAndFeel)
};
