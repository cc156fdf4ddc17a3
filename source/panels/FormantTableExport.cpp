/*
 * Turns the live formant table into C++ initialiser text and saves it as a file: makeText builds
 * the text, chooseFolder picks the destination, write replaces the file and reports in a Result,
 * and describe turns that Result into the message for the user. Numbers are formatted with
 * std::to_chars, so the output does not depend on the C locale.
 */
#include "FormantTableExport.h"

#include "state/SafeFile.h"

#include <charconv>

namespace formantTableExport
{
namespace
{
constexpr int numVoiceTypes = formantFilter::numVoiceTypes;
constexpr int numVowels = formantFilter::numVowels;

/** Fixed-point with a set number of decimals, independent of the C locale. */
juce::String fixed (float value, int decimals)
{
    // 64 chars hold any float in fixed form: the largest float has 39 integer digits, plus sign,
    // point and at most 5 decimals.
    char buffer[64];
    const auto result =
        std::to_chars (buffer, buffer + sizeof (buffer), static_cast<double> (value),
                       std::chars_format::fixed, decimals);
    return juce::String (buffer, static_cast<size_t> (result.ptr - buffer));
}

juce::String entry (const FormantValues& f)
{
    // With frequency 440, gain 0.5 and Q 10 this gives { 440.0f, 0.50000f, 10.0000f }.
    return "{ " + fixed (f.frequency, 1) + "f, " + fixed (f.gain, 5) + "f, " + fixed (f.q, 4) +
           "f }";
}
} // namespace

juce::String makeText (const formantFilter& table)
{
    const juce::String nl ("\n");
    const juce::String indent4 ("    "), indent8 ("        "), indent10 ("          ");

    juce::String text;
    text << juce::String (juce::CharPointer_UTF8 (
                "// Exported from the Debug Panel \xe2\x80\x94 paste in to replace the array "
                "literal in FormantsTable"))
         << nl << nl;

    for (int t = 0; t < numVoiceTypes; ++t)
    {
        text << indent4 << "// ---- " << formantFilter::voiceTypeNames[static_cast<size_t> (t)]
             << " (index " << t << ") ----" << nl;
        text << indent4 << "{" << nl;
        for (int v = 0; v < numVowels; ++v)
        {
            text << indent8 << "// \"" << formantFilter::vowelNames[static_cast<size_t> (v)] << "\""
                 << nl;
            // Formants 0 and 1 go on the first line and 2 to 4 on the second; every vowel but the
            // last ends with a comma.
            text << indent8 << "{ " << entry (table.getFormant (t, v, 0)) << ", "
                 << entry (table.getFormant (t, v, 1)) << ", " << nl;
            text << indent10 << entry (table.getFormant (t, v, 2)) << ", "
                 << entry (table.getFormant (t, v, 3)) << ", " << entry (table.getFormant (t, v, 4))
                 << " }" << (v < numVowels - 1 ? "," : "") << nl;
        }
        text << indent4 << "}";
        // Voice type sections are separated by a comma and a blank line; the last one ends with a
        // single line feed.
        if (t < numVoiceTypes - 1)
            text << "," << nl << nl;
        else
            text << nl;
    }
    return text;
}

juce::File chooseFolder (const juce::File& desktop, const juce::File& home)
{
    // An empty File means no desktop; an existing folder is used without trying to create it.
    if (desktop != juce::File() && (desktop.isDirectory() || desktop.createDirectory().wasOk()))
        return desktop;
    return home;
}

Result write (const juce::String& text, const juce::File& folder)
{
    // The path is filled in even on failure, so describe can name where the write was attempted.
    Result result { folder.getChildFile (fileName), false, {} };
    if (folder == juce::File() || ! folder.isDirectory())
    {
        result.error = "the folder does not exist";
        return result;
    }
    result.written = files::replaceWithText (result.file, text, result.error);
    return result;
}

juce::String describe (const Result& result)
{
    const auto path = result.file.getFullPathName();
    if (result.written)
        return "The formant table was written to\n" + path;
    return "The formant table could not be written to\n" + path + "\n(" + result.error +
           ")\nCheck that the folder exists and is writable.";
}
} // namespace formantTableExport
