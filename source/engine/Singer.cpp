/*
 * Turns each block's MIDI into sung syllables on the audio thread. It first takes any new line and
 * restart request from the input and reads the consonant level and glide, then walks the block's
 * events. Note-ons ask the stepper for a syllable and start its vowel and onset. Note-offs count
 * keys up and, on the last one, start the coda. The key table and count carry over from block to
 * block.
 */
#include "Singer.h"

#include "BlockSettings.h"

namespace words
{
namespace
{
// Masking the status with 0xf0 reads every MIDI channel alike; data bytes keep their low seven
// bits.
constexpr int statusMask = 0xf0;
constexpr int dataMask = 0x7f;
constexpr int noteOffStatus = 0x80;
constexpr int noteOnStatus = 0x90;
constexpr int controllerStatus = 0xb0;
/** A switch controller is on from this value up. */
constexpr int switchOn = 64;
} // namespace

void Singer::prepare (double sampleRate) noexcept
{
    vowel.prepare (sampleRate);
    consonants.prepare (sampleRate);
}

void Singer::step (WordsInput& input, const juce::MidiBuffer& midi, std::int64_t blockStart,
                   double sampleRate, bool mono) noexcept
{
    if (const auto* line = input.lines.take())
        stepper.setLine (*line);
    if (input.restartRequested.exchange (false, std::memory_order_acq_rel))
        stepper.restart();
    const bool wordsOn = input.enabled.load (std::memory_order_relaxed);
    const auto consonantLevel = BlockSettings::clampFinite (
        input.consonantLevel.load (std::memory_order_relaxed), 0.0f, 1.0f, 0.0f);
    const auto glide =
        BlockSettings::clampFinite (input.glideMs.load (std::memory_order_relaxed), 0.0f,
                                    WordsInput::maxGlideMs, WordsInput::defaultGlideMs);

    for (const auto metadata : midi)
    {
        // Messages shorter than three bytes carry no key and value, so they are skipped.
        if (metadata.numBytes < 3)
            continue;
        const auto status = metadata.data[0] & statusMask;
        const auto key = static_cast<size_t> (metadata.data[1] & dataMask);
        const auto value = metadata.data[2] & dataMask;
        if (status == controllerStatus && static_cast<int> (key) == WordsInput::restartController)
        {
            if (value >= switchOn)
                stepper.restart();
        }
        else if (status == controllerStatus &&
                 static_cast<int> (key) == WordsInput::melismaController)
        {
            melisma = value >= switchOn;
        }
        else if (status == noteOnStatus && value > 0)
        {
            // The third argument is true while melisma is held or, in mono, another key is already
            // down, so the note continues the syllable.
            if (wordsOn)
            {
                const auto step = stepper.noteOn (blockStart + metadata.samplePosition, sampleRate,
                                                  melisma || (mono && numKeysDown > 0));
                const auto& line = input.lines.current();
                // A note-on that starts nothing, or an index outside the current line, leaves the
                // vowel and consonants as they were.
                if (step.starts && step.syllable >= 0 && step.syllable < line.count)
                {
                    const auto& syllable = line.syllables[static_cast<size_t> (step.syllable)];
                    vowel.sing (syllable, glide);
                    consonants.start (syllable.onset, consonantLevel, false);
                }
            }
            // Only a key not already down is counted, so two note-ons of key 60 add one.
            numKeysDown += keysDown[key] ? 0 : 1;
            keysDown[key] = true;
        }
        else if (status == noteOffStatus || status == noteOnStatus)
        {
            // A note-on with value 0 lands here and counts as a note-off.
            numKeysDown -= keysDown[key] ? 1 : 0;
            keysDown[key] = false;
            // The last key up ends the syllable: its coda sounds on the release.
            const auto current = stepper.currentSyllable();
            const auto& line = input.lines.current();
            if (wordsOn && numKeysDown == 0 && current >= 0 && current < line.count)
                consonants.start (line.syllables[static_cast<size_t> (current)].coda,
                                  consonantLevel, true);
        }
    }
    singing = wordsOn && stepper.currentSyllable() >= 0;
    // -1 is published while the words are off.
    input.currentSyllable.store (wordsOn ? stepper.currentSyllable() : -1,
                                 std::memory_order_relaxed);
}
} // namespace words
