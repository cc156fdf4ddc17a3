// Writes the factory sounds as preset files for the library and the plug-in bundles, and reports
// how each plays the demo phrase.
//
//   vozoz-factory-presets report [WAV_FOLDER]   levels, clip lamp, closest pairs (and the WAVs)
//   vozoz-factory-presets choir FOLDER          one .choir file per sound
//   vozoz-factory-presets lv2 BUNDLE URI        the presets of the LV2 bundle
//   vozoz-factory-presets vst3 FOLDER           one .vstpreset file per sound
//   vozoz-factory-presets embed SOURCE.cpp      the packed presets as a C++ byte array
//   vozoz-factory-presets spectrograms FOLDER   one PNG per sound of it playing the demo phrase

#include "FactoryCheck.h"
#include "FactoryFiles.h"
#include "Spectrogram.h"
#include "processor/Kivo_ChoirAudioProcessor.h"
#include "state/FactorySounds.h"
#include "state/SafeFile.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <iomanip>
#include <iostream>

namespace
{
// How many entries of the closest-pair list report prints.
constexpr int closestPairsShown = 8;

// Writes the interleaved samples as a 24-bit stereo WAV at the check sample rate. Any old file is
// deleted first so the stream starts empty.
bool writeWav (const juce::File& file, const std::vector<float>& interleaved)
{
    file.deleteFile();
    auto stream = file.createOutputStream();
    if (stream == nullptr)
        return false;
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        format.createWriterFor (stream.get(), factory::checkSampleRate, 2, 24, {}, 0));
    if (writer == nullptr)
        return false;
    // On success the writer owns the stream, so it is released here. If creating the writer fails,
    // the unique_ptr still deletes the stream.
    stream.release();
    const auto frames = static_cast<int> (interleaved.size() / 2);
    juce::AudioBuffer<float> buffer (2, frames);
    // The interleaved pairs are split into the buffer's two channels.
    for (int i = 0; i < frames; ++i)
        for (int ch = 0; ch < 2; ++ch)
            buffer.setSample (ch, i,
                              interleaved[static_cast<size_t> (i) * 2 + static_cast<size_t> (ch)]);
    return writer->writeFromAudioSampleBuffer (buffer, 0, frames);
}

// Plays each preset through measure to get its samples, draws them, encodes the image as PNG in
// memory and writes it as <name>.png. It returns false if the folder cannot be made or any write
// fails.
bool writeSpectrograms (const std::vector<state::FactoryPreset>& presets, const juce::File& folder)
{
    if (! folder.createDirectory())
        return false;
    bool ok = true;
    for (const auto& preset : presets)
    {
        std::vector<float> samples;
        factory::measure (preset.document, &samples);
        const auto image = factory::drawSpectrogram (samples, factory::checkSampleRate);
        juce::MemoryOutputStream png;
        juce::PNGImageFormat().writeImageToStream (image, png);
        juce::String error;
        // The write comes before && ok, so every preset is still written after an earlier failure.
        ok = files::replaceWithData (folder.getChildFile (preset.name + ".png"), png.getData(),
                                     png.getDataSize(), error) &&
             ok;
    }
    return ok;
}

