/*
 * Edits the sung words with a text field, a language box, an on toggle, a restart button and knobs
 * for consonant level and vowel glide. Typing is debounced: each change marks `textPending` and
 * restarts the timer. The timer, focus loss, the on and restart clicks, and destruction all commit
 * through `setText`, which passes the text to `processor.setWordsText` and shows the returned
 * parse. `refreshFromProcessor` reloads the controls, and replaces the words only when the
 * processor's revision differs from `shownRevision`.
 */
#include "WordsPanel.h"

#include "look/Resources.h"

#include <cmath>

namespace
{
constexpr float captionFontHeight = 13.0f;
constexpr float fieldFontHeight = 15.0f;
constexpr float noteFontHeight = 12.0f;
constexpr float percent = 100.0f;
constexpr double maxConsonantPercent = 100.0;

const juce::Colour fieldFill { 0xff2e3136 };
const juce::Colour fieldOutline { 0xff8a9099 };
const juce::Colour fieldText { 0xffffffff };
const juce::Colour hintText { 0xff9a9a9a };
const juce::Colour selection { 0x80b67500 };
const juce::Colour noteColour { 0xffff8a7a };
const juce::Colour restartColour { 0xff808080 };

/** A setting as the renderer takes it: within 0 and its maximum, its default when not finite. */
float shown (float value, float maximum, float fallback)
{
    // NaN or infinity gives the fallback; anything else is clamped, so 1.7 with maximum 1 shows as
    // 1.
    return std::isfinite (value) ? juce::jlimit (0.0f, maximum, value) : fallback;
}

/** What the note under the line says about a parse. */
juce::String noteOf (const words::ParseResult& parsed)
{
    // With unsung syllables and a truncated line, both parts join with "; "; with neither, the
    // note is empty.
    juce::StringArray parts;
    if (! parsed.unsung.empty())
        parts.add ("Struck through: not sung");
    if (parsed.truncated)
        parts.add ("grey: past the line's " + juce::String (words::Line::maxSyllables) +
                   " syllables");
    return parts.joinIntoString ("; ");
}
} // namespace

