// Every control of the main window: its kind, range, step, text, look and starting state, and
// how its "default" and "reset" values follow the processor.

#include "EditorHarness.h"

#include "engine/FormantsTable.h"

#include <gtest/gtest.h>

#include <cmath>

using editortest::EditorHarness;
using Editor = Kivo_ChoirAudioProcessorEditor;

namespace
{
// GlideSlider has its own defaultValue that hides the inherited one, so reading through the base
// reference would get the other member; the cast picks the glide copy when there is one, which is
// the value the glide menu uses.
double defaultOf (ResettableSlider& s)
{
    if (auto* glide = dynamic_cast<GlideSlider*> (&s))
        return glide->defaultValue;
    return s.defaultValue;
}

// The same split as defaultOf, for the reset value.
double resetOf (ResettableSlider& s)
{
    if (auto* glide = dynamic_cast<GlideSlider*> (&s))
        return glide->resetValue;
    return s.resetValue;
}

// Rows are compared against this style, and the first test uses it to decide whether the text-box
// checks apply.
constexpr auto rotary = juce::Slider::RotaryHorizontalVerticalDrag;
// These skews are compared within 1e-12; what they do to the travel is checked separately at the
// end of the first test.
constexpr double cutSkew = 0.22990455846863825;
constexpr double speedSkew = 0.42960562791188317;
constexpr double amountSkew = 0.43067655807339306;

struct SliderRow
{
    const char* name;
    // A plain function pointer: each row's captureless lambda converts to it and returns the
    // slider by reference, so the table can be used with any harness.
    ResettableSlider& (*get) (Editor&);
    juce::Slider::SliderStyle style;
    double minimum, maximum, interval, skew;
    // Decimals and suffix are compared only for rotary rows; the two linear rows carry them
    // without a check.
    int decimals;
    const char* suffix;
    double initial; // a fresh instance, which starts from the initial document
    // The value the reset menu item goes to; it differs from initial where the initial document
    // departs from it, such as overall volume 950 against 750 and velocity amount 75 against 0.
    double reset;
    // False for the detune and modulation panel sliders, which start hidden.
    bool visible;
};

// clang-format off
const SliderRow sliderRows[] = {
    { "attackSlider",  [] (Editor& e) -> ResettableSlider& { return e.oscillatorSection.attackSlider; },  rotary, 0, 5000, 1, 1, 0, " ms", 200, 200, true },
    { "releaseSlider", [] (Editor& e) -> ResettableSlider& { return e.oscillatorSection.releaseSlider; }, rotary, 0, 5000, 1, 1, 0, " ms", 1500, 1500, true },
    { "tuneSlider",    [] (Editor& e) -> ResettableSlider& { return e.oscillatorSection.tuneSlider; },    rotary, -100, 100, 1, 1, 0, " cents", 0, 0, true },
    { "oscVolSlider",  [] (Editor& e) -> ResettableSlider& { return e.oscillatorSection.oscVolSlider; },  rotary, 0, 1000, 1, 1, 0, "", 1000, 1000, true },
    { "lowCutSlider",  [] (Editor& e) -> ResettableSlider& { return e.filterSection.lowCutSlider; },      rotary, 20, 20000, 1, cutSkew, 0, " Hz", 20, 20, true },
    { "highCutSlider", [] (Editor& e) -> ResettableSlider& { return e.filterSection.highCutSlider; },     rotary, 20, 20000, 1, cutSkew, 0, " Hz", 20000, 20000, true },
    { "airSlider",     [] (Editor& e) -> ResettableSlider& { return e.filterSection.airSlider; },         rotary, 0, 1000, 1, 1, 0, "", 0, 0, true },
    { "overallVolSlider", [] (Editor& e) -> ResettableSlider& { return e.filterSection.overallVolSlider; }, rotary, 0, 1000, 1, 1, 0, "", 950, 750, true },
    { "lfoAmountSlider", [] (Editor& e) -> ResettableSlider& { return e.vibratoSection.lfoAmountSlider; }, rotary, -100, 100, 0.1, amountSkew, 1, " %", 0, 0, true },
    { "lfoSpeedSlider",  [] (Editor& e) -> ResettableSlider& { return e.vibratoSection.lfoSpeedSlider; },  rotary, 0.1, 100, 0.1, speedSkew, 1, " Hz", 5, 5, true },
    { "glideSlider",   [] (Editor& e) -> ResettableSlider& { return e.glideSection.glideSlider; },        rotary, 0, 5000, 1, 1, 0, " ms", 0, 0, true },
    { "detuneSlider",  [] (Editor& e) -> ResettableSlider& { return e.detunePanel.detuneSlider; },        rotary, 0, 100, 1, 1, 0, "", 1, 1, false },
    { "spreadSlider",  [] (Editor& e) -> ResettableSlider& { return e.detunePanel.spreadSlider; },        rotary, 0, 100, 1, 1, 0, "", 0, 0, false },
    { "velocityAmountSlider", [] (Editor& e) -> ResettableSlider& { return e.modPanel.velocityAmountSlider; }, rotary, 0, 100, 1, 1, 0, " %", 75, 0, false },
    { "mwAmountSlider", [] (Editor& e) -> ResettableSlider& { return e.modPanel.mwAmountSlider; },       rotary, -100, 100, 1, 1, 0, " %", 0, 0, false },
    { "atAmountSlider", [] (Editor& e) -> ResettableSlider& { return e.modPanel.atAmountSlider; },       rotary, -100, 100, 1, 1, 0, " %", 0, 0, false },
    { "vowelSlider",   [] (Editor& e) -> ResettableSlider& { return e.vowelSection.vowelSlider; },        juce::Slider::LinearVertical, 0, 800, 0, 1, 7, "", 400, 400, true },
    { "formantSlider", [] (Editor& e) -> ResettableSlider& { return e.vowelSection.formantSlider; },      juce::Slider::LinearHorizontal, -24, 24, 0.1, 1, 1, "", 0, 0, true },
};
// clang-format on
} // namespace