// Prints a Markdown table of each sound's levels, the spread of their RMS loudness and the most
// alike pairs. It optionally saves each sound's samples as a WAV.
int report (const std::vector<state::FactoryPreset>& presets, const juce::File& wavFolder)
{
    std::vector<factory::Measurement> measurements;
    // These sentinels are replaced by the first sound's RMS.
    double quietest = 1.0e9;
    double loudest = -1.0e9;
    bool allGood = true;
    std::cout << std::fixed << std::setprecision (1);
    if (wavFolder != juce::File())
        wavFolder.createDirectory();
    std::cout << "| sound | peak dBFS | RMS dBFS | clip lamp |\n|---|---|---|---|\n";
    for (const auto& preset : presets)
    {
        std::vector<float> samples;
        measurements.push_back (factory::measure (preset.document, &samples));
        const auto& m = measurements.back();
        const auto rmsDb = factory::toDecibels (m.rms);
        quietest = std::min (quietest, rmsDb);
        loudest = std::max (loudest, rmsDb);
        // The exit code becomes 1 if any sound has non-finite output, a lit clip lamp, a peak at
        // or above 1.0, or silence.
        allGood = allGood && m.finite && ! m.clipLampLit && m.peak < 1.0f && m.rms > 0.0;
        std::cout << "| " << preset.name << " | "
                  << factory::toDecibels (static_cast<double> (m.peak)) << " | " << rmsDb << " | "
                  << (m.clipLampLit ? "lit" : "dark") << " |\n";
        // A WAV that fails to write is reported but does not change the exit code.
        if (wavFolder != juce::File() &&
            ! writeWav (wavFolder.getChildFile (preset.name + ".wav"), samples))
            std::cerr << "cannot write the WAV of " << preset.name << "\n";
    }
    std::cout << "loudness from " << quietest << " to " << loudest << " dBFS RMS: a band of "
              << loudest - quietest << " dB\n";

    struct Pair
    {
        double distance;
        size_t a, b;
    };
    std::vector<Pair> pairs;
    // Every unordered pair is compared once. For example, 20 sounds give 190 pairs.
    for (size_t a = 0; a < presets.size(); ++a)
        for (size_t b = a + 1; b < presets.size(); ++b)
            pairs.push_back (
                { factory::spectralDistance (measurements[a], measurements[b]), a, b });
    // The list is sorted by ascending distance, so the most alike pairs come first.
    std::sort (pairs.begin(), pairs.end(),
               [] (const Pair& x, const Pair& y) { return x.distance < y.distance; });
    // What chance alone gives (random pan positions, air noise): one sound played twice.
    const auto again = factory::measure (presets.front().document);
    std::cout << "closest pairs (spectrogram distance, dB; " << presets.front().name
              << " played twice: " << factory::spectralDistance (measurements.front(), again)
              << "):\n";
    // At most closestPairsShown pairs are printed, or fewer when there are not enough.
    for (size_t i = 0; i < std::min<size_t> (closestPairsShown, pairs.size()); ++i)
        std::cout << "  " << pairs[i].distance << "  " << presets[pairs[i].a].name << " / "
                  << presets[pairs[i].b].name << "\n";
    return allGood ? 0 : 1;
}
} // namespace

// A scratch processor supplies the sound state that the factory presets are built from. Each
// command needs an exact argument count. Folder arguments are resolved against the working
// directory.
int main (int argc, char** argv)
{
    const juce::StringArray args (argv + 1, argc - 1);
    Kivo_ChoirAudioProcessor scratch;
    const auto presets = state::makeFactoryPresets (scratch.getSoundState());
    const auto folderArgument = [&args] (int index)
    { return juce::File::getCurrentWorkingDirectory().getChildFile (args[index]); };

    // JUCE's StringArray returns an empty string for an index out of range, so running with no
    // arguments falls through to the usage message.
    if (args[0] == "report" && args.size() <= 2)
        return report (presets, args.size() == 2 ? folderArgument (1) : juce::File());
    if (args[0] == "choir" && args.size() == 2)
        return factory::writeChoirFiles (presets, folderArgument (1)) ? 0 : 1;
    if (args[0] == "lv2" && args.size() == 3)
        return factory::writeLv2Presets (presets, folderArgument (1), args[2]) ? 0 : 1;
    if (args[0] == "spectrograms" && args.size() == 2)
        return writeSpectrograms (presets, folderArgument (1)) ? 0 : 1;
    if (args[0] == "embed" && args.size() == 2)
        return factory::writeEmbeddedSource (state::packFactoryPresets (presets),
                                             folderArgument (1))
                   ? 0
                   : 1;
    if (args[0] == "vst3" && args.size() == 2)
        return factory::writeVst3Presets (presets, folderArgument (1)) ? 0 : 1;

    // An unknown command or a wrong argument count exits with code 2.
    std::cerr << "usage: vozoz-factory-presets report [WAV_FOLDER] | choir FOLDER | "
                 "lv2 BUNDLE URI | vst3 FOLDER | embed SOURCE.cpp | spectrograms FOLDER\n";
    return 2;
}
