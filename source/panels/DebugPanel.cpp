/*
 * An editor for the processor's formant table. The voice type box and the vowel buttons pick which
 * table entry the per-formant frequency, gain and Q faders show. Moving a fader writes that entry;
 * with an apply-to-all option on, the same ratio of change also scales other vowels' or formants'
 * shadow values, and the clamped result goes into the table. Vowel buttons also move the vowel
 * position parameter and the editor's slider, and order presets rewrite processor.vowelOrder and
 * relabel the buttons. referenceValues holds the values each fader showed last; every repopulation
 * resets them, because the ratios divide by them.
 */
#include "DebugPanel.h"

#include "AuxiliaryWindows.h"
#include "FormantTableExport.h"
#include "look/Resources.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr auto quietly = juce::dontSendNotification;
constexpr int vowelButtonGroup = 1;
constexpr float vowelAxisLength = params::vowelAxisLength;
// The axis is cut into numPoints - 1 equal steps, and the step is truncated to whole units.
constexpr int pointSpacing = static_cast<int> (vowelAxisLength) / (DebugPanel::numPoints - 1);

const juce::Colour captionColour { 0xffd3d3d3 };
const juce::Colour vowelOnColour { 0xff0000ff };
const juce::Colour optionHighlight { 0xffffff00 };

constexpr float optionFontHeight = 13.0f;
constexpr float titleFontHeight = 14.0f;

// Fader text boxes: whole hertz, gains and Qs with two decimals (more for tiny gains).
constexpr int faderTextWidth = 60;
constexpr int faderTextHeight = 20;
constexpr double frequencyStep = 1.0;
// Fine enough for the five decimals that gainOrQText can show for tiny gains.
constexpr double gainStep = 0.00001;
constexpr double qStep = 0.0001;

// A reference of zero or below gives 1, so other values stay unchanged instead of being divided by
// zero.
float ratioTo (float value, float reference) noexcept
{
    return reference > 0.0f ? value / reference : 1.0f;
}

// Reads the group's three faders as one FormantValues, narrowed to float.
FormantValues faderValues (FormantSliderGroup& group)
{
    return { static_cast<float> (group.freqSlider.getValue()),
             static_cast<float> (group.gainSlider.getValue()),
             static_cast<float> (group.qSlider.getValue()) };
}
} // namespace

// Each preset pairs its box text with the slot that each point gets in processor.vowelOrder; the
// box item id is the index plus one.
const std::array<DebugPanel::VowelOrderPreset, 5> DebugPanel::vowelOrderPresets { {
    { "U, A, E, I, O", { 0, 1, 2, 3, 4 } },
    { "U, O, I, A, E", { 2, 3, 1, 0, 4 } },
    { "O, A, I, E, U", { 4, 2, 1, 3, 0 } },
    { "U, O, A, E, I", { 1, 2, 3, 0, 4 } },
    { "O, E, I, U, A", { 3, 4, 1, 2, 0 } },
} };

