#include "AllocationCounter.h"
#include "SystemCallCounter.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <thread>

#if defined(__linux__)
#include <sys/syscall.h>
#include <unistd.h>
#endif

using H = ProcessorHarness;
using params::Index;

namespace
{
/** A busy phrase, its MIDI built up front so that only processBlock is measured. */
struct Phrase
{
    explicit Phrase (int blockSize)
        : buffer (2, blockSize)
        , blocks (44)
    {
        for (int n = 0; n < 10; ++n)
            blocks[static_cast<size_t> (n)].addEvent (H::on (48 + 3 * n, 40 + 8 * n), n);
        blocks[12].addEvent (juce::MidiMessage::controllerEvent (1, 1, 90), 3);
        blocks[13].addEvent (juce::MidiMessage::channelPressureChange (1, 70), 0);
        blocks[14].addEvent (juce::MidiMessage::pitchWheel (1, 12000), 5);
        blocks[15].addEvent (juce::MidiMessage::controllerEvent (1, 64, 127), 0);
        const juce::uint8 sysex[] = { 0xf0, 0x7e, 0x00, 0x06, 0x01, 0xf7 };
        blocks[16].addEvent (sysex, static_cast<int> (sizeof (sysex)), 0);
        blocks[17].addEvent (
            juce::MidiMessage::controllerEvent (1, words::WordsInput::restartController, 127), 0);
        for (int n = 0; n < 10; ++n)
            blocks[20 + static_cast<size_t> (n)].addEvent (H::off (48 + 3 * n), 0);
        blocks[31].addEvent (H::on (60), 0);

        // Storms: 1,000 note-ons in one block, then every kind of event at every sample.
        for (int n = 0; n < 1000; ++n)
            blocks[36].addEvent (H::on (24 + (n * 7) % 80, 1 + n % 127), n * blockSize / 1000);
        for (int sample = 0, n = 0; sample < blockSize; ++sample, ++n)
        {
            auto& block = blocks[38];
            block.addEvent (H::off (24 + ((n + 79) * 7) % 80), sample);
            block.addEvent (H::on (24 + (n * 7) % 80, 1 + n % 127), sample);
            block.addEvent (juce::MidiMessage::controllerEvent (1, 1, n % 128), sample);
            block.addEvent (juce::MidiMessage::channelPressureChange (1, 127 - n % 128), sample);
            block.addEvent (juce::MidiMessage::pitchWheel (1, (n * 611) % 16384), sample);
        }
    }

    /** Plays the phrase; measure (render) has to call render, which runs one processBlock. */
    template <typename Measure>
    void play (Kivo_ChoirAudioProcessor& p, Measure&& measure)
    {
        for (size_t b = 0; b < blocks.size(); ++b)
        {
            if (b == 25)
                p.releaseAllVoices();
            if (b == 26)
                p.lfoEnvRestartPending = true;
            if (b == 30)
                p.releaseAllPending = true;
            measure ([&] { p.processBlock (buffer, blocks[b]); });
        }
    }

    juce::AudioBuffer<float> buffer;
    std::vector<juce::MidiBuffer> blocks;
};

/** Plays the phrase and counts what processBlock allocates and locks. */
realtime::Counts countDuringPhrase (Kivo_ChoirAudioProcessor& p, int blockSize)
{
    Phrase phrase (blockSize);
    realtime::Counts total;
    phrase.play (p,
                 [&] (auto&& render)
                 {
                     realtime::startCounting();
                     render();
                     const auto counts = realtime::stopCounting();
                     total.allocations += counts.allocations;
                     total.locks += counts.locks;
                 });
    return total;
}

/** Sets the processor up so that the phrase passes through every engine path of a voice mode;
    sung, it sings a line of words with diphthongs, taken by its first block. */
void setUpEveryPath (H& h, int mode, bool lfoEverywhere, bool sung = false)
{
    auto& p = h.processor;
    if (sung)
    {
        p.setWordsText ("Ky-ri-e e-lei-son, Silent night [sha-ta-ma]", 0);
        p.getWords().enabled = true;
    }
    p.unisonVoicesNum = mode;
    h.setParameter (Index::glide, 30.0f);
    h.setParameter (Index::air, 400.0f);
    h.setParameter (Index::lfoAmount, 50.0f);
    p.isLfoEnv = lfoEverywhere;
    p.isLfoVowel = lfoEverywhere;
    p.isLfoFormant = lfoEverywhere;
    p.lfoKbReset->setValueNotifyingHost (lfoEverywhere ? 1.0f : 0.0f);
    p.mwVowelAmt = 0.5f;
    p.atLfoAmt = 0.3f;
    p.pbFormantRange = 4;
}

constexpr int voiceModes[] = { 9, 1, 4, 8 };

// Keeps the compiler from eliding the allocations the counter is meant to see.
void* volatile escaped = nullptr;
} // namespace

