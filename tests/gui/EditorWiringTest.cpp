// What the main window's controls write into the processor, how the host hears of it, and how
// the window follows the processor.

#include "EditorHarness.h"

#include <gtest/gtest.h>

#include <cmath>

using editortest::EditorHarness;
using editortest::HostRecorder;
using Event = HostRecorder::Event;
using I = params::Index;

namespace
{
float valueOf (Kivo_ChoirAudioProcessor& p, I index)
{
    return p.getParameterValue (index);
}

/** Moves a slider as the user does without dragging (text entry, keys). */
void userSets (juce::Slider& s, double value)
{
    s.setValue (value, juce::sendNotificationSync);
}

/** A whole drag: start, a few moves, end. */
void userDrags (juce::Slider& s, std::initializer_list<double> values)
{
    s.onDragStart();
    for (auto v : values)
        s.setValue (v, juce::sendNotificationSync);
    s.onDragEnd();
}
} // namespace

TEST (EditorWiring, ParameterKnobsWriteTheirParameterInsideAGesture)
{
    EditorHarness h;
    auto& e = h.e();
    struct Row
    {
        juce::Slider& knob;
        I parameter;
        double knobValue;
        float parameterValue;
    };
    // clang-format off
    const Row rows[] = {
        { e.oscillatorSection.attackSlider,  I::attack,         1000,  1000.0f },
        { e.oscillatorSection.releaseSlider, I::release,        2500,  2500.0f },
        { e.oscillatorSection.oscVolSlider,  I::oscVol,         640,   640.0f },
        { e.filterSection.lowCutSlider,      I::lowCut,         440,   440.0f },
        { e.filterSection.highCutSlider,     I::highCut,        5000,  5000.0f },
        { e.filterSection.airSlider,         I::air,            123,   123.0f },
        { e.filterSection.overallVolSlider,  I::overallVol,     700,   700.0f },
        { e.vibratoSection.lfoAmountSlider,  I::lfoAmount,      -42.5, -42.5f },
        { e.vibratoSection.lfoSpeedSlider,   I::lfoRate,        12.3,  12.3f },
        { e.detunePanel.detuneSlider,        I::detune,         55,    55.0f },
        { e.detunePanel.spreadSlider,        I::spread,         66,    66.0f },
        { e.glideSection.glideSlider,        I::glide,          300,   300.0f },
        { e.vowelSection.formantSlider,      I::formantStretch, 12,    2.0f },   // semitones to a ratio
        { e.vowelSection.vowelSlider,        I::vowelPos,       600,   200.0f }, // the axis runs top down
    };
    // clang-format on
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.knob.getTextFromValue (row.knobValue));
        HostRecorder host (h.processor);
        userSets (row.knob, row.knobValue);
        EXPECT_NEAR (valueOf (h.processor, row.parameter), row.parameterValue, 1e-3);
        const auto events = host.take();
        ASSERT_EQ (events.size(), 3u);
        EXPECT_EQ (events[0].kind, Event::begin);
        EXPECT_EQ (events[1].kind, Event::change);
        EXPECT_EQ (events[2].kind, Event::end);
        for (const auto& event : events)
            EXPECT_EQ (event.index, static_cast<int> (row.parameter));

        // The window's next look at the processor shows the same value and says nothing.
        e.refreshFromProcessor();
        EXPECT_NEAR (row.knob.getValue(), row.knobValue, 1e-9);
        EXPECT_TRUE (host.take().empty());
    }
}

