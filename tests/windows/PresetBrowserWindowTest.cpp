// The preset bar's browser and file choosers in a real window: the browser opens beside Load,
// filters as typed, loads with one click and protects from its row menu; the bar goes cleanly
// with its windows open. Every library lives in a temporary folder.

#include "PresetBarWindow.h"
#include "X11Probe.h"

#include "look/WindowStacking.h"

using namespace presetwindows;
using windowTest::run;
using windowTest::screenshot;

TEST (PresetBrowser, OpensBesideLoadFiltersAsTypedAndLoadsWithOneClick)
{
    EditorWindow editor;
    for (const auto* name : { "Bass Pad", "Choir", "Dark Pad", "Lead", "Pad", "Warm pad" })
        editor.writePreset (name);
    auto& bar = *editor.bar;
    int applied = 0;
    bar.onPresetApplied = [&applied] { ++applied; };

    // A click right of the label's text does nothing; a click on it opens the browser.
    clickAt (bar.presetNameLabel, { 300, 12 });
    EXPECT_EQ (bar.getActivePresetBrowser(), nullptr);
    clickAt (bar.presetNameLabel, { 20, 12 });
    ASSERT_TRUE (waitFor ([&] { return editor.browser() != nullptr; }));
    bar.getActivePresetBrowser()->dismiss();
    ASSERT_TRUE (waitFor ([&] { return bar.getActivePresetBrowser() == nullptr; }));

    click (bar.loadButton);
    ASSERT_TRUE (waitFor ([&] { return editor.browser() != nullptr; }));
    auto& content = *editor.browser();
    auto& box = *bar.getActivePresetBrowser();
    ASSERT_TRUE (waitFor ([&] { return isShowing (box); }));
    EXPECT_EQ (content.getWidth(), 170);
    EXPECT_EQ (content.getHeight(), 294);
    // Without an arrow, just right of the Load button, the content level with the button's top.
    const auto load = bar.loadButton.getScreenBounds();
    EXPECT_EQ (box.getScreenBounds().getX(), load.getRight() + 4);
    EXPECT_EQ (content.getScreenBounds().getY(), load.getY());
    EXPECT_EQ (content.filteredPresetNames.size(), 6);
    EXPECT_EQ (windowstacking::currentOwnerOf (box), x11probe::windowOf (editor));
    screenshot (box, "presets_browser");
    screenshot (editor, "presets_browser_over_editor");

    // Type into the filter.
    click (content.filterEditor);
    ASSERT_TRUE (run ("xdotool type --delay 40 PAD"));
    ASSERT_TRUE (waitFor ([&] { return content.filteredPresetNames.size() == 4; }))
        << content.filteredPresetNames.joinIntoString (", ");
    EXPECT_EQ (content.filteredPresetNames,
               juce::StringArray ({ "Bass Pad", "Dark Pad", "Pad", "Warm pad" }));
    screenshot (box, "presets_browser_filtered");

    // One click on the third row loads it and closes the browser.
    clickAt (content.list, { 40, 2 * LoadPresetContent::rowHeight + 12 });
    EXPECT_TRUE (waitFor ([&] { return bar.getActivePresetBrowser() == nullptr; }));
    EXPECT_EQ (bar.getLibrary().getCurrentPresetName(), "Pad");
    EXPECT_EQ (bar.presetNameLabel.getText(), "\"Pad\"");
    EXPECT_EQ (applied, 1);
}

TEST (PresetBrowser, ProtectingFromTheRowMenuShowsThePadlockAndKeepsTheBrowserOpen)
{
    EditorWindow editor;
    for (const auto* name : { "Choir", "Lead", "Pad" })
        editor.writePreset (name);
    auto& bar = *editor.bar;
    ASSERT_TRUE (bar.getLibrary().loadPreset ("Choir"));

    bar.loadButtonClicked();
    ASSERT_TRUE (waitFor ([&] { return editor.browser() != nullptr; }));
    auto& content = *editor.browser();
    ASSERT_TRUE (waitFor ([&] { return isShowing (*bar.getActivePresetBrowser()); }));

    // A right click on "Pad" opens the row menu and loads nothing; its third item protects.
    clickAt (content.list, { 40, 2 * LoadPresetContent::rowHeight + 12 }, 3);
    EXPECT_EQ (bar.getLibrary().getCurrentPresetName(), "Choir");
    auto* menu = waitForRowMenu();
    ASSERT_NE (menu, nullptr);
    screenshot (*menu, "presets_row_menu");
    click (*menu->getChildComponent (2));
    EXPECT_TRUE (bar.getLibrary().isProtected ("Pad"));
    EXPECT_NE (bar.getActivePresetBrowser(), nullptr);

    // The padlock, as the list draws it: white ink at the right end of Pad's row only (three
    // rows need no scroll bar, so the rows span the list's width).
    const auto inkIn = [&content] (int row)
    {
        const auto snapshot = content.list.createComponentSnapshot (content.list.getLocalBounds());
        int ink = 0;
        for (int y = row * 25; y < row * 25 + 25; ++y)
            for (int x = 170 - 24; x < 170 - 4; ++x)
                ink += snapshot.getPixelAt (x, y).getBrightness() > 0.85f ? 1 : 0;
        return ink;
    };
    EXPECT_GT (inkIn (2), 20);
    EXPECT_EQ (inkIn (1), 0);
    screenshot (*bar.getActivePresetBrowser(), "presets_browser_protected");

    // Unprotecting takes it away again.
    content.rowMenuChosen (LoadPresetContent::protectItem, "Pad", true);
    EXPECT_EQ (inkIn (2), 0);
}

