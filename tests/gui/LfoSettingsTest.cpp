/*
 * Drives the LFO settings panel without a window against a real processor, and checks each control
 * in both directions. A click or a typed value must reach the processor's atomics and parameters,
 * and refreshFromProcessor must show stored values, damaged ones included, without writing
 * anything back. The panelTest helpers play the mouse and keyboard, and a listener records what
 * the host is told. ProcessorHarness renders audio where a change must reach sounding voices. The
 * last tests cover the static sine-hint geometry and a layout measured in the plug-in's own font.
 */
#include "PanelTestSupport.h"

#include "panels/LFOSettings.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>

using panelTest::choose;
using panelTest::click;
using panelTest::type;

namespace
{
/** Records what the host hears of parameter changes. */
struct HostListener : juce::AudioProcessorListener
{
    // Keeps every notification in arrival order, so a test can clear the list, act, and then check
    // both how many changes the host saw and which parameter and value each carried.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        changes.emplace_back (index, value);
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::vector<std::pair<int, float>> changes;
};

// Quiet NaN, stored into the processor's atomics to play a damaged document.
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
} // namespace

TEST (LfoSettings, TypedPhaseIsClampedAndStoredInTableUnits)
{
    Kivo_ChoirAudioProcessor processor;
    LFOSettings panel (processor);

    // 400 is above the slider's top of 359 degrees, so the value is clamped before it is
    // converted: 359 / 360 x 2048 table units.
    type (panel.phaseSlider, "400");
    EXPECT_EQ (panel.phaseSlider.getValue(), 359.0);
    EXPECT_FLOAT_EQ (processor.lfoPhase.load(), static_cast<float> (359.0 / 360.0 * 2048.0));

    type (panel.phaseSlider, "90");
    // 90 degrees is a quarter of the 2048-unit table, so exactly 512.0 is stored.
    EXPECT_EQ (processor.lfoPhase.load(), 512.0f);

    // And back: 1024 units are half a cycle; fractions land on the slider's whole degrees.
    struct Case
    {
        float stored;
        double shown;
    };
    // Worked conversions: 1000 units are 1000 / 2048 x 360 = 175.8 degrees, shown as 176. 2560
    // wraps to 512, which is 90 degrees. -512 wraps up to 1536, which is 270. NaN falls back to 0.
    for (const auto& c : { Case { 1024.0f, 180.0 }, Case { 1000.0f, 176.0 },
                           Case { 2048.0f + 512.0f, 90.0 }, // a damaged phase wraps like the LFO
                           Case { -512.0f, 270.0 }, Case { notANumber, 0.0 } })
    {
        processor.lfoPhase.store (c.stored);
        // The store goes around the panel, so only an explicit refresh brings the slider in line.
        panel.refreshFromProcessor();
        EXPECT_EQ (panel.phaseSlider.getValue(), c.shown) << "stored " << c.stored;
    }
}

TEST (LfoSettings, KbResetEnablesThePhaseAndTellsTheHost)
{
    Kivo_ChoirAudioProcessor processor;
    HostListener host;
    processor.addListener (&host);
    LFOSettings panel (processor);
    // Keyboard reset starts off, and the phase slider is usable only while it is on.
    EXPECT_FALSE (panel.kbResetButton.getToggleState());
    EXPECT_FALSE (panel.phaseSlider.isEnabled());

    click (panel.kbResetButton);
    EXPECT_TRUE (panel.phaseSlider.isEnabled());
    EXPECT_TRUE (processor.lfoKbReset->get());

    // Clearing here leaves only the second click's notification, which must be exactly one change
    // carrying the parameter's index and the off value 0.
    host.changes.clear();
    click (panel.kbResetButton);
    EXPECT_FALSE (panel.phaseSlider.isEnabled());
    EXPECT_FALSE (processor.lfoKbReset->get());
    ASSERT_EQ (host.changes.size(), 1u);
    EXPECT_EQ (host.changes[0].first, processor.lfoKbReset->getParameterIndex());
    EXPECT_EQ (host.changes[0].second, 0.0f);

    // Host automation shows after a refresh, and the refresh sends nothing back.
    processor.lfoKbReset->setValueNotifyingHost (1.0f);
    // Cleared after the automation call, so any entry found afterwards could only have come from
    // the refresh.
    host.changes.clear();
    panel.refreshFromProcessor();
    EXPECT_TRUE (panel.kbResetButton.getToggleState());
    EXPECT_TRUE (panel.phaseSlider.isEnabled());
    EXPECT_TRUE (host.changes.empty());
    processor.removeListener (&host);
}