TEST (EditorWiring, ADragIsOneGestureAndTheFormantAndVowelConversionsHold)
{
    EditorHarness h;
    HostRecorder host (h.processor);
    userDrags (h.e().filterSection.airSlider, { 10, 20, 30 });
    const auto events = host.take();
    ASSERT_EQ (events.size(), 5u);
    EXPECT_EQ (events.front().kind, Event::begin);
    EXPECT_EQ (events[1].kind, Event::change);
    EXPECT_EQ (events[3].kind, Event::change);
    EXPECT_EQ (events.back().kind, Event::end);
    EXPECT_EQ (valueOf (h.processor, I::air), 30.0f);

    // Vowel: 800 - s, truncated; top is 0, bottom is 800.
    auto& vowel = h.e().vowelSection.vowelSlider;
    for (const auto& [s, position] : { std::pair { 399.6, 400.0f }, std::pair { 800.0, 0.0f },
                                       std::pair { 0.0, 800.0f }, std::pair { 0.4, 799.0f } })
    {
        userSets (vowel, s);
        EXPECT_EQ (valueOf (h.processor, I::vowelPos), position) << s;
    }
    EXPECT_EQ (h.processor.getParameterAt (I::vowelPos).getValue(), 799.0f / 800.0f);

    // Formant: two octaves either way.
    auto& formant = h.e().vowelSection.formantSlider;
    userSets (formant, -24.0);
    EXPECT_FLOAT_EQ (valueOf (h.processor, I::formantStretch), 0.25f);
    userSets (formant, 24.0);
    EXPECT_FLOAT_EQ (valueOf (h.processor, I::formantStretch), 4.0f);
    // Every step of the slider survives the round trip through the parameter's resolution.
    for (int tenth = -240; tenth <= 240; ++tenth)
    {
        userSets (formant, tenth / 10.0);
        h.e().refreshFromProcessor();
        ASSERT_NEAR (formant.getValue(), tenth / 10.0, 1e-9);
    }
}

TEST (EditorWiring, PlainSettingsAreStoredConverted)
{
    EditorHarness h;
    auto& p = h.processor;
    auto& m = h.e().modPanel;
    HostRecorder host (p);

    userSets (h.e().oscillatorSection.tuneSlider, 50);
    EXPECT_FLOAT_EQ (p.tune.load(), 0.5f);
    userSets (m.velocityAmountSlider, 30);
    EXPECT_FLOAT_EQ (p.velocitySensitivityAmount.load(), 0.3f);

    // +50 on "Vowel" stores -0.5; the knob shows +50 again after a refresh.
    m.mwDestBox.setSelectedId (1, juce::sendNotificationSync);
    userSets (m.mwAmountSlider, 50);
    EXPECT_FLOAT_EQ (p.mwVowelAmt.load(), -0.5f);
    EXPECT_FLOAT_EQ (p.mwLfoAmt.load(), 0.0f);
    h.e().refreshFromProcessor();
    EXPECT_EQ (m.mwAmountSlider.getValue(), 50.0);

    // "LFO Amt" shows the amount kept for it; moving the knob changes only that one.
    p.mwLfoAmt = 0.25f;
    h.e().refreshFromProcessor();
    m.mwDestBox.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (p.MwDestSelection.load(), 2);
    EXPECT_EQ (m.mwAmountSlider.getValue(), 25.0);
    EXPECT_EQ (m.mwAmountSlider.defaultValue, 25.0);
    userSets (m.mwAmountSlider, -70);
    EXPECT_FLOAT_EQ (p.mwLfoAmt.load(), -0.7f);
    EXPECT_FLOAT_EQ (p.mwVowelAmt.load(), -0.5f);
    m.mwDestBox.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (m.mwAmountSlider.getValue(), 50.0);
    EXPECT_EQ (m.mwAmountSlider.defaultValue, 50.0);

    // Aftertouch: the same, with its own amounts.
    m.atDestBox.setSelectedId (2, juce::sendNotificationSync);
    userSets (m.atAmountSlider, 80);
    EXPECT_FLOAT_EQ (p.atLfoAmt.load(), 0.8f);
    m.atDestBox.setSelectedId (1, juce::sendNotificationSync);
    userSets (m.atAmountSlider, -20);
    EXPECT_FLOAT_EQ (p.atVowelAmt.load(), 0.2f);
    EXPECT_FLOAT_EQ (p.atLfoAmt.load(), 0.8f);
    const ModulationPanel::AmountDisplay amounts { 50, -70, -20, 80 };
    for (size_t i = 0; i < amounts.size(); ++i)
        EXPECT_NEAR (m.getModAmountDisplay()[i], amounts[i], 1e-4);

    // Bend ranges: the id less one, in semitones.
    for (const auto& [id, semitones] :
         { std::pair { 13, 12 }, std::pair { 3, 2 }, std::pair { 1, 0 } })
    {
        m.pbRangeBox.setSelectedId (id, juce::sendNotificationSync);
        EXPECT_EQ (p.pbRange.load(), semitones);
    }
    m.pbFormantRangeBox.setSelectedId (25, juce::sendNotificationSync);
    EXPECT_EQ (p.pbFormantRange.load(), 24);
    m.velocityDestBox.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (p.velDestSelection.load(), 1);

    // None of these is a host parameter.
    EXPECT_TRUE (host.take().empty());
}

