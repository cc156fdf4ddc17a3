// Where the main window puts every control, with the side panels closed and open, and which
// controls the modulation panel shows.

#include "EditorHarness.h"

#include "editor/ControlSetup.h"

#include <gtest/gtest.h>

using editortest::EditorHarness;
using Editor = Kivo_ChoirAudioProcessorEditor;

namespace
{
// One row of the expected layout: a component of the editor and the rectangle it should occupy in
// window coordinates at zoom 100 with the modulation panel closed.
struct PlaceRow
{
    // Used only as the SCOPED_TRACE label, so a failing rectangle can be told apart from the
    // others.
    const char* name;
    // Reaches the component inside a given editor. The table is built before any editor exists, so
    // each row stores how to find its part rather than the part itself.
    juce::Component& (*get) (Editor&);
    // When true, the expected rectangle is moved right by the state's shift. The false rows are
    // the modulation panel's own controls, which stay at the left edge whatever is open.
    bool shifts; // moves with the main area
    // Design rectangle at zoom 100 with no shift, as boundsInWindow reports it; for example
    // presetBar at { 10, 6, 731, 24 } becomes x 120 when the mod panel is open.
    juce::Rectangle<int> bounds;
};

// Expands to a captureless lambda returning e.expr. Having no capture, it converts to the plain
// function pointer that PlaceRow::get holds. It is undefined right after the table.
#define VOZOZ_PART(expr)                                                                           \
    [] (Editor& e) -> juce::Component& { return e.expr; }

// clang-format off
const PlaceRow placeRows[] = {
    { "presetBar",         VOZOZ_PART (presetBar),                          true,  { 10, 6, 731, 24 } },
    { "oscVolLabel",       VOZOZ_PART (oscillatorSection.oscVolLabel),      true,  { 130, 58, 80, 18 } },
    { "tuneLabel",         VOZOZ_PART (oscillatorSection.tuneLabel),        true,  { 30, 58, 80, 18 } },
    { "oscHeadingLabel",   VOZOZ_PART (oscillatorSection.oscHeadingLabel),  true,  { 80, 43, 80, 18 } },
    { "oscVolSlider",      VOZOZ_PART (oscillatorSection.oscVolSlider),     true,  { 130, 80, 80, 92 } },
    { "tuneSlider",        VOZOZ_PART (oscillatorSection.tuneSlider),       true,  { 30, 80, 80, 92 } },
    { "envLabel",          VOZOZ_PART (oscillatorSection.envLabel),         true,  { 30, 202, 190, 18 } },
    { "attackLabel",       VOZOZ_PART (oscillatorSection.attackLabel),      true,  { 30, 225, 80, 18 } },
    { "attackSlider",      VOZOZ_PART (oscillatorSection.attackSlider),     true,  { 30, 247, 80, 92 } },
    { "releaseLabel",      VOZOZ_PART (oscillatorSection.releaseLabel),     true,  { 130, 225, 80, 18 } },
    { "releaseSlider",     VOZOZ_PART (oscillatorSection.releaseSlider),    true,  { 130, 247, 80, 92 } },
    { "lowCutLabel",       VOZOZ_PART (filterSection.lowCutLabel),          true,  { 250, 58, 80, 18 } },
    { "lowCutSlider",      VOZOZ_PART (filterSection.lowCutSlider),         true,  { 250, 80, 80, 92 } },
    { "highCutLabel",      VOZOZ_PART (filterSection.highCutLabel),         true,  { 460, 58, 80, 18 } },
    { "highCutSlider",     VOZOZ_PART (filterSection.highCutSlider),        true,  { 460, 80, 80, 92 } },
    { "airLabel",          VOZOZ_PART (filterSection.airLabel),             true,  { 560, 58, 80, 18 } },
    { "airSlider",         VOZOZ_PART (filterSection.airSlider),            true,  { 560, 80, 80, 92 } },
    { "overallVolLabel",   VOZOZ_PART (filterSection.overallVolLabel),      true,  { 660, 58, 80, 18 } },
    { "overallVolSlider",  VOZOZ_PART (filterSection.overallVolSlider),     true,  { 660, 80, 80, 92 } },
    { "vowelSlider",       VOZOZ_PART (vowelSection.vowelSlider),           true,  { 356, 50, 34, 130 } },
    { "vowelLetter0",      VOZOZ_PART (vowelSection.vowelLetterLabels[0]),  true,  { 391, 52, 34, 26 } },
    { "vowelLetter4",      VOZOZ_PART (vowelSection.vowelLetterLabels[4]),  true,  { 391, 156, 34, 26 } },
    { "formantEditorButton", VOZOZ_PART (vowelSection.formantEditorButton), true,  { 350, 21, 78, 27 } },
    { "wordsButton",       VOZOZ_PART (vowelSection.wordsButton),           true,  { 436, 21, 78, 27 } },
    { "formantScale0",     VOZOZ_PART (vowelSection.formantScaleLabels[0]), true,  { 291, 227, 28, 11 } },
    { "formantScale4",     VOZOZ_PART (vowelSection.formantScaleLabels[4]), true,  { 427, 227, 28, 11 } },
    { "formantSlider",     VOZOZ_PART (vowelSection.formantSlider),         true,  { 295, 186, 156, 44 } },
    { "formantLabel",      VOZOZ_PART (vowelSection.formantLabel),          true,  { 295, 182, 156, 18 } },
    { "vibratoLabel",      VOZOZ_PART (vibratoSection.vibratoLabel),        true,  { 460, 197, 180, 18 } },
    { "lfoAmountLabel",    VOZOZ_PART (vibratoSection.lfoAmountLabel),      true,  { 460, 225, 80, 18 } },
    { "lfoAmountSlider",   VOZOZ_PART (vibratoSection.lfoAmountSlider),     true,  { 460, 247, 80, 92 } },
    { "lfoSpeedLabel",     VOZOZ_PART (vibratoSection.lfoSpeedLabel),       true,  { 560, 225, 80, 18 } },
    { "lfoSpeedSlider",    VOZOZ_PART (vibratoSection.lfoSpeedSlider),      true,  { 560, 247, 80, 92 } },
    { "glideLabel",        VOZOZ_PART (glideSection.glideLabel),            true,  { 660, 225, 80, 18 } },
    { "glideSlider",       VOZOZ_PART (glideSection.glideSlider),           true,  { 660, 247, 80, 92 } },
    { "voiceModeBox",      VOZOZ_PART (glideSection.voiceModeBox),          true,  { 665, 196, 70, 22 } },
    { "webLinkButton",     VOZOZ_PART (titleSection.webLinkButton),         true,  { 270, 312, 130, 26 } },
    { "webLinkLabel",      VOZOZ_PART (titleSection.webLinkLabel),          true,  { 270, 312, 130, 26 } },
    { "detunePanelButton", VOZOZ_PART (detunePanelButton),                  true,  { 738, 142, 36, 76 } },
    { "detuneLabel",       VOZOZ_PART (detunePanel.detuneLabel),            true,  { 786, 58, 80, 18 } },
    { "detuneSlider",      VOZOZ_PART (detunePanel.detuneSlider),           true,  { 786, 80, 80, 92 } },
    { "spreadLabel",       VOZOZ_PART (detunePanel.spreadLabel),            true,  { 786, 225, 80, 18 } },
    { "spreadSlider",      VOZOZ_PART (detunePanel.spreadSlider),           true,  { 786, 247, 80, 92 } },
    { "modPanelButton",    VOZOZ_PART (modPanelButton),                     true,  { -4, 142, 36, 76 } },
    { "modWheelIndicator", VOZOZ_PART (modWheelIndicator),                  true,  { 12, 215, 30, 29 } },
    { "modLabel",          VOZOZ_PART (modPanel.modLabel),                  false, { 15, 30, 80, 18 } },
    { "sourceLabel",       VOZOZ_PART (modPanel.sourceLabel),               false, { 15, 59, 80, 18 } },
    { "modSourceBox",      VOZOZ_PART (modPanel.modSourceBox),              false, { 15, 81, 79, 22 } },
    { "destinationLabel",  VOZOZ_PART (modPanel.destinationLabel),          false, { 15, 144, 80, 18 } },
    { "velocityDestBox",   VOZOZ_PART (modPanel.velocityDestBox),           false, { 15, 166, 79, 22 } },
    { "mwDestBox",         VOZOZ_PART (modPanel.mwDestBox),                 false, { 15, 166, 79, 22 } },
    { "atDestBox",         VOZOZ_PART (modPanel.atDestBox),                 false, { 15, 166, 79, 22 } },
    { "pbDestBox",         VOZOZ_PART (modPanel.pbDestBox),                 false, { 15, 166, 79, 22 } },
    { "amountLabel",       VOZOZ_PART (modPanel.amountLabel),               false, { 15, 226, 80, 18 } },
    { "velocityAmountSlider", VOZOZ_PART (modPanel.velocityAmountSlider),   false, { 15, 248, 80, 92 } },
    { "mwAmountSlider",    VOZOZ_PART (modPanel.mwAmountSlider),            false, { 15, 248, 80, 92 } },
    { "atAmountSlider",    VOZOZ_PART (modPanel.atAmountSlider),            false, { 15, 248, 80, 92 } },
    { "pbRangeLabel",      VOZOZ_PART (modPanel.pbRangeLabel),              false, { 10, 268, 54, 22 } },
    { "pbRangeBox",        VOZOZ_PART (modPanel.pbRangeBox),                false, { 15, 298, 79, 22 } },
    { "pbFormantRangeBox", VOZOZ_PART (modPanel.pbFormantRangeBox),         false, { 15, 298, 79, 22 } },
    { "clipLed",           VOZOZ_PART (filterSection.clipLed),              true,  { 205, 32, 50, 50 } },
    { "satLabel",          VOZOZ_PART (filterSection.satLabel),             true,  { 210, 67, 40, 18 } },
};
// clang-format on
#undef VOZOZ_PART

// Each combination of the two side panels, with the editor size and main-area shift expected for
// it.
struct PanelState
{
    // The panel flags passed to setPanels.
    bool modOpen, detuneOpen;
    // Width is 770 plus 110 for each open panel. Shift is 110 only when the mod panel is open,
    // since it opens on the left and pushes the main area right; the detune panel only widens the
    // window. Both open: 770 + 110 + 110 = 990, shift 110.
    int width, shift;
};
// Run in this order on one harness, so each state is reached from the previous one rather than
// from a fresh window.
const PanelState panelStates[] = {
    { false, false, 770, 0 },
    { true, false, 880, 110 },
    { false, true, 880, 0 },
    { true, true, 990, 110 },
};

// Readable label such as "mod open, detune closed" for trace messages.
std::string stateName (const PanelState& s)
{
    return std::string ("mod ") + (s.modOpen ? "open" : "closed") + ", detune " +
           (s.detuneOpen ? "open" : "closed");
}
} // namespace

