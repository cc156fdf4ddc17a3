/*
 * Exercises the plug-in's look-and-feel classes directly, without opening a window. It covers
 * image helpers that turn and dim artwork, font choice and scaling, thumb radii, and text and
 * arrow geometry for buttons, combo boxes and menus, with painting checked by reading pixels back
 * from images. Local helpers build a numbered image whose pixels can be traced and a bare slider
 * of a given style and size. Another pair paints a knob at three device pixels per point and
 * scores its sharpness, to compare the embedded artwork with a stretched half-density copy. Looks
 * built with empty image sets check that every routine still draws through JUCE's stock code.
 */
#include "look/ComboBoxLookAndFeels.h"
#include "look/ImageBackgroundLookAndFeel.h"
#include "look/MenuLookAndFeels.h"
#include "look/PluginFontLookAndFeel.h"
#include "look/Resources.h"
#include "panels/DebugSliderLookAndFeel.h"
#include "panels/LfoLookAndFeel.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace
{
/** A small image whose every pixel differs, to follow where pixels go. */
juce::Image numberedImage (int w, int h)
{
    // Starts transparent, then red is set to 20 times x and green to 20 times y. Pixels stay
    // distinct while both coordinates are below 13, since 13 x 20 would pass 255.
    juce::Image image (juce::Image::ARGB, w, h, true);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelAt (x, y,
                              juce::Colour (static_cast<juce::uint8> (x * 20),
                                            static_cast<juce::uint8> (y * 20), 99,
                                            static_cast<juce::uint8> (255)));
    return image;
}

std::unique_ptr<juce::Slider> slider (juce::Slider::SliderStyle style, int w, int h)
{
    // No text box, so the whole bounds go to the track and thumb.
    auto s = std::make_unique<juce::Slider> (style, juce::Slider::NoTextBox);
    s->setSize (w, h);
    return s;
}
} // namespace

TEST (LookAndFeel, TurnedCopyIsAQuarterTurnClockwise)
{
    const auto source = numberedImage (5, 3);
    // A 5 by 3 source must come out 3 by 5.
    const auto turned = PluginFontLookAndFeel::makeTurnedCopy (source);
    ASSERT_EQ (turned.getWidth(), 3);
    ASSERT_EQ (turned.getHeight(), 5);
    // Clockwise mapping: source pixel (x, y) lands at (height - 1 - y, x), so (0, 0) goes to (2,
    // 0) and (4, 2) goes to (0, 4).
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ (turned.getPixelAt (3 - 1 - y, x), source.getPixelAt (x, y)) << x << "," << y;

    // The real thumbs: 98 x 75 pixels become 75 x 98, 80 x 72 become 72 x 80.
    EXPECT_EQ (PluginFontLookAndFeel::makeTurnedCopy (resources::image (resources::sliderThumb))
                   .getBounds(),
               juce::Rectangle<int> (75, 98));
    EXPECT_EQ (PluginFontLookAndFeel::makeTurnedCopy (resources::image (resources::lfoSliderThumb))
                   .getBounds(),
               juce::Rectangle<int> (72, 80));
    // An empty source gives back an invalid image.
    EXPECT_FALSE (PluginFontLookAndFeel::makeTurnedCopy ({}).isValid());
}

TEST (LookAndFeel, DisabledCopyDesaturatesAndDarkensButKeepsAlpha)
{
    juce::Image source (juce::Image::ARGB, 2, 1, true);
    const auto colour = juce::Colour::fromHSV (0.6f, 0.8f, 0.9f, 1.0f);
    source.setPixelAt (0, 0, colour);
    // The second pixel is half transparent, to check that dimming leaves alpha alone.
    source.setPixelAt (1, 0, juce::Colour::fromHSV (0.1f, 1.0f, 1.0f, 0.5f));

    const auto disabled = PluginFontLookAndFeel::makeDisabledCopy (source);
    const auto pixel = disabled.getPixelAt (0, 0);
    // Worked: saturation 0.8 becomes 0.32 and brightness 0.9 becomes 0.63, while the hue stays at
    // 0.6.
    EXPECT_NEAR (pixel.getSaturation(), 0.8f * 0.4f, 0.02f);
    EXPECT_NEAR (pixel.getBrightness(), 0.9f * 0.7f, 0.02f);
    EXPECT_NEAR (pixel.getHue(), 0.6f, 0.02f);
    EXPECT_NEAR (disabled.getPixelAt (1, 0).getFloatAlpha(), 0.5f, 0.01f);
    EXPECT_EQ (source.getPixelAt (0, 0), colour); // the source is untouched
}

