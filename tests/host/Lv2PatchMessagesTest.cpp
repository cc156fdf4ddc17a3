// The built LV2 binary driven through the plain LV2 interface, as a host that shows the plug-in's
// parameters as properties drives it: it restores a state, runs blocks and reads the patch:Set
// messages on the plug-in's output, and asks for every value with a patch:Get, as jalv does when
// it opens its window.

#include "support/ExpectedParameters.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include "lv2/atom/forge.h"
#include "lv2/atom/util.h"
#include "lv2/buf-size/buf-size.h"
#include "lv2/core/lv2.h"
#include "lv2/options/options.h"
#include "lv2/patch/patch.h"
#include "lv2/state/state.h"
#include "lv2/urid/urid.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
constexpr size_t atomBufferBytes = 16384;

// The port layout the wrapper declares for an instrument with a stereo output.
enum Port : uint32_t
{
    audioLeft,
    audioRight,
    eventsIn,
    eventsOut,
    latency,
    freeWheeling,
    enabled
};

class UridMap
{
public:
    LV2_URID operator() (const char* uri) { return map (this, uri); }
    LV2_URID_Map feature { this, &UridMap::map };

private:
    static LV2_URID map (LV2_URID_Map_Handle handle, const char* uri)
    {
        auto& ids = static_cast<UridMap*> (handle)->ids;
        return ids.emplace (uri, static_cast<LV2_URID> (ids.size() + 1)).first->second;
    }
    std::map<std::string, LV2_URID> ids;
};

/** One instance of the built binary, run block by block. */
class Lv2Plugin
{
public:
    Lv2Plugin()
    {
        if (! library.open (juce::String (VOZOZ_LV2_PATH) + "/libVozoz.so"))
            return;
        const auto entry =
            reinterpret_cast<LV2_Descriptor_Function> (library.getFunction ("lv2_descriptor"));
        descriptor = entry != nullptr ? entry (0) : nullptr;
        if (descriptor == nullptr)
            return;

        options = { { LV2_OPTIONS_INSTANCE, 0, urids (LV2_BUF_SIZE__maxBlockLength),
                      sizeof (maxBlock), urids (LV2_ATOM__Int), &maxBlock },
                    { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr } };
        mapFeature = { LV2_URID__map, &urids.feature };
        optionsFeature = { LV2_OPTIONS__options, options.data() };
        boundedFeature = { LV2_BUF_SIZE__boundedBlockLength, nullptr };
        features = { &mapFeature, &optionsFeature, &boundedFeature, nullptr };

        handle = descriptor->instantiate (descriptor, sampleRate, VOZOZ_LV2_PATH, features.data());
        if (handle == nullptr)
            return;
        descriptor->connect_port (handle, audioLeft, left.data());
        descriptor->connect_port (handle, audioRight, right.data());
        descriptor->connect_port (handle, eventsIn, input.data());
        descriptor->connect_port (handle, eventsOut, output.data());
        descriptor->connect_port (handle, latency, &latencyValue);
        descriptor->connect_port (handle, freeWheeling, &freeWheelingValue);
        descriptor->connect_port (handle, enabled, &enabledValue);
        descriptor->activate (handle);
    }

    ~Lv2Plugin()
    {
        if (handle != nullptr)
        {
            descriptor->deactivate (handle);
            descriptor->cleanup (handle);
        }
    }

    bool isLoaded() const { return handle != nullptr; }

    /** Restores a state holding this document, as a host reopening a project does. */
    bool restore (const juce::MemoryBlock& document)
    {
        const auto* state = static_cast<const LV2_State_Interface*> (
            descriptor->extension_data (LV2_STATE__interface));
        if (state == nullptr)
            return false;
        stateText = document.toBase64Encoding().toStdString();
        return state->restore (handle, &Lv2Plugin::retrieve, this, 0, features.data()) ==
               LV2_STATE_SUCCESS;
    }

