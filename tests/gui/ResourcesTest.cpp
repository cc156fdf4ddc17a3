/*
 * Checks the embedded resource table against the images it holds: each image's file name, its
 * format by leading bytes, its area in points and its decoded pixel size. It then checks that each
 * drawn image has at least three pixels per point and less than one pixel over, and that
 * out-of-range indices give empty areas and null data. The initial document must match its file
 * byte for byte, and the two fonts must sit at indices 21 and 22. Two requests for the knob must
 * share one decode, and the arrow shadow's alpha must peak between 100 and 180.
 */
#include "look/Resources.h"

#include <gtest/gtest.h>

namespace
{
struct Expected
{
    int index;
    const char* file;
    // Example: button_orange at 155 by 56 half points has a point area of 77.5 by 28 and an image
    // of 233 by 84 pixels.
    int width, height; // in half points, as the design measures them
};

// The resource table: index, file and size of every image.
constexpr Expected images[] = {
    { 0, "button_orange.png", 155, 56 },      { 1, "button_settings.png", 68, 64 },
    { 2, "panel_arrow_shadow.png", 69, 129 }, { 3, "panel_arrow.png", 44, 98 },
    { 4, "slider_track_h.png", 328, 86 },     { 5, "slider_track_v.png", 86, 258 },
    { 6, "button_grey.png", 268, 56 },        { 7, "knob.png", 140, 140 },
    { 8, "led_off.png", 100, 100 },           { 9, "formant_editor_bg.jpg", 2208, 788 },
    { 10, "fader_track.png", 31, 463 },       { 11, "fader_cap.png", 59, 93 },
    { 12, "lfo_settings_bg.jpg", 650, 428 },  { 13, "lfo_slider_track.png", 258, 31 },
    { 14, "lfo_slider_thumb.png", 53, 48 },   { 15, "led_on.png", 100, 100 },
    { 16, "panel_left_bg.jpg", 220, 720 },    { 17, "panel_main_bg.jpg", 1540, 720 },
    { 18, "panel_right_bg.jpg", 220, 720 },   { 19, "slider_thumb.png", 65, 50 },
};

// Checks the size before each byte is read, so data shorter than the prefix gives false instead of
// a read past its end.
bool startsWith (const resources::Data& d, std::initializer_list<unsigned char> bytes)
{
    const auto* p = static_cast<const unsigned char*> (d.data);
    size_t i = 0;
    for (const auto b : bytes)
        if (d.size <= static_cast<int> (i) || p[i++] != b)
            return false;
    return true;
}
} // namespace

TEST (Resources, EveryImageDecodesAtItsSizeAndFormat)
{
    for (const auto& e : images)
    {
        SCOPED_TRACE (e.file);
        EXPECT_STREQ (resources::fileName (e.index), e.file);
        const auto data = resources::get (e.index);
        ASSERT_NE (data.data, nullptr);

        // The format follows the extension: a .jpg must start with the JPEG marker bytes and have
        // no alpha channel, while any other file must start with the PNG signature and keep its
        // alpha.
        const bool jpeg = juce::String (e.file).endsWith (".jpg");
        EXPECT_TRUE (jpeg ? startsWith (data, { 0xff, 0xd8, 0xff })
                          : startsWith (data, { 0x89, 'P', 'N', 'G' }));

        // Shown at half the design's numbers in points, drawn with three pixels per point
        // (a half point rounded up to a whole pixel).
        const auto points = resources::pointArea (e.index);
        EXPECT_EQ (points, juce::Rectangle<float> (static_cast<float> (e.width) * 0.5f,
                                                   static_cast<float> (e.height) * 0.5f));
        const auto image = resources::image (e.index);
        ASSERT_TRUE (image.isValid());
        // Three pixels per point is 1.5 pixels per half point, and adding 1 before halving rounds
        // up: 155 gives (465 + 1) / 2 = 233, while 68 gives 102 exactly.
        EXPECT_EQ (image.getWidth(), (e.width * 3 + 1) / 2);
        EXPECT_EQ (image.getHeight(), (e.height * 3 + 1) / 2);
        EXPECT_EQ (image.hasAlphaChannel(), ! jpeg);
    }
}