TEST (LookAndFeel, BoldOnlyForTheWholeWord)
{
    const std::pair<const char*, bool> cases[] = { { "Bold", true },     { "Bold Italic", true },
                                                   { "bold", true },     { "Semibold", false },
                                                   { "Regular", false }, { "Extra-Bold", true },
                                                   { "", false } };
    // Bold needs "bold" as a whole word, in any case. "Semibold" has it only inside a word, while
    // the hyphen in "Extra-Bold" marks it off.
    for (const auto& [style, bold] : cases)
        EXPECT_EQ (PluginFontLookAndFeel::isBoldStyle (style), bold) << style;

    PluginFontLookAndFeel look;
    // The bold flag picks the bold face even with italic set, and a named style of "Semibold"
    // resolves to Regular. A font with no name resolves to Josefin Sans.
    EXPECT_EQ (
        look.getTypefaceForFont (juce::Font ("Arial", 12.0f, juce::Font::bold | juce::Font::italic))
            ->getStyle(),
        "Bold");
    EXPECT_EQ (look.getTypefaceForFont (juce::Font ("Arial", "Semibold", 12.0f))->getStyle(),
               "Regular");
    EXPECT_EQ (look.getTypefaceForFont (juce::Font (12.0f))->getName(), "Josefin Sans");
}

TEST (LookAndFeel, ThumbRadiiWithAndWithoutArtwork)
{
    PluginFontLookAndFeel withImages;
    // An empty image set, so radii come from the slider's size alone.
    PluginFontLookAndFeel without (PluginFontLookAndFeel::Images {});
    LfoLookAndFeel lfo;
    DebugSliderLookAndFeel debug;
    // Built with two empty images, so its radius matches the artwork-free plug-in look.
    DebugSliderLookAndFeel debugWithout ({}, {});

    // Tall and narrow, short and wide, and a bar, since the expected radii differ by orientation.
    auto vertical = slider (juce::Slider::LinearVertical, 30, 200);
    auto horizontal = slider (juce::Slider::LinearHorizontal, 200, 16);
    auto bar = slider (juce::Slider::LinearBar, 200, 40);

    EXPECT_EQ (withImages.getSliderThumbRadius (*vertical), 12);   // 25 x 0.5 = 12.5, to even
    EXPECT_EQ (withImages.getSliderThumbRadius (*horizontal), 12); // turned thumb is 25 wide
    EXPECT_EQ (without.getSliderThumbRadius (*horizontal), 8);     // half of 16
    EXPECT_EQ (without.getSliderThumbRadius (*vertical), 12);      // min (12, 15)
    EXPECT_EQ (without.getSliderThumbRadius (*bar), 12);
    EXPECT_EQ (lfo.getSliderThumbRadius (*horizontal), 12); // 24 points x 0.5
    EXPECT_EQ (debug.getSliderThumbRadius (*vertical), 23); // 46.5 points x 0.5
    EXPECT_EQ (debugWithout.getSliderThumbRadius (*vertical), 12);
}