DebugPanel::DebugPanel (Kivo_ChoirAudioProcessor& p, juce::Slider& vowelSlider)
    : processor (p)
    , editorVowelSlider (vowelSlider)
{
    formantSetLabel.setText ("Formant Set :", quietly);
    vowelsLabel.setText ("Vowels :", quietly);
    for (auto* label : { &formantSetLabel, &vowelsLabel })
    {
        label->setJustificationType (juce::Justification::centredRight);
        label->setColour (juce::Label::textColourId, captionColour);
        addAndMakeVisible (*label);
    }

    for (int t = 0; t < formantFilter::numVoiceTypes; ++t)
        voiceTypeBox.addItem (formantFilter::voiceTypeNames[static_cast<size_t> (t)], t + 1);
    // Set quietly, so filling the box from the processor does not run onChange and write the value
    // back.
    voiceTypeBox.setSelectedId (voiceTypeIndex() + 1, quietly);
    voiceTypeBox.onChange = [this]
    {
        // Id 0 means nothing is selected; any other id is the voice type index plus one.
        if (const auto id = voiceTypeBox.getSelectedId(); id > 0)
        {
            processor.voiceType.store (id - 1);
            populateSlidersFromTable();
        }
    };
    addAndMakeVisible (voiceTypeBox);

    for (int i = 0; i < numPoints; ++i)
    {
        auto& button = vowelButtons[static_cast<size_t> (i)];
        addAndMakeVisible (button);
        button.setClickingTogglesState (true);
        // Sharing one radio group means that turning one vowel button on turns the others off.
        button.setRadioGroupId (vowelButtonGroup);
        button.setColour (juce::TextButton::buttonOnColourId, vowelOnColour);
        button.onClick = [this, i] { vowelButtonClicked (i); };
    }

    addAndMakeVisible (resetVowelButton);
    resetVowelButton.onClick = [this]
    {
        processor.formants.resetVowel (voiceTypeIndex(), slotAt (currentVowel));
        populateSlidersFromTable();
    };

    // Each option's button copies its toggle state into the referenced member flag, and repaints
    // so that the highlights drawn in paint follow it.
    const auto setUpOption = [this] (juce::ToggleButton& button, juce::Label& label,
                                     const juce::String& text, bool& option)
    {
        addAndMakeVisible (button);
        button.onClick = [this, &button, &option]
        {
            option = button.getToggleState();
            repaint();
        };
        label.setText (text, quietly);
        label.setJustificationType (juce::Justification::centredLeft);
        label.setFont (juce::Font (optionFontHeight));
        addAndMakeVisible (label);
    };
    setUpOption (applyToAllVowelsButton, applyToAllVowelsLabel, "Apply to all vowels",
                 applyToAllVowels);
    setUpOption (applyToAllFormantsButton, applyToAllFormantsLabel, "Apply to all formants",
                 applyToAllFormants);

    for (size_t n = 0; n < vowelOrderPresets.size(); ++n)
        vowelOrderBox.addItem (vowelOrderPresets[n].text, static_cast<int> (n) + 1);
    // When the stored order matches no preset, the first preset is shown.
    vowelOrderBox.setSelectedId (findMatchingPresetIndex() + 1, quietly);
    vowelOrderBox.onChange = [this] { vowelOrderChosen (vowelOrderBox.getSelectedId()); };
    addAndMakeVisible (vowelOrderBox);
    syncUiToCurrentVowelOrder();

    for (int g = 0; g < numFormants; ++g)
    {
        auto& group = formantGroups[static_cast<size_t> (g)];
        group.titleLabel.setJustificationType (juce::Justification::centred);
        group.titleLabel.setFont (juce::Font (titleFontHeight, juce::Font::bold));
        addAndMakeVisible (group.titleLabel);
        // Turns the float limits into the doubles that Slider::setRange takes.
        const auto range = [] (float low, float high) {
            return std::pair { static_cast<double> (low), static_cast<double> (high) };
        };
        const auto [minFrequency, maxFrequency] =
            range (minimumValues.frequency, maximumValues.frequency);
        const auto [minGain, maxGain] = range (minimumValues.gain, maximumValues.gain);
        const auto [minQ, maxQ] = range (minimumValues.q, maximumValues.q);
        setUpFader (group.freqSlider, group.freqLabel, minFrequency, maxFrequency, frequencyStep,
                    formantFilter::frequencyField, g);
        setUpFader (group.gainSlider, group.gainLabel, minGain, maxGain, gainStep,
                    formantFilter::gainField, g);
        setUpFader (group.qSlider, group.qLabel, minQ, maxQ, qStep, formantFilter::qField, g);
        group.titleLabel.setText ("F" + juce::String (g + 1), quietly);
    }

    // The editor's slider runs opposite to the axis, so its value is taken from the axis length
    // before it is rounded to the nearest point.
    selectVowelButton (nearestAxisPoint (
        static_cast<int> (vowelAxisLength - static_cast<float> (editorVowelSlider.getValue()))));
    populateSlidersFromTable();
    refreshFromProcessor();

    setSize (panelWidth, panelHeight);

    panelLookAndFeel = std::make_unique<DebugSliderLookAndFeel>();
    // Set only after every child has been added; the destructor clears it again before
    // panelLookAndFeel is destroyed.
    setLookAndFeel (panelLookAndFeel.get());

    addAndMakeVisible (exportTableButton);
    exportTableButton.onClick = [this] { exportVowelTableToFile(); };
}

