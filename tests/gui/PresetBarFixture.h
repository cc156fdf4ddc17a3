#pragma once

#include "support/TemporaryPresets.h"

#include "look/PluginFontLookAndFeel.h"
#include "processor/Kivo_ChoirAudioProcessor.h"
#include "state/presetbar/PresetManager.h"

#include <memory>

/** The plug-in's look as the desktop default, a processor, and a preset bar 731 pixels wide (as
    in the editor) over a temporary library holding the given presets. */
struct BarFixture
{
    explicit BarFixture (const juce::StringArray& presetNames = {})
    {
        juce::LookAndFeel::setDefaultLookAndFeel (&look);
        juce::Typeface::clearTypefaceCache();
        root.createDirectory();
        for (const auto& name : presetNames)
            writePreset (name);
        bar = std::make_unique<PresetManager> (processor.getSoundState(), presets());
        bar->setBounds (10, 6, 731, 24);
    }
    ~BarFixture()
    {
        bar.reset();
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
        root.deleteRecursively();
    }

    juce::File presets() const { return temporarypresets::folderIn (root); }
    juce::File presetFile (const juce::String& name) const
    {
        return temporarypresets::fileIn (presets(), name);
    }
    void writePreset (const juce::String& name)
    {
        temporarypresets::write (processor, presets(), name);
    }

    PluginFontLookAndFeel look;
    juce::File root = juce::File::createTempFile ("vozoz-bar");
    Kivo_ChoirAudioProcessor processor;
    std::unique_ptr<PresetManager> bar;
};
