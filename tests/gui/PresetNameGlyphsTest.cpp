// Preset names in scripts the embedded font lacks (Chinese, Japanese, emoji) drawn in the
// browser, the preset label and the text fields; a character no font has drawn as a box. The
// checks of ink run on any machine (without fonts for these scripts they meet boxes); those that
// need the installed fonts themselves skip without them (the build's dependency script installs
// Debian's Noto CJK and Symbola).

#include "PresetBarFixture.h"

#include "support/PngFile.h"

#include "look/FallbackTypeface.h"
#include "look/PluginFontLookAndFeel.h"
#include "look/Resources.h"
#include "processor/Kivo_ChoirAudioProcessor.h"
#include "state/presetbar/LoadPresetContent.h"
#include "state/presetbar/PresetManager.h"
#include "state/presetbar/SavePresetDialog.h"

#include <gtest/gtest.h>

namespace
{
const juce::String chorusChinese = juce::CharPointer_UTF8 ("\xe5\x90\x88\xe5\x94\xb1");
const juce::String chorusJapanese =
    juce::CharPointer_UTF8 ("\xe3\x82\xb3\xe3\x83\xbc\xe3\x83\xa9\xe3\x82\xb9");
const juce::String grinningFace = juce::CharPointer_UTF8 ("\xf0\x9f\x98\x80");
const juce::String mixedName = "Pad " + chorusChinese + " " + grinningFace;
const juce::String privateUseName = "Tone " + juce::String::charToString (0xe000);

constexpr juce::juce_wchar hanCharacter = 0x5408;
constexpr juce::juce_wchar emojiCharacter = 0x1f600;
constexpr juce::juce_wchar privateUseCharacter = 0xe000;

/** Skips the calling test when the machine has no installed font for the names it draws. */
#define SKIP_WITHOUT_INSTALLED_FONTS()                                                             \
    if (! FallbackTypeface::installedFontHas (hanCharacter, false) ||                              \
        ! FallbackTypeface::installedFontHas (emojiCharacter, false))                              \
    GTEST_SKIP() << "No installed font has Chinese characters or emoji: install fonts-noto-cjk "   \
                    "and fonts-symbola (scripts/install-deps.sh does)"

juce::Typeface::Ptr fallbackTypeface (int resource, bool bold)
{
    const auto data = resources::get (resource);
    return FallbackTypeface::create (data.data, static_cast<size_t> (data.size), bold);
}

/** The white of a browser row's name, told apart from the current row's highlight. */
bool isWhiteInk (juce::Colour pixel)
{
    return pixel.getAlpha() > 0x80 && pixel.getBrightness() > 0.85f && pixel.getSaturation() < 0.2f;
}

/** Any light text over a dark or clear background. */
bool isLightInk (juce::Colour pixel)
{
    return pixel.getAlpha() > 0x80 && pixel.getBrightness() > 0.5f;
}

int inkIn (const juce::Image& image, juce::Rectangle<int> area, bool (*isInk) (juce::Colour))
{
    int ink = 0;
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            ink += isInk (image.getPixelAt (x, y)) ? 1 : 0;
    return ink;
}

juce::Image paintComponent (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
    return image;
}

} // namespace

TEST (FallbackTypeface, TextTheEmbeddedFontHasIsMeasuredAndPlacedExactlyAsBefore)
{
    const juce::String texts[] = { "\"00-Init\"",
                                   "AVATAR To Wave",
                                   "Pad, Choir & Keys (2)",
                                   juce::CharPointer_UTF8 ("D\xc3\xa9j\xc3\xa0 vu \xc3\x9f"),
                                   "tab\there",
                                   "" };
    for (const auto& [resource, bold] : { std::pair { resources::josefinSansRegular, false },
                                          std::pair { resources::josefinSansBold, true } })
    {
        const auto plain = resources::typeface (resource);
        const auto withFallback = fallbackTypeface (resource, bold);
        ASSERT_NE (withFallback, nullptr);
        EXPECT_EQ (withFallback->getName(), plain->getName());
        EXPECT_EQ (withFallback->getStyle(), plain->getStyle());
        EXPECT_EQ (withFallback->getAscent(), plain->getAscent());

        for (const auto& text : texts)
        {
            EXPECT_EQ (withFallback->getStringWidth (text), plain->getStringWidth (text)) << text;
            juce::Array<int> glyphs, plainGlyphs;
            juce::Array<float> offsets, plainOffsets;
            withFallback->getGlyphPositions (text, glyphs, offsets);
            plain->getGlyphPositions (text, plainGlyphs, plainOffsets);
            EXPECT_EQ (glyphs, plainGlyphs) << text;
            EXPECT_EQ (offsets, plainOffsets) << text;
        }
    }
}