TEST (LfoSettings, EnvelopeSwitchEnablesTheTimesAndRestartsOnlyWhenTurnedOn)
{
    Kivo_ChoirAudioProcessor processor;
    LFOSettings panel (processor);
    // Collected so that the enabled checks run over all three envelope times alike.
    const std::array<juce::Slider*, 3> times { &panel.delaySlider, &panel.attackSlider,
                                               &panel.releaseSlider };
    EXPECT_EQ (panel.delaySlider.getValue(), 400.0); // the processor's, not the set-up values
    EXPECT_EQ (panel.attackSlider.getValue(), 200.0);
    EXPECT_EQ (panel.releaseSlider.getValue(), 1000.0);
    for (auto* slider : times)
        EXPECT_FALSE (slider->isEnabled());

    click (panel.envelopeButton);
    EXPECT_TRUE (processor.isLfoEnv.load());
    // exchange consumes the restart flag, so the load after the second click shows that switching
    // off raised no new restart, rather than seeing this one still set.
    EXPECT_TRUE (processor.lfoEnvRestartPending.exchange (false));
    for (auto* slider : times)
        EXPECT_TRUE (slider->isEnabled());

    click (panel.envelopeButton);
    EXPECT_FALSE (processor.isLfoEnv.load());
    EXPECT_FALSE (processor.lfoEnvRestartPending.load());
    for (auto* slider : times)
        EXPECT_FALSE (slider->isEnabled());

    // Typed times are limited to each knob's range.
    type (panel.delaySlider, "2500");
    type (panel.attackSlider, "-3");
    type (panel.releaseSlider, "1234");
    // 2500 is above the delay knob's top of 2000 and -3 is below the attack knob's floor of 0,
    // while 1234 is in range and stored as typed.
    EXPECT_EQ (processor.lfoEnvDelayTimeMs.load(), 2000.0f);
    EXPECT_EQ (processor.lfoEnvAttackTimeMs.load(), 0.0f);
    EXPECT_EQ (processor.lfoEnvReleaseTimeMs.load(), 1234.0f);

    // A damaged document: the knobs show what the LFO uses, never NaN.
    processor.lfoEnvDelayTimeMs.store (notANumber);
    processor.lfoEnvAttackTimeMs.store (1.0e30f);
    panel.refreshFromProcessor();
    // A NaN delay shows as 0, and the huge attack is limited to 5000.
    EXPECT_EQ (panel.delaySlider.getValue(), 0.0);
    EXPECT_EQ (panel.attackSlider.getValue(), 5000.0);
}

TEST (LfoSettings, SwitchingTheEnvelopeOnRestartsSoundingEnvelopes)
{
    struct Case
    {
        const char* delay;
        const char* attack;
        LFOEnvelope::State expected;
    };
    for (const auto& c :
         { Case { "400", "200", LFOEnvelope::delay }, Case { "0", "200", LFOEnvelope::attack },
           Case { "0", "0", LFOEnvelope::sustain } })
    {
        // A fresh harness for each case, so every case starts from a silent processor.
        ProcessorHarness harness;
        LFOSettings panel (harness.processor);
        type (panel.delaySlider, c.delay);
        type (panel.attackSlider, c.attack);
        // Note 60 starts, and a second of audio lets its LFO envelope settle into sustain before
        // the switch is tested.
        harness.render ({ ProcessorHarness::on (60) });
        harness.renderSeconds (1.0);
        ASSERT_EQ (harness.voice (0).lfoEnvelope.getState(), LFOEnvelope::sustain);

        // Switching on restarts the envelope, and the stage it reaches depends on the typed times.
        // A 400 ms delay keeps it in delay. No delay with a 200 ms attack puts it in attack. With
        // both at zero it goes straight to sustain.
        click (panel.envelopeButton);
        harness.render(); // one 256-sample block, far shorter than any stage
        EXPECT_EQ (harness.voice (0).lfoEnvelope.getState(), c.expected)
            << c.delay << "/" << c.attack;
        if (c.expected == LFOEnvelope::sustain)
        {
            // With no delay or attack, the restarted envelope is already at its full value of 1.
            EXPECT_EQ (harness.voice (0).lfoEnvelope.getValue(), 1.0f);
        }
    }
}

