/*
 * Exercises DebugPanel, which edits a processor's formant table through one frequency, gain and Q
 * fader per formant. The panel reads the voice type and vowel order from the processor and the
 * vowel position from the editor's slider, picks the nearest of five axis points and shows the
 * table slot the order maps there. An edit reaches the live table through the fader's change
 * notification, while a shadow copy keeps values the fader ranges clamp; the two apply-to-all
 * options scale other entries by the ratio of the edit. Further tests cover small-gain text,
 * option highlighting and exporting the table through formantTableExport.
 */
#include "PanelTestSupport.h"

#include "panels/DebugPanel.h"
#include "panels/FormantTableExport.h"
#include "state/SafeFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using panelTest::choose;
using panelTest::click;

namespace
{
// These are indices into the voice-type dimension and into the frequency, gain and Q triple. The
// voice type box's item IDs are one higher, so ID 1 is bass and ID 5 is monk.
constexpr int bass = 0, female = 2, monk = 4;
constexpr int freq = 0, gain = 1, qField = 2;

/** The editor's vowel slider: 800 at the top, vowel position 0. */
struct VowelSlider : juce::Slider
{
    // Vowel position is 800 minus the slider value, so 501 is position 299, and point p sits at
    // the value 800 minus 200 p.
    explicit VowelSlider (double value = 800.0)
    {
        setRange (0.0, 800.0, 1.0);
        setValue (value, juce::dontSendNotification);
    }
};

// Returns the factory entry for voice type t, slot v and formant k. Any entry a case does not name
// must still equal it.
FormantValues factory (int t, int v, int k)
{
    const auto& e = formantFilter::defaultVowelTable[t][v][k];
    return { e[0], e[1], e[2] };
}

// Multiplies the two field by field, so a factory entry is scaled by an edit's ratio; 440 over 400
// gives 1.1 on each frequency.
FormantValues times (FormantValues f, FormantValues r)
{
    return { f.frequency * r.frequency, f.gain * r.gain, f.q * r.q };
}

juce::Slider& fader (DebugPanel& panel, int formant, int field)
{
    return *panel.formantGroups[static_cast<size_t> (formant)]
                .sliders()[static_cast<size_t> (field)];
}

// A synchronous notification runs the panel's handler before this returns, so the table already
// holds the edit when the caller checks it.
void move (DebugPanel& panel, int formant, int field, double value)
{
    fader (panel, formant, field).setValue (value, juce::sendNotificationSync);
}

/** Expected live and shadow values of one entry; nullopt means "the factory values". */
struct Expected
{
    // live is what the table holds within the fader ranges. shadow is the same value unclamped,
    // and the two differ once a scaled value passes a limit.
    FormantValues live, shadow;
};
using Expectation = std::function<std::optional<Expected> (int t, int w, int k)>;

::testing::AssertionResult near (FormantValues a, FormantValues b, float relative)
{
    // The tolerance is relative to the larger magnitude, so two zeros match. 440 against 440.0004
    // passes at 1e-6, because 0.0004 is within 0.00044.
    const auto close = [relative] (float x, float y)
    { return std::abs (x - y) <= relative * std::max (std::abs (x), std::abs (y)); };
    if (close (a.frequency, b.frequency) && close (a.gain, b.gain) && close (a.q, b.q))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.frequency << ", " << a.gain << ", " << a.q << ") vs (" << b.frequency << ", "
           << b.gain << ", " << b.q << ")";
}

juce::StringArray buttonLettersLeftToRight (DebugPanel& panel)
{
    juce::StringArray letters;
    // Reads the buttons from the last index down to the first, which is the order this helper
    // calls left to right.
    for (int s = DebugPanel::numPoints; --s >= 0;)
        letters.add (panel.vowelButtons[static_cast<size_t> (s)].getButtonText());
    return letters;
}
} // namespace

