// The words window: how the line is cut into marked runs, and the panel driven headlessly (typing,
// the switch, the settings, restart, the sung syllable, a document without words, the zoom).

#include "EditorHarness.h"
#include "PanelTestSupport.h"
#include "ReferenceImages.h"

#include "panels/WordsWindow.h"

#include <gtest/gtest.h>
#include <support/InitialDocument.h>
#include <support/ProcessorHarness.h>

#include <cmath>

using panelTest::choose;
using panelTest::click;
using panelTest::type;
using wordsruns::Mark;

namespace
{
constexpr int latin = 0;
constexpr int french = 4;

words::Syllable syllableAt (std::uint32_t start, std::uint32_t length)
{
    words::Syllable s;
    s.textStart = start;
    s.textLength = length;
    return s;
}

/** Types into the text field as the keyboard does: the change reaches the panel through the
    message loop. */
void typeWords (WordsPanel& panel, const juce::String& text)
{
    panel.textField.setText (text, true);
    editortest::pumpMessages (0);
}

/** One note, and a rest long enough that the next note is not part of a chord with it. */
void playNote (ProcessorHarness& h)
{
    h.render ({ ProcessorHarness::on (60) });
    h.renderSeconds (0.05);
    h.render ({ ProcessorHarness::off (60) });
    h.renderSeconds (0.05);
}

/** Runs the message loop until the panel's parse delay is over. */
void waitForTheParse (WordsPanel& panel)
{
    editortest::pumpUntil ([&] { return ! panel.hasPendingText(); }, 5000);
}

/** Pixels of a colour (within a tolerance) inside an area of an image. */
int countPixels (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = data.getPixelColour (x, y);
            if (std::abs (c.getRed() - colour.getRed()) < 24 &&
                std::abs (c.getGreen() - colour.getGreen()) < 24 &&
                std::abs (c.getBlue() - colour.getBlue()) < 24)
                ++count;
        }
    return count;
}

juce::Image paintPanel (WordsPanel& panel, float scale = 1.0f)
{
    return panel.createComponentSnapshot (panel.getLocalBounds(), true, scale);
}
} // namespace

