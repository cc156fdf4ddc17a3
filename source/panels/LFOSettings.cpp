/*
 * Builds the LFO settings panel: a keyboard-reset toggle that enables the start-phase slider, an
 * envelope toggle that enables delay, attack and release knobs, and pitch, vowel and formant
 * destination toggles, the last two each showing a multiplier box while on. Every control writes
 * straight into the processor on change, through atomics or, for keyboard reset, a host-notified
 * parameter. refreshFromProcessor pulls the state back without notifications, so it writes nothing
 * back. paint draws a one-cycle sine behind the phase slider whose direction follows the sign of
 * the LFO amount.
 */
#include "LFOSettings.h"

#include "AuxiliaryWindows.h"
#include "engine/BlockSettings.h"
#include "look/Resources.h"

#include <algorithm>
#include <cmath>

namespace
{
const juce::String degreeSuffix = juce::String (juce::CharPointer_UTF8 (" \xc2\xb0"));
const juce::Colour panelBackground { 0xff808080 };
const juce::Colour panelOutline { 0xff808080 };
const juce::Colour sineHintColour { 0xffffffff };

// The slider stops at 359 degrees because 360 is the same point of the cycle as 0.
constexpr double maxPhaseDegrees = 359.0;
constexpr double degreesPerCycle = 360.0;
constexpr float phaseUnitsPerCycle = BlockSettings::lfoTableSize;
constexpr float cyclesPerPhaseUnit = 0.00048828125f; // 1 / 2048, exact

namespace rows = settings::rows;

// Upper ends of the delay, attack and release knobs, in milliseconds; each starts at 0 in 1 ms
// steps.
constexpr double maxDelayMs = 2000.0;
constexpr double maxAttackMs = 5000.0;
constexpr double maxReleaseMs = 5000.0;

constexpr float captionFontHeight = 13.0f;
constexpr float destinationFontHeight = 15.0f;
constexpr float envelopeTextFontHeight = 15.0f;
constexpr float cornerSize = 10.0f;

// The sine hint: the slider's text box takes 60 pixels; a tenth of the rest is kept free at
// either end of the curve; the curve fills 85 % of the slider's height.
constexpr int phaseTextBoxWidth = 60;
// A phase slider no wider than its text box has no room for a curve, so makeSineHint returns an
// empty path.
constexpr int minHintSliderWidth = phaseTextBoxWidth + 1;
constexpr float hintPadding = 0.1f;
constexpr float hintHeight = 0.85f;
constexpr int hintSegments = 60;
constexpr float hintThickness = 1.5f;

bool isOn (const juce::AudioProcessorParameter& parameter)
{
    // The keyboard-reset parameter counts as on from a normalised value of 0.5 upward, matching
    // the 0 or 1 the button writes.
    return parameter.getValue() >= 0.5f;
}

/** The initial value of an envelope slider: its setting's default. */
double initialTime (const settings::Row<float>& row)
{
    return static_cast<double> (row.defaultValue);
}
} // namespace