TEST (EditorWiring, AnInvalidStoredDestinationShowsZeroAndWritesNothing)
{
    EditorHarness h;
    auto& p = h.processor;
    p.MwDestSelection = 7; // only a damaged document holds this
    p.mwVowelAmt = 0.1f;
    p.mwLfoAmt = 0.2f;
    h.e().refreshFromProcessor();
    auto& knob = h.e().modPanel.mwAmountSlider;
    EXPECT_EQ (knob.getValue(), 0.0);
    userSets (knob, 40);
    EXPECT_FLOAT_EQ (p.mwVowelAmt.load(), 0.1f);
    EXPECT_FLOAT_EQ (p.mwLfoAmt.load(), 0.2f);
}

TEST (EditorWiring, PolyAndTheMonoModes)
{
    EditorHarness h;
    auto& p = h.processor;
    auto& box = h.e().glideSection.voiceModeBox;
    auto& glide = h.e().glideSection.glideSlider;
    EXPECT_FALSE (h.e().isMonoSelected());
    EXPECT_FALSE (glide.isEnabled());

    struct Row
    {
        int id;
        bool mono;
    };
    for (const auto& row :
         { Row { 1, true }, Row { 4, true }, Row { 8, true }, Row { 9, false }, Row { 2, true } })
    {
        SCOPED_TRACE (box.getItemText (box.indexOfItemId (row.id)));
        p.releaseAllPending = false;
        box.setSelectedId (row.id, juce::sendNotificationSync);
        EXPECT_EQ (p.unisonVoicesNum.load(), row.id);
        EXPECT_EQ (h.e().isMonoSelected(), row.mono);
        EXPECT_EQ (glide.isEnabled(), row.mono);
        // Entering a mono mode releases the voices, even from another mono mode; Poly leaves
        // the flag alone.
        EXPECT_EQ (p.releaseAllPending.load(), row.mono);
    }
    p.releaseAllPending = true;
    box.setSelectedId (9, juce::sendNotificationSync);
    EXPECT_TRUE (p.releaseAllPending.load());

    // A mode set elsewhere (a restored state) shows within one refresh, and raises nothing.
    p.releaseAllPending = false;
    p.unisonVoicesNum = 3;
    h.e().timerCallback();
    EXPECT_EQ (box.getSelectedId(), 3);
    EXPECT_TRUE (glide.isEnabled());
    EXPECT_FALSE (p.releaseAllPending.load());

    // Legato from the glide knob's menu.
    glide.applyMenuResult (GlideSlider::legatoItem);
    EXPECT_TRUE (p.isGlideLegato.load());
    p.isGlideLegato = false;
    h.e().refreshFromProcessor();
    EXPECT_FALSE (glide.legato);
}

TEST (EditorWiring, DefaultAndResetMenusWriteThroughTheHost)
{
    EditorHarness h;
    auto& attack = h.e().oscillatorSection.attackSlider;
    userSets (attack, 3000);
    attack.defaultValue = 700;
    HostRecorder host (h.processor);

    attack.applyMenuResult (ResettableSlider::defaultItem);
    editortest::pumpMessages (50);
    EXPECT_EQ (valueOf (h.processor, I::attack), 700.0f);
    attack.applyMenuResult (ResettableSlider::resetItem);
    editortest::pumpMessages (50);
    EXPECT_EQ (valueOf (h.processor, I::attack), 200.0f);
    const auto events = host.take();
    ASSERT_EQ (events.size(), 6u);
    EXPECT_EQ (events[0].kind, Event::begin);
    EXPECT_EQ (events[5].kind, Event::end);
}

