/*
 * Turns the factory presets' state documents into the files each consumer reads: plain .choir
 * files, a Turtle presets file plus manifest entries for an LV2 bundle, .vstpreset files and a
 * generated C++ array of packed bytes. The writers go through files::replaceWithData and
 * replaceWithText, discard the error text and report only success or failure. vst3PresetFile and
 * documentOfVst3Preset are the two directions of one layout: a header, then the document, then a
 * one-entry chunk list pointing back at the document. Preset URIs come from one helper, so
 * presets.ttl and the manifest name the same resources.
 */
#include "FactoryFiles.h"

#include "state/SafeFile.h"

namespace factory
{
namespace
{
bool writeData (const juce::File& target, const juce::MemoryBlock& data)
{
    juce::String error;
    return files::replaceWithData (target, data.getData(), data.getSize(), error);
}

bool writeText (const juce::File& target, const juce::String& text)
{
    juce::String error;
    return files::replaceWithText (target, text, error);
}

constexpr const char* presetsFileName = "presets.ttl";
/** The chunk list of a .vstpreset: header 'VST3', version, class ID, offset of the list. */
constexpr int vst3HeaderSize = 4 + 4 + 32 + 8;
constexpr int vst3FormatVersion = 1;

juce::String presetUri (const juce::String& pluginUri, int index)
{
    // One-based: index 0 becomes "<uri>:factory1".
    return pluginUri + ":factory" + juce::String (index + 1);
}
} // namespace

juce::String lv2StateKey (const juce::String& pluginUri)
{
    return pluginUri + ":StateString";
}

juce::String escapeTurtleString (const juce::String& text)
{
    juce::String escaped;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (c == '"' || c == '\\')
            escaped << '\\' << juce::String::charToString (c);
        else if (c == '\n')
            escaped << "\\n";
        else if (c == '\r')
            escaped << "\\r";
        else if (c == '\t')
            escaped << "\\t";
        else if (c < 0x20)
            escaped << "\\u"
                    << juce::String::toHexString (static_cast<int> (c)).paddedLeft ('0', 4);
        else
            escaped << juce::String::charToString (c);
    }
    return escaped;
}

juce::String lv2PresetsTurtle (const std::vector<state::FactoryPreset>& presets,
                               const juce::String& pluginUri)
{
    juce::String text;
    text << "@prefix lv2:   <http://lv2plug.in/ns/lv2core#> .\n"
            "@prefix pset:  <http://lv2plug.in/ns/ext/presets#> .\n"
            "@prefix rdfs:  <http://www.w3.org/2000/01/rdf-schema#> .\n"
            "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n\n";
    // Preset i gets the same URI as its manifest entry.
    for (size_t i = 0; i < presets.size(); ++i)
    {
        // The state as the wrapper's own store writes it: the document in JUCE's base-64 text.
        text << "<" << presetUri (pluginUri, static_cast<int> (i)) << ">\n"
             << "\ta pset:Preset ;\n"
             << "\tlv2:appliesTo <" << pluginUri << "> ;\n"
             << "\trdfs:label \"" << escapeTurtleString (presets[i].name) << "\" ;\n"
             << "\tstate:state [\n"
             << "\t\t<" << lv2StateKey (pluginUri) << "> \""
             << escapeTurtleString (presets[i].document.toBase64Encoding()) << "\"\n"
             << "\t] .\n\n";
    }
    return text;
}

juce::MemoryBlock vst3PresetFile (const juce::MemoryBlock& document)
{
    juce::MemoryOutputStream out;
    // For example, a 1000-byte document puts the list at 1048, and the file ends at 1076 after 28
    // bytes of list.
    const auto listOffset = static_cast<juce::int64> (vst3HeaderSize + document.getSize());
    out.write ("VST3", 4);
    out.writeInt (vst3FormatVersion);
    out.write (vst3ComponentClassId, 32);
    out.writeInt64 (listOffset);
    out.write (document.getData(), document.getSize());
    out.write ("List", 4);
    // A single entry: the component chunk at offset 48, sized to the document.
    out.writeInt (1);
    out.write ("Comp", 4);
    out.writeInt64 (vst3HeaderSize);
    out.writeInt64 (static_cast<juce::int64> (document.getSize()));
    return out.getMemoryBlock();
}

