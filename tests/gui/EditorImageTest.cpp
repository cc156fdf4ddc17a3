// The whole main window painted at scale 1 and 2 in each panel state, compared with stored
// reference images, so that an unintended change of the look fails. The pictures are written
// to "editor-screenshots" in the working folder for people to look at. Set
// VOZOZ_UPDATE_REFERENCE_IMAGES=1 to store the current pictures as the new references.

#include "EditorHarness.h"
#include "ReferenceImages.h"

#include "look/Resources.h"

#include <gtest/gtest.h>

using editortest::EditorHarness;

namespace
{
struct Shot
{
    const char* name;
    bool modOpen, detuneOpen;
};
constexpr Shot shots[] = {
    { "closed", false, false },
    { "mod-open", true, false },
    { "detune-open", false, true },
    { "both-open", true, true },
};

juce::File referenceFolder()
{
    return juce::File (VOZOZ_FIXTURES_DIR).getChildFile ("editor");
}

juce::File screenshotFolder()
{
    return juce::File::getCurrentWorkingDirectory().getChildFile ("editor-screenshots");
}

juce::String fileName (const Shot& shot, int scale)
{
    return juce::String ("editor-") + shot.name + "-x" + juce::String (scale) + ".png";
}

/** Writes the picture for people to look at and compares it with its stored reference (or
    stores it as the reference when asked to). */
void matchesReference (const juce::Image& image, const juce::String& name)
{
    referenceImages::matchesReference (image, screenshotFolder().getChildFile (name),
                                       referenceFolder().getChildFile (name));
}
} // namespace

TEST (EditorImages, EachPanelStateAtBothScalesMatchesItsReference)
{
    EditorHarness h;
    for (const auto& shot : shots)
    {
        h.setPanels (shot.modOpen, shot.detuneOpen);
        for (const int scale : { 1, 2 })
        {
            SCOPED_TRACE (fileName (shot, scale));
            const auto image = h.e().createComponentSnapshot (h.e().getLocalBounds(), true,
                                                              static_cast<float> (scale));
            ASSERT_EQ (image.getWidth(), h.e().getWidth() * scale);
            ASSERT_EQ (image.getHeight(), 360 * scale);
            matchesReference (image, fileName (shot, scale));
        }
    }
}

TEST (EditorImages, ZoomedTo150And300PercentMatchesItsReference)
{
    // The editor's own zoom with the host's scale at 1: text and vector drawing at full size.
    const struct
    {
        const Shot& shot;
        int zoom;
    } zoomed[] = { { shots[0], 150 }, { shots[3], 150 }, { shots[0], 300 } };
    EditorHarness h;
    for (const auto& z : zoomed)
    {
        const auto name =
            juce::String ("editor-") + z.shot.name + "-zoom" + juce::String (z.zoom) + ".png";
        SCOPED_TRACE (name);
        h.setPanels (z.shot.modOpen, z.shot.detuneOpen);
        h.e().setZoomPercent (z.zoom, false);
        const auto image = h.e().createComponentSnapshot (h.e().getLocalBounds(), true, 1.0f);
        ASSERT_EQ (image.getHeight(), 360 * z.zoom / 100);
        matchesReference (image, name);
    }
    h.e().setZoomPercent (100, false);
}

TEST (EditorImages, TheClipLampLit)
{
    EditorHarness h;
    h.processor.isClipping = true;
    h.e().filterSection.clipLed.timerCallback();
    const auto lamp = h.boundsInWindow (h.e().filterSection.clipLed).expanded (30);
    writePng (h.e().createComponentSnapshot (lamp, true, 2.0f),
              screenshotFolder().getChildFile ("editor-clip-lamp-lit-x2.png"));
    EXPECT_TRUE (h.e().filterSection.clipLed.isShownLit());
}

TEST (EditorImages, TheArtworkIsDrawnPixelForPixelAtZoom300AndAtTripleScale)
{
    EditorHarness h;
    const auto background = resources::image (resources::panelMainBackground);
    ASSERT_EQ (background.getWidth(), 2310);

    // Points of the background where no control lies: with three device pixels per point, by
    // the editor's zoom or by the host's scale, each is the artwork's own pixel, not a blend of
    // several (which an image of fewer pixels stretched up would give).
    const juce::Point<int> free[] = { { 5, 50 },    { 240, 120 }, { 120, 120 }, { 445, 120 },
                                      { 750, 300 }, { 20, 350 },  { 600, 190 }, { 700, 40 } };
    const auto matches = [&background, &free] (const juce::Image& image)
    {
        for (const auto& logical : free)
        {
            const auto p = logical * 3;
            const auto drawn = image.getPixelAt (p.x, p.y);
            const auto art = background.getPixelAt (p.x, p.y);
            EXPECT_NEAR (drawn.getRed(), art.getRed(), 2) << p.toString();
            EXPECT_NEAR (drawn.getGreen(), art.getGreen(), 2) << p.toString();
            EXPECT_NEAR (drawn.getBlue(), art.getBlue(), 2) << p.toString();
        }
    };

    {
        SCOPED_TRACE ("host scale 3");
        matches (h.e().createComponentSnapshot (h.e().getLocalBounds(), true, 3.0f));
    }
    {
        SCOPED_TRACE ("zoom 300 %");
        h.e().setZoomPercent (300, false);
        matches (h.e().createComponentSnapshot (h.e().getLocalBounds(), true, 1.0f));
        h.e().setZoomPercent (100, false);
    }
}
