/*
 * Builds the fold-out modulation panel: one source box picks velocity, mod wheel, aftertouch or
 * pitch bend, and only that source's controls are shown. The mod wheel and aftertouch each form an
 * AmountRoute whose single amount knob edits either the vowel amount or the LFO amount, chosen by
 * its destination box. The knob values of all four routed amounts are cached in modAmountDisplay,
 * which refreshFromProcessor rebuilds from the processor before the links read it. The boxes write
 * their selections straight to the processor's atomics.
 */
#include "ModulationPanel.h"

#include "ControlSetup.h"
#include "EditorMetrics.h"

namespace
{
namespace rows = settings::rows;

constexpr double percent = 100.0;
/** The vowel slider runs from the top down, so vowel amounts carry the opposite sign. */
constexpr double vowelPercent = -100.0;
constexpr int formantBendRangeStep = 2;
/** Ids of the range boxes are the semitones plus one. */
constexpr int rangeIdOffset = 1;
// Both range boxes start at this id, the default bend range in semitones plus one.
constexpr int initialRangeId = rows::pbRange.defaultValue + rangeIdOffset;

constexpr bool sameRange (const settings::Row<float>& a, const settings::Row<float>& b)
{
    return a.minimum == b.minimum && a.maximum == b.maximum;
}

// An amount knob shows either of its source's two amounts, the vowel amount with its sign
// turned: every routed amount needs the same range, symmetric about 0.
static_assert (sameRange (rows::mwVowelAmt, rows::mwLfoAmt) &&
                   sameRange (rows::atVowelAmt, rows::mwLfoAmt) &&
                   sameRange (rows::atLfoAmt, rows::mwLfoAmt) &&
                   -rows::mwLfoAmt.minimum == rows::mwLfoAmt.maximum,
               "the amount knobs need one symmetric range for every routed amount");

// For example, 12 gives "12 semi".
juce::String semitoneText (int semitones)
{
    return juce::String (semitones) + " semi";
}
} // namespace

// Each route's last field is its first slot in modAmountDisplay: the mod wheel uses slots 0 and 1,
// aftertouch slots 2 and 3. The velocity knob shows percent, so 50 on the knob stores 0.5.
ModulationPanel::ModulationPanel (Kivo_ChoirAudioProcessor& p)
    : processor (p)
    , modWheelRoute { mwDestBox, mwAmountSlider, p.mwVowelAmt, p.mwLfoAmt, p.MwDestSelection, 0 }
    , aftertouchRoute { atDestBox, atAmountSlider, p.atVowelAmt, p.atLfoAmt, p.AtDestSelection, 2 }
    , velocityLink (
          velocityAmountSlider,
          [&p] (double s) { p.velocitySensitivityAmount.store (static_cast<float> (s / percent)); },
          [&p] { return percent * static_cast<double> (p.velocitySensitivityAmount.load()); })
    , modWheelLink (
          mwAmountSlider, [this] (double s) { routeKnobMoved (modWheelRoute, s); },
          [this] { return shownAmount (modWheelRoute); })
    , aftertouchLink (
          atAmountSlider, [this] (double s) { routeKnobMoved (aftertouchRoute, s); },
          [this] { return shownAmount (aftertouchRoute); })
{
    // The routes keep pointers to their links so routeDestinationChanged and refreshRoute can
    // redraw the knob; they are set once both routes and links exist.
    modWheelRoute.link = &modWheelLink;
    aftertouchRoute.link = &aftertouchLink;

    using namespace editor;

    setUpLabel (sourceLabel, { "Source:", {}, juce::Justification::centredLeft });
    setUpLabel (modLabel, { "Mod", {}, juce::Justification::centredLeft, colours::modHeading });
    setUpLabel (destinationLabel, { "Destination:", {}, juce::Justification::centredLeft });
    setUpLabel (amountLabel, { "Amount:", {}, juce::Justification::centred });
    setUpLabel (pbRangeLabel, { "+/-", {}, juce::Justification::left });
    for (auto* label : { &sourceLabel, &modLabel, &destinationLabel, &amountLabel, &pbRangeLabel })
        addChildComponent (label);

    modSourceBox.addItem ("Velocity", velocitySource);
    modSourceBox.addItem ("M. Wheel", modWheelSource);
    modSourceBox.addItem ("A. Touch", aftertouchSource);
    modSourceBox.addItem ("P. Bend", pitchBendSource);
    velocityDestBox.addItem ("Volume", 1);
    for (auto* box : { &mwDestBox, &atDestBox })
    {
        box->addItem ("Vowel", vowelDestination);
        box->addItem ("LFO Amt", lfoAmountDestination);
    }
    pbDestBox.addItem ("Pitch", pitchBendToPitch);
    pbDestBox.addItem ("Formant", pitchBendToFormant);
    for (int semitones = rows::pbRange.minimum; semitones <= rows::pbRange.maximum; ++semitones)
        pbRangeBox.addItem (semitoneText (semitones), semitones + rangeIdOffset);
    // The formant range lists only every second semitone from its minimum to its maximum.
    for (int semitones = rows::pbFormantRange.minimum; semitones <= rows::pbFormantRange.maximum;
         semitones += formantBendRangeStep)
        pbFormantRangeBox.addItem (semitoneText (semitones), semitones + rangeIdOffset);

    for (auto* box : { &modSourceBox, &velocityDestBox, &mwDestBox, &atDestBox, &pbDestBox,
                       &pbRangeBox, &pbFormantRangeBox })
    {
        box->setLookAndFeel (&comboArrowLookAndFeel);
        // The range boxes start at the default range; every other box starts at its first item.
        box->setSelectedId (box == &pbRangeBox || box == &pbFormantRangeBox ? initialRangeId : 1,
                            juce::dontSendNotification);
        addChildComponent (box);
    }

    modSourceBox.onChange = [this]
    {
        updateModulationSourceVisibility();
        processor.modSourceSelection.store (modSourceBox.getSelectedId());
    };
    velocityDestBox.onChange = [this]
    { processor.velDestSelection.store (velocityDestBox.getSelectedId()); };
    pbDestBox.onChange = [this]
    {
        processor.PbDestSelection.store (pbDestBox.getSelectedId());
        updateModulationSourceVisibility();
    };
    pbRangeBox.onChange = [this]
    { processor.setPbRange (pbRangeBox.getSelectedId() - rangeIdOffset); };
    pbFormantRangeBox.onChange = [this]
    { processor.pbFormantRange.store (pbFormantRangeBox.getSelectedId() - rangeIdOffset); };

    const auto velocityRange = knobRangeOf (rows::velocitySensitivityAmount, percent);
    setUpRotary (velocityAmountSlider, velocityRange, 1.0, velocityRange.resetValue, " %", 0);
    velocityAmountSlider.defaultValue = velocityLink.sliderValueOfTarget();
    addChildComponent (velocityAmountSlider);
    setUpRoute (modWheelRoute);
    setUpRoute (aftertouchRoute);

    updateModulationSourceVisibility();
}