TEST (EditorControls, EverySliderHasItsRangeStepTextAndStartingValues)
{
    EditorHarness h;
    for (const auto& row : sliderRows)
    {
        // Puts the row's name into any failure message from this iteration.
        SCOPED_TRACE (row.name);
        auto& s = row.get (h.e());
        EXPECT_EQ (s.getSliderStyle(), row.style);
        EXPECT_EQ (s.getMinimum(), row.minimum);
        EXPECT_EQ (s.getMaximum(), row.maximum);
        // The interval is a double, so this comparison absorbs rounding in values such as 0.1; the
        // vowel row's interval of 0 makes it continuous.
        EXPECT_DOUBLE_EQ (s.getInterval(), row.interval);
        EXPECT_NEAR (s.getSkewFactor(), row.skew, 1e-12);
        // Only rotary sliders have a text box, placed below, editable and 80 by 22; the linear
        // ones have none.
        if (row.style == rotary)
        {
            EXPECT_EQ (s.getNumDecimalPlacesToDisplay(), row.decimals);
            EXPECT_EQ (s.getTextValueSuffix(), juce::String (row.suffix));
            EXPECT_EQ (s.getTextBoxPosition(), juce::Slider::TextBoxBelow);
            EXPECT_TRUE (s.isTextBoxEditable());
            EXPECT_EQ (s.getTextBoxWidth(), 80);
            EXPECT_EQ (s.getTextBoxHeight(), 22);
        }
        else
        {
            EXPECT_EQ (s.getTextBoxPosition(), juce::Slider::NoTextBox);
        }
        // Value and default are both expected at the initial document's value, within a tolerance
        // because the values pass through float parameters; reset is compared exactly.
        EXPECT_NEAR (s.getValue(), row.initial, 1e-9);
        EXPECT_NEAR (defaultOf (s), row.initial, 1e-9);
        EXPECT_EQ (resetOf (s), row.reset);
        EXPECT_EQ (s.isVisible(), row.visible);
        EXPECT_EQ (s.getTooltip(), juce::String());
    }
    // The depth knob's skew is symmetric about its centre: +-20 % lie half-way out.
    auto& amount = h.e().vibratoSection.lfoAmountSlider;
    // On -100..100 the centre 0 is at proportion 0.5, so 0.75 for +20 and 0.25 for -20 put each
    // value half-way along its own half.
    EXPECT_TRUE (amount.isSymmetricSkew());
    EXPECT_NEAR (amount.valueToProportionOfLength (20.0), 0.75, 1e-6);
    EXPECT_NEAR (amount.valueToProportionOfLength (-20.0), 0.25, 1e-6);
    // The cut and speed skews put 1000 Hz and 20 Hz at the middle of their travel.
    EXPECT_NEAR (h.e().filterSection.lowCutSlider.valueToProportionOfLength (1000.0), 0.5, 1e-9);
    EXPECT_NEAR (h.e().vibratoSection.lfoSpeedSlider.valueToProportionOfLength (20.0), 0.5, 1e-9);
    // The text is the value at the row's decimal count followed by the suffix: 0 decimals and "
    // ms" for attack, 1 decimal and " %" for the amount.
    EXPECT_EQ (h.e().oscillatorSection.attackSlider.getTextFromValue (200.0), "200 ms");
    EXPECT_EQ (h.e().vibratoSection.lfoAmountSlider.getTextFromValue (-12.3), "-12.3 %");
}