// At zoom 100, for every panel state, checks the window size and panelShift, then every table row
// against its design rectangle moved by the shift.
TEST (EditorLayout, EveryRectangleInEveryPanelState)
{
    EditorHarness h;
    for (const auto& state : panelStates)
    {
        SCOPED_TRACE (stateName (state));
        // Sets both flags at once, so any mix can be reached in one call.
        h.setPanels (state.modOpen, state.detuneOpen);
        EXPECT_EQ (h.e().getWidth(), state.width);
        EXPECT_EQ (h.e().getHeight(), 360);
        EXPECT_EQ (h.e().panelShift(), state.shift);
        for (const auto& row : placeRows)
        {
            SCOPED_TRACE (row.name);
            // Only the x position moves. Height and width stay, and no vertical shift exists in
            // any state.
            const auto expected = row.bounds.translated (row.shifts ? state.shift : 0, 0);
            EXPECT_EQ (h.boundsInWindow (row.get (h.e())), expected);
        }
    }
}

// Each rectangle as shown in editor coordinates must equal the design rectangle, shifted for the
// panel state, times the zoom factor.
TEST (EditorLayout, EveryRectangleIsTheDesignsTimesTheZoom)
{
    EditorHarness h;
    // 100 comes last, so the loop also checks that the layout returns exactly to the design size
    // after the other zooms.
    for (const int zoom : { 125, 200, 300, 100 })
    {
        h.e().setZoomPercent (zoom, false);
        // For example 125 gives 1.25, so tuneSlider { 30, 80, 80, 92 } is expected at { 37.5, 100,
        // 100, 115 }.
        const auto factor = static_cast<float> (zoom) / 100.0f;
        for (const auto& state : panelStates)
        {
            SCOPED_TRACE (stateName (state) + ", zoom " + std::to_string (zoom));
            h.setPanels (state.modOpen, state.detuneOpen);
            // 1540 x 720 at 200 %, the panels widening it by 220 each.
            // (Half a pixel rounds up: 962.5 gives 963.)
            EXPECT_EQ (h.e().getWidth(), (state.width * zoom + 50) / 100);
            // Same round-half-up integer formula as the width: at 125, 360 * 125 + 50 = 45050,
            // divided by 100 gives 450.
            EXPECT_EQ (h.e().getHeight(), (360 * zoom + 50) / 100);
            for (const auto& row : placeRows)
            {
                const auto& part = row.get (h.e());
                // A part outside the editor's hierarchy has no chain of parents through which its
                // area can be mapped into editor space, so only its unzoomed placement, checked in
                // the test above, is meaningful.
                if (part.getParentComponent() == nullptr)
                    continue; // placed, never shown
                SCOPED_TRACE (row.name);
                // Shifted at design scale first, then scaled in floats, so half-pixel positions
                // such as 37.5 are kept rather than rounded.
                const auto expected =
                    row.bounds.translated (row.shifts ? state.shift : 0, 0).toFloat() * factor;
                // Maps the part's own bounds through its parents into the editor's space as
                // floats, so any scaling applied on the way is included.
                const auto shown = h.e().getLocalArea (&part, part.getLocalBounds().toFloat());
                // The 0.01 tolerance allows for float error only; a one-pixel rounding difference
                // still fails.
                EXPECT_NEAR (shown.getX(), expected.getX(), 0.01f);
                EXPECT_NEAR (shown.getY(), expected.getY(), 0.01f);
                EXPECT_NEAR (shown.getWidth(), expected.getWidth(), 0.01f);
                EXPECT_NEAR (shown.getHeight(), expected.getHeight(), 0.01f);
            }
        }
    }
}