LFOSettings::LFOSettings (Kivo_ChoirAudioProcessor& p)
    : processor (p)
{
    addAndMakeVisible (kbResetButton);
    // phaseEnabled mirrors the toggle, so the slider's enabled state and the parameter change
    // together on each click.
    kbResetButton.onClick = [this]
    {
        phaseEnabled = kbResetButton.getToggleState();
        phaseSlider.setEnabled (phaseEnabled);
        processor.lfoKbReset->setValueNotifyingHost (phaseEnabled ? 1.0f : 0.0f);
    };

    phaseSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    phaseSlider.setRange (0.0, maxPhaseDegrees, 1.0);
    phaseSlider.setValue (0.0, juce::dontSendNotification);
    phaseSlider.setTextBoxStyle (juce::Slider::TextBoxRight, false, phaseTextBoxWidth, 20);
    phaseSlider.setTextValueSuffix (degreeSuffix);
    // Each move converts degrees to phase units before the store, so the processor never receives
    // degrees.
    phaseSlider.onValueChange = [this]
    { processor.lfoPhase.store (degreesToPhase (phaseSlider.getValue())); };
    phaseSlider.setEnabled (phaseEnabled);
    addAndMakeVisible (phaseSlider);

    phaseLabel.setJustificationType (juce::Justification::centredLeft);
    phaseLabel.setFont (juce::Font (captionFontHeight));
    addAndMakeVisible (phaseLabel);

    addAndMakeVisible (envelopeButton);
    envelopeButton.onClick = [this]
    {
        envelopeEnabled = envelopeButton.getToggleState();
        for (auto* slider : { &delaySlider, &attackSlider, &releaseSlider })
            slider->setEnabled (envelopeEnabled);
        // Restarted before the switch, so the first block with the envelope on starts it fresh.
        if (envelopeEnabled)
            processor.lfoEnvRestartPending.store (true);
        processor.isLfoEnv.store (envelopeEnabled);
    };

    setUpEnvelopeSlider (delaySlider, delayLabel, "Delay", maxDelayMs,
                         initialTime (rows::lfoEnvDelayTimeMs));
    // Each knob stores its value as float milliseconds into its processor field on every change.
    delaySlider.onValueChange = [this]
    { processor.lfoEnvDelayTimeMs.store (static_cast<float> (delaySlider.getValue())); };
    setUpEnvelopeSlider (attackSlider, attackLabel, "Attack", maxAttackMs,
                         initialTime (rows::lfoEnvAttackTimeMs));
    attackSlider.onValueChange = [this]
    { processor.lfoEnvAttackTimeMs.store (static_cast<float> (attackSlider.getValue())); };
    setUpEnvelopeSlider (releaseSlider, releaseLabel, "Release", maxReleaseMs,
                         initialTime (rows::lfoEnvReleaseTimeMs));
    releaseSlider.onValueChange = [this]
    { processor.lfoEnvReleaseTimeMs.store (static_cast<float> (releaseSlider.getValue())); };
    for (auto* slider : { &delaySlider, &attackSlider, &releaseSlider })
        slider->setEnabled (envelopeEnabled);

    addAndMakeVisible (pitchButton);
    // Set quietly so nothing reaches the processor here; refreshFromProcessor at the end of the
    // constructor replaces this with the stored state.
    pitchButton.setToggleState (true, juce::dontSendNotification);
    pitchButton.onClick = [this] { processor.isLfoPitch.store (pitchButton.getToggleState()); };

    addAndMakeVisible (vowelButton);
    vowelButton.onClick = [this]
    {
        processor.isLfoVowel.store (vowelButton.getToggleState());
        vowelAmountBox.setVisible (vowelButton.getToggleState());
    };

    addAndMakeVisible (formantButton);
    formantButton.onClick = [this]
    {
        processor.isLfoFormant.store (formantButton.getToggleState());
        formantAmountBox.setVisible (formantButton.getToggleState());
    };

    setUpAmountBox (vowelAmountBox, vowelButton, processor.vowelAmountMultuplier,
                    rows::vowelAmountMultuplier);
    setUpAmountBox (formantAmountBox, formantButton, processor.formantAmountMultiplier,
                    rows::formantAmountMultiplier);

    destinationLabel.setJustificationType (juce::Justification::centredLeft);
    destinationLabel.setFont (juce::Font (destinationFontHeight));
    addAndMakeVisible (destinationLabel);

    // Children without a LookAndFeel of their own draw with this one; the amount boxes keep the
    // combo one set on them in setUpAmountBox.
    panelLookAndFeel = std::make_unique<LfoLookAndFeel>();
    setLookAndFeel (panelLookAndFeel.get());

    refreshFromProcessor();
    setSize (panelWidth, panelHeight);
}

LFOSettings::~LFOSettings()
{
    // Every component using a LookAndFeel owned by this panel is detached before that LookAndFeel
    // is destroyed; the amount boxes point at comboLookAndFeel, a member destroyed with the panel,
    // so they are cleared too.
    setLookAndFeel (nullptr);
    vowelAmountBox.setLookAndFeel (nullptr);
    formantAmountBox.setLookAndFeel (nullptr);
    panelLookAndFeel.reset();
}

void LFOSettings::setUpEnvelopeSlider (juce::Slider& slider, juce::Label& label,
                                       const juce::String& caption, double maximum,
                                       double initialValue)
{
    // The initial value is set quietly, so no store reaches the processor during construction.
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setRange (0.0, maximum, 1.0);
    slider.setValue (initialValue, juce::dontSendNotification);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 66, 16);
    slider.setTextValueSuffix (" ms");
    addAndMakeVisible (slider);

    label.setText (caption, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.setFont (juce::Font (captionFontHeight));
    addAndMakeVisible (label);
}

