#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The input filter of the preset name field: drops characters that cannot be part of a file
    name and keeps the field within a length. Applies to typed and pasted text only. */
class DisallowedCharacterRestriction : public juce::TextEditor::InputFilter
{
public:
    static constexpr int defaultMaxLength = 40;

    DisallowedCharacterRestriction (juce::String disallowedCharacters,
                                    int maxLength = defaultMaxLength);

    /** The new input without disallowed characters, cut to what fits beside the text that
        stays (the field's text less the selection it replaces); no limit when maxLength is not
        positive. */
    juce::String filterNewText (juce::TextEditor&, const juce::String& newInput) override;

private:
    const juce::String disallowedCharacters;
    const int maxLength;
};
