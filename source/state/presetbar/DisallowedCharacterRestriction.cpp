/*
 * Filters each insertion into the name field: it strips the disallowed characters, then trims the
 * rest to the room left.
 */
#include "DisallowedCharacterRestriction.h"

DisallowedCharacterRestriction::DisallowedCharacterRestriction (juce::String characters,
                                                                int maximumLength)
    : disallowedCharacters (std::move (characters))
    , maxLength (maximumLength)
{
}

juce::String DisallowedCharacterRestriction::filterNewText (juce::TextEditor& editor,
                                                            const juce::String& newInput)
{
    auto text = newInput.removeCharacters (disallowedCharacters);
    if (maxLength > 0)
    {
        // The selection counts as gone because the input replaces it: with a maximum of 40, 38
        // characters and 3 selected, 35 stay, so 5 may be added.
        const auto kept = editor.getTotalNumChars() - editor.getHighlightedRegion().getLength();
        const auto room = maxLength - kept;
        text = room > 0 ? text.substring (0, room) : juce::String();
    }
    return text;
}