TEST (EditorControls, APresetLoadShowsItsValuesAndMakesThemTheDefaults)
{
    // The sound of a preset, written by one instance...
    Kivo_ChoirAudioProcessor source;
    // Takes a plain value and converts it with the parameter's own range before notifying, so each
    // call stores the value written, such as 1234 ms of attack.
    const auto set = [&source] (params::Index i, float v)
    {
        auto& p = source.getParameterAt (i);
        p.setValueNotifyingHost (p.convertTo0to1 (v));
    };
    using I = params::Index;
    set (I::attack, 1234.0f);
    set (I::release, 321.0f);
    set (I::oscVol, 500.0f);
    set (I::lowCut, 150.0f);
    set (I::highCut, 8000.0f);
    set (I::air, 42.0f);
    set (I::overallVol, 600.0f);
    set (I::lfoAmount, -35.5f);
    set (I::lfoRate, 7.5f);
    set (I::glide, 250.0f);
    set (I::detune, 30.0f);
    set (I::spread, 80.0f);
    set (I::vowelPos, 600.0f);
    set (I::formantStretch, 2.0f);
    // These members are set directly rather than through parameters; the expectations below show
    // they travel in the state written by getStateInformation.
    source.tune = -0.25f;
    source.velocitySensitivityAmount = 0.4f;
    source.mwVowelAmt = 0.5f;
    source.mwLfoAmt = 0.2f;
    source.atVowelAmt = -0.3f;
    source.atLfoAmt = 0.6f;
    source.MwDestSelection = 2;
    source.AtDestSelection = 1;
    source.unisonVoicesNum = 4;
    juce::MemoryBlock preset;
    source.getStateInformation (preset);

    // ...loaded into another while its editor is open, as the preset bar does it.
    EditorHarness h;
    h.processor.setStateInformation (preset.getData(), static_cast<int> (preset.getSize()));
    // Called after the state load, in the order the preset bar uses, so the editor reads the new
    // values and makes them its defaults.
    h.e().onPresetApplied();

    // Traced from the writes above: tune -0.25 shows as -25 cents and velocity 0.4 as 40; a
    // formant stretch of 2.0 shows as 12, matching 12·log2(2), as the scale labels x0.25 and x4
    // match -24 and 24. Vowel position 600 shows as 200 on the vowel slider.
    const std::pair<const char*, double> expected[] = {
        { "attackSlider", 1234 },     { "releaseSlider", 321 },
        { "tuneSlider", -25 },        { "oscVolSlider", 500 },
        { "lowCutSlider", 150 },      { "highCutSlider", 8000 },
        { "airSlider", 42 },          { "overallVolSlider", 600 },
        { "lfoAmountSlider", -35.5 }, { "lfoSpeedSlider", 7.5 },
        { "glideSlider", 250 },       { "detuneSlider", 30 },
        { "spreadSlider", 80 },       { "velocityAmountSlider", 40 },
        { "mwAmountSlider", 20 }, // destination "LFO Amt"
        { "atAmountSlider", 30 }, // destination "Vowel": the sign turned
        { "vowelSlider", 200 },       { "formantSlider", 12 },
    };
    for (const auto& [name, value] : expected)
    {
        SCOPED_TRACE (name);
        // Finds the slider in the shared table by name, so each expected pair reuses that row's
        // accessor and factory reset value.
        const auto row = std::find_if (std::begin (sliderRows), std::end (sliderRows),
                                       [n = juce::String (name)] (auto& r) { return n == r.name; });
        // An unknown name ends the whole test here, before the end iterator could be dereferenced.
        ASSERT_NE (row, std::end (sliderRows));
        auto& s = row->get (h.e());
        // A tolerance of 1e-4 covers values that went through the 0..1 parameter conversion and
        // back.
        EXPECT_NEAR (s.getValue(), value, 1e-4);
        EXPECT_NEAR (defaultOf (s), value, 1e-4);
        // "reset" still goes to the factory value, "default" to the preset's.
        EXPECT_EQ (resetOf (s), row->reset);
    }
    // unisonVoicesNum 4 selects item id 4, "Uni 4", and in that mode the glide slider stays
    // enabled.
    EXPECT_EQ (h.e().glideSection.voiceModeBox.getSelectedId(), 4);
    EXPECT_TRUE (h.e().glideSection.glideSlider.isEnabled());
    EXPECT_EQ (h.e().modPanel.mwDestBox.getSelectedId(), 2);
    // The stored amounts mwVowelAmt 0.5, mwLfoAmt 0.2, atVowelAmt -0.3 and atLfoAmt 0.6 appear as
    // -50, 20, 30 and 60: percentages, with the sign turned on the two vowel entries.
    const ModulationPanel::AmountDisplay amounts { -50, 20, 30, 60 };
    for (size_t i = 0; i < amounts.size(); ++i)
        EXPECT_NEAR (h.e().modPanel.getModAmountDisplay()[i], amounts[i], 1e-4);
}