DebugPanel::~DebugPanel()
{
    // The body runs before the members are destroyed, so no child is left pointing at the deleted
    // look and feel.
    setLookAndFeel (nullptr);
}

void DebugPanel::setUpFader (juce::Slider& slider, juce::Label& label, double minimum,
                             double maximum, double step, int field, int formant)
{
    label.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (label);

    addAndMakeVisible (slider);
    slider.setSliderStyle (juce::Slider::LinearVertical);
    slider.setRange (minimum, maximum, step);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, faderTextWidth, faderTextHeight);
    slider.setNumDecimalPlacesToDisplay (field == formantFilter::frequencyField ? 0 : 2);
    if (field != formantFilter::frequencyField)
        slider.textFromValueFunction = [] (double value) { return gainOrQText (value); };
    // Captures the slider by reference, which holds because every fader is a member of this panel.
    slider.onValueChange = [this, formant, &slider] { faderChanged (formant, slider); };
}

juce::String DebugPanel::gainOrQText (double value)
{
    constexpr int usualDecimals = 2;
    constexpr int significantFigures = 3;
    constexpr int maximumDecimals = 5;
    const auto magnitude = std::abs (value);
    // Zero and magnitudes of 0.005 or more show two decimals. Negative values are judged by their
    // magnitude.
    if (magnitude == 0.0 || magnitude >= 0.005)
        return juce::String (value, usualDecimals);
    // The first significant digit's place after the point, counted from 1.
    const auto firstDigit = static_cast<int> (std::floor (-std::log10 (magnitude))) + 1;
    // For example, 0.0012 gives -log10 = 2.92, floored to 2, so firstDigit is 3; that asks for 3 +
    // 3 - 1 = 5 decimals, which is within 3..5, so the text is 0.00120.
    return juce::String (value, std::clamp (firstDigit + significantFigures - 1, usualDecimals + 1,
                                            maximumDecimals));
}

// ---- Indices: a damaged state document may hold any voice type or vowel order entry. The
// panel reads them as the renderer does, clamped to the table, and never indexes outside it.

int DebugPanel::voiceTypeIndex() const noexcept
{
    return std::clamp (processor.voiceType.load(), 0, formantFilter::numVoiceTypes - 1);
}

int DebugPanel::slotAt (int point) const noexcept
{
    // Both the point and the slot stored for it are clamped, so a bad stored entry still names a
    // real vowel.
    const auto p = static_cast<size_t> (std::clamp (point, 0, numPoints - 1));
    return std::clamp (processor.vowelOrder[p].load(), 0, formantFilter::numVowels - 1);
}

// Several points can hold the same slot, and the lowest of them is returned; point 0 is returned
// when no point holds it.
int DebugPanel::firstPointOfSlot (int slot) const noexcept
{
    for (int s = 0; s < numPoints; ++s)
        if (slotAt (s) == slot)
            return s;
    return 0;
}

int DebugPanel::nearestAxisPoint (int vowelPosition) noexcept
{
    // Rounds to the nearest point; the division truncates towards zero, so positions left of the
    // axis give a negative quotient from one and a half spacings out, and those read as point 0.
    return std::clamp ((vowelPosition + pointSpacing / 2) / pointSpacing, 0, numPoints - 1);
}

FormantValues DebugPanel::clampToRange (FormantValues values) noexcept
{
    // A value below the lower limit, and NaN (which fails the >= test), both become the lower
    // limit.
    const auto limit = [] (float value, float low, float high)
    { return value >= low ? std::min (value, high) : low; };
    return { limit (values.frequency, minimumValues.frequency, maximumValues.frequency),
             limit (values.gain, minimumValues.gain, maximumValues.gain),
             limit (values.q, minimumValues.q, maximumValues.q) };
}