TEST (EditorWiring, ARefreshBeforeTheMenusNotificationDoesNotUndoIt)
{
    // "default" and "reset" notify asynchronously; a timer tick may come first.
    EditorHarness h;
    auto& p = h.processor;
    auto& e = h.e();
    userSets (e.oscillatorSection.attackSlider, 3000);
    userSets (e.oscillatorSection.tuneSlider, 40);
    e.modPanel.mwDestBox.setSelectedId (2, juce::sendNotificationSync);
    userSets (e.modPanel.mwAmountSlider, 60);

    e.oscillatorSection.attackSlider.applyMenuResult (ResettableSlider::resetItem);
    e.oscillatorSection.tuneSlider.applyMenuResult (ResettableSlider::resetItem);
    e.modPanel.mwAmountSlider.applyMenuResult (ResettableSlider::resetItem);
    e.timerCallback();
    EXPECT_EQ (valueOf (p, I::attack), 200.0f);
    EXPECT_EQ (p.tune.load(), 0.0f);
    EXPECT_EQ (p.mwLfoAmt.load(), 0.0f);
    EXPECT_EQ (e.oscillatorSection.attackSlider.getValue(), 200.0);

    // The late notification then changes nothing more.
    HostRecorder host (p);
    editortest::pumpMessages (10);
    EXPECT_TRUE (host.take().empty());
    EXPECT_EQ (valueOf (p, I::attack), 200.0f);
}

TEST (EditorWiring, HostChangesShowWithinOneTickWithoutEcho)
{
    EditorHarness h;
    auto& p = h.processor;
    HostRecorder host (p);

    // The host automates from its own thread.
    std::thread automation (
        [&p]
        {
            p.attack->setValueNotifyingHost (p.attack->convertTo0to1 (4321.0f));
            p.formantStretch->setValueNotifyingHost (p.formantStretch->convertTo0to1 (0.5f));
        });
    automation.join();
    p.tune = 0.33f;
    p.modWheelValue = 0.5f;
    host.take();

    // One tick shows everything.
    h.e().timerCallback();
    EXPECT_EQ (h.e().oscillatorSection.attackSlider.getValue(), 4321.0);
    EXPECT_NEAR (h.e().vowelSection.formantSlider.getValue(), -12.0, 1e-9);
    EXPECT_EQ (h.e().oscillatorSection.tuneSlider.getValue(), 33.0);
    EXPECT_TRUE (h.e().modWheelIndicator.isVisible());

    // And the window's own timer ticks (the time allowed is for slow, loaded machines).
    p.release->setValueNotifyingHost (p.release->convertTo0to1 (777.0f));
    host.take();
    EXPECT_TRUE (editortest::pumpUntil (
        [&h] { return h.e().oscillatorSection.releaseSlider.getValue() == 777.0; }, 2000));
    editortest::pumpMessages (2 * editor::refreshIntervalMs);
    EXPECT_TRUE (host.take().empty());
    EXPECT_EQ (valueOf (p, I::attack), 4321.0f);
}

TEST (EditorWiring, TheWebLinkOpensTheOneAddress)
{
    EditorHarness h;
    juce::String opened;
    h.e().titleSection.openInBrowser = [&opened] (const juce::URL& url)
    { opened = url.toString (false); };
    h.e().titleSection.webLinkButton.triggerClick();
    editortest::pumpMessages (20);
    EXPECT_EQ (opened, TitleSection::webSiteAddress);
    EXPECT_TRUE (
        juce::String (TitleSection::webSiteAddress).endsWith (TitleSection::webSiteLabelText()));
}

TEST (EditorWiring, ARefreshLeavesAKnobsOpenTextBoxAndWhatIsTypedInIt)
{
    // Showing a value closes a text box; a tick of the refresh while the musician types (host
    // automation moving the same knob) must neither close it nor lose the digits.
    EditorHarness h;
    auto& attack = h.e().oscillatorSection.attackSlider;
    juce::Label* box = nullptr;
    for (auto* child : attack.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            box = label;
    ASSERT_NE (box, nullptr);
    box->showEditor();
    ASSERT_TRUE (box->isBeingEdited());
    box->getCurrentTextEditor()->setText ("12", false);

    h.processor.attack->setValueNotifyingHost (h.processor.attack->convertTo0to1 (4321.0f));
    h.e().refreshFromProcessor();
    ASSERT_TRUE (box->isBeingEdited());
    EXPECT_EQ (box->getCurrentTextEditor()->getText(), "12");

    // The typed value, once entered, is what the processor gets; afterwards the refresh shows
    // the processor's values again.
    box->getCurrentTextEditor()->setText ("1234", false);
    box->hideEditor (false);
    EXPECT_EQ (valueOf (h.processor, I::attack), 1234.0f);
    h.processor.attack->setValueNotifyingHost (h.processor.attack->convertTo0to1 (777.0f));
    h.e().refreshFromProcessor();
    EXPECT_EQ (attack.getValue(), 777.0);
}
