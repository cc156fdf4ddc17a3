/*
 * A look-and-feel that sets the plug-in's embedded fonts on every text and draws rotary and linear
 * sliders from embedded artwork. Fonts are chosen per request by style. Each image is prepared
 * once in the constructor, along with its disabled or quarter-turned copy. The display size of
 * each image comes from the resource table in points, never from the image's pixels. Each drawing
 * override checks that its images are valid first and otherwise hands the whole call to the stock
 * LookAndFeel_V4 routine.
 */
#include "PluginFontLookAndFeel.h"

#include "FallbackTypeface.h"
#include "Resources.h"

#include <algorithm>

namespace
{
constexpr float disabledSaturation = 0.4f;
constexpr float disabledBrightness = 0.7f;
constexpr float textButtonFontScale = 1.05f;
constexpr double comboBoxFontScale = 0.85;
constexpr float labelFontScale = 1.05f;

/** An embedded font that draws the characters it lacks from the installed fonts. */
juce::Typeface::Ptr typefaceWithFallback (int index, bool bold)
{
    // A missing resource has null data and size 0. A negative size is clamped to 0 before the
    // conversion to size_t, so it can never wrap to a huge length.
    const auto resource = resources::get (index);
    return FallbackTypeface::create (resource.data,
                                     static_cast<size_t> (std::max (0, resource.size)), bold);
}
} // namespace

PluginFontLookAndFeel::Images PluginFontLookAndFeel::Images::fromResources()
{
    return { resources::image (resources::knob),
             resources::image (resources::sliderTrackHorizontal),
             resources::image (resources::sliderTrackVertical),
             resources::image (resources::sliderThumb) };
}

PluginFontLookAndFeel::PluginFontLookAndFeel()
    : PluginFontLookAndFeel (Images::fromResources())
{
}

// Members are initialised in declaration order, and the derived images depend on it: knobImage
// must be set before disabledKnobImage, and thumbImage before turnedThumbImage. The sizes come
// from the table, not from the supplied images. An Images with different pixel dimensions is still
// shown at the table's point sizes, for example the horizontal track at 328 by 86 half points,
// which is 164 by 43 points.
PluginFontLookAndFeel::PluginFontLookAndFeel (Images images)
    : regularTypeface (typefaceWithFallback (resources::josefinSansRegular, false))
    , boldTypeface (typefaceWithFallback (resources::josefinSansBold, true))
    , knobImage (images.knob)
    , disabledKnobImage (makeDisabledCopy (knobImage))
    , trackHorizontalImage (images.trackHorizontal)
    , trackVerticalImage (images.trackVertical)
    , thumbImage (images.thumb)
    , turnedThumbImage (makeTurnedCopy (thumbImage))
    , knobSize (resources::pointArea (resources::knob) * knobShare)
    , trackHorizontalSize (resources::pointArea (resources::sliderTrackHorizontal))
    , trackVerticalSize (resources::pointArea (resources::sliderTrackVertical))
    , thumbSize (resources::pointArea (resources::sliderThumb))
{
}

bool PluginFontLookAndFeel::isBoldStyle (const juce::String& style)
{
    juce::StringArray words;
    // The style is split on spaces, hyphens, underscores and commas. "Semi-Bold" therefore yields
    // the token "Bold" and counts as bold, while "ExtraBold" stays one token and does not.
    words.addTokens (style, " -_,", {});
    for (const auto& word : words)
        if (word.equalsIgnoreCase ("bold"))
            return true;
    return false;
}

juce::Typeface::Ptr PluginFontLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    auto& chosen = isBoldStyle (font.getTypefaceStyle()) ? boldTypeface : regularTypeface;
    // A typeface that failed to build is null, and that case falls back to the stock lookup rather
    // than returning nothing.
    return chosen != nullptr ? chosen : LookAndFeel_V4::getTypefaceForFont (font);
}

juce::Image PluginFontLookAndFeel::makeDisabledCopy (const juce::Image& source)
{
    if (! source.isValid())
        return {};

    // The source may be the image cache's shared image, so the pixels are changed only on a
    // separate copy, never in place.
    auto copy = source.createCopy();
    for (int y = 0; y < copy.getHeight(); ++y)
        for (int x = 0; x < copy.getWidth(); ++x)
            copy.setPixelAt (x, y,
                             copy.getPixelAt (x, y)
                                 .withMultipliedSaturation (disabledSaturation)
                                 .withMultipliedBrightness (disabledBrightness));
    return copy;
}