TEST (FormantEditor, EditsReachTheTableAsTheOptionsSay)
{
    // These are the ratios of the edits below: bass slot 0's F1 moves from 400 to 440 (1.1), and
    // its F2 gain moves from 0.2401 to 0.4802 (2).
    const FormantValues tenPercentHigher { 440.0f / 400.0f, 1.0f, 1.0f };
    const FormantValues doubleGain { 1.0f, 0.4802f / 0.2401f, 1.0f };

    struct Case
    {
        const char* name;
        int voiceType;
        int point;
        bool allVowels, allFormants;
        std::function<void (DebugPanel&, const formantFilter&)> act;
        Expectation expected;
    };

    const Case cases[] = {
        { "direct edit writes the three fader values of one entry", bass, 0, false, false,
          [] (DebugPanel& p, const formantFilter&) { move (p, 0, freq, 440.0); },
          [] (int t, int w, int k) -> std::optional<Expected>
          {
              if (t == bass && w == 0 && k == 0)
                  return Expected { { 440.0f, 0.9301f, 10.0f }, { 440.0f, 0.9301f, 10.0f } };
              return std::nullopt;
          } },
        { "a stored gain of 0 is written as the gain fader's minimum", female, 1, false, false,
          [] (DebugPanel& p, const formantFilter&) { move (p, 4, freq, 5000.0); },
          [] (int t, int w, int k) -> std::optional<Expected>
          {
              // Female slot 1's F5 stores a gain of 0, which the gain fader cannot show. A
              // frequency move therefore writes the entry with the fader's minimum, 0.0001.
              if (t == female && w == 1 && k == 4)
                  return Expected { { 5000.0f, 0.0001f, 1.0f }, { 5000.0f, 0.0001f, 1.0f } };
              return std::nullopt;
          } },
        { "all formants: the other formants of the vowel follow F1's frequency", bass, 0, false,
          true, [] (DebugPanel& p, const formantFilter&) { move (p, 0, freq, 440.0); },
          [=] (int t, int w, int k) -> std::optional<Expected>
          {
              if (t != bass || w != 0)
                  return std::nullopt;
              const auto f = k == 0 ? FormantValues { 440.0f, 0.9301f, 10.0f }
                                    : times (factory (t, w, k), tenPercentHigher);
              return Expected { f, f };
          } },
        { "all vowels: F1 of the other vowels follows", bass, 0, true, false,
          [] (DebugPanel& p, const formantFilter&) { move (p, 0, freq, 440.0); },
          [=] (int t, int w, int k) -> std::optional<Expected>
          {
              if (t != bass || k != 0)
                  return std::nullopt;
              const auto f = w == 0 ? FormantValues { 440.0f, 0.9301f, 10.0f }
                                    : times (factory (t, w, k), tenPercentHigher);
              return Expected { f, f };
          } },
        { "both: all 24 other entries scale, gains clamp at 1 with the shadow unclamped", bass, 0,
          true, true, [] (DebugPanel& p, const formantFilter&) { move (p, 1, gain, 0.4802); },
          [=] (int t, int w, int k) -> std::optional<Expected>
          {
              if (t != bass)
                  return std::nullopt;
              if (w == 0 && k == 1)
                  return Expected { { 650.0f, 0.4802f, 7.4f }, { 650.0f, 0.4802f, 7.4f } };
              // Every other bass entry doubles its gain. The live copy goes through clampToRange,
              // which holds gains at 1, while the shadow keeps the doubled value.
              const auto shadow = times (factory (t, w, k), doubleGain);
              return Expected { DebugPanel::clampToRange (shadow), shadow };
          } },
        { "a reference of 0 scales nothing (the other stored gains of 0 go to the minimum)", female,
          1, true, true, [] (DebugPanel& p, const formantFilter&) { move (p, 4, gain, 0.5); },
          [] (int t, int w, int k) -> std::optional<Expected>
          {
              if (t != female)
                  return std::nullopt;
              if (w == 1 && k == 4)
                  return Expected { { 4950.0f, 0.5f, 1.0f }, { 4950.0f, 0.5f, 1.0f } };
              // No ratio can be taken from a reference gain of 0, so no entry scales. Only
              // clampToRange changes the live copies, lifting stored gains of 0 to the minimum,
              // while the shadows stay factory.
              return Expected { DebugPanel::clampToRange (factory (t, w, k)), factory (t, w, k) };
          } },
        { "a value held at 20000 comes back when the edit is undone", bass, 0, false, true,
          [] (DebugPanel& p, const formantFilter& table)
          {
              // With all formants on, F1 going from 400 to 4000 multiplies the vowel by 10. F5
              // would reach 29000, but the live entry and its fader stop at 20000 while the shadow
              // keeps 29000.
              move (p, 0, freq, 4000.0);
              EXPECT_EQ (table.get (bass, 0, 4, freq), 20000.0f);
              EXPECT_FLOAT_EQ (table.getShadow (bass, 0, 4, freq), 29000.0f);
              EXPECT_EQ (fader (p, 4, freq).getValue(), 20000.0);
              // Moving back to 400 scales by 0.1 from the shadow, so F5 returns to 2900 and the
              // vowel equals the factory values again.
              move (p, 0, freq, 400.0);
          },
          [] (int t, int w, int k) -> std::optional<Expected>
          {
              if (t == bass && w == 0)
                  return Expected { factory (t, w, k), factory (t, w, k) };
              return std::nullopt;
          } },
        { "Reset Vowel restores the shown slot only", monk, 3, false, false,
          [] (DebugPanel& p, const formantFilter&)
          {
              // The edits at points 3 and 2 land in different slots. Reset Vowel then undoes point
              // 3's edit alone, returning its Q fader to the factory 39.7, while slot 2's 13.5
              // remains.
              move (p, 2, qField, 12.5);
              p.selectVowel (2);
              move (p, 2, qField, 13.5);
              p.selectVowel (3);
              click (p.resetVowelButton);
              EXPECT_EQ (fader (p, 2, qField).getValue(), 39.7);
          },
          [] (int t, int w, int k) -> std::optional<Expected>
          {
              if (t == monk && w == 2 && k == 2)
                  return Expected { { 2825.0f, 1.0f, 13.5f }, { 2825.0f, 1.0f, 13.5f } };
              return std::nullopt;
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A fresh processor per case keeps edits from leaking into the next case. The slider is
        // placed on the case's point, and the assert confirms the panel picked that point.
        Kivo_ChoirAudioProcessor processor;
        processor.voiceType.store (c.voiceType);
        VowelSlider vowelSlider (800.0 - 200.0 * c.point);
        DebugPanel panel (processor, vowelSlider);
        ASSERT_EQ (panel.getCurrentVowel(), c.point);
        if (c.allVowels)
            click (panel.applyToAllVowelsButton);
        if (c.allFormants)
            click (panel.applyToAllFormantsButton);

        c.act (panel, processor.formants);

        const auto& table = processor.formants;
        // Every entry of every voice type is checked, so an edit that reaches an entry the case
        // did not name also fails.
        for (int t = 0; t < formantFilter::numVoiceTypes; ++t)
            for (int w = 0; w < formantFilter::numVowels; ++w)
                for (int k = 0; k < formantFilter::numFormants; ++k)
                {
                    const auto expected = c.expected (t, w, k).value_or (
                        Expected { factory (t, w, k), factory (t, w, k) });
                    EXPECT_TRUE (near (table.getFormant (t, w, k), expected.live, 1.0e-6f))
                        << "live " << t << "/" << w << "/" << k;
                    EXPECT_TRUE (near (table.getShadowFormant (t, w, k), expected.shadow, 1.0e-6f))
                        << "shadow " << t << "/" << w << "/" << k;
                }

        // The faders show the live slot afterwards (to their step).
        const int slot = processor.vowelOrder[static_cast<size_t> (panel.getCurrentVowel())];
        for (int k = 0; k < formantFilter::numFormants; ++k)
            EXPECT_NEAR (fader (panel, k, freq).getValue(), table.get (c.voiceType, slot, k, freq),
                         0.5)
                << "F" << k + 1;
    }
}

TEST (FormantEditor, ADragScalesByTheRatioOfItsEndsAndKeepsEditingTheVoiceTypeShown)
{
    Kivo_ChoirAudioProcessor processor;
    VowelSlider vowelSlider;
    DebugPanel panel (processor, vowelSlider);
    choose (panel.voiceTypeBox, 1); // "Bass"
    EXPECT_EQ (processor.voiceType.load(), bass);
    click (panel.applyToAllFormantsButton);

    // Two hundred one-hertz moves take F1 from 400 to 600. F2 ends at 650 times 1.5, the ratio of
    // the drag's ends, with no drift from the steps between, and only the voice type chosen in the
    // box changes.
    for (double f = 401.0; f <= 600.0; f += 1.0)
        move (panel, 0, freq, f);
    EXPECT_NEAR (processor.formants.get (bass, 0, 1, freq), 650.0f * 1.5f, 0.01f);
    EXPECT_EQ (processor.formants.get (1, 0, 1, freq), 800.0f); // "Male" untouched
}

TEST (FormantEditor, VowelOrderLettersTheButtonsAndTellsTheEditor)
{
    Kivo_ChoirAudioProcessor processor;
    VowelSlider vowelSlider (400.0);
    DebugPanel panel (processor, vowelSlider);
    int told = 0;
    panel.onVowelOrderChanged = [&told] { ++told; };
    EXPECT_EQ (buttonLettersLeftToRight (panel), juce::StringArray ("U", "A", "E", "I", "O"));
    ASSERT_EQ (panel.getCurrentVowel(), 2);

    // Item 2 holds preset 1's order. Choosing it relabels the buttons, fires onVowelOrderChanged
    // once and copies the preset into the processor's five order entries.
    choose (panel.vowelOrderBox, 2);
    EXPECT_EQ (buttonLettersLeftToRight (panel), juce::StringArray ("U", "O", "I", "A", "E"));
    EXPECT_EQ (told, 1);
    for (size_t s = 0; s < 5; ++s)
        EXPECT_EQ (processor.vowelOrder[s].load(), DebugPanel::vowelOrderPresets[1].order[s]);
    // The same axis point now shows the slot the new order puts there: "ee" of "Male".
    EXPECT_EQ (panel.getCurrentVowel(), 2);
    EXPECT_EQ (fader (panel, 0, freq).getValue(), 270.0);

    // Every item's text names the button letters left to right.
    for (int id = 1; id <= 5; ++id)
    {
        // Each item also makes findMatchingPresetIndex return its preset index, which is one below
        // the item's ID.
        choose (panel.vowelOrderBox, id);
        EXPECT_EQ (buttonLettersLeftToRight (panel).joinIntoString (", "),
                   DebugPanel::vowelOrderPresets[static_cast<size_t> (id - 1)].text);
        EXPECT_EQ (panel.findMatchingPresetIndex(), id - 1);
    }

    // An order no item holds shows item 1 and stays until the user picks one.
    for (auto& entry : processor.vowelOrder)
        entry.store (3);
    // The refresh does not write item 1's order over the stored one, so entry 0 is still 3. Every
    // button carries slot 3's letter, and point 0, the first point that holds it, is shown.
    panel.refreshFromProcessor();
    EXPECT_EQ (panel.vowelOrderBox.getSelectedId(), 1);
    EXPECT_EQ (processor.vowelOrder[0].load(), 3);
    EXPECT_EQ (buttonLettersLeftToRight (panel), juce::StringArray ("A", "A", "A", "A", "A"));
    EXPECT_EQ (panel.getCurrentVowel(), 0); // the first point of the repeated slot
}

TEST (FormantEditor, VowelSelectionFollowsTheNearestAxisPoint)
{
    struct Case
    {
        int position, point;
    };
    // Points sit every 200 from 0 to 800, and a position exactly halfway goes to the higher point:
    // 99 gives 0, 100 gives 1, 699 gives 3 and 700 gives 4. Positions past either end clamp to 0
    // or 4.
    for (const auto& c : { Case { -1000, 0 }, Case { -299, 0 }, Case { 0, 0 }, Case { 99, 0 },
                           Case { 100, 1 }, Case { 299, 1 }, Case { 300, 2 }, Case { 699, 3 },
                           Case { 700, 4 }, Case { 800, 4 }, Case { 5000, 4 } })
        EXPECT_EQ (DebugPanel::nearestAxisPoint (c.position), c.point) << c.position;

    Kivo_ChoirAudioProcessor processor;
    // Slider 501 is position 299, nearest point 1. After the slider moves to 500 (position 300),
    // the refresh moves the selection and its toggle to point 2.
    VowelSlider vowelSlider (501.0); // vowel position 299
    DebugPanel panel (processor, vowelSlider);
    EXPECT_EQ (panel.getCurrentVowel(), 1);
    EXPECT_TRUE (panel.vowelButtons[1].getToggleState());
    vowelSlider.setValue (500.0); // position 300
    panel.refreshFromProcessor();
    EXPECT_EQ (panel.getCurrentVowel(), 2);
    EXPECT_TRUE (panel.vowelButtons[2].getToggleState());
    EXPECT_FALSE (panel.vowelButtons[1].getToggleState());

    // The editor's slider moving: a repeated slot selects its first point.
    const std::array<int, 5> repeated { 0, 3, 2, 3, 4 };
    for (size_t s = 0; s < 5; ++s)
        processor.vowelOrder[s].store (repeated[s]);
    // Position 600 is point 3, which holds slot 3. Point 1 holds slot 3 as well, so the panel
    // selects point 1.
    panel.followVowelPosition (600);
    EXPECT_EQ (panel.getCurrentVowel(), 1);
    EXPECT_EQ (fader (panel, 0, freq).getValue(), 650.0); // "ah" of "Male"
}

TEST (FormantEditor, VowelButtonMovesTheVowelAndTheEditorSlider)
{
    Kivo_ChoirAudioProcessor processor;
    VowelSlider vowelSlider;
    int sliderNotified = 0;
    vowelSlider.onValueChange = [&sliderNotified] { ++sliderNotified; };
    DebugPanel panel (processor, vowelSlider);

    // A vowel button writes its point's value, 400 for point 2, into vowelPos. It sets the
    // editor's slider without notifying it and loads that point's slot into the faders.
    click (panel.vowelButtons[2]);
    EXPECT_EQ (processor.vowelPos->get(), 400.0f);
    EXPECT_EQ (vowelSlider.getValue(), 400.0);
    EXPECT_EQ (sliderNotified, 0);
    EXPECT_TRUE (panel.vowelButtons[2].getToggleState());
    EXPECT_FALSE (panel.vowelButtons[0].getToggleState());
    EXPECT_EQ (fader (panel, 0, freq).getValue(), 400.0); // "eh" of "Male"
    EXPECT_EQ (fader (panel, 3, freq).getValue(), 3200.0);
}

TEST (FormantEditor, DamagedIndicesNeverReachOutsideTheTable)
{
    Kivo_ChoirAudioProcessor processor;
    processor.voiceType.store (99);
    // Voice type 99 and the order entries -7, 12 and 40 are out of range. Every action below must
    // still keep its indices within the table.
    const std::array<int, 5> damaged { -7, 12, 2, 3, 40 };
    for (size_t s = 0; s < 5; ++s)
        processor.vowelOrder[s].store (damaged[s]);

    VowelSlider vowelSlider;
    DebugPanel panel (processor, vowelSlider);
    // Shown as the renderer sounds it: voice type "Monk", point 0 holding slot 0.
    EXPECT_EQ (panel.voiceTypeBox.getSelectedId(), 5);
    EXPECT_EQ (fader (panel, 0, freq).getValue(), 461.0);
    EXPECT_EQ (buttonLettersLeftToRight (panel), juce::StringArray ("U", "A", "E", "U", "O"));

    // Each action that indexes the table runs once with the bad values in place: both options, a
    // frequency edit, a vowel button, Reset Vowel, a far-off position and a refresh.
    click (panel.applyToAllVowelsButton);
    click (panel.applyToAllFormantsButton);
    move (panel, 0, freq, 500.0);
    click (panel.vowelButtons[4]);
    click (panel.resetVowelButton);
    panel.followVowelPosition (-100000);
    panel.refreshFromProcessor();
    EXPECT_EQ (processor.voiceType.load(), 99); // nothing written back unasked
    // Monk slot 1's F1 follows the shown F1's move from 461 to 500. The clamped voice type is
    // therefore the one edited, while the stored 99 is left untouched.
    EXPECT_FLOAT_EQ (processor.formants.get (monk, 1, 0, freq), 274.0f * 500.0f / 461.0f);
}

TEST (FormantEditor, ANonZeroGainNeverReadsAsZero)
{
    const std::pair<double, const char*> cases[] = {
        { 0.0, "0.00" },     { 1.0, "1.00" },          { 0.5, "0.50" },
        { 0.006, "0.01" },   { 0.00499, "0.00499" },   { 0.00178, "0.00178" },
        { 0.0123, "0.01" },  { 0.0001, "0.00010" },    { 0.00001, "0.00001" },
        { 12.345, "12.35" }, { -0.00178, "-0.00178" },
    };
    // Values get two decimals unless a nonzero value would then read 0.00; such values get five
    // instead. So 0.006 reads 0.01, while 0.00499 stays 0.00499 and 0.0001 reads 0.00010.
    for (const auto& [value, text] : cases)
        EXPECT_EQ (DebugPanel::gainOrQText (value), juce::String (text)) << value;

    // The fader's own text box, where the musician reads it.
    Kivo_ChoirAudioProcessor processor;
    VowelSlider vowelSlider;
    DebugPanel panel (processor, vowelSlider);
    fader (panel, 4, gain).setValue (0.00178, juce::dontSendNotification);
    EXPECT_EQ (fader (panel, 4, gain).getTextFromValue (fader (panel, 4, gain).getValue()),
               "0.00178");
    // The frequency fader rounds to a whole number, so 3500.4 reads 3500.
    EXPECT_EQ (fader (panel, 4, freq).getTextFromValue (3500.4), "3500");
}

TEST (FormantEditor, OptionsAreHighlighted)
{
    // The plugin's font as the default, together with the size asserted next, fixes the layout
    // that the pixel probes depend on.
    panelTest::PluginFontAsDefault pluginFont;
    Kivo_ChoirAudioProcessor processor;
    VowelSlider vowelSlider;
    DebugPanel panel (processor, vowelSlider);
    ASSERT_EQ (panel.getWidth(), 1104);
    ASSERT_EQ (panel.getHeight(), 394);

    // A fresh snapshot is rendered on each call, so each probe sees the state after the latest
    // click. Yellow means red and green above 200 with blue below 80.
    const auto yellowAt = [&panel] (juce::Point<int> p)
    {
        const auto image = panel.createComponentSnapshot (panel.getLocalBounds(), true, 1.0f);
        const auto c = image.getPixelAt (p.x, p.y);
        return c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() < 80;
    };
    const auto& button = panel.vowelButtons[3];
    // The rim probe sits one pixel left of vowel button 3, and the outline probe sits two pixels
    // above F1's title.
    const juce::Point<int> rim (button.getX() - 1, button.getBounds().getCentreY());
    const auto& title = panel.formantGroups[0].titleLabel;
    const juce::Point<int> outline (title.getBounds().getCentreX(), title.getY() - 2);

    EXPECT_FALSE (yellowAt (rim));
    EXPECT_FALSE (yellowAt (outline));
    click (panel.applyToAllVowelsButton);
    EXPECT_TRUE (yellowAt (rim));
    click (panel.applyToAllFormantsButton);
    EXPECT_TRUE (yellowAt (outline));

    // switchOptionsOff clears both flags and the all-vowels toggle, and the rim is no longer
    // drawn.
    panel.switchOptionsOff();
    EXPECT_FALSE (panel.applyToAllVowels || panel.applyToAllFormants);
    EXPECT_FALSE (panel.applyToAllVowelsButton.getToggleState());
    EXPECT_FALSE (yellowAt (rim));

    for (auto* child : panel.getChildren())
        EXPECT_TRUE (panel.getLocalBounds().contains (child->getBounds()))
            << child->getBounds().toString();
}

TEST (FormantEditor, ExportMatchesTheCheckedFileByteForByte)
{
    Kivo_ChoirAudioProcessor processor;
    VowelSlider vowelSlider;
    DebugPanel panel (processor, vowelSlider);

    // The fixture holds the exact bytes that an export of the factory table must produce.
    const juce::File fixture (VOZOZ_FIXTURES_DIR "/FormantsTable_export.txt");
    ASSERT_TRUE (fixture.existsAsFile());
    juce::TemporaryFile folder;
    ASSERT_TRUE (folder.getFile().createDirectory());
    const auto exported = folder.getFile().getChildFile ("FormantsTable_export.txt");

    ASSERT_TRUE (panel.exportVowelTableToFolder (folder.getFile()));
    juce::MemoryBlock expected, actual;
    fixture.loadFileAsData (expected);
    exported.loadFileAsData (actual);
    EXPECT_EQ (actual, expected) << exported.loadFileAsString();

    // A second export replaces the file; an edit shows in it.
    move (panel, 0, freq, 401.0);
    ASSERT_TRUE (panel.exportVowelTableToFolder (folder.getFile()));
    const auto text = exported.loadFileAsString();
    // After one frequency is edited to 401, the text keeps the fixture's length, and the new entry
    // appears in it.
    EXPECT_EQ (text.length(), juce::String::fromUTF8 (static_cast<const char*> (expected.getData()),
                                                      static_cast<int> (expected.getSize()))
                                  .length());
    EXPECT_TRUE (text.contains ("{ { 401.0f, 0.75010f, 5.5000f }"));
    folder.getFile().deleteRecursively();
}

TEST (FormantEditor, ExportGoesToTheDesktopOrHomeAndReportsFailure)
{
    using namespace formantTableExport;
    juce::TemporaryFile scratch;
    const auto home = scratch.getFile();
    ASSERT_TRUE (home.createDirectory());

    // A missing desktop folder is made.
    const auto desktop = home.getChildFile ("Desktop");
    // chooseFolder creates a missing desktop folder and returns it. When the desktop path lies
    // under a file or is empty, it returns home instead.
    EXPECT_EQ (chooseFolder (desktop, home), desktop);
    EXPECT_TRUE (desktop.isDirectory());

    // A desktop that cannot be a folder (a file is in the way) sends the file home.
    const auto blocked = home.getChildFile ("NotAFolder");
    ASSERT_TRUE (blocked.replaceWithText ("x"));
    EXPECT_EQ (chooseFolder (blocked.getChildFile ("Desktop"), home), home);
    EXPECT_EQ (chooseFolder (juce::File(), home), home);

    // write reports whether it wrote and which file, named fileName in the chosen folder. describe
    // turns that into the message, naming the path on success.
    const auto written = write ("text\n", desktop);
    EXPECT_TRUE (written.written);
    EXPECT_EQ (written.file, desktop.getChildFile (fileName));
    EXPECT_TRUE (describe (written).contains (written.file.getFullPathName()));
    EXPECT_TRUE (describe (written).startsWith ("The formant table was written"));

    // A write that cannot happen says so, and leaves what was there.
    const auto missing = write ("text\n", home.getChildFile ("missing"));
    EXPECT_FALSE (missing.written);
    EXPECT_TRUE (describe (missing).startsWith ("The formant table could not be written"));
    const auto inTheWay = home.getChildFile ("taken");
    ASSERT_TRUE (inTheWay.getChildFile (fileName).createDirectory());
    ASSERT_TRUE (inTheWay.getChildFile (fileName).getChildFile ("kept").replaceWithText ("x"));
    EXPECT_FALSE (write ("text\n", inTheWay).written);
    EXPECT_TRUE (inTheWay.getChildFile (fileName).isDirectory());

    // A full disk: the earlier export stays byte for byte, and the message says why.
    files::setFailureInjectorForTests ([] (files::Step s) { return s == files::Step::write; });
    const auto full = write ("a newer table\n", desktop);
    files::setFailureInjectorForTests ({});
    EXPECT_FALSE (full.written);
    EXPECT_EQ (desktop.getChildFile (fileName).loadFileAsString(), "text\n");
    EXPECT_TRUE (describe (full).contains ("No space left on device")) << describe (full);
    // A single entry in the desktop folder means the failed write left no extra file behind.
    EXPECT_EQ (desktop.findChildFiles (juce::File::findFilesAndDirectories, false, "*").size(), 1);
    home.deleteRecursively();
}
