#pragma once

#include "engine/FormantsTable.h"

#include <juce_core/juce_core.h>

/** The formant table as text for the source file that holds the factory table, and the file the
    formant table editor writes it to. */
namespace formantTableExport
{
inline constexpr const char* fileName = "FormantsTable_export.txt";

/** The whole live table as C++ array initialisers, one section per voice type; lines end in a
    single line feed. */
juce::String makeText (const formantFilter&);

/** Where the export goes: the desktop folder, created if missing; the home folder when the
    desktop cannot be made. */
juce::File chooseFolder (const juce::File& desktop, const juce::File& home);

struct Result
{
    juce::File file;
    bool written = false;
    /** Why it was not written, in words. */
    juce::String error;
};

/** Replaces the export file in `folder` with the text as UTF-8, all or nothing: a failed write
    leaves any earlier export byte for byte as it was. */
Result write (const juce::String& text, const juce::File& folder);

/** The message that tells the user where the file went, or that it could not be written. */
juce::String describe (const Result&);
} // namespace formantTableExport
