#pragma once

#include "EditorSection.h"
#include "SliderLink.h"

#include "look/ComboBoxLookAndFeels.h"
#include "look/ResettableSlider.h"
#include "processor/Kivo_ChoirAudioProcessor.h"

#include <array>

/** The left fold-out panel: choose a modulation source (velocity, mod wheel, aftertouch, pitch
    bend) and set where it goes and how much. Its controls keep fixed window coordinates. */
class ModulationPanel : public EditorSection
{
public:
    enum Source
    {
        velocitySource = 1,
        modWheelSource = 2,
        aftertouchSource = 3,
        pitchBendSource = 4
    };
    enum Destination
    {
        vowelDestination = 1,
        lfoAmountDestination = 2
    };
    enum BendDestination
    {
        pitchBendToPitch = 1,
        pitchBendToFormant = 2
    };

    /** Knob positions per routing: mod wheel to vowel and to LFO amount, then aftertouch. */
    using AmountDisplay = std::array<double, 4>;

    explicit ModulationPanel (Kivo_ChoirAudioProcessor&);
    ~ModulationPanel() override;

    void refreshFromProcessor() override;
    void takeDefaultsFromProcessor() override;
    void resized() override;

    /** Shows or hides the panel's controls (the panel's size is the window's business). */
    void setOpen (bool shouldBeOpen);
    bool isOpen() const noexcept { return open; }

    /** Shows the destination box, amount knob and range boxes of the selected source. */
    void updateModulationSourceVisibility();

    const AmountDisplay& getModAmountDisplay() const noexcept { return modAmountDisplay; }

    ComboBoxArrowLookAndFeel comboArrowLookAndFeel;
    juce::Label sourceLabel;
    juce::ComboBox modSourceBox;
    juce::Label modLabel;
    juce::Label destinationLabel;
    juce::ComboBox velocityDestBox, mwDestBox, atDestBox, pbDestBox;
    juce::Label amountLabel;
    ResettableSlider velocityAmountSlider, mwAmountSlider, atAmountSlider;
    juce::Label pbRangeLabel;
    juce::ComboBox pbRangeBox, pbFormantRangeBox;

private:
    /** A source whose amount knob shows one of two destinations' amounts. */
    struct AmountRoute
    {
        juce::ComboBox& destinationBox;
        ResettableSlider& knob;
        std::atomic<float>& vowelAmount;
        std::atomic<float>& lfoAmount;
        std::atomic<int>& selection;
        size_t displayOffset;
        SettingSliderLink* link = nullptr;
    };

    /** The knob value of a destination's amount, in the processor now. */
    static double knobValueOf (const AmountRoute&, int destination);
    /** Where the knob's position for a destination is kept; null for an invalid destination. */
    double* displayFor (const AmountRoute&, int destination);
    const double* displayFor (const AmountRoute&, int destination) const;

    void routeKnobMoved (AmountRoute&, double knobValue);
    /** The knob position kept for the selected destination; 0 without a valid one. */
    double shownAmount (const AmountRoute&) const;
    void routeDestinationChanged (AmountRoute&);
    void refreshRoute (AmountRoute&);
    void setUpRoute (AmountRoute&);

    Kivo_ChoirAudioProcessor& processor;
    AmountDisplay modAmountDisplay {};
    AmountRoute modWheelRoute, aftertouchRoute;
    SettingSliderLink velocityLink, modWheelLink, aftertouchLink;
    bool open = false;
};