std::optional<juce::MemoryBlock> documentOfVst3Preset (const juce::MemoryBlock& file)
{
    // Reads the file's memory in place, without copying.
    juce::MemoryInputStream in (file, false);
    char tag[4] = {};
    char classId[32] = {};
    // Rejects a wrong tag, version or class ID before trusting any offset.
    if (in.read (tag, 4) != 4 || std::memcmp (tag, "VST3", 4) != 0 ||
        in.readInt() != vst3FormatVersion || in.read (classId, 32) != 32 ||
        std::memcmp (classId, vst3ComponentClassId, 32) != 0)
        return {};
    const auto listOffset = in.readInt64();
    // The list must lie past the header, and seeking to it must succeed.
    if (listOffset < vst3HeaderSize || ! in.setPosition (listOffset) || in.read (tag, 4) != 4 ||
        std::memcmp (tag, "List", 4) != 0)
        return {};
    const auto entries = in.readInt();
    for (int i = 0; i < entries; ++i)
    {
        if (in.read (tag, 4) != 4)
            return {};
        const auto offset = in.readInt64();
        const auto size = in.readInt64();
        // Returns the first Comp entry whose bytes lie between the header and the list; other
        // chunk kinds are skipped.
        if (std::memcmp (tag, "Comp", 4) == 0 && offset >= vst3HeaderSize && size >= 0 &&
            offset + size <= listOffset)
            return juce::MemoryBlock (static_cast<const char*> (file.getData()) + offset,
                                      static_cast<size_t> (size));
    }
    return {};
}

bool writeChoirFiles (const std::vector<state::FactoryPreset>& presets, const juce::File& folder)
{
    // Once ok is false, && skips every later write.
    bool ok = folder.createDirectory().wasOk();
    for (const auto& preset : presets)
        ok = ok && writeData (folder.getChildFile (preset.name + ".choir"), preset.document);
    return ok;
}

bool writeLv2Presets (const std::vector<state::FactoryPreset>& presets, const juce::File& bundle,
                      const juce::String& pluginUri)
{
    const auto manifest = bundle.getChildFile ("manifest.ttl");
    // A missing or empty manifest fails before anything is written.
    auto text = manifest.loadFileAsString();
    if (text.isEmpty())
        return false;
    // Each preset is described in presets.ttl; the manifest says so, once.
    if (! text.contains (presetsFileName))
        for (size_t i = 0; i < presets.size(); ++i)
            text << "\n<" << presetUri (pluginUri, static_cast<int> (i)) << ">\n"
                 << "\ta <http://lv2plug.in/ns/ext/presets#Preset> ;\n"
                 << "\t<http://lv2plug.in/ns/lv2core#appliesTo> <" << pluginUri << "> ;\n"
                 << "\t<http://www.w3.org/2000/01/rdf-schema#seeAlso> <" << presetsFileName
                 << "> .\n";
    // presets.ttl is written first; the manifest is rewritten only if that write succeeds.
    return writeText (bundle.getChildFile (presetsFileName),
                      lv2PresetsTurtle (presets, pluginUri)) &&
           writeText (manifest, text);
}

bool writeVst3Presets (const std::vector<state::FactoryPreset>& presets, const juce::File& folder)
{
    bool ok = folder.createDirectory().wasOk();
    for (const auto& preset : presets)
    {
        ok = ok && writeData (folder.getChildFile (preset.name + ".vstpreset"),
                              vst3PresetFile (preset.document));
    }
    return ok;
}
bool writeEmbeddedSource (const juce::MemoryBlock& packed, const juce::File& source)
{
    constexpr int bytesPerLine = 24;
    juce::MemoryOutputStream out;
    out << "// Made by vozoz-factory-presets from the factory sounds' table; not to be edited.\n"
           "#include \"FactoryPresetData.h\"\n\n"
           "namespace factorydata\n{\n"
           "extern const unsigned char bytes[] = {\n";
    const auto* data = static_cast<const unsigned char*> (packed.getData());
    // Each byte is written in decimal with a trailing comma, which C++ allows after the last
    // initializer. A line break follows every 24th byte.
    for (size_t i = 0; i < packed.getSize(); ++i)
        out << static_cast<int> (data[i]) << (i % bytesPerLine == bytesPerLine - 1 ? ",\n" : ",");
    out << "\n};\nextern const size_t size = " << static_cast<juce::int64> (packed.getSize())
        << ";\n} // namespace factorydata\n";
    return writeText (source, out.toString());
}
} // namespace factory
