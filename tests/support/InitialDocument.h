#pragma once

#include <juce_core/juce_core.h>

/** The initial document as the source tree keeps it (the file the plug-in embeds), read without
    the generated resources. */
inline juce::MemoryBlock initialDocumentFromSources()
{
    juce::MemoryBlock bytes;
    juce::File (VOZOZ_INITIAL_DOCUMENT).loadFileAsData (bytes);
    return bytes;
}