juce::Image PluginFontLookAndFeel::makeTurnedCopy (const juce::Image& source)
{
    if (! source.isValid())
        return {};

    const auto w = source.getWidth();
    const auto h = source.getHeight();
    // The output is h wide and w tall. For example, a 3 by 2 source gives a 2 by 3 result, and its
    // top-left pixel (0, 0) lands at (1, 0), the top-right corner. The new image is cleared, so
    // any pixel left unwritten would be transparent.
    juce::Image turned (juce::Image::ARGB, h, w, true);
    const juce::Image::BitmapData from (source, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData to (turned, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            to.setPixelColour (h - 1 - y, x, from.getPixelColour (x, y));
    return turned;
}

void PluginFontLookAndFeel::drawTrackAndThumb (juce::Graphics& g, juce::Rectangle<float> bounds,
                                               bool vertical, float sliderPos,
                                               const juce::Image& track,
                                               juce::Rectangle<float> trackSize,
                                               const juce::Image& thumb,
                                               juce::Rectangle<float> thumbSize)
{
    // The artwork has about three pixels per point and is always shrunk to the point size, so
    // high-quality resampling keeps the downscale smooth.
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    drawImageCentred (g, track, trackSize, bounds.getCentre());
    // sliderPos is a pixel coordinate along the track. The thumb's centre follows it on the
    // track's axis and stays at the bounds' centre on the other axis.
    drawImageCentred (g, thumb, thumbSize,
                      vertical ? juce::Point<float> (bounds.getCentreX(), sliderPos)
                               : juce::Point<float> (sliderPos, bounds.getCentreY()));
}

juce::Rectangle<float> PluginFontLookAndFeel::drawImageCentred (juce::Graphics& g,
                                                                const juce::Image& image,
                                                                juce::Rectangle<float> size,
                                                                juce::Point<float> centre)
{
    // Only the position moves; the rectangle keeps the given width and height.
    const auto area = size.withCentre (centre);
    g.drawImage (image, area, juce::RectanglePlacement::stretchToFit);
    return area;
}

void PluginFontLookAndFeel::drawHighlight (juce::Graphics& g, const juce::Image& image,
                                           juce::Rectangle<float> area)
{
    g.setColour (juce::Colours::white.withAlpha (highlightAlpha));
    // The final true fills the image's alpha shape with the current colour instead of drawing its
    // pixels, which gives the translucent white glow.
    g.drawImage (image, area, juce::RectanglePlacement::stretchToFit, true);
}

void PluginFontLookAndFeel::drawKnob (juce::Graphics& g, const juce::Image& image,
                                      juce::Rectangle<float> size, float angle,
                                      juce::Rectangle<float> area)
{
    const auto width = static_cast<float> (image.getWidth());
    const auto height = static_cast<float> (image.getHeight());
    // The steps run in this order: move the image's centre to the origin, scale pixels to points,
    // rotate about that centre, then move it to the area's centre. A 210-pixel knob shown at 63
    // points scales by 0.3. Rotating after scaling keeps a non-square size from skewing as the
    // knob turns.
    const auto transform = juce::AffineTransform::translation (-width * 0.5f, -height * 0.5f)
                               .scaled (size.getWidth() / width, size.getHeight() / height)
                               .rotated (angle)
                               .translated (area.getCentre());
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImageTransformed (image, transform);
}

int PluginFontLookAndFeel::stockThumbRadius (const juce::Slider& slider)
{
    // The radius is half the slider's thickness, capped at 12. A horizontal slider 20 pixels high
    // gives 10; one 40 high gives 12.
    return slider.isHorizontal()
               ? juce::jmin (12, static_cast<int> (static_cast<float> (slider.getHeight()) * 0.5f))
               : juce::jmin (12, static_cast<int> (static_cast<float> (slider.getWidth()) * 0.5f));
}

int PluginFontLookAndFeel::thumbRadius (float lengthAlongTrack)
{
    // For the vertical thumb's length of 25 points, this is 12.5 before rounding to an int.
    return juce::roundToInt (lengthAlongTrack * thumbRadiusShare);
}

juce::Rectangle<float> PluginFontLookAndFeel::turned (juce::Rectangle<float> size)
{
    // The origin is dropped; only the two extents are swapped.
    return { size.getHeight(), size.getWidth() };
}

juce::Font PluginFontLookAndFeel::getTextButtonFont (juce::TextButton& button, int buttonHeight)
{
    const auto font = LookAndFeel_V4::getTextButtonFont (button, buttonHeight);
    // The stock font grows by 5 %, so a 15-point font becomes 15.75.
    return font.withHeight (font.getHeight() * textButtonFontScale);
}

juce::Rectangle<int> PluginFontLookAndFeel::buttonTextArea (juce::TextButton& button,
                                                            const juce::Font& font)
{
    // The stock routine's rectangle, two pixels lower.
    const auto yIndent = juce::jmin (4, button.proportionOfHeight (0.3f));
    // As an example, take a 100 by 30 button with a 15-point font. yIndent is min(4, 9) = 4,
    // cornerSize is 15, fontHeight is 9, and each indent is min(9, 2 + 7) = 9. The result is (9,
    // 6, 82, 22). The height is not cut by the 2-pixel shift, so the box runs 2 pixels further
    // down.
    const auto cornerSize = juce::jmin (button.getHeight(), button.getWidth()) / 2;
    const auto fontHeight = juce::roundToInt (font.getHeight() * 0.6f);
    const auto leftIndent =
        juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnLeft() ? 4 : 2));
    const auto rightIndent =
        juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnRight() ? 4 : 2));
    const auto textWidth = button.getWidth() - leftIndent - rightIndent;
    // A button too narrow for both indents gets an empty area, and drawButtonText then draws no
    // text.
    if (textWidth <= 0)
        return {};
    return { leftIndent, yIndent + 2, textWidth, button.getHeight() - yIndent * 2 };
}

void PluginFontLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // This goes through the virtual font getter, so the 5 % enlargement, or a subclass's own font,
    // also applies to the text drawn here.
    const auto font = getTextButtonFont (button, button.getHeight());
    g.setFont (font);
    g.setColour (button
                     .findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                          : juce::TextButton::textColourOffId)
                     .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));

    const auto area = buttonTextArea (button, font);
    if (! area.isEmpty())
        g.drawFittedText (button.getButtonText(), area, juce::Justification::centred, 2);
}

juce::Font PluginFontLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    const auto font = LookAndFeel_V4::getComboBoxFont (box);
    // The scaling is done in double and then narrowed back to float. A 15-point stock font becomes
    // 12.75.
    return font.withHeight (
        static_cast<float> (static_cast<double> (font.getHeight()) * comboBoxFontScale));
}

void PluginFontLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The label starts 1 pixel in and 2 pixels down, leaving 30 pixels clear at the right edge of
    // the box.
    label.setBounds (1, 2, box.getWidth() - 30, box.getHeight() - 2);
    label.setFont (getComboBoxFont (box));
}

juce::Font PluginFontLookAndFeel::getLabelFont (juce::Label& label)
{
    const auto font = label.getFont();
    // The scale applies to the label's own font, which this call does not change. Repeated paints
    // therefore never compound it: each one returns 1.05 times the label's font.
    return font.withHeight (font.getHeight() * labelFontScale);
}

void PluginFontLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width,
                                              int height, float sliderPos, float minSliderPos,
                                              float maxSliderPos, juce::Slider::SliderStyle style,
                                              juce::Slider& slider)
{
    // Only LinearVertical counts as vertical. Every other style reaching this method takes the
    // horizontal track and the turned thumb.
    const bool vertical = style == juce::Slider::LinearVertical;
    const auto& track = vertical ? trackVerticalImage : trackHorizontalImage;
    const auto& thumb = vertical ? thumbImage : turnedThumbImage;
    const auto size = vertical ? thumbSize : turned (thumbSize);
    // If either image is missing, the whole slider is drawn by the stock routine, so a track is
    // never paired with a stock thumb.
    if (! track.isValid() || ! thumb.isValid())
    {
        LookAndFeel_V4::drawLinearSlider (g, x, y, width, height, sliderPos, minSliderPos,
                                          maxSliderPos, style, slider);
        return;
    }

    drawTrackAndThumb (g, juce::Rectangle<int> (x, y, width, height).toFloat(), vertical, sliderPos,
                       track, vertical ? trackVerticalSize : trackHorizontalSize, thumb, size);
}

void PluginFontLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width,
                                              int height, float sliderPos, float startAngle,
                                              float endAngle, juce::Slider& slider)
{
    const auto& image =
        ! slider.isEnabled() && disabledKnobImage.isValid() ? disabledKnobImage : knobImage;
    if (! image.isValid())
    {
        LookAndFeel_V4::drawRotarySlider (g, x, y, width, height, sliderPos, startAngle, endAngle,
                                          slider);
        return;
    }
    // sliderPos runs from 0 to 1 here. With a start of -2.4 and an end of 2.4 radians, 0.5 gives
    // an angle of 0 and 1 gives 2.4.
    drawKnob (g, image, knobSize, startAngle + sliderPos * (endAngle - startAngle),
              juce::Rectangle<int> (x, y, width, height).toFloat());
}

int PluginFontLookAndFeel::getSliderThumbRadius (juce::Slider& slider)
{
    // This picks the image by isVertical(), while drawLinearSlider picks it by the LinearVertical
    // style alone.
    const auto& image = slider.isVertical() ? thumbImage : turnedThumbImage;
    if (! image.isValid())
        return stockThumbRadius (slider);
    return thumbRadius (thumbSize.getHeight()); // the vertical length, turned for horizontals
}
