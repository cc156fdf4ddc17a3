#pragma once

#include "LfoLookAndFeel.h"
#include "WordsLineView.h"

#include "look/ComboBoxLookAndFeels.h"
#include "look/ImageBackgroundLookAndFeel.h"
#include "processor/Kivo_ChoirAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The words the choir sings: the text, its language, the switch, the consonant level and the
    vowel glide, a button back to the first syllable, and the line with the syllable sung now.

    Typing parses the text a moment after the last key (or when the field loses the focus) on this,
    the message thread, and hands the line to the processor, which keeps it in its state; the
    other controls write the processor's settings at once. `refreshFromProcessor` reads everything
    back (a preset load, a host's restore) and follows the syllable being sung. */
class WordsPanel : public juce::Component, private juce::Timer
{
public:
    static constexpr int panelWidth = 420;
    static constexpr int panelHeight = 340;
    /** How long after the last key the text is parsed. */
    static constexpr int parseDelayMs = 250;

    explicit WordsPanel (Kivo_ChoirAudioProcessor&);
    ~WordsPanel() override;

    /** Shows the processor's words and settings without writing anything back, and marks the
        syllable sung now. A text being typed is kept until it is parsed, unless the processor's
        text changed meanwhile (a preset was loaded), which wins. */
    void refreshFromProcessor();

    /** Parses a text typed and not yet parsed now, rather than after the delay. */
    void commitText();
    /** True while typed text waits for its parse. */
    bool hasPendingText() const noexcept { return textPending; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void timerCallback() override;
    void setUpKnob (juce::Slider&, juce::Label&, const juce::String& caption, double maximum,
                    double step, const juce::String& suffix);
    /** The text field, the line and the note under it from the processor's words. */
    void showProcessorWords();
    void showParse (const juce::String& text, const words::ParseResult&);
    void setText (const juce::String& text, int language);

    Kivo_ChoirAudioProcessor& processor;

    std::unique_ptr<LfoLookAndFeel> panelLookAndFeel;
    ComboBoxArrowLookAndFeel comboLookAndFeel;
    ImageBackgroundLookAndFeel restartLookAndFeel;
    juce::Image background;
    std::uint32_t shownRevision = 0;
    bool textPending = false;

public:
    // The controls, public so that the editor and the tests can reach them by name.
    juce::ToggleButton onButton { "Sing the words" };
    juce::Label languageLabel { {}, "Language:" };
    juce::ComboBox languageBox;
    juce::TextButton restartButton { "Restart" };
    juce::TextEditor textField;
    WordsLineView lineView;
    /** What is not sung, or that the text is longer than the line. */
    juce::Label noteLabel;
    juce::Slider consonantSlider;
    juce::Label consonantLabel;
    juce::Slider glideSlider;
    juce::Label glideLabel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WordsPanel)
};