TEST (Resources, EveryImageHasAPixelForEachDevicePixelAt300Percent)
{
    // A zoom of 300 % with the host's scale at 1 shows each point on three device pixels: an
    // image with fewer pixels than that would be stretched up there, and blurred.
    for (int index = 0; index < resources::count; ++index)
    {
        // Rows that are not drawn images must report an empty point area and are skipped.
        if (resources::rows[index].origin != resources::Origin::drawn)
        {
            EXPECT_TRUE (resources::pointArea (index).isEmpty()) << resources::fileName (index);
            continue;
        }
        SCOPED_TRACE (resources::fileName (index));
        const auto points = resources::pointArea (index);
        const auto image = resources::image (index);
        // For 77.5 points across, 233 pixels passes both bounds: it is at least 232.5 and below
        // 233.5.
        EXPECT_GE (static_cast<float> (image.getWidth()), points.getWidth() * 3.0f);
        EXPECT_GE (static_cast<float> (image.getHeight()), points.getHeight() * 3.0f);
        // ...and not more than a pixel over, which would stretch the drawing out of its shape.
        EXPECT_LT (static_cast<float> (image.getWidth()), points.getWidth() * 3.0f + 1.0f);
        EXPECT_LT (static_cast<float> (image.getHeight()), points.getHeight() * 3.0f + 1.0f);
    }
    EXPECT_TRUE (resources::pointArea (-1).isEmpty());
    EXPECT_TRUE (resources::pointArea (resources::count).isEmpty());
}

TEST (Resources, InitialDocumentAndFontsSitAtTheirIndices)
{
    juce::MemoryBlock kept;
    // The stored document is read from the path in VOZOZ_INITIAL_DOCUMENT and compared whole.
    ASSERT_TRUE (juce::File (VOZOZ_INITIAL_DOCUMENT).loadFileAsData (kept));
    EXPECT_EQ (resources::initialDocument(), kept);
    EXPECT_STREQ (resources::fileName (21), "JosefinSans-Bold.ttf");
    EXPECT_STREQ (resources::fileName (22), "JosefinSans-Regular.ttf");

    const auto bold = resources::typeface (resources::josefinSansBold);
    const auto regular = resources::typeface (resources::josefinSansRegular);
    ASSERT_NE (bold, nullptr);
    ASSERT_NE (regular, nullptr);
    EXPECT_EQ (bold->getName(), "Josefin Sans");
    EXPECT_EQ (regular->getName(), "Josefin Sans");
    EXPECT_EQ (bold->getStyle(), "Bold");
    EXPECT_EQ (regular->getStyle(), "Regular");

    // Indices -1 and 23 both give null data.
    EXPECT_EQ (resources::get (-1).data, nullptr);
    EXPECT_EQ (resources::get (23).data, nullptr);
}

TEST (Resources, OwnersShareOneDecodedImage)
{
    const auto a = resources::image (resources::knob);
    const auto b = resources::image (resources::knob);
    // Equal pixel-data pointers show that the second request reuses the first decode.
    EXPECT_EQ (a.getPixelData(), b.getPixelData());
}

TEST (Resources, ArrowShadowIsSoftAndNeverOpaque)
{
    const auto shadow = resources::image (resources::panelArrowShadow);
    int maxAlpha = 0;
    for (int y = 0; y < shadow.getHeight(); ++y)
        for (int x = 0; x < shadow.getWidth(); ++x)
            maxAlpha = std::max (maxAlpha, static_cast<int> (shadow.getPixelAt (x, y).getAlpha()));
    // The peak alpha over every pixel must be above 100 so the shadow shows, and at most 180 so no
    // pixel is opaque.
    EXPECT_GT (maxAlpha, 100);
    EXPECT_LE (maxAlpha, 180);
}