TEST (LfoSettings, DestinationsShowTheirMultiplierBoxes)
{
    Kivo_ChoirAudioProcessor processor;
    LFOSettings panel (processor);
    // Pitch is the default destination and has no multiplier box, so both boxes start hidden.
    EXPECT_TRUE (panel.pitchButton.getToggleState());
    EXPECT_FALSE (panel.vowelAmountBox.isVisible());
    EXPECT_FALSE (panel.formantAmountBox.isVisible());

    click (panel.vowelButton);
    EXPECT_TRUE (processor.isLfoVowel.load());
    EXPECT_TRUE (panel.vowelAmountBox.isVisible());
    // The box shows the processor's default vowel multiplier of 2 with an "x" prefix.
    EXPECT_EQ (panel.vowelAmountBox.getText(), "x2");

    click (panel.formantButton);
    choose (panel.formantAmountBox, 4);
    EXPECT_EQ (processor.formantAmountMultiplier.load(), 4);
    // Choosing for formant leaves the vowel multiplier untouched.
    EXPECT_EQ (processor.vowelAmountMultuplier.load(), 2);

    click (panel.pitchButton);
    EXPECT_FALSE (processor.isLfoPitch.load());
    click (panel.vowelButton);
    // Unticking a destination hides its box again.
    EXPECT_FALSE (panel.vowelAmountBox.isVisible());

    // Stored multipliers outside 1..4 (a damaged document) show the one the LFO uses.
    processor.isLfoVowel.store (true);
    processor.vowelAmountMultuplier.store (9);
    processor.formantAmountMultiplier.store (-3);
    panel.refreshFromProcessor();
    EXPECT_TRUE (panel.vowelAmountBox.isVisible());
    // Out-of-range multipliers are limited to 1..4 for display, so 9 shows as x4 and -3 as x1.
    EXPECT_EQ (panel.vowelAmountBox.getText(), "x4");
    EXPECT_EQ (panel.formantAmountBox.getText(), "x1");
    EXPECT_EQ (processor.vowelAmountMultuplier.load(), 9); // a refresh writes nothing
}

TEST (LfoSettings, SineHintFollowsTheSignOfTheAmountAndNeedsRoom)
{
    // The slider sits at x 103, y 18 and is 195 by 34, so its vertical centre cy is 18 + 17 = 35.
    const juce::Rectangle<int> slider (103, 18, 195, 34);
    const int cy = 18 + 34 / 2;

    const auto rising = LFOSettings::makeSineHint (slider, 0.0f); // 0 counts as positive
    const auto falling = LFOSettings::makeSineHint (slider, -0.1f);
    // span 135, pad 14 (13.5 rounded), so the curve runs from x 117 over 107 pixels.
    EXPECT_FLOAT_EQ (rising.getBounds().getX(), 117.0f);
    // 117 is the slider's x of 103 plus the pad of 14, and 107 is the span of 135 less a pad at
    // each end. The expected height is 34 x 0.85 = 28.9, centred on cy.
    EXPECT_FLOAT_EQ (rising.getBounds().getRight(), 117.0f + 107.0f);
    EXPECT_NEAR (rising.getBounds().getHeight(), 34.0f * 0.85f, 0.01f);
    EXPECT_NEAR (rising.getBounds().getCentreY(), static_cast<float> (cy), 0.01f);

    // A quarter of the way along, a rising curve is at its top (smaller y), a falling one low.
    const auto yAtQuarter = [] (const juce::Path& path)
    {
        // Walks the path's elements. Element 15 ends the fifteenth of sixty segments, a quarter of
        // the way along.
        juce::Path::Iterator it (path);
        for (int index = 0; it.next(); ++index)
            if (index == 15) // the start, then 60 segments
                return it.y1;
        return 0.0f;
    };
    EXPECT_LT (yAtQuarter (rising), static_cast<float> (cy) - 10.0f);
    EXPECT_GT (yAtQuarter (falling), static_cast<float> (cy) + 10.0f);

    // 60 is the widest slider that still gets no hint, and 61 the narrowest that gets one.
    EXPECT_TRUE (LFOSettings::makeSineHint (slider.withWidth (60), 1.0f).isEmpty());
    EXPECT_FALSE (LFOSettings::makeSineHint (slider.withWidth (61), 1.0f).isEmpty());
}

TEST (LfoSettings, LayoutKeepsEveryControlInsideThePanel)
{
    // Created first so that it is destroyed last, after the panel that uses its font.
    panelTest::PluginFontAsDefault pluginFont;
    Kivo_ChoirAudioProcessor processor;
    LFOSettings panel (processor);
    // The panel sizes itself when constructed, and every child must then lie wholly within 325 x
    // 214.
    ASSERT_EQ (panel.getWidth(), 325);
    ASSERT_EQ (panel.getHeight(), 214);
    for (auto* child : panel.getChildren())
        EXPECT_TRUE (panel.getLocalBounds().contains (child->getBounds()))
            << child->getName() << " " << child->getBounds().toString();

    // The envelope row starts after the "Envelope" text, whatever its width in this font.
    const int w = panel.envelopeTextWidth();
    // w is measured in the plug-in font installed above, so the offsets below follow the text
    // rather than a fixed pixel position.
    EXPECT_GT (w, 20);
    EXPECT_EQ (panel.envelopeButton.getWidth(), w + 32);
    EXPECT_EQ (panel.delaySlider.getX(), w + 50);
    EXPECT_EQ (panel.releaseSlider.getRight(), w + 258);
    EXPECT_EQ (panel.vowelAmountBox.getY(), panel.vowelButton.getBottom() - 1);

    // Paints without a display, with the background and the hint.
    const auto image = panel.createComponentSnapshot (panel.getLocalBounds(), true, 1.0f);
    // Taking a snapshot runs paint into an image, with no window needed.
    EXPECT_EQ (image.getWidth(), 325);
}