void LFOSettings::setUpAmountBox (juce::ComboBox& box, const juce::ToggleButton& destination,
                                  std::atomic<int>& multiplier, const settings::Row<int>& row)
{
    // The ids are the multipliers.
    addAndMakeVisible (box);
    box.setLookAndFeel (&comboLookAndFeel);
    // For a row from 1 to 4 this adds items x1 to x4 with ids 1 to 4, so the selected id is the
    // multiplier itself.
    for (int id = row.minimum; id <= row.maximum; ++id)
        box.addItem ("x" + juce::String (id), id);
    box.setSelectedId (row.defaultValue, juce::dontSendNotification);
    box.setVisible (destination.getToggleState());
    // The lambda keeps references to the box, the processor's atomic and the row, so all three
    // must outlive the box.
    box.onChange = [&box, &multiplier, &row]
    {
        // getSelectedId gives 0 when nothing is selected, and the range check keeps that, or any
        // id outside the row, from reaching the processor.
        if (const auto id = box.getSelectedId(); id >= row.minimum && id <= row.maximum)
            multiplier.store (id);
    };
}

void LFOSettings::refreshFromProcessor()
{
    constexpr auto quietly = juce::dontSendNotification;

    // The values as the renderer uses them: a damaged document may hold any number, and the
    // boxes must never point outside their items.
    BlockSettings shown;
    shown.loadFrom (processor);

    phaseSlider.setValue (static_cast<double> (phaseToDegrees (shown.lfoPhase)), quietly);
    delaySlider.setValue (static_cast<double> (shown.lfoEnvDelayTimeMs), quietly);
    attackSlider.setValue (static_cast<double> (shown.lfoEnvAttackTimeMs), quietly);
    releaseSlider.setValue (static_cast<double> (shown.lfoEnvReleaseTimeMs), quietly);

    // Toggle states are set without notification, so their onClick handlers do not run; the
    // enabled states and box visibility are therefore set directly below.
    const bool kbReset = isOn (*processor.lfoKbReset);
    const bool envelope = processor.isLfoEnv.load();
    const bool vowel = processor.isLfoVowel.load();
    const bool formant = processor.isLfoFormant.load();
    kbResetButton.setToggleState (kbReset, quietly);
    envelopeButton.setToggleState (envelope, quietly);
    pitchButton.setToggleState (processor.isLfoPitch.load(), quietly);
    vowelButton.setToggleState (vowel, quietly);
    formantButton.setToggleState (formant, quietly);

    phaseSlider.setEnabled (kbReset);
    for (auto* slider : { &delaySlider, &attackSlider, &releaseSlider })
        slider->setEnabled (envelope);

    vowelAmountBox.setSelectedId (shown.vowelAmountMultuplier, quietly);
    vowelAmountBox.setVisible (vowel);
    formantAmountBox.setSelectedId (shown.formantAmountMultiplier, quietly);
    formantAmountBox.setVisible (formant);
}

float LFOSettings::degreesToPhase (double degrees)
{
    // Degrees to the LFO table's phase units: 90 degrees is 90 / 360, a quarter of
    // phaseUnitsPerCycle.
    return static_cast<float> (degrees / degreesPerCycle *
                               static_cast<double> (phaseUnitsPerCycle));
}

float LFOSettings::phaseToDegrees (float phase)
{
    // The inverse scale through the exact 1 / 2048: a phase of 512 gives 512 * 360 / 2048 = 90
    // degrees.
    return phase * static_cast<float> (degreesPerCycle) * cyclesPerPhaseUnit;
}