namespace
{
/** A knob 70 points square painted at three device pixels per point, as at a zoom of 300 %. */
juce::Image knobAt300Percent (PluginFontLookAndFeel& look)
{
    // Rotary with no text box, so the whole 70 by 70 area is the knob.
    juce::Slider knob (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    knob.setLookAndFeel (&look);
    knob.setRange (0.0, 1.0);
    knob.setValue (0.3);
    knob.setSize (70, 70);
    // A scale of 3 turns 70 points into a 210 by 210 pixel image, as a 300 % display would.
    auto image = knob.createComponentSnapshot (knob.getLocalBounds(), true, 3.0f);
    // Detaches the look before the knob goes out of scope.
    knob.setLookAndFeel (nullptr);
    return image;
}

/** How sharp an image is: the mean squared difference of the brightness of neighbouring pixels
    (edges drawn soft spread each step over several pixels, and squares of small steps add up
    to less than those of one large step). */
double sharpness (const juce::Image& image)
{
    double sum = 0.0;
    const auto level = [&image] (int x, int y)
    {
        const auto c = image.getPixelAt (x, y);
        // Weighted by alpha, so transparent pixels count as black and the knob's outline counts as
        // an edge.
        return static_cast<double> (c.getPerceivedBrightness() * c.getFloatAlpha());
    };
    // Stops one short in each direction so that every pixel visited has a right and a lower
    // neighbour, while the sum is still divided by the full area.
    for (int y = 0; y + 1 < image.getHeight(); ++y)
        for (int x = 0; x + 1 < image.getWidth(); ++x)
        {
            const auto here = level (x, y);
            // Worked: one step of 1 adds 1, while the same rise spread over two steps of 0.5 adds
            // only 0.25 + 0.25 = 0.5.
            sum += juce::square (level (x + 1, y) - here) + juce::square (level (x, y + 1) - here);
        }
    return sum / (static_cast<double> (image.getWidth()) * image.getHeight());
}
} // namespace

TEST (LookAndFeel, KnobIsSharpAt300Percent)
{
    // The same knob from artwork of two pixels per point, stretched up to three: what the plug-in
    // showed at 300 % before its artwork had pixels enough for it.
    auto images = PluginFontLookAndFeel::Images::fromResources();
    // The knob's size in points. At two pixels per point, drawing at three must stretch the
    // artwork by 1.5.
    const auto points = resources::pointArea (resources::knob);
    images.knob = images.knob.rescaled (juce::roundToInt (points.getWidth() * 2.0f),
                                        juce::roundToInt (points.getHeight() * 2.0f),
                                        juce::Graphics::highResamplingQuality);
    // The same look except for the knob image, so any difference in score comes from the artwork.
    PluginFontLookAndFeel stretched (images);
    PluginFontLookAndFeel embedded;

    const auto sharp = sharpness (knobAt300Percent (embedded));
    const auto soft = sharpness (knobAt300Percent (stretched));
    // Prints both scores so the margin shows in the test log.
    std::printf ("knob at 300 %%: sharpness %.6f, from double-resolution artwork %.6f\n", sharp,
                 soft);
    // The embedded artwork must score more than 25 % above the stretched copy.
    EXPECT_GT (sharp, soft * 1.25);
}

TEST (LookAndFeel, FontsAreScaled)
{
    PluginFontLookAndFeel look;
    juce::TextButton button;
    button.setSize (100, 20);
    // Button text is 1.05 times 12 for a 20-pixel button, and combo box text is 0.85 times 16 for
    // a 20-pixel box.
    EXPECT_FLOAT_EQ (look.getTextButtonFont (button, 20).getHeight(), 12.0f * 1.05f);

    juce::ComboBox box;
    box.setSize (100, 20);
    EXPECT_FLOAT_EQ (look.getComboBoxFont (box).getHeight(), static_cast<float> (16.0 * 0.85));

    juce::Label label;
    label.setFont (juce::Font (20.0f));
    // A label's own font of 20 is scaled by 1.05 to 21.
    EXPECT_FLOAT_EQ (look.getLabelFont (label).getHeight(), 21.0f);
}

TEST (LookAndFeel, TextButtonTextSitsTwoPixelsLower)
{
    PluginFontLookAndFeel look;
    juce::TextButton button ("Go");
    button.setSize (80, 20);
    const auto area =
        PluginFontLookAndFeel::buttonTextArea (button, look.getTextButtonFont (button, 20));
    EXPECT_EQ (area.getY(), 6);       // yIndent 4 (round (6.0) exceeds 4), plus 2
    EXPECT_EQ (area.getHeight(), 12); // 20 - 2 x 4
    EXPECT_EQ (area.getX(), 7);       // min (round (12.6 x 0.6) = 8, 2 + 10 / 2 = 7)

    // A 4-pixel-wide button leaves no room once the indents are taken, so the area is empty.
    button.setSize (4, 20);
    EXPECT_TRUE (PluginFontLookAndFeel::buttonTextArea (button, look.getTextButtonFont (button, 20))
                     .isEmpty());
}

TEST (LookAndFeel, ComboBoxArrowGeometry)
{
    // For a 100 by 20 box the arrow is 12 wide and 6 tall. It starts 2 pixels into a zone that
    // begins at 82, and it is centred vertically at 7 + 3 = 10.
    const auto arrow = ComboBoxArrowLookAndFeel::arrow.arrowPath (100, 20);
    EXPECT_EQ (arrow.getBounds(), juce::Rectangle<float> (82.0f + 2.0f, 7.0f, 12.0f, 6.0f));

    // Narrower than the zone: the zone starts at 0 and is as wide as the box.
    const auto narrow = ComboBoxArrowLookAndFeel::arrow.arrowPath (10, 20);
    EXPECT_EQ (narrow.getBounds().getX(), 2.0f);
    EXPECT_EQ (narrow.getBounds().getRight(), 8.0f);

    // The arrow-less look still draws a smaller arrow, 6 by 3.6 at x 88, centred at 8.2 + 1.8 =
    // 10.
    const auto small = NoArrowComboBoxLookAndFeel::arrow.arrowPath (100, 20).getBounds();
    EXPECT_FLOAT_EQ (small.getX(), 88.0f);
    EXPECT_FLOAT_EQ (small.getY(), 8.2f);
    EXPECT_FLOAT_EQ (small.getWidth(), 6.0f);
    EXPECT_NEAR (small.getHeight(), 3.6f, 1.0e-5f);

    ComboBoxArrowLookAndFeel look;
    juce::ComboBox box;
    box.setSize (120, 24);
    juce::Label label;
    // For a 120 by 24 box the arrow look makes the label 99 wide, leaving 20 pixels at the right
    // for the arrow, and places it one pixel lower than the plain look does.
    look.positionComboBoxText (box, label);
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (1, 2, 99, 22));