TEST (PresetBar, TheFileChoosersOpenWithTheirTitles)
{
    for (const auto* dialogTool : { "zenity", "kdialog" })
        if (run (juce::String ("command -v ") + dialogTool + " >/dev/null 2>&1"))
            GTEST_SKIP() << "the system's own file dialog (" << dialogTool << ") would open";

    EditorWindow editor;
    auto& bar = *editor.bar;
    const auto openWindowTitled = [] (const juce::String& title)
    {
        for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
            if (auto* window = juce::TopLevelWindow::getTopLevelWindow (i);
                window->getName() == title && window->isShowing())
                return true;
        return false;
    };

    bar.importPreset();
    EXPECT_TRUE (waitFor ([&] { return openWindowTitled ("Import Preset (.choir files)"); }));
    bar.exportPreset(); // replaces the import chooser
    EXPECT_TRUE (waitFor ([&] { return openWindowTitled ("Export Preset"); }));
    EXPECT_FALSE (openWindowTitled ("Import Preset (.choir files)"));
}

TEST (PresetBar, TheFileChooserOpensAtTheEditorsZoom)
{
    for (const auto* dialogTool : { "zenity", "kdialog" })
        if (run (juce::String ("command -v ") + dialogTool + " >/dev/null 2>&1"))
            GTEST_SKIP() << "the system's own file dialog (" << dialogTool << ") would open";

    EditorWindow editor;
    auto& bar = *editor.bar;
    // The window on the screen against the dialog's own size: the zoom times one.
    const auto openAt = [&] (int percent)
    {
        bar.setZoom (percent);
        bar.importPreset();
        auto* dialog = bar.getPresetFileChooser()->getDialog();
        EXPECT_NE (dialog, nullptr);
        if (dialog == nullptr || ! waitFor ([&] { return isShowing (*dialog); }))
            return std::pair<juce::Rectangle<int>, juce::Rectangle<int>> {};
        x11probe::pump (100);
        return std::pair { dialog->getLocalBounds(),
                           x11probe::screenBounds (x11probe::windowOf (*dialog)) };
    };

    const auto [plain, plainOnScreen] = openAt (100);
    EXPECT_EQ (plainOnScreen.getWidth(), plain.getWidth());
    EXPECT_EQ (plainOnScreen.getHeight(), plain.getHeight());

    const auto [zoomed, zoomedOnScreen] = openAt (200); // replaces the first
    EXPECT_EQ (zoomed.getWidth(), plain.getWidth());
    EXPECT_NEAR (zoomedOnScreen.getWidth(), 2 * zoomed.getWidth(), 1);
    EXPECT_NEAR (zoomedOnScreen.getHeight(), 2 * zoomed.getHeight(), 1);
    // ...centred on the display, wholly on it.
    const auto display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    EXPECT_TRUE (display.contains (zoomedOnScreen)) << zoomedOnScreen.toString();
    EXPECT_NEAR (zoomedOnScreen.getCentreX(), display.getCentreX(), 2);
    screenshot (*bar.getPresetFileChooser()->getDialog(), "presets_import_chooser_x200");

    // At 300 % JUCE's 600 x 500 would not fit the screen: it shrinks into the usable area.
    const auto [shrunk, shrunkOnScreen] = openAt (300);
    EXPECT_LT (shrunk.getWidth(), plain.getWidth());
    EXPECT_TRUE (display.contains (shrunkOnScreen)) << shrunkOnScreen.toString();
    EXPECT_NEAR (shrunkOnScreen.getWidth(), 3 * shrunk.getWidth(), 2);
    openAt (200);

    // Cancel, clicked where the zoom drew it, closes it.
    auto* dialog =
        dynamic_cast<juce::FileChooserDialogBox*> (bar.getPresetFileChooser()->getDialog());
    ASSERT_NE (dialog, nullptr);
    auto* content = dialog->getContentComponent();
    ASSERT_NE (content, nullptr);
    juce::Button* cancel = nullptr;
    for (auto* child : content->getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child);
            button != nullptr && button->getButtonText() == "Cancel")
            cancel = button;
    ASSERT_NE (cancel, nullptr);
    const auto at = zoomedOnScreen.getPosition() +
                    dialog->getLocalPoint (cancel, cancel->getLocalBounds().getCentre()) * 2;
    ASSERT_TRUE (
        run ("xdotool mousemove " + juce::String (at.x) + " " + juce::String (at.y) + " click 1"));
    EXPECT_TRUE (waitFor ([&] { return bar.getPresetFileChooser()->getDialog() == nullptr; }));
}

TEST (PresetBar, GoesCleanlyWhileItsBrowserAndDialogsAreOpen)
{
    EditorWindow editor;
    auto& bar = *editor.bar;
    bar.saveButtonClicked();
    bar.openInitDialog();
    bar.loadButtonClicked();
    ASSERT_TRUE (waitFor ([&] { return editor.browser() != nullptr; }));
    editor.bar.reset();
    x11probe::pump (300);
    EXPECT_EQ (juce::TopLevelWindow::getNumTopLevelWindows(), 0);
}