TEST (FallbackTypeface, EachCharacterComesFromTheEmbeddedFontAnInstalledFontABoxOrNothing)
{
    auto typeface = fallbackTypeface (resources::josefinSansRegular, false);
    auto& fallback = dynamic_cast<FallbackTypeface&> (*typeface);
    using Source = FallbackTypeface::Source;
    const std::pair<juce::juce_wchar, Source> cases[] = {
        { 'A', Source::embedded },      { 0xe9, Source::embedded }, // e acute
        { '\n', Source::embedded },     // control characters stay as they were
        { 0x200d, Source::invisible },  // zero-width joiner
        { 0xfe0f, Source::invisible },  // emoji presentation selector
        { 0xe0041, Source::invisible }, // tag letter
    };
    for (const auto& [c, source] : cases)
        EXPECT_EQ (fallback.sourceOf (c), source) << std::hex << c;

    // Nothing but a font that maps the private-use character would draw it.
    EXPECT_EQ (fallback.sourceOf (privateUseCharacter),
               FallbackTypeface::installedFontHas (privateUseCharacter, false) ? Source::installed
                                                                               : Source::box);

    // An invisible character takes no room; a box takes its width.
    EXPECT_EQ (fallback.getStringWidth (juce::String::charToString (0x200d)), 0.0f);
    if (fallback.sourceOf (privateUseCharacter) == Source::box)
    {
        EXPECT_FLOAT_EQ (fallback.getStringWidth (juce::String::charToString (privateUseCharacter)),
                         FallbackTypeface::boxWidth + 2.0f * FallbackTypeface::boxSideBearing);
    }

    SKIP_WITHOUT_INSTALLED_FONTS();
    EXPECT_EQ (fallback.sourceOf (hanCharacter), Source::installed);
    EXPECT_EQ (fallback.sourceOf (emojiCharacter), Source::installed);
}

TEST (FallbackTypeface, AMixedNameKeepsTheEmbeddedRunsAndAddsTheInstalledGlyphsAfterThem)
{
    SKIP_WITHOUT_INSTALLED_FONTS();
    const auto plain = resources::typeface (resources::josefinSansRegular);
    const auto fallback = fallbackTypeface (resources::josefinSansRegular, false);

    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    fallback->getGlyphPositions (mixedName, glyphs, offsets);
    ASSERT_EQ (glyphs.size(), mixedName.length());
    ASSERT_EQ (offsets.size(), glyphs.size() + 1);
    // "Pad " is placed as the embedded font places it on its own.
    juce::Array<int> padGlyphs;
    juce::Array<float> padOffsets;
    plain->getGlyphPositions ("Pad ", padGlyphs, padOffsets);
    for (int i = 0; i < padOffsets.size(); ++i)
        EXPECT_EQ (offsets[i], padOffsets[i]) << i;
    // Glyph numbers are the characters, so drawing finds each glyph's face again.
    for (int i = 0; i < glyphs.size(); ++i)
    {
        EXPECT_EQ (glyphs[i], static_cast<int> (mixedName[i])) << i;
        EXPECT_GT (offsets[i + 1], offsets[i]) << i;
    }
    // An ideograph is about an em wide, as in the installed font.
    EXPECT_NEAR (offsets[5] - offsets[4], 1.0f, 0.1f);
    EXPECT_FLOAT_EQ (fallback->getStringWidth (mixedName), offsets.getLast());

    juce::Path ideograph;
    ASSERT_TRUE (fallback->getOutlineForGlyph (hanCharacter, ideograph));
    // On the baseline and within a little of the embedded font's line.
    const auto bounds = ideograph.getBounds();
    EXPECT_GT (bounds.getHeight(), 0.6f);
    EXPECT_LT (bounds.getY(), -0.6f);
    EXPECT_GT (bounds.getY(), -fallback->getAscent() - 0.2f);
    EXPECT_LT (bounds.getBottom(), fallback->getDescent() + 0.05f);
}

