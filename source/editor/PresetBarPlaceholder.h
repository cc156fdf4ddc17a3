#pragma once

#include <state/PresetLibrary.h>

#include <juce_gui_basics/juce_gui_basics.h>

// PLACEHOLDER until the preset bar lands: it opens the preset library (which loads the initial
// document on a fresh instance) and shows the current name, nothing more.
class PresetBarPlaceholder : public juce::Component
{
public:
    explicit PresetBarPlaceholder (Kivo_ChoirAudioProcessor& processor)
        : library (processor)
    {
        nameLabel.setColour (juce::Label::textColourId, juce::Colour (0xffe0c840));
        nameLabel.setFont (juce::Font (16.0f, juce::Font::italic));
        nameLabel.setJustificationType (juce::Justification::centredLeft);
        library.onLabelChanged = [this] { refreshPresetLabel(); };
        library.onPresetApplied = [this]
        {
            if (onPresetApplied)
                onPresetApplied();
        };
        refreshPresetLabel();
        addAndMakeVisible (nameLabel);
    }

    void refreshPresetLabel()
    {
        nameLabel.setText (library.getLabelText(), juce::dontSendNotification);
    }

    void resized() override { nameLabel.setBounds (getLocalBounds()); }

    std::function<void()> onPresetApplied;
    PresetLibrary library;
    juce::Label nameLabel;
};