    /** Runs one block, with a patch:Get on the input if asked, and returns the patch:Set messages
        of the output: each parameter's URI with its value. */
    std::map<std::string, float> run (bool askForValues)
    {
        LV2_Atom_Forge forge;
        lv2_atom_forge_init (&forge, &urids.feature);
        lv2_atom_forge_set_buffer (&forge, reinterpret_cast<uint8_t*> (input.data()),
                                   atomBufferBytes);
        LV2_Atom_Forge_Frame sequence;
        lv2_atom_forge_sequence_head (&forge, &sequence, 0);
        if (askForValues)
        {
            lv2_atom_forge_frame_time (&forge, 0);
            LV2_Atom_Forge_Frame object;
            lv2_atom_forge_object (&forge, &object, 0, urids (LV2_PATCH__Get));
            lv2_atom_forge_pop (&forge, &object);
        }
        lv2_atom_forge_pop (&forge, &sequence);

        // The host says how much room the output has in its atom header.
        auto* out = reinterpret_cast<LV2_Atom_Sequence*> (output.data());
        out->atom.type = urids (LV2_ATOM__Chunk);
        out->atom.size = static_cast<uint32_t> (atomBufferBytes - sizeof (LV2_Atom));

        descriptor->run (handle, blockSize);

        std::map<std::string, float> values;
        LV2_ATOM_SEQUENCE_FOREACH (out, event)
        {
            if (event->body.type != urids (LV2_ATOM__Object))
                continue;
            const auto* object = reinterpret_cast<const LV2_Atom_Object*> (&event->body);
            if (object->body.otype != urids (LV2_PATCH__Set))
                continue;
            const LV2_Atom* property = nullptr;
            const LV2_Atom* value = nullptr;
            lv2_atom_object_get (object, urids (LV2_PATCH__property), &property,
                                 urids (LV2_PATCH__value), &value, 0);
            if (property == nullptr || value == nullptr || value->type != urids (LV2_ATOM__Float))
                continue;
            const auto urid = reinterpret_cast<const LV2_Atom_URID*> (property)->body;
            values[uriOf (urid)] = reinterpret_cast<const LV2_Atom_Float*> (value)->body;
        }
        return values;
    }

private:
    static const void* retrieve (LV2_State_Handle self, uint32_t key, size_t* size, uint32_t* type,
                                 uint32_t* flags)
    {
        auto& plugin = *static_cast<Lv2Plugin*> (self);
        if (key != plugin.urids ((juce::String (VOZOZ_LV2_URI) + ":StateString").toRawUTF8()))
            return nullptr;
        *size = plugin.stateText.size() + 1;
        *type = plugin.urids (LV2_ATOM__String);
        *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
        return plugin.stateText.c_str();
    }

    std::string uriOf (LV2_URID urid)
    {
        for (const auto& p : expected::parameters)
        {
            const auto uri = std::string (VOZOZ_LV2_URI) + ":" + p.id;
            if (urids (uri.c_str()) == urid)
                return p.id;
        }
        return "unknown URID " + std::to_string (urid);
    }

    juce::DynamicLibrary library;
    const LV2_Descriptor* descriptor = nullptr;
    LV2_Handle handle = nullptr;
    UridMap urids;
    int32_t maxBlock = blockSize;
    std::vector<LV2_Options_Option> options;
    LV2_Feature mapFeature {}, optionsFeature {}, boundedFeature {};
    std::vector<const LV2_Feature*> features;
    std::vector<float> left = std::vector<float> (blockSize),
                       right = std::vector<float> (blockSize);
    // 64-bit words keep the atom buffers aligned as LV2 requires.
    std::vector<uint64_t> input = std::vector<uint64_t> (atomBufferBytes / 8),
                          output = std::vector<uint64_t> (atomBufferBytes / 8);
    float latencyValue = 0.0f, freeWheelingValue = 0.0f, enabledValue = 1.0f;
    std::string stateText;
};

juce::MemoryBlock document (std::initializer_list<std::pair<const char*, double>> attributes)
{
    juce::XmlElement xml ("KivoChoirState");
    for (const auto& [name, value] : attributes)
        xml.setAttribute (name, value);
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (xml, block);
    return block;
}

/** Every parameter's default, but the named ones. */
std::map<std::string, float> defaultsWith (std::map<std::string, float> changed)
{
    std::map<std::string, float> values;
    for (const auto& p : expected::parameters)
        values[p.id] = p.defaultValue;
    for (const auto& [id, value] : changed)
        values[id] = value;
    return values;
}

void expectValues (const std::map<std::string, float>& told,
                   const std::map<std::string, float>& expected)
{
    EXPECT_EQ (told.size(), expected.size());
    for (const auto& [id, value] : expected)
    {
        const auto it = told.find (id);
        if (it == told.end())
            ADD_FAILURE() << id << " was not told";
        else
            EXPECT_NEAR (it->second, value, 1.0e-3f) << id;
    }
}
} // namespace

TEST (Lv2PatchMessages, TheHostHearsEveryValueAfterARestoreAndWhenItAsks)
{
    Lv2Plugin plugin;
    ASSERT_TRUE (plugin.isLoaded());
    plugin.run (false); // whatever the new instance had to say

    // A project saved by an older version, holding only two of the parameters: the host hears
    // all fifteen after the restore, the others at the values the instance holds.
    ASSERT_TRUE (
        plugin.restore (document ({ { "attackTimeMs", 300.0 }, { "vowelPosition", 600.0 } })));
    const auto restored = defaultsWith ({ { "attack", 300.0f }, { "vowelPos", 600.0f } });
    {
        SCOPED_TRACE ("after the restore");
        expectValues (plugin.run (false), restored);
    }
    EXPECT_TRUE (plugin.run (false).empty()) << "nothing changed, nothing to tell";

    // A patch:Get is answered with every value.
    {
        SCOPED_TRACE ("asked with a patch:Get");
        expectValues (plugin.run (true), restored);
    }
    EXPECT_TRUE (plugin.run (false).empty());
}
