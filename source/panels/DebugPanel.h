#pragma once

#include "DebugSliderLookAndFeel.h"
#include "look/BackgroundImage.h"
#include "look/Resources.h"
#include "processor/Kivo_ChoirAudioProcessor.h"

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

/** The faders of one formant: centre frequency, gain and Q. Not a component; its members are
    children of the panel. */
struct FormantSliderGroup
{
    juce::Label titleLabel;
    juce::Label freqLabel { {}, "Freq" };
    juce::Slider freqSlider;
    juce::Label gainLabel { {}, "Gain" };
    juce::Slider gainSlider;
    juce::Label qLabel { {}, "Q" };
    juce::Slider qSlider;

    std::array<juce::Slider*, formantFilter::numFields> sliders()
    {
        return { &freqSlider, &gainSlider, &qSlider };
    }
};

/** The formant table editor: the five formants of one vowel slot of one voice type as faders,
    written straight into the processor's formant table; direct and proportional edits, the
    vowel order, "Reset Vowel" and the text export. */
class DebugPanel : public juce::Component
{
public:
    static constexpr int panelWidth = 1104;
    static constexpr int panelHeight = 394;
    static constexpr int numPoints = ChoirSettings::numVowelPoints;
    static constexpr int numFormants = formantFilter::numFormants;

    struct VowelOrderPreset
    {
        const char* text;
        std::array<int, numPoints> order;
    };
    /** The vowel orders offered; the text lists the letters of axis points 4 down to 0, the
        left-to-right order of the vowel buttons. */
    static const std::array<VowelOrderPreset, 5> vowelOrderPresets;

    /** Fader ranges: frequency in Hz, linear gain, Q. */
    static constexpr FormantValues minimumValues { 20.0f, 0.0001f, 1.0f };
    static constexpr FormantValues maximumValues { 20000.0f, 1.0f, 50.0f };

    /** A gain or Q fader's text: two decimals, or for a value that two would show as zero,
        three significant figures (at most five decimals, the faders' finest step). */
    static juce::String gainOrQText (double value);

    /** Called whenever the panel changed the processor's vowel order. */
    std::function<void()> onVowelOrderChanged;

    DebugPanel (Kivo_ChoirAudioProcessor&, juce::Slider& editorVowelSlider);
    ~DebugPanel() override;

    /** Shows the processor's voice type, vowel order and the vowel under the editor's vowel
        slider, and loads the faders; no change notifications. */
    void refreshFromProcessor();
    /** Loads the 15 faders and the reference values from the live table. */
    void populateSlidersFromTable();
    /** Letters the vowel buttons from the vowel order, tells the editor, reloads the faders. */
    void syncUiToCurrentVowelOrder();
    /** The row of `vowelOrderPresets` equal to the processor's order; 0 when none is. */
    int findMatchingPresetIndex() const;

    /** The "Export Table" button: writes the table to the desktop folder (or the home folder when
        there is no desktop) and tells the user where it went or that it failed. */
    void exportVowelTableToFile();
    /** Writes the table into a folder; no message. */
    bool exportVowelTableToFolder (const juce::File& folder) const;

    // What the editor needs.
    int getCurrentVowel() const noexcept { return currentVowel; }
    /** Shows the slot at an axis point (0 to 4): stores it, switches its button on without
        notification and loads the faders. */
    void selectVowel (int point);
    /** Follows the editor's vowel slider: selects the first axis point holding the slot that
        sounds nearest to the vowel position, when that is not the one shown. */
    void followVowelPosition (int vowelPosition);
    /** Switches both options off without notification and repaints. */
    void switchOptionsOff();

    /** The axis point (0 to 4) nearest to a vowel position. */
    static int nearestAxisPoint (int vowelPosition) noexcept;
    /** The proportional edit's limits: below the minimum (or NaN) gives the minimum, above the
        maximum the maximum. */
    static FormantValues clampToRange (FormantValues) noexcept;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    int voiceTypeIndex() const noexcept;
    int slotAt (int point) const noexcept;
    int firstPointOfSlot (int slot) const noexcept;
    void selectVowelButton (int point);
    void setUpFader (juce::Slider&, juce::Label&, double minimum, double maximum, double step,
                     int field, int formant);
    void vowelButtonClicked (int point);
    void vowelOrderChosen (int itemId);
    void faderChanged (int formant, const juce::Slider& changed);

    Kivo_ChoirAudioProcessor& processor;
    juce::Slider& editorVowelSlider;
    int currentVowel = 0;

public:
    // The controls, public so that the editor and the tests can reach them by name.
    std::array<juce::TextButton, numPoints> vowelButtons;
    juce::TextButton resetVowelButton { "Reset Vowel" };
    juce::ComboBox vowelOrderBox;
    juce::Label formantSetLabel;
    juce::ComboBox voiceTypeBox;
    juce::Label vowelsLabel;
    juce::ToggleButton applyToAllVowelsButton;
    juce::Label applyToAllVowelsLabel;
    bool applyToAllVowels = false;
    juce::ToggleButton applyToAllFormantsButton;
    juce::Label applyToAllFormantsLabel;
    bool applyToAllFormants = false;

private:
    std::array<FormantValues, numFormants> referenceValues {};
    std::unique_ptr<DebugSliderLookAndFeel> panelLookAndFeel;
    BackgroundImage background { resources::formantEditorBackground };

public:
    std::array<FormantSliderGroup, numFormants> formantGroups;
    juce::TextButton exportTableButton { "Export Table" };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DebugPanel)
};