// ---- Selection

void DebugPanel::selectVowelButton (int point)
{
    // Moves the selection to the first point that holds the same slot, so duplicates always select
    // one button; the faders are left as they are.
    currentVowel = firstPointOfSlot (slotAt (point));
    vowelButtons[static_cast<size_t> (currentVowel)].setToggleState (true, quietly);
}

void DebugPanel::selectVowel (int point)
{
    // Unlike selectVowelButton, this keeps the clamped point itself and also refills the faders.
    currentVowel = std::clamp (point, 0, numPoints - 1);
    vowelButtons[static_cast<size_t> (currentVowel)].setToggleState (true, quietly);
    populateSlidersFromTable();
}

void DebugPanel::followVowelPosition (int vowelPosition)
{
    const int point = firstPointOfSlot (slotAt (nearestAxisPoint (vowelPosition)));
    // Only a change of point reselects, so repeated position updates do not refill the faders or
    // reset the references.
    if (point != currentVowel)
        selectVowel (point);
}

void DebugPanel::switchOptionsOff()
{
    applyToAllVowels = false;
    applyToAllFormants = false;
    // Set quietly, so the buttons' onClick does not run; the repaint removes the highlights.
    applyToAllVowelsButton.setToggleState (false, quietly);
    applyToAllFormantsButton.setToggleState (false, quietly);
    repaint();
}

int DebugPanel::findMatchingPresetIndex() const
{
    for (size_t n = 0; n < vowelOrderPresets.size(); ++n)
    {
        bool equal = true;
        for (size_t s = 0; s < static_cast<size_t> (numPoints); ++s)
            equal = equal && processor.vowelOrder[s].load() == vowelOrderPresets[n].order[s];
        if (equal)
            return static_cast<int> (n);
    }
    return 0;
}

void DebugPanel::syncUiToCurrentVowelOrder()
{
    for (int s = 0; s < numPoints; ++s)
        vowelButtons[static_cast<size_t> (s)].setButtonText (
            formantFilter::vowelLetters[static_cast<size_t> (slotAt (s))]);
    if (onVowelOrderChanged)
        onVowelOrderChanged();
    // Refills the faders, since the current point may now hold a different vowel.
    populateSlidersFromTable();
}

void DebugPanel::populateSlidersFromTable()
{
    const int t = voiceTypeIndex();
    const int v = slotAt (currentVowel);
    for (int g = 0; g < numFormants; ++g)
    {
        auto& group = formantGroups[static_cast<size_t> (g)];
        const auto live = processor.formants.getFormant (t, v, g);
        // Set quietly so that faderChanged does not run and write the values straight back into
        // the table.
        group.freqSlider.setValue (static_cast<double> (live.frequency), quietly);
        group.gainSlider.setValue (static_cast<double> (live.gain), quietly);
        group.qSlider.setValue (static_cast<double> (live.q), quietly);
        // The shown value becomes the base that the next fader move's ratio is taken against.
        referenceValues[static_cast<size_t> (g)] = live;
    }
}

void DebugPanel::refreshFromProcessor()
{
    vowelOrderBox.setSelectedId (findMatchingPresetIndex() + 1, quietly);
    voiceTypeBox.setSelectedId (voiceTypeIndex() + 1, quietly);
    const auto position =
        static_cast<int> (vowelAxisLength - static_cast<float> (editorVowelSlider.getValue()));
    // The button must be selected before syncUiToCurrentVowelOrder, which fills the faders for
    // currentVowel.
    selectVowelButton (nearestAxisPoint (position));
    syncUiToCurrentVowelOrder();
}

// ---- Handlers

void DebugPanel::vowelButtonClicked (int point)
{
    // Takes the clicked point as it is, without moving to the first point of its slot.
    currentVowel = point;
    const auto position = static_cast<float> (pointSpacing * point);
    // The parameter gets the point's position as a fraction of the axis; the editor's slider gets
    // the reversed value quietly, so it does not echo back.
    processor.vowelPos->setValueNotifyingHost (position / vowelAxisLength);
    editorVowelSlider.setValue (static_cast<double> (vowelAxisLength - position), quietly);
    populateSlidersFromTable();
}