// The title words and the vibrato settings button are placed from measured text widths, so the
// test derives their expected rectangles from the labels' measured positions rather than fixed
// numbers.
TEST (EditorLayout, TitleLinkAndSettingsButtonSitByTheirMeasuredTexts)
{
    EditorHarness h;
    for (const auto& state : panelStates)
    {
        SCOPED_TRACE (stateName (state));
        h.setPanels (state.modOpen, state.detuneOpen);
        auto& title = h.e().titleSection;
        const auto maker = h.boundsInWindow (title.titleMakerLabel);
        const auto name = h.boundsInWindow (title.titleNameLabel);
        // The fixed parts: both title labels share the row at y 274, and the maker label is 34
        // high.
        EXPECT_EQ (maker.getY(), 274);
        EXPECT_EQ (maker.getHeight(), 34);
        EXPECT_EQ (name.getY(), 274);
        // Six pixels between the words, two spare after each, the pair centred on S + 335.
        EXPECT_EQ (name.getX() - maker.getRight(), 4);
        // Left edge of the visible text; the maker label has no spare pixels on its left.
        const auto textLeft = maker.getX();
        // The name label keeps 2 spare pixels after its text; they are excluded so only the text
        // is centred.
        const auto textRight = name.getRight() - 2;
        // Centre of the pair within a pixel of 335 plus the shift: 335 with the mod panel closed,
        // 445 when it is open.
        EXPECT_NEAR ((textLeft + textRight) / 2.0, state.shift + 335, 1.0);
        // Lower bounds catch widths that come out zero or tiny when the text was not measured.
        EXPECT_GT (maker.getWidth(), 30);
        EXPECT_GT (name.getWidth(), 40);

        // The version at 405 unless the title reaches that far; then just after the title.
        const auto version = h.boundsInWindow (title.versionLabel);
        // Version x is the larger of shift + 405 and one pixel before the name's right edge. For
        // example, if the name ends at 420 with shift 0, the version starts at 419. Its y 284 and
        // size 40 by 20 are fixed.
        EXPECT_EQ (version, juce::Rectangle<int> (std::max (state.shift + 405, name.getRight() - 1),
                                                  284, 40, 20));
        // The label's left border pushes its text at least 4 pixels past the name's box, even when
        // the box starts at name.getRight() - 1.
        EXPECT_GE (version.getX() + title.versionLabel.getBorderSize().getLeft(),
                   name.getRight() + 4);

        // The settings button: 40 pixels back from the end of the centred heading, 21 below it.
        auto& vibrato = h.e().vibratoSection;
        // The heading label is 180 wide in the table, so its centred text ends at x + (text + 180)
        // / 2.
        const auto heading = h.boundsInWindow (vibrato.vibratoLabel);
        // Measured with the label's own font, so the expected position follows any font change.
        const auto headingText = editor::textWidth (vibrato.vibratoLabel.getFont(), "Vibrato");
        // For example, with text 60 wide and the heading at 460: 460 + 120 - 40 = 540, and y 197 +
        // 21 = 218.
        const auto button = h.boundsInWindow (vibrato.lfoSettingsButton);
        // Integer division truncates an odd sum, matching the layout's own integer arithmetic.
        EXPECT_EQ (button, juce::Rectangle<int> (heading.getX() + (headingText + 180) / 2 - 40,
                                                 heading.getY() + 21, 34, 32));
        // Keeps the measured width plausible so a broken measurement cannot make the formula pass
        // trivially.
        EXPECT_GT (headingText, 30);
        EXPECT_LT (headingText, 100);
    }
}