ModulationPanel::~ModulationPanel()
{
    // No box may still point to comboArrowLookAndFeel when it is destroyed.
    for (auto* box : { &modSourceBox, &velocityDestBox, &mwDestBox, &atDestBox, &pbDestBox,
                       &pbRangeBox, &pbFormantRangeBox })
        box->setLookAndFeel (nullptr);
}

void ModulationPanel::setUpRoute (AmountRoute& route)
{
    // Both routes use the mod wheel LFO amount's range, which the static_assert shows every routed
    // amount shares.
    const auto range = editor::knobRangeOf (rows::mwLfoAmt, percent);
    editor::setUpRotary (route.knob, range, 1.0, range.resetValue, " %", 0);
    // The first default comes from the vowel amount.
    route.knob.defaultValue = knobValueOf (route, vowelDestination);
    route.destinationBox.onChange = [this, &route] { routeDestinationChanged (route); };
    addChildComponent (route.knob);
}

double ModulationPanel::knobValueOf (const AmountRoute& route, int destination)
{
    if (destination == vowelDestination)
        return vowelPercent * static_cast<double> (route.vowelAmount.load());
    if (destination == lfoAmountDestination)
        return percent * static_cast<double> (route.lfoAmount.load());
    return 0.0;
}

// The slot is the route's offset plus the destination minus one, in the order refreshFromProcessor
// fills the array. Any other destination, including 0 when nothing is selected, has no slot and
// gives nullptr.
double* ModulationPanel::displayFor (const AmountRoute& route, int destination)
{
    if (destination != vowelDestination && destination != lfoAmountDestination)
        return nullptr;
    return &modAmountDisplay[route.displayOffset + static_cast<size_t> (destination - 1)];
}

const double* ModulationPanel::displayFor (const AmountRoute& route, int destination) const
{
    // Shares the lookup with the non-const overload; nothing is written through the pointer here.
    return const_cast<ModulationPanel*> (this)->displayFor (route, destination);
}

double ModulationPanel::shownAmount (const AmountRoute& route) const
{
    const auto* display = displayFor (route, route.destinationBox.getSelectedId());
    // With no valid destination the knob shows 0.
    return display != nullptr ? *display : 0.0;
}

void ModulationPanel::routeKnobMoved (AmountRoute& route, double s)
{
    const auto destination = route.destinationBox.getSelectedId();
    auto* display = displayFor (route, destination);
    if (display == nullptr)
        return; // no valid destination: nothing to set
    *display = s;
    if (destination == vowelDestination)
        route.vowelAmount.store (static_cast<float> (s / vowelPercent));
    else
        route.lfoAmount.store (static_cast<float> (s / percent));
}

void ModulationPanel::routeDestinationChanged (AmountRoute& route)
{
    const auto destination = route.destinationBox.getSelectedId();
    // The knob switches to the cached value of the newly chosen amount; nothing is written to the
    // processor's amounts.
    route.link->show (shownAmount (route));
    route.selection.store (destination);
    // Any destination other than the vowel takes its default from the LFO amount.
    route.knob.defaultValue = destination == vowelDestination
                                  ? knobValueOf (route, vowelDestination)
                                  : knobValueOf (route, lfoAmountDestination);
}

