// Opening and closing the main window, several at once, and what it repaints when idle.

#include "EditorHarness.h"

#include <gtest/gtest.h>

using editortest::EditorHarness;
using editortest::RepaintCounter;

namespace
{
bool isStockDefaultLook()
{
    return dynamic_cast<PluginFontLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()) ==
           nullptr;
}
} // namespace

TEST (EditorLifecycle, AFreshInstanceOpensOnTheInitialSoundAndKeepsItsOwnLater)
{
    Kivo_ChoirAudioProcessor processor (&Kivo_ChoirAudioProcessorEditor::create);
    processor.overallVol->setValueNotifyingHost (processor.overallVol->convertTo0to1 (123.0f));
    {
        std::unique_ptr<juce::AudioProcessorEditor> first (processor.createEditor());
        // The initial document replaced the parameter defaults.
        EXPECT_EQ (processor.getParameterValue (params::overallVol), 950.0f);
        EXPECT_EQ (processor.getLastSavedPresetName(), "00-Init");
        auto& editor = static_cast<Kivo_ChoirAudioProcessorEditor&> (*first);
        EXPECT_EQ (editor.filterSection.overallVolSlider.getValue(), 950.0);
    }
    // A later window shows the sound as it is.
    processor.overallVol->setValueNotifyingHost (processor.overallVol->convertTo0to1 (321.0f));
    std::unique_ptr<juce::AudioProcessorEditor> second (processor.createEditor());
    EXPECT_EQ (processor.getParameterValue (params::overallVol), 321.0f);
    EXPECT_EQ (static_cast<Kivo_ChoirAudioProcessorEditor&> (*second)
                   .filterSection.overallVolSlider.getValue(),
               321.0);
}

TEST (EditorLifecycle, OpensAndClosesManyTimes)
{
    Kivo_ChoirAudioProcessor processor (&Kivo_ChoirAudioProcessorEditor::create);
    for (int i = 0; i < 40; ++i)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        auto& e = static_cast<Kivo_ChoirAudioProcessorEditor&> (*editor);
        EXPECT_FALSE (isStockDefaultLook());
        if (i % 3 == 0)
            e.modPanelButton.triggerClick();
        if (i % 4 == 0)
            e.detunePanelButton.triggerClick();
        editortest::pumpMessages (i % 10 == 0 ? 40 : 1);
        e.timerCallback();
    }
    // No window left: the stock look is back, and nothing points at a deleted one.
    EXPECT_TRUE (isStockDefaultLook());
}

TEST (EditorLifecycle, TwoInstancesWithTheirWindowsOpen)
{
    EditorHarness a;
    auto b = std::make_unique<EditorHarness>();
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &b->e().pluginLookAndFeel);

    // Each window drives its own instance.
    a.e().oscillatorSection.attackSlider.setValue (1111, juce::sendNotificationSync);
    b->e().oscillatorSection.attackSlider.setValue (2222, juce::sendNotificationSync);
    EXPECT_EQ (a.processor.getParameterValue (params::attack), 1111.0f);
    EXPECT_EQ (b->processor.getParameterValue (params::attack), 2222.0f);
    a.e().timerCallback();
    b->e().timerCallback();
    EXPECT_EQ (a.e().oscillatorSection.attackSlider.getValue(), 1111.0);

    // Closing one leaves the other with the plug-in's look, not the stock one.
    b.reset();
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &a.e().pluginLookAndFeel);
    const auto snapshot = a.e().createComponentSnapshot (a.e().getLocalBounds(), true, 1.0f);
    EXPECT_EQ (snapshot.getWidth(), 770);
}

TEST (EditorLifecycle, ClosingInAnyOrderGivesTheLookBack)
{
    auto a = std::make_unique<EditorHarness>();
    auto b = std::make_unique<EditorHarness>();
    a.reset(); // the older one first
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &b->e().pluginLookAndFeel);
    b.reset();
    EXPECT_TRUE (isStockDefaultLook());
}

TEST (EditorLifecycle, AClosedWindowEndsAGestureStillOpen)
{
    Kivo_ChoirAudioProcessor processor (&Kivo_ChoirAudioProcessorEditor::create);
    editortest::HostRecorder host (processor);
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        auto& knob = static_cast<Kivo_ChoirAudioProcessorEditor&> (*editor).filterSection.airSlider;
        host.take();
        knob.onDragStart();
        knob.setValue (77, juce::sendNotificationSync);
    }
    const auto events = host.take();
    ASSERT_EQ (events.size(), 3u);
    EXPECT_EQ (events.back().kind, editortest::HostRecorder::Event::end);
}

TEST (EditorLifecycle, RefreshesRepaintOnlyWhatChanged)
{
    EditorHarness h;
    RepaintCounter window;
    window.setSize (h.e().getWidth(), h.e().getHeight());
    window.addAndMakeVisible (h.e());
    auto& e = h.e();

    // Idle: tick after tick, nothing asks to be drawn.
    e.timerCallback();
    window.takeRepaints();
    for (int tick = 0; tick < 10; ++tick)
    {
        e.timerCallback();
        e.filterSection.clipLed.timerCallback();
    }
    EXPECT_TRUE (window.takeRepaints().isEmpty());

    // One parameter moved: only its knob (and the text box inside it) is redrawn.
    h.processor.attack->setValueNotifyingHost (h.processor.attack->convertTo0to1 (999.0f));
    e.timerCallback();
    const auto knob = h.boundsInWindow (e.oscillatorSection.attackSlider);
    auto repainted = window.takeRepaints();
    EXPECT_FALSE (repainted.isEmpty());
    EXPECT_TRUE (knob.contains (repainted.getBounds())) << repainted.getBounds().toString();

    // The clip lamp: only the lamp.
    h.processor.isClipping = true;
    e.filterSection.clipLed.timerCallback();
    repainted = window.takeRepaints();
    EXPECT_EQ (repainted.getBounds(), h.boundsInWindow (e.filterSection.clipLed));
    e.timerCallback();
    EXPECT_TRUE (window.takeRepaints().isEmpty());
    window.removeChildComponent (&h.e());
}