// Drives the panels through the harness's button clicks rather than setPanels, so the whole click
// path is covered.
TEST (EditorLayout, PanelsOpenAndCloseTheWindowAndTheirControls)
{
    EditorHarness h;
    auto& e = h.e();
    // A new editor starts with both panels closed.
    EXPECT_FALSE (e.detunePanel.detuneSlider.isVisible());

    // Detune opens on the right: 770 + 110.
    h.clickDetunePanelButton();
    EXPECT_TRUE (e.isDetunePanelOpen());
    EXPECT_EQ (e.getWidth(), 880);
    // isShowing needs the window on a desktop, so the visible flag alone also passes when the
    // harness window is not on screen.
    for (auto* c : std::initializer_list<juce::Component*> {
             &e.detunePanel.detuneSlider, &e.detunePanel.detuneLabel, &e.detunePanel.spreadSlider,
             &e.detunePanel.spreadLabel })
        EXPECT_TRUE (c->isShowing() || c->isVisible());
    EXPECT_TRUE (e.detunePanelButton.isFlipped()); // now points left: "close me"

    // With detune still open, the mod panel adds another 110.
    h.clickModPanelButton();
    EXPECT_TRUE (e.isModPanelOpen());
    EXPECT_EQ (e.getWidth(), 990);
    for (auto* c : std::initializer_list<juce::Component*> {
             &e.modPanel.modLabel, &e.modPanel.sourceLabel, &e.modPanel.modSourceBox,
             &e.modPanel.destinationLabel, &e.modPanel.amountLabel })
        EXPECT_TRUE (c->isVisible());
    // The mod button keeps its unflipped face while its panel is open, the opposite of the detune
    // button, as the panels open on opposite sides.
    EXPECT_FALSE (e.modPanelButton.isFlipped());

    // Closing both returns the window to its design width.
    h.clickModPanelButton();
    h.clickDetunePanelButton();
    EXPECT_EQ (e.getWidth(), 770);
    EXPECT_FALSE (e.detunePanel.detuneSlider.isVisible());
    EXPECT_FALSE (e.modPanel.modSourceBox.isVisible());
    // The panels themselves are hidden, not only their children.
    EXPECT_FALSE (e.modPanel.isVisible());
    EXPECT_FALSE (e.detunePanel.isVisible());
}