    NoArrowComboBoxLookAndFeel plain;
    plain.positionComboBoxText (box, label);
    // Without an arrow the label spans the box less a one-pixel margin on each side.
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (1, 1, 118, 22));
}

TEST (LookAndFeel, MenuSizesAndTheTick)
{
    MenuLookAndFeel menu;
    TickMenuLookAndFeel tick;
    int w = 0, h = 0;
    // The arguments are text, separator flag and standard height. A separator with a standard
    // height of 30 gets 50 by 3, and one with height 0 is 10 tall.
    menu.getIdealPopupMenuItemSize ("", true, 30, w, h);
    EXPECT_EQ (w, 50);
    EXPECT_EQ (h, 3);
    menu.getIdealPopupMenuItemSize ("", true, 0, w, h);
    EXPECT_EQ (h, 10);

    menu.getIdealPopupMenuItemSize ("default", false, 24, w, h);
    const auto font = menu.getPopupMenuFont();
    // A text item takes the standard height when one is given, and is as wide as its text rounded
    // up, plus 16.
    EXPECT_EQ (h, 24);
    EXPECT_EQ (w, static_cast<int> (std::ceil (font.getStringWidthFloat ("default"))) + 16);

    int tw = 0, th = 0;
    tick.getIdealPopupMenuItemSize ("default", false, 24, tw, th);
    // The tick look makes each item 24 wider than the plain menu.
    EXPECT_EQ (tw, w + 24);
    menu.getIdealPopupMenuItemSize ("default", false, 0, w, h);
    // With no standard height, the item is the menu font's height times 1.3, rounded.
    EXPECT_EQ (h, juce::roundToInt (font.getHeight() * 1.3f));

    // The tick is a 12 by 12 square, inset 6 from the item's left and top edges.
    EXPECT_EQ (TickMenuLookAndFeel::tickArea ({ 10, 100, 200, 24 }),
               juce::Rectangle<float> (16.0f, 106.0f, 12.0f, 12.0f));
}