TEST (RealtimeSafety, CounterSeesAllocationsAndLocks)
{
    realtime::startCounting();
    auto* p = new int (3);
    escaped = p;
    delete p;
    escaped = std::malloc (10);
    std::free (escaped);
    juce::CriticalSection lock;
    lock.enter();
    lock.exit();
    const auto counts = realtime::stopCounting();
    EXPECT_EQ (counts.allocations, 2);
    EXPECT_EQ (counts.locks, 1);
}

TEST (RealtimeSafety, ProcessBlockNeitherAllocatesNorLocksInAnyVoiceMode)
{
    for (const int mode : voiceModes)
    {
        for (const bool lfoEverywhere : { false, true })
            for (const bool sung : { false, true })
            {
                H h (48000.0, 256);
                setUpEveryPath (h, mode, lfoEverywhere, sung);
                const auto counts = countDuringPhrase (h.processor, 256);
                EXPECT_EQ (counts.allocations, 0)
                    << "mode " << mode << " lfo " << lfoEverywhere << " sung " << sung;
                EXPECT_EQ (counts.locks, 0)
                    << "mode " << mode << " lfo " << lfoEverywhere << " sung " << sung;
            }
    }
}

TEST (RealtimeSafety, OversizedBlocksAreRenderedWithoutAllocating)
{
    H h (44100.0, 64);
    const auto counts = countDuringPhrase (h.processor, 1000);
    EXPECT_EQ (counts.allocations, 0);
    EXPECT_EQ (counts.locks, 0);
}

#if defined(__linux__)
TEST (RealtimeSafety, ProcessBlockMakesNoSystemCallsInAnyVoiceMode)
{
    for (const int mode : voiceModes)
    {
        for (const bool lfoEverywhere : { false, true })
        {
            H h (48000.0, 256); // prepareToPlay runs here, before any trap
            // The words parse here too; the first block takes the line.
            setUpEveryPath (h, mode, lfoEverywhere, lfoEverywhere);
            Phrase phrase (256);

            // The phrase is rendered on a thread of its own, which alone is trapped. Its calls
            // outside the counted part (the C library's, when the thread ends) fail with
            // ENOSYS, which a thread that is ending survives.
            std::string unavailable;
            realtime::SystemCalls control, total;
            std::thread audio (
                [&]
                {
                    unavailable = realtime::trapSystemCalls();
                    if (! unavailable.empty())
                        return;
                    // A call the trap has to see, so that the test cannot pass by seeing none.
                    realtime::startCountingSystemCalls();
                    syscall (SYS_getpid);
                    control = realtime::stopCountingSystemCalls();

                    phrase.play (h.processor,
                                 [&] (auto&& render)
                                 {
                                     realtime::startCountingSystemCalls();
                                     render();
                                     const auto calls = realtime::stopCountingSystemCalls();
                                     if (total.count == 0)
                                         total.firstNumber = calls.firstNumber;
                                     total.count += calls.count;
                                 });
                });
            audio.join();

            if (! unavailable.empty())
                GTEST_SKIP() << "system calls cannot be trapped here: " << unavailable;
            EXPECT_EQ (control.count, 1);
            EXPECT_EQ (control.firstNumber, SYS_getpid);
            EXPECT_EQ (total.count, 0) << "mode " << mode << " lfo " << lfoEverywhere
                                       << ", first call number " << total.firstNumber;
        }
    }
}
#endif