WordsPanel::WordsPanel (Kivo_ChoirAudioProcessor& p)
    : processor (p)
    , restartLookAndFeel (resources::buttonGrey)
{
    // The LFO window's textured background, stretched to this panel.
    background = resources::image (resources::lfoSettingsBackground);

    addAndMakeVisible (onButton);
    // Pending text is committed before the words are switched on, so the latest typing is what
    // gets sung.
    onButton.onClick = [this]
    {
        commitText();
        processor.getWords().enabled.store (onButton.getToggleState());
    };

    languageLabel.setJustificationType (juce::Justification::centredRight);
    languageLabel.setFont (juce::Font (captionFontHeight));
    addAndMakeVisible (languageLabel);
    // Item ids start at 1 because id 0 means no selection; `id - 1` turns them back into language
    // indices.
    for (size_t i = 0; i < words::languageNames.size(); ++i)
        languageBox.addItem (words::languageNames[i], static_cast<int> (i) + 1);
    languageBox.setLookAndFeel (&comboLookAndFeel);
    languageBox.onChange = [this]
    {
        // Id 0, meaning nothing is selected, is ignored.
        if (const auto id = languageBox.getSelectedId(); id > 0)
            setText (textField.getText(), id - 1);
    };
    addAndMakeVisible (languageBox);

    restartButton.setLookAndFeel (&restartLookAndFeel);
    restartButton.setColour (juce::TextButton::buttonColourId, restartColour);
    restartButton.setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    restartButton.onClick = [this]
    {
        // Committing first makes the restart apply to the text as typed, not to an older parse.
        commitText();
        processor.getWords().restartRequested.store (true);
    };
    addAndMakeVisible (restartButton);

    textField.setMultiLine (true, true);
    textField.setReturnKeyStartsNewLine (true);
    textField.setScrollbarsShown (true);
    textField.setFont (juce::Font (fieldFontHeight));
    textField.setTextToShowWhenEmpty (
        "Type the words, hyphens between syllables: Ky-ri-e e-lei-son", hintText);
    textField.setColour (juce::TextEditor::backgroundColourId, fieldFill);
    textField.setColour (juce::TextEditor::textColourId, fieldText);
    textField.setColour (juce::TextEditor::outlineColourId, fieldOutline);
    textField.setColour (juce::TextEditor::focusedOutlineColourId,
                         juce::Colour (WordsLineView::currentColour));
    textField.setColour (juce::TextEditor::highlightColourId, selection);
    textField.setColour (juce::CaretComponent::caretColourId, fieldText);
    textField.onTextChange = [this]
    {
        // Every keystroke restarts the timer, so the text is parsed only after `parseDelayMs`
        // without typing.
        textPending = true;
        startTimer (parseDelayMs);
    };
    // Leaving the field commits at once instead of waiting for the timer.
    textField.onFocusLost = [this] { commitText(); };
    addAndMakeVisible (textField);

    addAndMakeVisible (lineView);

    noteLabel.setFont (juce::Font (noteFontHeight));
    noteLabel.setColour (juce::Label::textColourId, noteColour);
    noteLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (noteLabel);

    setUpKnob (consonantSlider, consonantLabel, "Consonants", maxConsonantPercent, 1.0, " %");
    consonantSlider.onValueChange = [this]
    {
        // The knob shows 0 to 100 percent and the processor holds 0 to 1; 40 % stores 0.4.
        processor.getWords().consonantLevel.store (static_cast<float> (consonantSlider.getValue()) /
                                                   percent);
    };
    setUpKnob (glideSlider, glideLabel, "Vowel Glide",
               static_cast<double> (words::WordsInput::maxGlideMs), 1.0, " ms");
    glideSlider.onValueChange = [this]
    { processor.getWords().glideMs.store (static_cast<float> (glideSlider.getValue())); };

    // The panel's look reaches children without their own, while `languageBox` and `restartButton`
    // keep the looks set above.
    panelLookAndFeel = std::make_unique<LfoLookAndFeel>();
    setLookAndFeel (panelLookAndFeel.get());

    // `showProcessorWords` records `shownRevision` first, so `refreshFromProcessor` below does not
    // load the same words again.
    showProcessorWords();
    refreshFromProcessor();
    setSize (panelWidth, panelHeight);
}

WordsPanel::~WordsPanel()
{
    // Words typed just before the editor closes are kept; the field, going with the focus, must
    // not call back into a panel being taken down.
    commitText();
    // Stopping the timer ensures no debounce callback reaches the panel once it is gone.
    stopTimer();
    textField.onFocusLost = nullptr;
    textField.onTextChange = nullptr;
    // Every look-and-feel pointer is cleared before `panelLookAndFeel` is destroyed, so no
    // component still refers to it.
    setLookAndFeel (nullptr);
    languageBox.setLookAndFeel (nullptr);
    restartButton.setLookAndFeel (nullptr);
    panelLookAndFeel.reset();
}

void WordsPanel::setUpKnob (juce::Slider& slider, juce::Label& label, const juce::String& caption,
                            double maximum, double step, const juce::String& suffix)
{
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // The knob runs from 0 to `maximum` in steps of `step`, so both knobs move in whole units.
    slider.setRange (0.0, maximum, step);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 66, 16);
    slider.setTextValueSuffix (suffix);
    addAndMakeVisible (slider);

    label.setText (caption, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.setFont (juce::Font (captionFontHeight));
    addAndMakeVisible (label);
}