void ModulationPanel::refreshRoute (AmountRoute& route)
{
    // The box is set first because the link's getter reads the amount of the destination selected
    // in the box.
    route.destinationBox.setSelectedId (route.selection.load(), juce::dontSendNotification);
    route.link->refresh();
}

void ModulationPanel::refreshFromProcessor()
{
    velocityLink.refresh();
    // Rebuilt before the routes refresh, so their links read the processor's present amounts.
    modAmountDisplay = { knobValueOf (modWheelRoute, vowelDestination),
                         knobValueOf (modWheelRoute, lfoAmountDestination),
                         knobValueOf (aftertouchRoute, vowelDestination),
                         knobValueOf (aftertouchRoute, lfoAmountDestination) };
    // The selections before the refresh, compared below so visibility is only recomputed when the
    // source or the bend destination changed.
    const auto shownSource = modSourceBox.getSelectedId();
    const auto shownBendDestination = pbDestBox.getSelectedId();
    modSourceBox.setSelectedId (processor.modSourceSelection.load(), juce::dontSendNotification);
    refreshRoute (modWheelRoute);
    refreshRoute (aftertouchRoute);
    pbRangeBox.setSelectedId (processor.pbRange.load() + rangeIdOffset, juce::dontSendNotification);
    pbDestBox.setSelectedId (processor.PbDestSelection.load(), juce::dontSendNotification);
    pbFormantRangeBox.setSelectedId (processor.pbFormantRange.load() + rangeIdOffset,
                                     juce::dontSendNotification);
    // A restored state may choose another source: its controls replace the ones shown.
    if (modSourceBox.getSelectedId() != shownSource ||
        pbDestBox.getSelectedId() != shownBendDestination)
        updateModulationSourceVisibility();
}

void ModulationPanel::takeDefaultsFromProcessor()
{
    velocityAmountSlider.defaultValue = velocityLink.sliderValueOfTarget();
    // Follows the rule of routeDestinationChanged: the vowel amount for the vowel destination, the
    // LFO amount for anything else.
    for (auto* route : { &modWheelRoute, &aftertouchRoute })
        route->knob.defaultValue = knobValueOf (*route, route->selection.load() == vowelDestination
                                                            ? vowelDestination
                                                            : lfoAmountDestination);
}

void ModulationPanel::setOpen (bool shouldBeOpen)
{
    // Stored first because updateModulationSourceVisibility shows nothing while the panel is
    // closed.
    open = shouldBeOpen;
    for (auto* c : std::initializer_list<juce::Component*> { &modLabel, &sourceLabel, &modSourceBox,
                                                             &destinationLabel, &amountLabel })
        c->setVisible (open);
    updateModulationSourceVisibility();
    setVisible (open);
}

void ModulationPanel::updateModulationSourceVisibility()
{
    const auto source = modSourceBox.getSelectedId();
    const auto bendDestination = pbDestBox.getSelectedId();
    // A control is shown only while the panel is open and its source is selected.
    const auto shows = [this, source] (int s) { return open && source == s; };

    velocityDestBox.setVisible (shows (velocitySource));
    velocityAmountSlider.setVisible (shows (velocitySource));
    mwDestBox.setVisible (shows (modWheelSource));
    mwAmountSlider.setVisible (shows (modWheelSource));
    atDestBox.setVisible (shows (aftertouchSource));
    atAmountSlider.setVisible (shows (aftertouchSource));
    pbDestBox.setVisible (shows (pitchBendSource));
    // The "+/-" label stays for both bend destinations; only the range box under it changes with
    // the destination.
    pbRangeLabel.setVisible (shows (pitchBendSource));
    pbRangeBox.setVisible (shows (pitchBendSource) && bendDestination == pitchBendToPitch);
    pbFormantRangeBox.setVisible (shows (pitchBendSource) && bendDestination == pitchBendToFormant);
}

void ModulationPanel::resized()
{
    // Controls of different sources share rectangles, since at most one source's set is visible at
    // a time.
    editor::place ({
        // clang-format off
        { &modLabel,             { 15,  30, 80, 18 } },
        { &sourceLabel,          { 15,  59, 80, 18 } },
        { &modSourceBox,         { 15,  81, 79, 22 } },
        { &destinationLabel,     { 15, 144, 80, 18 } },
        { &velocityDestBox,      { 15, 166, 79, 22 } },
        { &mwDestBox,            { 15, 166, 79, 22 } },
        { &atDestBox,            { 15, 166, 79, 22 } },
        { &pbDestBox,            { 15, 166, 79, 22 } },
        { &amountLabel,          { 15, 226, 80, 18 } },
        { &velocityAmountSlider, { 15, 248, 80, 92 } },
        { &mwAmountSlider,       { 15, 248, 80, 92 } },
        { &atAmountSlider,       { 15, 248, 80, 92 } },
        { &pbRangeLabel,         { 10, 268, 54, 22 } },
        { &pbRangeBox,           { 15, 298, 79, 22 } },
        { &pbFormantRangeBox,    { 15, 298, 79, 22 } },
        // clang-format on
    });
}