TEST (LookAndFeel, DisabledMenuItemIsNeverHighlighted)
{
    MenuLookAndFeel menu;
    juce::Image image (juce::Image::ARGB, 100, 24, true);
    {
        juce::Graphics g (image);
        // The flags are separator, active, highlighted, ticked and sub-menu, so this is an
        // inactive item drawn highlighted, and its corner must stay transparent.
        menu.drawPopupMenuItem (g, { 0, 0, 100, 24 }, false, false, true, false, false, "x", {},
                                nullptr, nullptr);
    }
    EXPECT_EQ (image.getPixelAt (2, 2).getAlpha(), 0); // corner not filled
    {
        juce::Graphics g (image);
        // The same item, active and highlighted, fills its corner with the highlight colour.
        menu.drawPopupMenuItem (g, { 0, 0, 100, 24 }, false, true, true, false, false, "x", {},
                                nullptr, nullptr);
    }
    EXPECT_EQ (image.getPixelAt (2, 2),
               menu.findColour (juce::PopupMenu::highlightedBackgroundColourId));
}

TEST (LookAndFeel, StockDrawingWhenArtworkIsMissing)
{
    // Without images every routine falls back to JUCE's stock drawing, which must still draw.
    const auto paintedPixels = [] (const juce::Image& image)
    {
        int count = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                count += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
        return count;
    };

    PluginFontLookAndFeel without (PluginFontLookAndFeel::Images {});
    ImageBackgroundLookAndFeel noBackground ({});
    // Both looks are cast to their common JUCE base so that one loop runs the same three drawings
    // on each.
    for (auto* look : { static_cast<juce::LookAndFeel_V4*> (&without),
                        static_cast<juce::LookAndFeel_V4*> (&noBackground) })
    {
        juce::Image knob (juce::Image::ARGB, 80, 80, true);
        {
            juce::Graphics g (knob);
            auto rotary = slider (juce::Slider::RotaryHorizontalVerticalDrag, 80, 80);
            // The knob is drawn at position 0.5 between angles 0 and 5 radians.
            look->drawRotarySlider (g, 0, 0, 80, 80, 0.5f, 0.0f, 5.0f, *rotary);
        }
        // Thresholds: more than 320 of the knob's 6400 pixels, more than 200 of the track's 6000
        // and more than 600 of the button's 1200 must be painted.
        EXPECT_GT (paintedPixels (knob), 80 * 80 / 20) << "rotary";

        juce::Image track (juce::Image::ARGB, 200, 30, true);
        {
            juce::Graphics g (track);
            auto linear = slider (juce::Slider::LinearHorizontal, 200, 30);
            look->drawLinearSlider (g, 0, 0, 200, 30, 100.0f, 0.0f, 200.0f,
                                    juce::Slider::LinearHorizontal, *linear);
        }
        EXPECT_GT (paintedPixels (track), 200) << "linear";

        juce::Image face (juce::Image::ARGB, 60, 20, true);
        {
            juce::Graphics g (face);
            juce::TextButton button ("b");
            button.setSize (60, 20);
            look->drawButtonBackground (g, button, juce::Colours::grey, true, false);
        }
        EXPECT_GT (paintedPixels (face), 60 * 20 / 2) << "button";
    }
}