// Ink from an installed font's glyph or from the box: on any machine, never nothing.
TEST (PresetNames, EveryGlyphOfABrowserRowLeavesInk)
{
    const juce::StringArray names { chorusChinese, chorusJapanese, grinningFace + grinningFace,
                                    mixedName, privateUseName };
    BarFixture f (names);
    LoadPresetContent content (f.bar->getLibrary());
    content.refreshNames();
    ASSERT_EQ (content.filteredPresetNames.size(), names.size());

    // The library starts on the initial preset, so each row is painted first as another row and
    // then, once loaded, as the current one (bold, over the highlight).
    for (int row = 0; row < names.size(); ++row)
    {
        const auto& name = content.filteredPresetNames[row];
        for (const auto current : { false, true })
        {
            if (current)
            {
                ASSERT_TRUE (f.bar->getLibrary().loadPreset (name));
            }
            ASSERT_EQ (f.bar->getLibrary().getCurrentPresetName() == name, current);
            juce::Image image (juce::Image::ARGB, LoadPresetContent::width,
                               LoadPresetContent::rowHeight, true);
            {
                juce::Graphics g (image);
                content.paintListBoxItem (row, g, image.getWidth(), image.getHeight(), false);
            }

            // Where the row puts each glyph: the default font, bold for the current row, from
            // the row's left inset.
            juce::Font font;
            if (current)
                font = font.boldened();
            juce::GlyphArrangement glyphs;
            glyphs.addLineOfText (font, name, 4.0f, 0.0f);
            for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
            {
                const auto& glyph = glyphs.getGlyph (i);
                if (glyph.isWhitespace())
                    continue;
                const auto span = juce::Rectangle<float> (glyph.getLeft(), 0.0f,
                                                          glyph.getRight() - glyph.getLeft(),
                                                          static_cast<float> (image.getHeight()))
                                      .getSmallestIntegerContainer();
                EXPECT_GT (inkIn (image, span, isWhiteInk), 4)
                    << "row " << row << (current ? " (current)" : "") << ", glyph " << i << " U+"
                    << juce::String::toHexString (static_cast<int> (glyph.getCharacter()));
            }
        }
    }
}

TEST (PresetNames, TheBoxForACharacterNoFontHasIsHollow)
{
    if (FallbackTypeface::installedFontHas (privateUseCharacter, false))
        GTEST_SKIP() << "An installed font maps U+E000";
    BarFixture f;
    juce::Image image (juce::Image::ARGB, 60, 60, true);
    {
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.setFont (50.0f);
        g.drawSingleLineText (juce::String::charToString (privateUseCharacter), 0, 50);
    }
    // The frame's edges are inked and its middle is not: a mark, not a blot and not nothing.
    const auto unit = 50.0f;
    const auto left = juce::roundToInt (FallbackTypeface::boxSideBearing * unit);
    const auto right =
        juce::roundToInt ((FallbackTypeface::boxSideBearing + FallbackTypeface::boxWidth) * unit);
    const auto top = 50 - juce::roundToInt (FallbackTypeface::boxHeight * unit);
    const auto middleY = (top + 50) / 2;
    EXPECT_TRUE (isWhiteInk (image.getPixelAt (left + 1, middleY)));
    EXPECT_TRUE (isWhiteInk (image.getPixelAt (right - 2, middleY)));
    EXPECT_TRUE (isWhiteInk (image.getPixelAt ((left + right) / 2, top + 1)));
    EXPECT_FALSE (isWhiteInk (image.getPixelAt ((left + right) / 2, middleY)));
}