TEST (EditorControls, LabelsButtonsAndBoxesCarryTheirTextsAndLooks)
{
    EditorHarness h;
    auto& e = h.e();

    // fontHeight and colour use 0 to mean the look's default; in that case the loop compares
    // against the stock Label's height and text colour.
    struct LabelRow
    {
        juce::Label& label;
        const char* text;
        float fontHeight; // 0: the look's default
        bool bold;
        juce::Justification justification;
        juce::uint32 colour; // 0: the look's default
        bool visible;
    };
    const auto centred = juce::Justification::centred;
    const auto centredLeft = juce::Justification::centredLeft;
    // A fresh Label gives the baseline for rows whose height is 0.
    const auto defaultFontHeight = juce::Label().getFont().getHeight();
    // clang-format off
    const LabelRow labels[] = {
        { e.oscillatorSection.envLabel,        "Env",      0, false, centred, 0xffd3d3d3, true },
        { e.oscillatorSection.oscHeadingLabel, "OSC",      0, false, centred, 0xffd3d3d3, false },
        { e.oscillatorSection.attackLabel,     "A",        0, false, centred, 0, true },
        { e.oscillatorSection.releaseLabel,    "R",        0, false, centred, 0, true },
        { e.oscillatorSection.tuneLabel,       "Tune",     0, false, centred, 0, true },
        { e.oscillatorSection.oscVolLabel,     "Osc Vol",  0, false, centred, 0, true },
        { e.filterSection.lowCutLabel,         "Low Cut",  0, false, centred, 0, true },
        { e.filterSection.highCutLabel,        "High Cut", 0, false, centred, 0, true },
        { e.filterSection.airLabel,            "Air",      0, false, centred, 0, true },
        { e.filterSection.overallVolLabel,     "Overall Vol", 0, false, centred, 0, true },
        { e.filterSection.satLabel,            "sat",      12, false, centred, 0xffd3d3d3, true },
        { e.vowelSection.formantLabel,         "formant",  13, false, centred, 0xffd3d3d3, true },
        { e.vowelSection.formantScaleLabels[0], "x0.25",   9.5f, false, centred, 0xffd3d3d3, true },
        { e.vowelSection.formantScaleLabels[4], "x4",      9.5f, false, centred, 0xffd3d3d3, true },
        { e.vowelSection.vowelLetterLabels[0], "O",        19.8f, true, centred, 0, true },
        { e.vowelSection.vowelLetterLabels[4], "U",        19.8f, true, centred, 0, true },
        { e.vibratoSection.vibratoLabel,       "Vibrato",  0, false, centred, 0xffd3d3d3, true },
        { e.vibratoSection.lfoAmountLabel,     "Amt",      0, false, centred, 0, true },
        { e.vibratoSection.lfoSpeedLabel,      "Speed",    0, false, centred, 0, true },
        { e.glideSection.glideLabel,           "Glide",    0, false, centred, 0, true },
        { e.detunePanel.detuneLabel,           "Detune",   0, false, centred, 0, false },
        { e.detunePanel.spreadLabel,           "Spread",   0, false, centred, 0, false },
        { e.titleSection.titleMakerLabel,      "ZQV-",     26, true, centredLeft, 0xffffa500, true },
        { e.titleSection.titleNameLabel,       "Vozoz",    26, true, centredLeft, 0xffffffff, true },
        { e.titleSection.versionLabel,         "v 1.0",    13, false, juce::Label().getJustificationType(), 0xff959595, true },
        { e.titleSection.webLinkLabel,         "www.zqv.example", 15.6f, false, centred, 0xffffffff, true },
        { e.modPanel.sourceLabel,              "Source:",  0, false, centredLeft, 0, false },
        { e.modPanel.modLabel,                 "Mod",      0, false, centredLeft, 0xff969696, false },
        { e.modPanel.destinationLabel,         "Destination:", 0, false, centredLeft, 0, false },
        { e.modPanel.amountLabel,              "Amount:",  0, false, centred, 0, false },
        { e.modPanel.pbRangeLabel,             "+/-",      0, false, juce::Justification::left, 0, false },
        { e.modWheelIndicator,                 "M.W\n on", 12, false, centredLeft, 0xffff8a5f, false },
    };
    // clang-format on
    const auto stockTextColour = juce::Label().findColour (juce::Label::textColourId);
    for (const auto& row : labels)
    {
        SCOPED_TRACE (row.text);
        EXPECT_EQ (row.label.getText(), row.text);
        EXPECT_FLOAT_EQ (row.label.getFont().getHeight(),
                         row.fontHeight > 0 ? row.fontHeight : defaultFontHeight);
        EXPECT_EQ (row.label.getFont().isBold(), row.bold);
        EXPECT_EQ (row.label.getJustificationType(), row.justification);
        EXPECT_EQ (row.label.findColour (juce::Label::textColourId),
                   row.colour != 0 ? juce::Colour (row.colour) : stockTextColour);
        EXPECT_EQ (row.label.isVisible(), row.visible);
    }
    // The labels over other controls let the clicks through.
    for (auto* label : { &e.titleSection.titleMakerLabel, &e.titleSection.titleNameLabel,
                         &e.titleSection.webLinkLabel, &e.modWheelIndicator })
    {
        // Both flags start true, so only the getter can make self false.
        bool self = true, children = true;
        label->getInterceptsMouseClicks (self, children);
        EXPECT_FALSE (self);
        EXPECT_EQ (label->getBorderSize(), juce::BorderSize<int>());
    }
    // The heading "OSC" is set up but not shown.
    EXPECT_EQ (e.oscillatorSection.oscHeadingLabel.getParentComponent(), nullptr);

    struct ButtonRow
    {
        juce::TextButton& button;
        const char* text;
        juce::uint32 colour;
    };
    // Each text button is checked for its text, its button colour and that it is drawn by the
    // image-background look; two of them carry no text.
    for (const auto& row :
         { ButtonRow { e.vowelSection.formantEditorButton, "Advanced", 0xffb67500 },
           ButtonRow { e.vowelSection.wordsButton, "Words", 0xffb67500 },
           ButtonRow { e.vibratoSection.lfoSettingsButton, "", 0xffb67500 },
           ButtonRow { e.titleSection.webLinkButton, "", 0xff808080 } })
    {
        SCOPED_TRACE (row.text);
        EXPECT_EQ (row.button.getButtonText(), row.text);
        EXPECT_EQ (row.button.findColour (juce::TextButton::buttonColourId),
                   juce::Colour (row.colour));
        EXPECT_NE (dynamic_cast<ImageBackgroundLookAndFeel*> (&row.button.getLookAndFeel()),
                   nullptr);
        EXPECT_TRUE (row.button.isVisible());
    }
    EXPECT_EQ (e.titleSection.webLinkButton.findColour (juce::TextButton::textColourOffId),
               juce::Colours::white);
    // The modulation panel button has the same "panelToggle" name as the buttons built in the
    // control tests, and both panel buttons toggle on click.
    EXPECT_EQ (e.modPanelButton.getName(), "panelToggle");
    EXPECT_TRUE (e.modPanelButton.getClickingTogglesState());
    EXPECT_TRUE (e.detunePanelButton.getClickingTogglesState());
    EXPECT_TRUE (e.modPanelButton.isFlipped());     // points left: "open me"
    EXPECT_FALSE (e.detunePanelButton.isFlipped()); // points right

    struct BoxRow
    {
        juce::ComboBox& box;
        // Pairs of item id and text in display order; ids need not follow that order, since Poly
        // is listed first with id 9.
        std::vector<std::pair<int, const char*>> items;
        bool armed; // drawn by the modulation panel's arrow look
    };
    const BoxRow boxes[] = {
        { e.glideSection.voiceModeBox,
          { { 9, "Poly" },
            { 1, "Mono" },
            { 2, "Uni 2" },
            { 3, "Uni 3" },
            { 4, "Uni 4" },
            { 5, "Uni 5" },
            { 6, "Uni 6" },
            { 7, "Uni 7" },
            { 8, "Uni 8" } },
          false },
        { e.modPanel.modSourceBox,
          { { 1, "Velocity" }, { 2, "M. Wheel" }, { 3, "A. Touch" }, { 4, "P. Bend" } },
          true },
        { e.modPanel.velocityDestBox, { { 1, "Volume" } }, true },
        { e.modPanel.mwDestBox, { { 1, "Vowel" }, { 2, "LFO Amt" } }, true },
        { e.modPanel.atDestBox, { { 1, "Vowel" }, { 2, "LFO Amt" } }, true },
        { e.modPanel.pbDestBox, { { 1, "Pitch" }, { 2, "Formant" } }, true },
    };
    for (const auto& row : boxes)
    {
        // ASSERT on the count stops the test before the loop could index past the expected list.
        ASSERT_EQ (row.box.getNumItems(), static_cast<int> (row.items.size()));
        for (int i = 0; i < row.box.getNumItems(); ++i)
        {
            EXPECT_EQ (row.box.getItemId (i), row.items[static_cast<size_t> (i)].first);
            EXPECT_EQ (row.box.getItemText (i), row.items[static_cast<size_t> (i)].second);
        }
        // Only the modulation panel's boxes use the arrow look; the voice mode box must not.
        EXPECT_EQ (dynamic_cast<ComboBoxArrowLookAndFeel*> (&row.box.getLookAndFeel()) != nullptr,
                   row.armed);
    }
    auto& pbRange = e.modPanel.pbRangeBox;
    ASSERT_EQ (pbRange.getNumItems(), 13);
    // Item id n + 1 holds n semitones, so 0..12 fill ids 1..13.
    for (int n = 0; n <= 12; ++n)
        EXPECT_EQ (pbRange.getItemText (pbRange.indexOfItemId (n + 1)), juce::String (n) + " semi");
    auto& formantRange = e.modPanel.pbFormantRangeBox;
    ASSERT_EQ (formantRange.getNumItems(), 13);
    // The same id rule in steps of two: 0, 2, ..., 24 semitones at ids 1, 3, ..., 25, thirteen
    // items.
    for (int n = 0; n <= 24; n += 2)
        EXPECT_EQ (formantRange.getItemText (formantRange.indexOfItemId (n + 1)),
                   juce::String (n) + " semi");
    // The initial document's selections.
    EXPECT_EQ (e.glideSection.voiceModeBox.getSelectedId(), 9);
    // Id 1 is 0 semitones of pitch-bend range; the formant range's id 13 below is 12 semitones,
    // and pbDest id 2 is "Formant".
    EXPECT_EQ (pbRange.getSelectedId(), 1);
    EXPECT_EQ (formantRange.getSelectedId(), 13);
    EXPECT_EQ (e.modPanel.pbDestBox.getSelectedId(), 2);
}

TEST (EditorControls, VowelLettersFollowTheVowelOrder)
{
    EditorHarness h;
    // Joins the five letter labels in slot order.
    const auto letters = [&h]
    {
        juce::String s;
        for (auto& l : h.e().vowelSection.vowelLetterLabels)
            s += l.getText();
        return s;
    };
    EXPECT_EQ (letters(), "OIEAU");

    // Each slot holds an index into the letter table; the result EAIOU shows the table is O, I, E,
    // A, U at indices 0..4, so slot 0 gets 2, which is E.
    const int order[] = { 2, 3, 1, 0, 4 };
    for (size_t i = 0; i < 5; ++i)
        h.processor.vowelOrder[i] = order[i];
    // Reads vowelOrder into the labels again after the direct edits.
    h.e().updateVowelLetters();
    EXPECT_EQ (letters(), "EAIOU");

    // A damaged document's slot shows a question mark rather than reading past the table.
    h.processor.vowelOrder[0] = 7;
    // 7 and -1 fall outside indices 0..4 on either side, so slots 0 and 1 show '?' and the other
    // three keep I, O and U.
    h.processor.vowelOrder[1] = -1;
    h.e().updateVowelLetters();
    EXPECT_EQ (letters(), "??IOU");
}
