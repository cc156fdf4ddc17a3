// Run under ThreadSanitizer: the host automates parameters from its own thread and the audio
// thread renders, while the main window refreshes on its timer and the user moves knobs.

#include "gui/EditorHarness.h"
#include "support/ProcessorHarness.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

TEST (EditorThreads, AutomationFromAnotherThreadReachesTheKnobWithoutEcho)
{
    editortest::EditorHarness h;
    auto& p = h.processor;
    p.prepareToPlay (48000.0, 128);
    std::atomic<bool> stop { false };

    std::thread audio (
        [&p, &stop]
        {
            juce::AudioBuffer<float> buffer (2, 128);
            juce::MidiBuffer midi;
            for (int n = 0; ! stop.load(); ++n)
            {
                midi.clear();
                if (n % 8 == 0)
                    midi.addEvent (ProcessorHarness::on (48 + n % 12), 0);
                midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, n % 128), 0);
                p.processBlock (buffer, midi);
            }
        });

    // The host moves the release knob from its thread; the user moves air meanwhile.
    std::atomic<int> hostWrites { 0 };
    std::thread host (
        [&p, &hostWrites]
        {
            for (int i = 0; i <= 200; ++i)
            {
                p.release->setValueNotifyingHost (
                    p.release->convertTo0to1 (10.0f * static_cast<float> (i)));
                hostWrites.fetch_add (1);
                std::this_thread::sleep_for (std::chrono::microseconds (200));
            }
        });

    for (int tick = 0; tick < 60; ++tick)
    {
        h.e().timerCallback();
        h.e().filterSection.airSlider.setValue (tick * 10.0, juce::sendNotificationSync);
        editortest::pumpMessages (2);
    }
    host.join();

    // The last automated value reaches the knob at the next tick, and the window sends no
    // change of that parameter back.
    editortest::HostRecorder recorder (p);
    h.e().timerCallback();
    EXPECT_EQ (h.e().oscillatorSection.releaseSlider.getValue(), 2000.0);
    editortest::pumpMessages (3 * editor::refreshIntervalMs);
    for (const auto& event : recorder.take())
        EXPECT_NE (event.index, static_cast<int> (params::release));
    EXPECT_EQ (p.getParameterValue (params::air), 590.0f);

    stop = true;
    audio.join();
    EXPECT_EQ (hostWrites.load(), 201);
}