// Which modulation controls are visible for each source and bend destination, with the panel open
// and closed.
TEST (EditorLayout, ModulationPanelShowsTheControlsOfTheSelectedSource)
{
    EditorHarness h;
    auto& m = h.e().modPanel;
    // One case: the panel state, the two selections, and the expected visibility of each group.
    struct Row
    {
        // With the panel closed, every group is hidden whatever is selected.
        bool open;
        // 1 velocity, 2 mod wheel, 3 aftertouch, 4 bend, as the rows show.
        int source;
        // With bend chosen, 1 shows the pitch range box and 2 shows the formant range box. It is
        // also set for other sources, where it must have no effect.
        int bendDestination;
        // velocityDest/Amount, mwDest/Amount, atDest/Amount, pbDest+rangeLabel, pbRange,
        // pbFormantRange
        bool velocity, modWheel, aftertouch, bend, pitchRange, formantRange;
    };
    // clang-format off
    const Row rows[] = {
        { true,  1, 1, true,  false, false, false, false, false },
        { true,  2, 1, false, true,  false, false, false, false },
        { true,  3, 1, false, false, true,  false, false, false },
        { true,  4, 1, false, false, false, true,  true,  false },
        { true,  4, 2, false, false, false, true,  false, true  },
        { false, 1, 1, false, false, false, false, false, false },
        { false, 2, 2, false, false, false, false, false, false },
        { false, 4, 1, false, false, false, false, false, false },
        { false, 4, 2, false, false, false, false, false, false },
    };
    // clang-format on
    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.open ? "open" : "closed") + ", source " +
                      juce::String (row.source) + ", bend to " +
                      juce::String (row.bendDestination));
        // Set before the selections so that the change handlers run with the panel already open or
        // closed.
        h.setPanels (row.open, false);
        // Chosen by the user: the handlers keep the visibility in step.
        m.modSourceBox.setSelectedId (row.source, juce::sendNotificationSync);
        // Synchronous notification, so visibility is updated before the checks below.
        m.pbDestBox.setSelectedId (row.bendDestination, juce::sendNotificationSync);
        EXPECT_EQ (m.velocityDestBox.isVisible(), row.velocity);
        EXPECT_EQ (m.velocityAmountSlider.isVisible(), row.velocity);
        EXPECT_EQ (m.mwDestBox.isVisible(), row.modWheel);
        EXPECT_EQ (m.mwAmountSlider.isVisible(), row.modWheel);
        EXPECT_EQ (m.atDestBox.isVisible(), row.aftertouch);
        EXPECT_EQ (m.atAmountSlider.isVisible(), row.aftertouch);
        EXPECT_EQ (m.pbDestBox.isVisible(), row.bend);
        EXPECT_EQ (m.pbRangeLabel.isVisible(), row.bend);
        EXPECT_EQ (m.pbRangeBox.isVisible(), row.pitchRange);
        EXPECT_EQ (m.pbFormantRangeBox.isVisible(), row.formantRange);
        // The selections reach the processor even while the panel is closed.
        EXPECT_EQ (h.processor.modSourceSelection.load(), row.source);
        EXPECT_EQ (h.processor.PbDestSelection.load(), row.bendDestination);
    }

    // Opening the panel on a source stored in the processor shows that source's controls.
    h.setPanels (false, false);
    // The boxes still hold source 4 from the last row, so opening must use the stored 2, not the
    // boxes' old choice.
    h.processor.modSourceSelection = 2;
    // Copies the stored selection into the boxes while the panel is closed; nothing should become
    // visible yet.
    h.e().refreshFromProcessor();
    // Opening is what shows the mod wheel controls.
    h.setPanels (true, false);
    EXPECT_TRUE (m.mwDestBox.isVisible());
    EXPECT_TRUE (m.mwAmountSlider.isVisible());
    EXPECT_FALSE (m.velocityDestBox.isVisible());
}

