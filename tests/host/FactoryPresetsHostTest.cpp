// The factory presets as hosts find them: the LV2 bundle's presets and the .vstpreset files, each
// holding the very document the plug-in embeds, and each sounding as it should when the host
// applies it.

#include "FactoryFiles.h"
#include "FactoryPresetData.h"
#include "HostedPlugins.h"
#include "RenderJob.h"
#include "state/FactorySounds.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// The demo phrase plus a tail of this length sets each render's length: numSamples is (the last
// event's time + 3) × 48000 samples.
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
constexpr double tailSeconds = 3.0;
constexpr double silentDb = -60.0;
// The loudest and quietest factory presets may differ by at most this many dB of RMS, so no preset
// stands far out in level.
constexpr double loudnessBandDb = 6.0;

// Indexes the documents packed into the plug-in by preset name; a repeated name keeps the document
// unpacked last.
std::map<juce::String, juce::MemoryBlock> embeddedByName()
{
    std::map<juce::String, juce::MemoryBlock> byName;
    for (auto& preset : state::unpackFactoryPresets (factorydata::bytes, factorydata::size))
        byName[preset.name] = preset.document;
    return byName;
}

// Carries each event of the demo phrase over unchanged, in its time and message, so host playback
// hears what the renderer would.
std::vector<host::TimedEvent> demoPhrase()
{
    std::vector<host::TimedEvent> events;
    for (const auto& event : render::demoPhrase())
        events.push_back ({ event.seconds, event.message });
    return events;
}

double rmsDb (const juce::AudioBuffer<float>& audio)
{
    double sum = 0.0;
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            sum += static_cast<double> (audio.getSample (ch, i)) *
                   static_cast<double> (audio.getSample (ch, i));
    const auto rms = std::sqrt (sum / (audio.getNumChannels() * audio.getNumSamples()));
    return rms > 0.0 ? 20.0 * std::log10 (rms) : -200.0;
}
} // namespace

TEST (FactoryPresetsInHosts, TheLv2BundleListsEveryFactoryPresetWithItsDocumentAndItSounds)
{
    const auto embedded = embeddedByName();
    auto plugin = host::loadPlugin (host::lv2, sampleRate, blockSize);
    ASSERT_NE (plugin.instance, nullptr) << plugin.error;
    auto& instance = *plugin.instance;
    // The bundle must list as many programs as the plug-in embeds presets.
    ASSERT_EQ (instance.getNumPrograms(), static_cast<int> (embedded.size()));

    const auto events = demoPhrase();
    const auto numSamples = static_cast<int> ((events.back().seconds + tailSeconds) * sampleRate);
    // quietest starts above any RMS of audio that peaks below full scale, and loudest starts at
    // rmsDb's silent floor, so the first preset sets both.
    double quietest = 0.0, loudest = -200.0;
    for (int program = 0; program < instance.getNumPrograms(); ++program)
    {
        const auto name = instance.getProgramName (program);
        SCOPED_TRACE (name.toStdString());
        const auto found = embedded.find (name);
        ASSERT_NE (found, embedded.end()) << "not a factory preset";

        // Applied by the host from the bundle's own state, the plug-in holds the document the
        // browser would load, byte for byte.
        instance.releaseResources();
        instance.setCurrentProgram (program);
        EXPECT_TRUE (host::savedDocument (instance, host::lv2) == found->second);

        instance.prepareToPlay (sampleRate, blockSize);
        const auto audio = host::play (instance, events, sampleRate, blockSize, numSamples);
        const auto level = rmsDb (audio);
        const auto peak = audio.getMagnitude (0, numSamples);
        // Every preset must sound above -60 dB RMS and peak below full scale.
        EXPECT_GT (level, silentDb);
        EXPECT_LT (peak, 1.0f);
        quietest = std::min (quietest, level);
        loudest = std::max (loudest, level);
    }
    // Levels of -14 and -19 dB span 5 dB and pass; -12 and -19 dB span 7 dB and fail.
    EXPECT_LE (loudest - quietest, loudnessBandDb);
}

TEST (FactoryPresetsInHosts, EachVst3PresetFileHoldsTheDocumentAndRestoresIt)
{
    const auto embedded = embeddedByName();
    const juce::File folder (VOZOZ_VST3_PRESETS_PATH);
    // The search is not recursive and finds only .vstpreset files, so the count below covers the
    // folder's top level alone.
    const auto files = folder.findChildFiles (juce::File::findFiles, false, "*.vstpreset");
    ASSERT_EQ (files.size(), static_cast<int> (embedded.size()));

    auto plugin = host::loadPlugin (host::vst3, sampleRate, blockSize);
    ASSERT_NE (plugin.instance, nullptr) << plugin.error;
    for (const auto& file : files)
    {
        const auto name = file.getFileNameWithoutExtension();
        SCOPED_TRACE (name.toStdString());
        const auto found = embedded.find (name);
        ASSERT_NE (found, embedded.end()) << "not a factory preset";
        juce::MemoryBlock bytes;
        ASSERT_TRUE (file.loadFileAsData (bytes));
        // An empty result means no state document could be found in the preset file.
        const auto document = factory::documentOfVst3Preset (bytes);
        ASSERT_TRUE (document.has_value());
        EXPECT_TRUE (*document == found->second);

        // The component state a host hands over from the file is what the plug-in then holds.
        ASSERT_TRUE (host::restoreDocument (*plugin.instance, host::vst3, *document));
        EXPECT_TRUE (host::savedDocument (*plugin.instance, host::vst3) == found->second);
    }
}
