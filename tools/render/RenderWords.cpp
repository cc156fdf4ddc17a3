/*
 * Links the sung words to the MIDI events: languageIndex finds a language by its code or its name,
 * and lineFromLyrics rebuilds an event list so that each sounding note-on either takes the next
 * pending lyric syllable, joins the chord of a note that just started, or is wrapped in melisma
 * controller messages.
 */
#include "RenderWords.h"

#include "engine/SungVowel.h"

namespace render
{
int languageIndex (const juce::String& codeOrName)
{
    for (size_t i = 0; i < words::languageCodes.size(); ++i)
        if (codeOrName.equalsIgnoreCase (words::languageCodes[i]) ||
            codeOrName.equalsIgnoreCase (words::languageNames[i]))
            return static_cast<int> (i);
    return -1;
}

words::Line lineFromLyrics (const std::vector<TimedLyric>& lyrics, std::vector<TimedEvent>& events,
                            int language)
{
    using words::Line;
    using words::WordsInput;
    Line line;
    std::vector<TimedEvent> out;
    out.reserve (events.size() * 2);

    size_t nextLyric = 0;
    Line pending; // the syllables of the latest lyric event not yet sung
    int pendingNext = 0;
    double lastStart = -1.0;
    const auto melisma = [] (bool on)
    { return juce::MidiMessage::controllerEvent (1, WordsInput::melismaController, on ? 127 : 0); };

    for (const auto& event : events)
    {
        // A note-on with velocity 0 counts as a note-off and is passed through unchanged, like
        // every other message.
        if (! (event.message.isNoteOn() && event.message.getVelocity() > 0))
        {
            out.push_back (event);
            continue;
        }
        while (nextLyric < lyrics.size() && lyrics[nextLyric].seconds <= event.seconds)
        {
            const auto parsed =
                words::parse (lyrics[nextLyric++].text.toStdString(), language).line;
            // A lyric that parses to no syllables leaves the earlier pending syllables in place.
            if (parsed.count > 0)
            {
                pending = parsed;
                pendingNext = 0;
            }
        }
        const bool inChord =
            lastStart >= 0.0 && event.seconds - lastStart < words::SyllableStepper::chordSeconds;
        // Once the line holds Line::maxSyllables, any further note-on outside a chord falls to the
        // melisma branch.
        if (! inChord && pendingNext < pending.count && line.count < Line::maxSyllables)
        {
            line.syllables[static_cast<size_t> (line.count++)] =
                pending.syllables[static_cast<size_t> (pendingNext++)];
            lastStart = event.seconds;
            out.push_back (event);
        }
        else if (inChord)
            out.push_back (event);
        else
        {
            // The controller is set to 127 before the note and to 0 after it, at the same time, so
            // the note continues the syllable already sung without a new onset.
            out.push_back ({ event.seconds, melisma (true) });
            out.push_back (event);
            out.push_back ({ event.seconds, melisma (false) });
        }
    }
    events = std::move (out);
    return line;
}
} // namespace render
