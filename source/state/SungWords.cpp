/*
 * Holds the text, its language and the last parse under one lock, and hands each line to the
 * renderer by writing its line slot and then publishing it. setText parses, publishes, stores the
 * parse and raises the revision; setLine publishes without touching the text or the revision;
 * resetToDefaults clears the renderer's switch and settings, then sets empty text.
 */
#include "SungWords.h"

namespace state
{
words::ParseResult SungWords::setText (const juce::String& newText, int newLanguage)
{
    const juce::ScopedLock lock (guard);
    text = newText;
    // An out-of-range index is pulled to the nearest valid one, e.g. -1 becomes 0.
    language = juce::jlimit (0, static_cast<int> (words::languageCodes.size()) - 1, newLanguage);
    auto result = words::parse (text.toStdString(), language);
    // One writer at a time: the guard keeps a host's restore and the editor apart.
    input.lines.lineToWrite() = result.line;
    input.lines.publish();
    parsed = result;
    ++revision;
    return result;
}

void SungWords::setLine (const words::Line& line)
{
    const juce::ScopedLock lock (guard);
    input.lines.lineToWrite() = line;
    input.lines.publish();
}

juce::String SungWords::getText() const
{
    const juce::ScopedLock lock (guard);
    return text;
}

int SungWords::getLanguage() const
{
    const juce::ScopedLock lock (guard);
    return language;
}

words::ParseResult SungWords::getParsed() const
{
    const juce::ScopedLock lock (guard);
    return parsed;
}

void SungWords::resetToDefaults()
{
    input.enabled.store (false);
    input.consonantLevel.store (defaultConsonantLevel);
    input.glideMs.store (words::WordsInput::defaultGlideMs);
    setText ({}, words::defaultLanguage);
}
} // namespace state
