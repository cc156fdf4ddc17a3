#pragma once

#include "processor/Kivo_ChoirAudioProcessor.h"
#include "state/PresetLibrary.h"
#include "support/InitialDocument.h"
#include "support/TemporaryPresets.h"

#include <memory>

/** A processor and a preset library in a temporary folder: tests never touch the user's
    presets. */
struct LibraryFolder
{
    explicit LibraryFolder (const char* prefix = "vozoz-presets")
        : root (juce::File::createTempFile (prefix))
    {
        root.createDirectory();
    }
    ~LibraryFolder() { root.deleteRecursively(); }
    LibraryFolder (const LibraryFolder&) = delete;
    LibraryFolder& operator= (const LibraryFolder&) = delete;

    std::unique_ptr<PresetLibrary> open()
    {
        return std::make_unique<PresetLibrary> (processor.getSoundState(),
                                                initialDocumentFromSources(), presets());
    }
    juce::File presets() const { return temporarypresets::folderIn (root); }
    juce::File presetFile (const juce::String& name) const
    {
        return temporarypresets::fileIn (presets(), name);
    }

    juce::File root;
    Kivo_ChoirAudioProcessor processor;
};