juce::Path LFOSettings::makeSineHint (juce::Rectangle<int> bounds, float lfoAmount)
{
    juce::Path path;
    if (bounds.getWidth() < minHintSliderWidth)
        return path;

    // For the phase slider's 187 by 34 bounds at (111, 18): span 127, pad lround (12.7) = 13,
    // inner width 101, so the curve runs from x 124 to 225 around y 35 with amplitude 14.45.
    const int span = bounds.getWidth() - phaseTextBoxWidth;
    const int pad = static_cast<int> (std::lround (static_cast<float> (span) * hintPadding));
    const int innerWidth = span - 2 * pad;
    // A span too small for both pads leaves nothing to draw, so the path stays empty.
    if (innerWidth <= 0)
        return path;

    const auto x0 = static_cast<float> (bounds.getX() + pad);
    const auto cy = static_cast<float> (bounds.getY() + std::max (0, bounds.getHeight()) / 2);
    auto amplitude = static_cast<float> (bounds.getHeight()) * 0.5f * hintHeight;
    // Screen y grows downwards: a positive amount rises first.
    if (lfoAmount >= 0.0f)
        amplitude = -amplitude;

    path.startNewSubPath (x0, cy);
    // 60 line segments approximate one full sine cycle, starting and ending on the centre line.
    for (int i = 1; i <= hintSegments; ++i)
    {
        const float t = static_cast<float> (i) / static_cast<float> (hintSegments);
        path.lineTo (x0 + t * static_cast<float> (innerWidth),
                     cy + amplitude * std::sin (juce::MathConstants<float>::twoPi * t));
    }
    return path;
}

void LFOSettings::paint (juce::Graphics& g)
{
    // Without a valid background image the panel falls back to a filled and outlined rounded
    // rectangle.
    if (background.isValid())
    {
        auxiliaryWindows::drawBackground (g, background, resources::lfoSettingsBackground,
                                          getLocalBounds());
    }
    else
    {
        const auto w = static_cast<float> (getWidth());
        const auto h = static_cast<float> (getHeight());
        g.setColour (panelBackground);
        g.fillRoundedRectangle (0.0f, 0.0f, w, h, cornerSize);
        g.setColour (panelOutline);
        // The outline is inset by half a pixel so the 1-pixel stroke lands on whole pixels; the
        // size is kept non-negative for a tiny panel.
        g.drawRoundedRectangle (0.5f, 0.5f, std::max (0.0f, w - 1.0f), std::max (0.0f, h - 1.0f),
                                cornerSize, 1.0f);
    }

    // The hint follows the live LFO amount at each repaint; the path is empty when the slider is
    // too narrow.
    const auto hint = makeSineHint (phaseSlider.getBounds(), processor.lfoAmount->get());
    if (! hint.isEmpty())
    {
        g.setColour (sineHintColour);
        g.strokePath (hint, juce::PathStrokeType (hintThickness, juce::PathStrokeType::mitered,
                                                  juce::PathStrokeType::butt));
    }
}

int LFOSettings::envelopeTextWidth() const
{
    // The envelope button's caption width at 15 points, rounded up; resized derives the envelope
    // row's x positions from it.
    return static_cast<int> (std::ceil (
        juce::Font (envelopeTextFontHeight).getStringWidthFloat (envelopeButton.getButtonText())));
}

void LFOSettings::resized()
{
    const int w = envelopeTextWidth();

    kbResetButton.setBounds (18, 18, 100, 34);
    // The track starts 8 pixels right of the caption's end, so the thumb at 0 never touches
    // the "KB Reset" text; its right end (and text box) stays where it was.
    phaseSlider.setBounds (111, 18, 187, 34);
    // The caption sits above the slider's right part, ending at x 305, a few pixels past the
    // slider's end at 298.
    phaseLabel.setBounds (245, 0, 60, 26);

    // With caption width w the button is w + 32 wide from x 18, ending at w + 50 where the delay
    // column starts; columns are 66 wide with 5-pixel gaps, so attack starts at w + 121 and
    // release at w + 192.
    envelopeButton.setBounds (18, 66, w + 32, 34);
    delayLabel.setBounds (w + 50, 66, 66, 14);
    delaySlider.setBounds (w + 50, 81, 66, 66);
    attackLabel.setBounds (w + 121, 66, 66, 14);
    attackSlider.setBounds (w + 121, 81, 66, 66);
    releaseLabel.setBounds (w + 192, 66, 66, 14);
    releaseSlider.setBounds (w + 192, 81, 66, 66);

    destinationLabel.setBounds (18, 153, 90, 34);
    pitchButton.setBounds (109, 153, 55, 34);
    vowelButton.setBounds (180, 153, 60, 34);
    formantButton.setBounds (246, 153, 70, 34);

    const auto underButton = [] (const juce::Component& button)
    { return juce::Rectangle<int> (button.getX() + 5, button.getBottom() - 1, 39, 19); };
    vowelAmountBox.setBounds (underButton (vowelButton));
    formantAmountBox.setBounds (underButton (formantButton));
}