void DebugPanel::vowelOrderChosen (int itemId)
{
    // Ignores id 0 (nothing selected) and any id beyond the presets.
    if (itemId < 1 || itemId > static_cast<int> (vowelOrderPresets.size()))
        return;
    const auto& order = vowelOrderPresets[static_cast<size_t> (itemId - 1)].order;
    for (size_t s = 0; s < order.size(); ++s)
        processor.vowelOrder[s].store (order[s]);
    syncUiToCurrentVowelOrder();
}

void DebugPanel::faderChanged (int g, const juce::Slider& changed)
{
    auto& table = processor.formants;
    const int t = voiceTypeIndex();
    const int v = slotAt (currentVowel);
    auto& reference = referenceValues[static_cast<size_t> (g)];
    const auto values = faderValues (formantGroups[static_cast<size_t> (g)]);

    // The edited entry always gets the fader values exactly, whether or not an option is on.
    table.setFormant (t, v, g, values);

    if (applyToAllVowels || applyToAllFormants)
    {
        // For example, moving a frequency from 500 to 550 gives 1.1, and a shadow frequency of 800
        // elsewhere becomes 880 before it is clamped into range.
        const FormantValues ratio { ratioTo (values.frequency, reference.frequency),
                                    ratioTo (values.gain, reference.gain),
                                    ratioTo (values.q, reference.q) };

        // Only the current voice type's entries are touched.
        for (int w = 0; w < formantFilter::numVowels; ++w)
            for (int k = 0; k < numFormants; ++k)
            {
                const bool sameVowel = w == v;
                const bool sameFormant = k == g;
                if (sameVowel && sameFormant)
                    continue;
                // With both options, every other entry of the voice type is scaled. With vowels
                // only, the same formant in the other vowels is scaled; with formants only, the
                // other formants of this vowel are.
                const bool scaled = (applyToAllVowels && applyToAllFormants) ||
                                    (applyToAllVowels && sameFormant) ||
                                    (applyToAllFormants && sameVowel);
                if (! scaled)
                    continue;

                // The shadow keeps the unclamped product, so a value pushed past a limit comes
                // back when the edit is undone.
                const auto shadow = table.getShadowFormant (t, w, k);
                const FormantValues product { shadow.frequency * ratio.frequency,
                                              shadow.gain * ratio.gain, shadow.q * ratio.q };
                table.setScaledFormant (t, w, k, product, clampToRange (product));
            }
    }

    // Updated after scaling, so the next move's ratio is relative to this value.
    reference = values;

    // The other fader groups of this vowel now hold scaled values, so they are shown quietly and
    // their references reset.
    if (applyToAllFormants)
        for (int k = 0; k < numFormants; ++k)
        {
            auto& group = formantGroups[static_cast<size_t> (k)];
            const auto live = table.getFormant (t, v, k);
            // These fields are paired by index with group.sliders().
            const std::array<float, formantFilter::numFields> fields { live.frequency, live.gain,
                                                                       live.q };
            const auto sliders = group.sliders();
            for (size_t p = 0; p < sliders.size(); ++p)
                if (sliders[p] != &changed)
                    sliders[p]->setValue (static_cast<double> (fields[p]), quietly);
            referenceValues[static_cast<size_t> (k)] = live;
        }
}

// ---- Export

void DebugPanel::exportVowelTableToFile()
{
    using namespace formantTableExport;
    const auto folder =
        chooseFolder (juce::File::getSpecialLocation (juce::File::userDesktopDirectory),
                      juce::File::getSpecialLocation (juce::File::userHomeDirectory));
    const auto result = write (makeText (processor.formants), folder);
    // Shows an info icon when the file was written and a warning otherwise, with describe's text,
    // and the message box belongs to this panel.
    juce::AlertWindow::showMessageBoxAsync (result.written ? juce::MessageBoxIconType::InfoIcon
                                                           : juce::MessageBoxIconType::WarningIcon,
                                            "Export Table", describe (result), {}, this);
}

