// The editor's zoom: the steps offered for a display, the keys, the background menu, the
// default kept beside the presets for new editors, and the windows the editor opens following.

#include "EditorHarness.h"

#include "editor/EditorZoom.h"
#include "look/ZoomHolder.h"
#include "state/UserSettings.h"

#include <gtest/gtest.h>

using editortest::EditorHarness;

namespace
{
// Builds a Ctrl chord whose key code and text character are both the given character; later cases
// drop the character or add Alt to show which parts stepForKey reads.
juce::KeyPress ctrl (juce::juce_wchar character)
{
    return { static_cast<int> (character), juce::ModifierKeys::ctrlModifier, character };
}

/** Starts and ends a test with no settings file, so that no test leaves a default behind. */
struct FreshSettings
{
    // Deleting in the constructor and again in the destructor gives each test no saved default at
    // the start and leaves none behind, even when an assertion ends the test early.
    FreshSettings() { file().deleteRecursively(); }
    ~FreshSettings() { file().deleteRecursively(); }
    static juce::File file()
    {
        // usersettings::fileBeside derives the location from the default presets folder, and
        // readZoom on this file sees what an editor saved.
        return usersettings::fileBeside (PresetLibrary::defaultPresetsFolder());
    }
};
} // namespace

// A step is offered when the design size times the step fits in the area. With 770 by 360 on 1920
// by 1050, 200 % gives 1540 by 720 and fits, while 250 % needs 1925 wide and is dropped. Both
// panels widen the design to 990, so 200 % needs 1980 and the list stops at 175. An exact fit
// counts and the origin is ignored, and 449 high misses 125 % (450) by one pixel. 100 % stays even
// on a display smaller than the window, and an empty area offers all seven steps.
TEST (EditorZoom, OnlyStepsThatFitTheDisplayAreOffered)
{
    const struct
    {
        const char* what;
        juce::Point<int> design;
        juce::Rectangle<int> area;
        std::vector<int> offered;
    } cases[] = {
        { "full HD, panels closed",
          { 770, 360 },
          { 0, 0, 1920, 1050 },
          { 100, 125, 150, 175, 200 } },
        { "full HD, both panels", { 990, 360 }, { 0, 0, 1920, 1050 }, { 100, 125, 150, 175 } },
        { "4K", { 990, 360 }, { 0, 0, 3840, 2120 }, { 100, 125, 150, 175, 200, 250, 300 } },
        { "exactly 200 %", { 770, 360 }, { 50, 30, 1540, 720 }, { 100, 125, 150, 175, 200 } },
        { "too short for 125 %", { 770, 360 }, { 0, 0, 3000, 449 }, { 100 } },
        { "smaller than the window", { 770, 360 }, { 0, 0, 640, 480 }, { 100 } },
        { "unknown display", { 770, 360 }, {}, { 100, 125, 150, 175, 200, 250, 300 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (editorzoom::stepsThatFit (c.design, c.area), c.offered) << c.what;
}

// Equals and plus step up, minus steps down and zero returns to 100, and the ends hold (300 stays
// 300, 100 stays 100). The key code alone is enough, since '=' with no character steps 150 to 175,
// but Ctrl must be the only modifier; other Ctrl letters and plain keys give 0.
TEST (EditorZoom, CtrlKeysStepTheZoom)
{
    const struct
    {
        juce::KeyPress key;
        int from, to; // 0: not a zoom key
    } cases[] = {
        { ctrl ('='), 100, 125 },
        { ctrl ('+'), 250, 300 },
        { ctrl ('='), 300, 300 },
        { ctrl ('-'), 300, 250 },
        { ctrl ('-'), 100, 100 },
        { ctrl ('0'), 175, 100 },
        { juce::KeyPress ('=', juce::ModifierKeys::ctrlModifier, 0), 150, 175 }, // no character
        { juce::KeyPress ('=', {}, '='), 100, 0 },                               // no Ctrl
        { juce::KeyPress ('=', juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier,
                          '='),
          100, 0 },
        { ctrl ('a'), 100, 0 },
        { juce::KeyPress (juce::KeyPress::returnKey), 100, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (editorzoom::stepForKey (c.key, c.from), c.to) << c.key.getTextDescription();

    FreshSettings fresh;
    EditorHarness h;
    // Through a real editor, two steps from 100 reach 150, and the width follows as 770 times 1.5,
    // which is 1155.
    EXPECT_TRUE (h.e().keyPressed (ctrl ('=')));
    EXPECT_TRUE (h.e().keyPressed (ctrl ('=')));
    EXPECT_EQ (h.e().getZoomPercent(), 150);
    EXPECT_EQ (h.e().getWidth(), 1155);
    EXPECT_TRUE (h.e().keyPressed (ctrl ('-')));
    EXPECT_EQ (h.e().getZoomPercent(), 125);
    EXPECT_TRUE (h.e().keyPressed (ctrl ('0')));
    EXPECT_EQ (h.e().getZoomPercent(), 100);
    EXPECT_EQ (h.e().getWidth(), 770);
    // keyPressed returns false for a key that is not a zoom key, so the key is left unconsumed.
    EXPECT_FALSE (h.e().keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
}

TEST (EditorZoom, TheBackgroundMenuOffersTheStepsWithTheCurrentTicked)
{
    FreshSettings fresh;
    EditorHarness h;
    // With true as the second argument, as in the default test, the choice is also written to the
    // settings file.
    h.e().setZoomPercent (175, false);
    const auto menu = h.e().makeBackgroundMenu();
    // This iterator walks only the top level, so the steps are read through the Zoom item's
    // submenu. Each item's ID is the percent itself, and its text is the percent followed by " %".
    juce::PopupMenu::MenuItemIterator top (menu);
    ASSERT_TRUE (top.next());
    EXPECT_EQ (top.getItem().text, "Zoom");
    ASSERT_NE (top.getItem().subMenu, nullptr);
    juce::StringArray items, ticked;
    for (juce::PopupMenu::MenuItemIterator i (*top.getItem().subMenu); i.next();)
    {
        items.add (i.getItem().text + "=" + juce::String (i.getItem().itemID));
        if (i.getItem().isTicked)
            ticked.add (i.getItem().text);
    }
    // Off the desktop the display is unknown: every step.
    EXPECT_EQ (items.joinIntoString (" "),
               "100 %=100 125 %=125 150 %=150 175 %=175 200 %=200 250 %=250 300 %=300");
    EXPECT_EQ (ticked, juce::StringArray ("175 %"));
    EXPECT_FALSE (top.next());
}

TEST (EditorZoom, TheChoiceIsTheDefaultOfNewEditorsAndEachEditorKeepsItsOwn)
{
    FreshSettings fresh;
    EditorHarness first;
    EXPECT_EQ (first.e().getZoomPercent(), 100); // no file yet

    // Passing true resizes this editor to 1540 by 720 and saves 200 as the starting zoom for the
    // next editor.
    first.e().setZoomPercent (200, true);
    EXPECT_EQ (first.e().getBounds(), juce::Rectangle<int> (0, 0, 1540, 720));
    EXPECT_EQ (usersettings::readZoom (FreshSettings::file()), 200);

    EditorHarness second;
    EXPECT_EQ (second.e().getZoomPercent(), 200);
    EXPECT_EQ (second.e().getBounds(), juce::Rectangle<int> (0, 0, 1540, 720));
    second.e().setZoomPercent (150, true);
    EXPECT_EQ (first.e().getZoomPercent(), 200); // the open editor keeps its own

    // The sound's document knows nothing of it.
    juce::MemoryBlock before, after;
    // The state is taken before and after a saved change to 300. Equal bytes mean zooming alters
    // nothing the host stores with the project.
    first.processor.getStateInformation (before);
    first.e().setZoomPercent (300, true);
    first.processor.getStateInformation (after);
    EXPECT_EQ (before, after);
}

TEST (EditorZoom, AHostScaleMultipliesTheZoomAndNeitherIsAppliedTwice)
{
    FreshSettings fresh;
    EditorHarness h;
    // What the VST3 and LV2 wrappers do with the host's content scale.
    h.e().setScaleFactor (2.0f);
    // The host's factor stays 2 on the editor, while the editor's own size is the design times the
    // zoom alone. At 150 % that is 1155 by 540, and a child reports 3.0.
    for (const int percent : { 100, 150, 300 })
    {
        h.e().setZoomPercent (percent, false);
        const auto zoom = static_cast<float> (percent) / 100.0f;
        EXPECT_EQ (h.e().getWidth(), juce::roundToInt (770.0f * zoom)) << percent;
        EXPECT_EQ (h.e().getHeight(), juce::roundToInt (360.0f * zoom)) << percent;
        EXPECT_FLOAT_EQ (juce::Component::getApproximateScaleFactorForComponent (&h.e()), 2.0f);
        // A control is drawn at both factors once: the host's on the editor, the zoom inside.
        EXPECT_FLOAT_EQ (
            juce::Component::getApproximateScaleFactorForComponent (&h.e().oscillatorSection),
            2.0f * zoom)
            << percent;
    }
}

TEST (EditorZoom, ADamagedOrUnwritableSettingsFileNeverStopsTheEditor)
{
    FreshSettings fresh;
    FreshSettings::file().getParentDirectory().createDirectory();
    // The stored value lies far past every step and past the range of int, and control bytes
    // follow it. The editor ignores it and opens at 100.
    ASSERT_TRUE (FreshSettings::file().replaceWithText ("zoom 9999999999999999\n\x01\x02"));
    {
        EditorHarness h;
        EXPECT_EQ (h.e().getZoomPercent(), 100);
    }

    // A folder where the file would be: nothing can be written, the zoom still changes.
    FreshSettings::file().deleteFile();
    ASSERT_TRUE (FreshSettings::file().createDirectory());
    EditorHarness h;
    EXPECT_EQ (h.e().getZoomPercent(), 100);
    h.e().setZoomPercent (250, true);
    EXPECT_EQ (h.e().getZoomPercent(), 250);
    // 770 times 2.5 is 1925, and the folder in the way is left as it was.
    EXPECT_EQ (h.e().getWidth(), 1925);
    EXPECT_TRUE (FreshSettings::file().isDirectory());
}

TEST (EditorZoom, ButtonsNeverTakeTheKeyboardFocusTheEditorDoes)
{
    FreshSettings fresh;
    EditorHarness h;
    // Every button and combo box at any depth must refuse keyboard focus while the editor itself
    // asks for it.
    EXPECT_TRUE (h.e().getWantsKeyboardFocus());
    int buttons = 0;
    // The lambda is held in a std::function so that it can call itself, through the reference it
    // captures, for each child.
    std::function<void (juce::Component&)> visit = [&] (juce::Component& c)
    {
        if (dynamic_cast<juce::Button*> (&c) != nullptr ||
            dynamic_cast<juce::ComboBox*> (&c) != nullptr)
        {
            ++buttons;
            EXPECT_FALSE (c.getWantsKeyboardFocus()) << c.getName() << " " << typeid (c).name();
        }
        for (auto* child : c.getChildren())
            visit (*child);
    };
    visit (h.e());
    EXPECT_GE (buttons, 10); // the preset bar's, the image buttons, the panel arrows, the boxes
}

TEST (EditorZoom, AHolderShowsItsComponentAtTheZoomAndTakesTheZoomedSize)
{
    juce::Component panel;
    panel.setSize (325, 214);
    // The holder starts at its component's size and then scales it. At 175 %, 325 by 214 becomes
    // 568.75 by 374.5, which comes out as 569 by 375. The panel's own bounds never change, and its
    // right edge maps onto the holder's width, so the zoom is a transform on the panel.
    zoomholder::Holder holder (panel);
    EXPECT_EQ (holder.getBounds(), juce::Rectangle<int> (0, 0, 325, 214));
    for (const auto& [zoom, width, height] :
         { std::tuple { 200, 650, 428 }, std::tuple { 175, 569, 375 },
           std::tuple { 100, 325, 214 } })
    {
        holder.setZoom (zoom);
        EXPECT_EQ (holder.getWidth(), width) << zoom;
        EXPECT_EQ (holder.getHeight(), height) << zoom;
        EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, 325, 214)); // its own layout
        EXPECT_EQ (holder.getLocalArea (&panel, panel.getLocalBounds()).getRight(), width);
    }
    // The loop ends at 100 %, so the holder's new size equals the panel's 100 by 40.
    panel.setSize (100, 40); // a panel that changes size carries the holder along
    EXPECT_EQ (holder.getBounds(), juce::Rectangle<int> (0, 0, 100, 40));
}
