#include "HostedPlugins.h"

namespace host
{
namespace
{
// A state document begins with its magic and the length of its text; the zero that ends the
// text follows. A format wrapper may append data of its own after it.
constexpr char documentMagic[] = { 'V', 'C', '2', '!' };
constexpr size_t documentHeaderBytes = 8;
constexpr size_t documentTerminatorBytes = 1;

size_t documentLengthAtStart (const juce::MemoryBlock& blob)
{
    if (blob.getSize() < documentHeaderBytes ||
        std::memcmp (blob.getData(), documentMagic, sizeof (documentMagic)) != 0)
        return 0;
    const auto textLength = juce::ByteOrder::littleEndianInt (
        static_cast<const char*> (blob.getData()) + sizeof (documentMagic));
    const auto length = documentHeaderBytes + textLength + documentTerminatorBytes;
    return length <= blob.getSize() ? length : 0;
}

// VST3: JUCE's host saves a binary XML element whose IComponent child holds the component's
// state in JUCE's base64; JUCE's VST3 wrapper puts the document first in it.
const juce::String vst3ComponentTag = "IComponent";

// LV2: JUCE's host saves lilv's Turtle text; JUCE's LV2 wrapper stores the document in JUCE's
// base64 as the string value of the property "<plug-in URI>:StateString".
const juce::String lv2StateProperty = juce::String ("<") + VOZOZ_LV2_URI + ":StateString>";

struct Lv2StateString
{
    int start = -1; // index of the opening quote in the Turtle text
    int end = -1;   // index of the closing quote
};

Lv2StateString findLv2StateString (const juce::String& turtle)
{
    const auto property = turtle.indexOf (lv2StateProperty);
    if (property < 0)
        return {};
    const auto open = turtle.indexOfChar (property + lv2StateProperty.length(), '"');
    const auto close = open < 0 ? -1 : turtle.indexOfChar (open + 1, '"');
    return close < 0 ? Lv2StateString {} : Lv2StateString { open, close };
}

/** The blob the plug-in wrapper stored, decoded from the format's saved state. */
bool wrapperBlob (const Format& format, const juce::MemoryBlock& saved, juce::MemoryBlock& blob)
{
    if (format.isLv2)
    {
        const auto turtle = saved.toString();
        const auto found = findLv2StateString (turtle);
        return found.start >= 0 &&
               blob.fromBase64Encoding (turtle.substring (found.start + 1, found.end));
    }

    const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(),
                                                             static_cast<int> (saved.getSize()));
    const auto* component = xml != nullptr ? xml->getChildByName (vst3ComponentTag) : nullptr;
    return component != nullptr && blob.fromBase64Encoding (component->getAllSubText());
}

/** The format's saved state with the wrapper's blob replaced. */
juce::MemoryBlock withWrapperBlob (const Format& format, const juce::MemoryBlock& saved,
                                   const juce::MemoryBlock& blob)
{
    if (format.isLv2)
    {
        const auto turtle = saved.toString();
        const auto found = findLv2StateString (turtle);
        const auto replaced = turtle.substring (0, found.start + 1) + blob.toBase64Encoding() +
                              turtle.substring (found.end);
        return { replaced.toRawUTF8(), replaced.getNumBytesAsUTF8() };
    }

    auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(),
                                                       static_cast<int> (saved.getSize()));
    auto* component = xml->getChildByName (vst3ComponentTag);
    component->deleteAllTextElements();
    component->addTextElement (blob.toBase64Encoding());
    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (*xml, result);
    return result;
}
} // namespace

LoadedPlugin loadPlugin (const Format& format, double sampleRate, int blockSize)
{
    LoadedPlugin loaded;
    std::unique_ptr<juce::AudioPluginFormat> pluginFormat;
    if (format.isLv2)
        pluginFormat = std::make_unique<juce::LV2PluginFormat>();
    else
        pluginFormat = std::make_unique<juce::VST3PluginFormat>();

    // LV2 plug-ins are found by URI once their bundle's folder has been scanned.
    juce::String identifier = format.path;
    if (format.isLv2)
    {
        const auto uris = pluginFormat->searchPathsForPlugins (
            juce::FileSearchPath (juce::File (format.path).getParentDirectory().getFullPathName()),
            false);
        if (! uris.contains (VOZOZ_LV2_URI))
        {
            loaded.error = "the LV2 scan found only " + uris.joinIntoString (", ");
            return loaded;
        }
        identifier = VOZOZ_LV2_URI;
    }

    juce::OwnedArray<juce::PluginDescription> found;
    pluginFormat->findAllTypesForFile (found, identifier);
    if (found.size() != 1)
    {
        loaded.error = juce::String (found.size()) + " plug-ins found in " + format.path;
        return loaded;
    }
    loaded.description = *found[0];
    loaded.instance = pluginFormat->createInstanceFromDescription (loaded.description, sampleRate,
                                                                   blockSize, loaded.error);
    return loaded;
}

juce::MemoryBlock savedDocument (juce::AudioPluginInstance& instance, const Format& format)
{
    juce::MemoryBlock saved;
    instance.getStateInformation (saved);
    juce::MemoryBlock blob;
    if (! wrapperBlob (format, saved, blob))
        return {};
    const auto length = documentLengthAtStart (blob);
    return length > 0 ? juce::MemoryBlock (blob.getData(), length) : juce::MemoryBlock();
}

bool restoreDocument (juce::AudioPluginInstance& instance, const Format& format,
                      const juce::MemoryBlock& document)
{
    juce::MemoryBlock saved;
    instance.getStateInformation (saved);
    juce::MemoryBlock blob;
    if (! wrapperBlob (format, saved, blob))
        return false;
    const auto ownLength = documentLengthAtStart (blob);
    if (ownLength == 0)
        return false;

    // What the wrapper keeps after the document (JUCE's VST3 wrapper: its bypass switch) stays.
    juce::MemoryBlock replaced (document);
    replaced.append (static_cast<const char*> (blob.getData()) + ownLength,
                     blob.getSize() - ownLength);
    const auto state = withWrapperBlob (format, saved, replaced);
    instance.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    return true;
}

juce::AudioBuffer<float> play (juce::AudioProcessor& processor,
                               const std::vector<TimedEvent>& events, double sampleRate,
                               int blockSize, int numSamples)
{
    juce::AudioBuffer<float> output (2, numSamples);
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;

    for (int start = 0; start < numSamples; start += blockSize)
    {
        const auto length = std::min (blockSize, numSamples - start);
        midi.clear();
        for (const auto& event : events)
        {
            const auto sample = static_cast<int> (std::llround (event.seconds * sampleRate));
            if (sample >= start && sample < start + length)
                midi.addEvent (event.message, sample - start);
        }

        block.setSize (2, length, false, false, true);
        block.clear();
        processor.processBlock (block, midi);
        for (int ch = 0; ch < 2; ++ch)
            output.copyFrom (ch, start, block, ch, 0, length);
    }
    return output;
}
} // namespace host