// The preset bar's row overlaps the tops of "Advanced" and "Words": the buttons take clicks on
// their whole faces, the preset name only on its text.
TEST (EditorLayout, TheButtonsUnderThePresetRowTakeClicksOnTheirWholeFaces)
{
    // The formant editor button { 350, 21, 78, 27 } overlaps the preset bar row { 10, 6, 731, 24
    // }, which ends at y 30.
    EditorHarness h;
    h.e().setVisible (true); // hit-testing looks at shown components only
    auto& vowel = h.e().vowelSection;
    // Both buttons sit under the preset row in every panel state, so one state is enough.
    for (auto* button : { &vowel.formantEditorButton, &vowel.wordsButton })
    {
        SCOPED_TRACE (button->getButtonText().toStdString());
        // Reduced by 3 so each probe lies on the face and not on an edge pixel. The formant editor
        // button's top-left probe is (353, 24), inside the preset bar's rectangle.
        const auto face = h.boundsInWindow (*button).reduced (3);
        for (const auto& p : { face.getTopLeft(), face.getTopRight(), face.getCentre(),
                               face.getBottomLeft(), face.getBottomRight() })
            EXPECT_EQ (h.e().getComponentAt (p), button) << p.toString();
    }
    // The name's text still opens the browser.
    auto& name = h.e().presetBar;
    // At zoom 100 with no shift, the preset bar starts at (10, 6), so the probe is (160, 18), on
    // the name's text.
    const auto text = h.boundsInWindow (name).getPosition() + juce::Point<int> (150, 12);
    // Checked first so that the next line's failure message, which dereferences the result, is
    // never built from a null.
    EXPECT_NE (h.e().getComponentAt (text), nullptr);
    // The click target there is a label inside the bar, not the bar component itself.
    EXPECT_NE (dynamic_cast<juce::Label*> (h.e().getComponentAt (text)), nullptr)
        << h.e().getComponentAt (text)->getName();
}