bool DebugPanel::exportVowelTableToFolder (const juce::File& folder) const
{
    using namespace formantTableExport;
    // Does the same write with no folder choice and no message, and returns only whether the file
    // was written.
    return write (makeText (processor.formants), folder).written;
}

// ---- Drawing

void DebugPanel::paint (juce::Graphics& g)
{
    if (background.isValid())
    {
        auxiliaryWindows::drawBackground (g, background, resources::formantEditorBackground,
                                          getLocalBounds());
    }

    // Highlights are painted under the child components, so they show only as a rim around them.
    g.setColour (optionHighlight);
    if (applyToAllVowels)
        for (auto& button : vowelButtons)
        {
            const auto b = button.getBounds().toFloat();
            // Grows each vowel button's rectangle by 1.5 pixels on every side; max keeps the size
            // from going below zero.
            g.fillRoundedRectangle (b.getX() - 1.5f, b.getY() - 1.5f,
                                    std::max (0.0f, b.getWidth() + 3.0f),
                                    std::max (0.0f, b.getHeight() + 3.0f), 5.0f);
        }

    if (applyToAllFormants)
        for (auto& group : formantGroups)
        {
            auto& label = group.titleLabel;
            const auto b = label.getBounds().toFloat();
            const auto font = getLookAndFeel().getLabelFont (label);
            // The box fits the title text plus 10 pixels and is centred on the label, not spread
            // across its full width.
            const float textWidth = font.getStringWidthFloat (label.getText()) + 10.0f;
            g.drawRect (juce::Rectangle<float> (b.getCentreX() - textWidth / 2.0f, b.getY() - 2.0f,
                                                textWidth, b.getHeight()),
                        1.5f);
        }
}

void DebugPanel::resized()
{
    const int w = getWidth();
    // c starts a 184-pixel block centred in the width, which five 32-pixel buttons spaced 38 apart
    // exactly fill.
    const int c = (w - 184) / 2;

    resetVowelButton.setBounds (20, 10, 110, 24);
    vowelOrderBox.setBounds (resetVowelButton.getRight() + 10, 10, 140, 24);
    // 100 wide, so that the button ends before the "Vowels :" caption begins.
    exportTableButton.setBounds (vowelOrderBox.getRight() + 10, 10, 100, 24);
    formantSetLabel.setBounds (w - 205, 10, 93, 24);
    voiceTypeBox.setBounds (w - 110, 10, 90, 24);
    vowelsLabel.setBounds (c - 94, 10, 93, 24);
    for (int i = 0; i < numPoints; ++i)
        vowelButtons[static_cast<size_t> (i)].setBounds (c + 38 * (numPoints - 1 - i), 10, 32, 24);
    applyToAllVowelsButton.setBounds (c + 210, 7, 22, 22);
    applyToAllVowelsLabel.setBounds (c + 232, 1, 130, 34);
    applyToAllFormantsButton.setBounds (c + 210, 33, 22, 22);
    applyToAllFormantsLabel.setBounds (c + 232, 33, 130, 22);

    for (int g = 0; g < numFormants; ++g)
    {
        auto& group = formantGroups[static_cast<size_t> (g)];
        // Formant columns are 218 pixels apart, each holding three 60-pixel faders 66 pixels apart
        // within its 192-pixel title.
        const int x0 = 20 + 218 * g;
        group.titleLabel.setBounds (x0, 60, 192, 18);
        group.freqLabel.setBounds (x0, 78, 60, 16);
        group.freqSlider.setBounds (x0, 94, 60, 280);
        group.gainLabel.setBounds (x0 + 66, 78, 60, 16);
        group.gainSlider.setBounds (x0 + 66, 94, 60, 280);
        group.qLabel.setBounds (x0 + 132, 78, 60, 16);
        group.qSlider.setBounds (x0 + 132, 94, 60, 280);
    }
}