TEST (WordsRuns, CoverTheTextInOrderWithTheirMarks)
{
    words::ParseResult twoSyllables;
    twoSyllables.line.count = 2;
    twoSyllables.line.syllables[0] = syllableAt (0, 2); // "la"
    twoSyllables.line.syllables[1] = syllableAt (6, 2); // "li" after " 42 "
    twoSyllables.unsung = { { 3, 2 } };

    words::ParseResult messy = twoSyllables; // ranges out of order, overlapping, past the end
    messy.unsung = { { 9, 50 }, { 4, 1 }, { 3, 2 }, { 200, 3 } };

    words::ParseResult truncated = twoSyllables;
    truncated.truncated = true;

    const struct
    {
        const char* what;
        int textLength;
        const words::ParseResult& parsed;
        int current;
        std::vector<wordsruns::Run> runs;
    } cases[] = {
        { "no text", 0, twoSyllables, 0, {} },
        { "nothing sung yet",
          10,
          twoSyllables,
          -1,
          { { 0, 3, Mark::sung }, { 3, 2, Mark::unsung }, { 5, 5, Mark::sung } } },
        { "the second syllable sung",
          10,
          twoSyllables,
          1,
          { { 0, 3, Mark::sung },
            { 3, 2, Mark::unsung },
            { 5, 1, Mark::sung },
            { 6, 2, Mark::current },
            { 8, 2, Mark::sung } } },
        { "a syllable beyond the line is no mark",
          10,
          twoSyllables,
          2,
          { { 0, 3, Mark::sung }, { 3, 2, Mark::unsung }, { 5, 5, Mark::sung } } },
        { "ranges clamped to a shorter text",
          10,
          messy,
          0,
          { { 0, 2, Mark::current },
            { 2, 1, Mark::sung },
            { 3, 2, Mark::unsung },
            { 5, 4, Mark::sung },
            { 9, 1, Mark::unsung } } },
        { "an older parse reaching past the text",
          4,
          twoSyllables,
          1,
          { { 0, 3, Mark::sung }, { 3, 1, Mark::unsung } } },
        { "the rest of a text longer than the line",
          12,
          truncated,
          0,
          { { 0, 2, Mark::current },
            { 2, 1, Mark::sung },
            { 3, 2, Mark::unsung },
            { 5, 3, Mark::sung },
            { 8, 4, Mark::beyondLine } } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (wordsruns::makeRuns (c.textLength, c.parsed, c.current), c.runs) << c.what;
}

TEST (WordsPanel, TypingSetsTheWordsAfterAPauseAndTheChoirSingsThem)
{
    panelTest::PluginFontAsDefault font;
    ProcessorHarness h;
    WordsPanel panel (h.processor);

    typeWords (panel, "Ky-ri-e");
    // Nothing is parsed while the keys come.
    EXPECT_TRUE (panel.hasPendingText());
    EXPECT_EQ (h.processor.getSungWords().getText(), "");
    waitForTheParse (panel);
    EXPECT_EQ (h.processor.getSungWords().getText(), "Ky-ri-e");
    EXPECT_EQ (h.processor.getSungWords().getParsed().line.count, 3);
    // Nothing sung yet: no mark anywhere in the line.
    panel.refreshFromProcessor();
    EXPECT_TRUE (panel.lineView.currentMarkArea().isEmpty());
    EXPECT_EQ (countPixels (paintPanel (panel), panel.lineView.getBounds(),
                            juce::Colour (WordsLineView::currentColour)),
               0);

    // The switch on, three notes: the renderer steps through the line the panel handed over, and
    // the panel marks the syllable it sings.
    click (panel.onButton);
    EXPECT_TRUE (h.processor.getWords().enabled.load());
    const juce::String sung[] = { "Ky", "ri", "e", "Ky" };
    for (int note = 0; note < 4; ++note)
    {
        playNote (h);
        panel.refreshFromProcessor();
        EXPECT_EQ (panel.lineView.getCurrentSyllable(), note % 3);
        const auto& runs = panel.lineView.getRuns();
        const auto current =
            std::find_if (runs.begin(), runs.end(),
                          [] (const wordsruns::Run& r) { return r.mark == Mark::current; });
        ASSERT_NE (current, runs.end());
        EXPECT_EQ (
            juce::String ("Ky-ri-e").substring (current->start, current->start + current->length),
            sung[note]);
        EXPECT_FALSE (panel.lineView.currentMarkArea().isEmpty());
    }

    // The mark is drawn in the line, under the syllable.
    const auto image = paintPanel (panel);
    const auto mark = panel.lineView.currentMarkArea()
                          .translated (static_cast<float> (panel.lineView.getX()),
                                       static_cast<float> (panel.lineView.getY()))
                          .toNearestInt();
    EXPECT_GT (countPixels (image, mark, juce::Colour (WordsLineView::currentColour)),
               mark.getWidth() * mark.getHeight() / 4);

    // Typing the same words again (a key and its undo) does not send the line back to its start.
    typeWords (panel, "Ky-ri-ex");
    typeWords (panel, "Ky-ri-e");
    panel.commitText();
    playNote (h);
    panel.refreshFromProcessor();
    EXPECT_EQ (panel.lineView.getCurrentSyllable(), 1);

    // Words typed just before the window goes are kept.
    typeWords (panel, "la");
    EXPECT_TRUE (panel.hasPendingText());
    panel.textField.onFocusLost();
    EXPECT_EQ (h.processor.getSungWords().getText(), "la");
}

TEST (WordsPanel, WhatCannotBeSungIsStruckThroughInRed)
{
    panelTest::PluginFontAsDefault font;
    Kivo_ChoirAudioProcessor processor;
    WordsPanel panel (processor);

    const auto text = juce::String::fromUTF8 ("la 42 li \xf0\x9f\x98\x80 lu");
    typeWords (panel, text);
    panel.commitText();

    std::vector<juce::String> unsung;
    for (const auto& run : panel.lineView.getRuns())
        if (run.mark == Mark::unsung)
            unsung.push_back (text.substring (run.start, run.start + run.length));
    EXPECT_EQ (unsung,
               (std::vector<juce::String> { "42", juce::String::fromUTF8 ("\xf0\x9f\x98\x80") }));
    EXPECT_TRUE (panel.noteLabel.getText().containsIgnoreCase ("not sung"));

    // Red strokes in the line; none once the text sings whole.
    const auto redIn = [&panel]
    {
        return countPixels (paintPanel (panel), panel.lineView.getBounds(),
                            juce::Colour (WordsLineView::unsungColour));
    };
    EXPECT_GT (redIn(), 20);
    typeWords (panel, "la li lu");
    panel.commitText();
    EXPECT_EQ (redIn(), 0);
    EXPECT_EQ (panel.noteLabel.getText(), "");
}

TEST (WordsPanel, EachControlReachesTheProcessorAndShowsItBack)
{
    panelTest::PluginFontAsDefault font;
    Kivo_ChoirAudioProcessor processor;
    WordsPanel panel (processor);
    auto& input = processor.getWords();
    auto& sung = processor.getSungWords();

    // What a fresh instance holds.
    EXPECT_FALSE (panel.onButton.getToggleState());
    EXPECT_EQ (panel.languageBox.getText(), "Latin");
    EXPECT_EQ (panel.consonantSlider.getValue(), 50.0);
    EXPECT_EQ (panel.glideSlider.getValue(), 40.0);
    EXPECT_EQ (panel.languageBox.getNumItems(), static_cast<int> (words::languageNames.size()));

    type (panel.consonantSlider, "20");
    EXPECT_FLOAT_EQ (input.consonantLevel.load(), 0.2f);
    type (panel.consonantSlider, "250");
    EXPECT_FLOAT_EQ (input.consonantLevel.load(), 1.0f);
    type (panel.glideSlider, "120");
    EXPECT_EQ (input.glideMs.load(), 120.0f);

    // A language parses the text again in it; the switch and restart go straight through.
    typeWords (panel, "la li lu");
    choose (panel.languageBox, french + 1);
    EXPECT_FALSE (panel.hasPendingText());
    EXPECT_EQ (sung.getLanguage(), french);
    EXPECT_EQ (sung.getText(), "la li lu");
    click (panel.onButton);
    EXPECT_TRUE (input.enabled.load());
    click (panel.restartButton);
    EXPECT_TRUE (input.restartRequested.load());

    // Values of a damaged document are shown as the renderer takes them.
    const struct
    {
        float level, glide;
        double shownLevel, shownGlide;
    } shown[] = {
        { std::numeric_limits<float>::quiet_NaN(), -5.0f, 50.0, 0.0 },
        { 7.0f, std::numeric_limits<float>::infinity(), 100.0, 40.0 },
        { 0.35f, 499.0f, 35.0, 499.0 },
    };
    for (const auto& s : shown)
    {
        input.consonantLevel.store (s.level);
        input.glideMs.store (s.glide);
        input.enabled.store (false);
        panel.refreshFromProcessor();
        EXPECT_EQ (panel.consonantSlider.getValue(), s.shownLevel) << s.level;
        EXPECT_EQ (panel.glideSlider.getValue(), s.shownGlide) << s.glide;
        EXPECT_FALSE (panel.onButton.getToggleState());
    }
}

TEST (WordsPanel, ADocumentWithoutWordsTurnsTheWindowsWordsOff)
{
    panelTest::PluginFontAsDefault font;
    ProcessorHarness h;
    WordsPanel panel (h.processor);

    typeWords (panel, "Ky-ri-e e-lei-son");
    panel.commitText();
    click (panel.onButton);
    choose (panel.languageBox, french + 1);
    type (panel.glideSlider, "200");
    // The words are in the state document...
    juce::MemoryBlock withWords;
    h.processor.getStateInformation (withWords);
    constexpr size_t envelopeHeader = 8;
    EXPECT_TRUE (
        juce::String::fromUTF8 (static_cast<const char*> (withWords.getData()) + envelopeHeader,
                                static_cast<int> (withWords.getSize() - envelopeHeader))
            .contains ("wordsText=\"Ky-ri-e e-lei-son\""));

    // ...and a document without them (the initial sound) puts the defaults back, even over
    // words typed and not yet parsed.
    typeWords (panel, "la la");
    const auto initial = initialDocumentFromSources();
    h.processor.setStateInformation (initial.getData(), static_cast<int> (initial.getSize()));
    panel.refreshFromProcessor();
    EXPECT_FALSE (panel.onButton.getToggleState());
    EXPECT_EQ (panel.textField.getText(), "");
    EXPECT_FALSE (panel.hasPendingText());
    EXPECT_EQ (panel.languageBox.getSelectedId(), latin + 1);
    EXPECT_EQ (panel.glideSlider.getValue(), 40.0);
    EXPECT_TRUE (panel.lineView.getRuns().empty());

    // And the document with words brings them back.
    h.processor.setStateInformation (withWords.getData(), static_cast<int> (withWords.getSize()));
    panel.refreshFromProcessor();
    EXPECT_TRUE (panel.onButton.getToggleState());
    EXPECT_EQ (panel.textField.getText(), "Ky-ri-e e-lei-son");
    EXPECT_EQ (panel.languageBox.getSelectedId(), french + 1);
    EXPECT_EQ (panel.glideSlider.getValue(), 200.0);
}

TEST (WordsPanel, TheWindowFollowsTheZoom)
{
    panelTest::PluginFontAsDefault font;
    Kivo_ChoirAudioProcessor processor;
    WordsWindow window (processor);
    EXPECT_EQ (window.getName(), "Words");
    EXPECT_FALSE (window.isResizable());
    const auto* content = window.getContentComponent();
    ASSERT_NE (content, nullptr);
    EXPECT_EQ (content->getBounds(), juce::Rectangle<int> (0, 0, 420, 340));
    window.setZoom (200);
    EXPECT_EQ (content->getBounds(), juce::Rectangle<int> (0, 0, 840, 680));
    EXPECT_EQ (window.panel.getBounds(), juce::Rectangle<int> (0, 0, 420, 340));
    window.setZoom (100);
    EXPECT_EQ (content->getBounds(), juce::Rectangle<int> (0, 0, 420, 340));

    // Every control inside the panel.
    for (auto* child : window.panel.getChildren())
        EXPECT_TRUE (window.panel.getLocalBounds().contains (child->getBounds()))
            << child->getName() << " " << child->getBounds().toString();
}

// The panel with a line being sung and a character it cannot sing, at 100 % and 200 %, against
// its stored pictures.
TEST (WordsPanel, MatchesItsReferenceImages)
{
    panelTest::PluginFontAsDefault font;
    ProcessorHarness h;
    WordsPanel panel (h.processor);
    typeWords (panel, "Ky-ri-e e-lei-son, Chri-ste e-lei-son & 3");
    panel.commitText();
    click (panel.onButton);
    for (int note = 0; note < 5; ++note)
    {
        playNote (h);
    }
    panel.refreshFromProcessor();
    const juce::File references (juce::File (VOZOZ_FIXTURES_DIR).getChildFile ("words"));
    const auto shots = juce::File::getCurrentWorkingDirectory().getChildFile ("editor-screenshots");
    for (const int scale : { 1, 2 })
    {
        const auto name = "words-panel-x" + juce::String (scale) + ".png";
        SCOPED_TRACE (name);
        referenceImages::matchesReference (paintPanel (panel, static_cast<float> (scale)),
                                           shots.getChildFile (name),
                                           references.getChildFile (name));
    }
}
