// Run under ThreadSanitizer: the audio thread renders while the message thread writes every
// plain setting, the formant table and every parameter, and a second instance renders too.

#include "support/ProcessorHarness.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using H = ProcessorHarness;

namespace
{
// Renders 128-sample blocks on the calling thread until stop is set, counting each one in blocks.
// Its MIDI mixes note-ons, note-offs and a mod-wheel value, so voices start, end and are modulated
// while other threads write.
void renderUntil (Kivo_ChoirAudioProcessor& p, const std::atomic<bool>& stop,
                  std::atomic<int>& blocks)
{
    juce::AudioBuffer<float> buffer (2, 128);
    juce::MidiBuffer midi;
    int n = 0;
    while (! stop.load())
    {
        midi.clear();
        // Every eighth block starts note 40 + n % 40, and five blocks later the same note stops:
        // at n = 8 note 48 starts, and at n = 13, (13 - 5) % 40 gives 48 again.
        if (n % 8 == 0)
            midi.addEvent (H::on (40 + n % 40), 0);
        if (n % 8 == 5)
            midi.addEvent (H::off (40 + (n - 5) % 40), 0);
        // Controller 1 sweeps 0 to 127 over 128 blocks.
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, n % 128), 0);
        p.processBlock (buffer, midi);
        ++n;
        // The count lets the writing loop keep going until the renderer has made real progress.
        blocks.fetch_add (1);
    }
}

void writeEverything (Kivo_ChoirAudioProcessor& p, int round)
{
    // f runs from 0.0 to 0.9 in steps of 0.1 and drives most of the values below, so successive
    // rounds write different values.
    const auto f = static_cast<float> (round % 10) / 10.0f;
    p.tune = f - 0.5f;
    p.unisonVoicesNum = 1 + round % 9;
    p.isGlideLegato = round % 2 == 0;
    p.velocitySensitivityAmount = f;
    p.mwVowelAmt = f;
    p.mwLfoAmt = -f;
    p.atVowelAmt = f;
    p.atLfoAmt = f;
    p.setPbRange (round % 13);
    p.pbFormantRange = 2 * (round % 13);
    p.modSourceSelection = 1 + round % 4;
    p.MwDestSelection = 1 + round % 2;
    p.AtDestSelection = 1 + round % 2;
    p.velDestSelection = 1;
    p.PbDestSelection = 1 + round % 2;
    p.lfoPhase = f * 2000.0f;
    p.lfoEnvDelayTimeMs = f * 100.0f;
    p.lfoEnvAttackTimeMs = f * 100.0f;
    p.lfoEnvReleaseTimeMs = f * 100.0f;
    p.isLfoEnv = round % 3 == 0;
    p.isLfoPitch = round % 2 == 1;
    p.isLfoVowel = round % 2 == 0;
    p.isLfoFormant = round % 3 == 1;
    p.vowelAmountMultuplier = 1 + round % 4;
    p.formantAmountMultiplier = 1 + round % 4;
    p.voiceType = round % 5;
    // Rotates the vowel order; round 2, for example, writes 2, 3, 4, 0, 1 into the first five
    // entries.
    for (size_t i = 0; i < p.vowelOrder.size(); ++i)
        p.vowelOrder[i] = static_cast<int> ((i + static_cast<size_t> (round)) % 5);

    formantFilter::FlatValues values;
    p.formants.getAllFormantParams (values);
    // Read-modify-write of the whole table: one value grows by 1% each time its index comes round,
    // so the changes accumulate across rounds.
    values[static_cast<size_t> (round % formantFilter::numValues)] *= 1.01f;
    p.formants.setAllFormantParams (values);
    // The two arguments walk every pair from 0 to 4 once every 25 rounds.
    p.formants.resetVowel (round % 5, (round / 5) % 5);

    // Every host parameter receives the same normalised value f.
    for (auto* parameter : p.getParameters())
        parameter->setValueNotifyingHost (f);

    // Releases voices directly every seventh round, and raises the pending flags for the audio
    // thread every fifth and every eleventh round.
    if (round % 7 == 0)
        p.releaseAllVoices();
    p.lfoEnvRestartPending = round % 5 == 0;
    p.releaseAllPending = round % 11 == 0;

    // What the editor reads back.
    (void)p.isClipping.load();
    (void)p.isMonoMode.load();
    (void)p.modWheelValue.load();
    (void)p.vowelIndex.load();
}
} // namespace

TEST (Concurrency, RenderingWhileTheMessageThreadWritesEverySetting)
{
    // Two instances render on separate threads, so state shared between instances would show up as
    // a race between the two audio threads.
    H first, second;
    std::atomic<bool> stop { false };
    std::atomic<int> blocksFirst { 0 }, blocksSecond { 0 };

    std::thread audioFirst ([&] { renderUntil (first.processor, stop, blocksFirst); });
    std::thread audioSecond ([&] { renderUntil (second.processor, stop, blocksSecond); });

    // Runs at least 300 rounds, and longer until each renderer has finished 200 blocks, so the
    // writes overlap real rendering even on a slow machine.
    for (int round = 0; round < 300 || blocksFirst.load() < 200 || blocksSecond.load() < 200;
         ++round)
    {
        writeEverything (first.processor, round);
        // round + 3 gives the second instance values different from the first's in the same round.
        writeEverything (second.processor, round + 3);
        std::this_thread::yield();
    }

    // The loop ends only once both counts reach 200, so the checks below confirm that rendering
    // actually ran during the writes.
    stop = true;
    audioFirst.join();
    audioSecond.join();
    EXPECT_GE (blocksFirst.load(), 200);
    EXPECT_GE (blocksSecond.load(), 200);
}

TEST (Concurrency, HostSavesAndRestoresWhileRenderingAndTheEditorRenames)
{
    H h;
    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };
    // Three threads act at once: this audio thread, the host thread that saves and restores, and
    // the message thread's loop below.
    std::thread audio ([&] { renderUntil (h.processor, stop, blocks); });

    // The host's own thread saves and restores the state...
    std::thread host (
        [&]
        {
            for (int round = 0; round < 60; ++round)
            {
                juce::MemoryBlock block;
                h.processor.getStateInformation (block);
                // Restores the state just saved, so the sound is written back while the audio
                // thread is reading it.
                h.processor.setStateInformation (block.getData(),
                                                 static_cast<int> (block.getSize()));
            }
        });

    // ...while the message thread renames the sound and edits settings.
    for (int round = 0; round < 200 || blocks.load() < 100; ++round)
    {
        // Every name written starts with "Preset ", so the final check accepts whichever write
        // lands last.
        h.processor.setLastSavedPresetName ("Preset " + juce::String (round));
        writeEverything (h.processor, round);
        std::this_thread::yield();
    }

    // The host thread is joined before stop is set, so the audio thread keeps rendering through
    // every save and restore.
    host.join();
    stop = true;
    audio.join();
    EXPECT_TRUE (h.processor.getLastSavedPresetName().startsWith ("Preset "));
}