void WordsPanel::refreshFromProcessor()
{
    constexpr auto quietly = juce::dontSendNotification;
    auto& input = processor.getWords();

    onButton.setToggleState (input.enabled.load(), quietly);
    // The values as the renderer uses them: a damaged document may hold any number.
    consonantSlider.setValue (static_cast<double> (shown (input.consonantLevel.load(), 1.0f,
                                                          state::SungWords::defaultConsonantLevel) *
                                                   percent),
                              quietly);
    glideSlider.setValue (
        static_cast<double> (shown (input.glideMs.load(), words::WordsInput::maxGlideMs,
                                    words::WordsInput::defaultGlideMs)),
        quietly);

    // Words set elsewhere, such as by loading a state, raise the revision and replace the field;
    // otherwise the field and the user's typing stay as they are.
    if (processor.getSungWords().getRevision() != shownRevision)
        showProcessorWords();
    // Called on each refresh; the view relays out only when the index changes.
    lineView.setCurrentSyllable (input.currentSyllable.load());
}

void WordsPanel::showProcessorWords()
{
    auto& sung = processor.getSungWords();
    // The number first: a text set after it is shown at the next refresh.
    shownRevision = sung.getRevision();
    const auto text = sung.getText();
    // The processor's words replace any uncommitted edit, so its pending commit is dropped.
    stopTimer();
    textPending = false;
    // Passing false sends no change message, so `onTextChange` does not mark the text pending
    // again.
    if (textField.getText() != text)
        textField.setText (text, false);
    // Language index 0 is item id 1; no notification is sent, so `languageBox.onChange` does not
    // commit.
    languageBox.setSelectedId (sung.getLanguage() + 1, juce::dontSendNotification);
    showParse (text, sung.getParsed());
}

void WordsPanel::showParse (const juce::String& text, const words::ParseResult& parsed)
{
    lineView.setLine (text, parsed);
    noteLabel.setText (noteOf (parsed), juce::dontSendNotification);
}

void WordsPanel::setText (const juce::String& text, int language)
{
    stopTimer();
    textPending = false;
    auto& sung = processor.getSungWords();
    // The same words again would only send the line back to its start.
    if (text == sung.getText() && language == sung.getLanguage())
        return;
    // The revision is read after `setWordsText`, so the next refresh takes these words as already
    // shown.
    const auto parsed = processor.setWordsText (text, language);
    shownRevision = sung.getRevision();
    showParse (text, parsed);
}

void WordsPanel::commitText()
{
    if (textPending)
        setText (textField.getText(), languageBox.getSelectedId() - 1);
}

void WordsPanel::timerCallback()
{
    // Fires once typing has paused for `parseDelayMs`.
    commitText();
}

void WordsPanel::paint (juce::Graphics& g)
{
    if (background.isValid())
    {
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImage (background, getLocalBounds().toFloat());
    }
    else
    {
        // Without the background image, the panel is filled with flat grey.
        g.fillAll (juce::Colour (0xff555555));
    }
}

void WordsPanel::resized()
{
    constexpr int left = 18, width = panelWidth - 2 * left;
    onButton.setBounds (left, 12, 130, 30);
    languageLabel.setBounds (150, 12, 74, 30);
    languageBox.setBounds (226, 16, 92, 22);
    restartButton.setBounds (326, 14, 76, 26);
    textField.setBounds (left, 50, width, 88);
    lineView.setBounds (left, 146, width, 76);
    noteLabel.setBounds (left, 224, width, 18);

    constexpr int knobWidth = 66, knobHeight = 66, captionHeight = 14, knobTop = 244;
    constexpr int consonantX = 120, glideX = 234;
    // Each caption is 20 pixels wider than its knob and starts 10 to the left, so it is centred
    // over the knob. The knob starts 1 pixel below the caption.
    consonantLabel.setBounds (consonantX - 10, knobTop, knobWidth + 20, captionHeight);
    consonantSlider.setBounds (consonantX, knobTop + captionHeight + 1, knobWidth, knobHeight);
    glideLabel.setBounds (glideX - 10, knobTop, knobWidth + 20, captionHeight);
    glideSlider.setBounds (glideX, knobTop + captionHeight + 1, knobWidth, knobHeight);
}