TEST (PresetNames, TheLabelAndTheTextFieldsDrawThem)
{
    BarFixture f;
    LoadPresetContent content (f.bar->getLibrary());
    content.setSize (LoadPresetContent::width, LoadPresetContent::height);
    SavePresetPopup save (f.bar->getLibrary());
    save.setSize (SavePresetPopup::width, SavePresetPopup::height);

    // Each place shows a name set through `show`; `area` is what is painted.
    struct Place
    {
        const char* what;
        juce::Component& area;
        std::function<void (const juce::String&)> show;
    };
    auto& label = f.bar->presetNameLabel;
    const Place places[] = {
        { "preset label", label,
          [&label] (const juce::String& name)
          { label.setText ("\"" + name + "\"", juce::dontSendNotification); } },
        { "browser filter", content.filterEditor,
          [&content] (const juce::String& name) { content.filterEditor.setText (name, false); } },
        { "save dialog name", save.nameEditor,
          [&save] (const juce::String& name) { save.openForSaving (name); } },
    };
    // Against a blank name (a space, which also hides the filter's "Filter..." prompt).
    for (const auto& place : places)
    {
        place.show (" ");
        const auto blank =
            inkIn (paintComponent (place.area), place.area.getLocalBounds(), isLightInk);
        for (const auto& name : { chorusChinese, chorusJapanese, grinningFace, mixedName })
        {
            place.show (name);
            const auto ink =
                inkIn (paintComponent (place.area), place.area.getLocalBounds(), isLightInk);
            // A glyph of these sizes leaves dozens of inked pixels; a blank leaves none.
            EXPECT_GT (ink - blank, 20 * name.removeCharacters (" ").length())
                << place.what << ": " << name;
        }
    }

    // The label measures the name as it is drawn (a click on the text opens the browser).
    label.setText ("\"" + chorusChinese + "\"", juce::dontSendNotification);
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (f.look.getLabelFont (label), label.getText(), 0.0f, 0.0f);
    EXPECT_GT (glyphs.getBoundingBox (0, -1, true).getWidth(), 2.0f * label.getFont().getHeight());
}

TEST (PresetNames, BrowserScreenshot)
{
    SKIP_WITHOUT_INSTALLED_FONTS();
    const juce::StringArray names {
        "Choir",        chorusChinese,
        chorusJapanese, grinningFace + juce::String (juce::CharPointer_UTF8 (" \xf0\x9f\x8e\xb5")),
        mixedName,      privateUseName
    };
    BarFixture f (names);
    ASSERT_TRUE (f.bar->getLibrary().loadPreset (chorusChinese));
    f.bar->getLibrary().toggleProtection (chorusJapanese);
    f.bar->refreshPresetLabel();

    LoadPresetContent content (f.bar->getLibrary());
    content.refreshNames();
    content.setSize (LoadPresetContent::width, LoadPresetContent::height);

    const juce::File folder (VOZOZ_SCREENSHOT_DIR);
    for (const auto scale : { 1, 2 })
    {
        const auto browser = content.createComponentSnapshot (content.getLocalBounds(), true,
                                                              static_cast<float> (scale));
        writePng (browser,
                  folder.getChildFile ("preset-browser-names-x" + juce::String (scale) + ".png"));
        // Every row's name leaves ink.
        for (int row = 0; row < names.size(); ++row)
        {
            const juce::Rectangle<int> text (
                4, LoadPresetContent::filterHeight + row * LoadPresetContent::rowHeight, 100,
                LoadPresetContent::rowHeight);
            EXPECT_GT (inkIn (browser, text * scale, isWhiteInk), 10 * scale) << row;
        }
    }

    f.bar->setSize (731, 24);
    writePng (f.bar->createComponentSnapshot (f.bar->getLocalBounds(), true, 2.0f),
              folder.getChildFile ("preset-bar-names-x2.png"));
}
