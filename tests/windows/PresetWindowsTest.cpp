// The preset bar in a real window: its dialogs open over the plug-in window at their places,
// the browser opens, filters and loads under real clicks and typing. Every library lives in a
// temporary folder: the tests never touch the user's presets.

#include "WindowTestSupport.h"
#include "X11Probe.h"

#include "support/TemporaryPresets.h"

#include "look/PluginFontLookAndFeel.h"
#include "look/Resources.h"
#include "look/WindowStacking.h"
#include "panels/FormantTableExport.h"
#include "processor/Kivo_ChoirAudioProcessor.h"
#include "state/presetbar/DeletePresetDialog.h"
#include "state/presetbar/ImportExportDialog.h"
#include "state/presetbar/InitPresetDialog.h"
#include "state/presetbar/LoadPresetContent.h"
#include "state/presetbar/PresetManager.h"
#include "state/presetbar/RestoreFactoryDialog.h"
#include "state/presetbar/SavePresetDialog.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

using windowTest::run;
using windowTest::screenshot;

namespace
{
/** Waits until a condition holds, handing JUCE the X events as well as the messages (see
    x11probe::pump). */
bool waitFor (const std::function<bool()>& condition, int timeoutMs = windowTest::windowWaitMs)
{
    // Polls the condition until it holds or timeoutMs runs out, and between polls runs
    // x11probe::pump (20) so that X events reach JUCE along with its messages; the result is
    // whether the condition held in time.
    return testsupport::pumpUntil (condition, timeoutMs, [] { x11probe::pump (20); });
}

/** A mouse click through the X server at a point of a component (its centre by default). */
void clickAt (const juce::Component& component, juce::Point<int> local, int button = 1)
{
    // Turns the component-relative point into desktop coordinates, which xdotool expects. For
    // example, the centre (140, 65) of a 280 x 130 Save dialog placed at (445, 205) becomes (585,
    // 270).
    const auto p = component.localPointToGlobal (local);
    // No --sync: it waits for a motion that never comes when the pointer is already there; the
    // server handles the move before the click in any case.
    ASSERT_TRUE (run ("xdotool mousemove " + juce::String (p.x) + " " + juce::String (p.y) +
                      " click " + juce::String (button)));
    // Gives JUCE time to take in the button events and act on them before the caller looks at any
    // state. Effects that need longer are still awaited with waitFor.
    x11probe::pump (150);
}

void click (const juce::Component& component, int button = 1)
{
    // The centre of the local bounds: a button 60 x 24 is clicked at (30, 12).
    clickAt (component, component.getLocalBounds().getCentre(), button);
}

bool isShowing (const juce::Component& window)
{
    // Both sides must agree. JUCE must hold a peer for the component and the X server must report
    // the window viewable, so a window that is created but not yet mapped counts as not showing.
    return window.getPeer() != nullptr && x11probe::isViewable (x11probe::windowOf (window));
}

/** Stands in for the plug-in window: the editor's background with the preset bar where the
    editor puts it, the plug-in's look as the desktop default. */
struct EditorWindow : juce::Component
{
    // Members are initialised in declaration order before this body runs: look, root, processor,
    // then bar. The body then builds the bar, so it has to come after the look is installed.
    EditorWindow()
    {
        // The plug-in's look becomes the default before the bar and its dialogs exist, so they are
        // built with it. Clearing the typeface cache drops fonts that an earlier look or test left
        // behind.
        juce::LookAndFeel::setDefaultLookAndFeel (&look);
        juce::Typeface::clearTypefaceCache();
        // createTempFile only yields an unused name; createDirectory turns it into the folder that
        // presets() and the tests' other files go into.
        root.createDirectory();
        // The bar edits the real processor's sound state and keeps its library in the temporary
        // folder, never the user's presets.
        bar = std::make_unique<PresetManager> (processor.getSoundState(), presets());
        addAndMakeVisible (*bar);
        // The same place and size the editor gives the bar: 731 x 24 at (10, 6).
        bar->setBounds (10, 6, 731, 24);
        // These bounds are what the dialog arithmetic before the tests relies on: centre x = 200 +
        // 770 / 2 = 585, and y = 150 + 120 = 270.
        setBounds (200, 150, 770, 360);
        setOpaque (true);
        // Style flags 0: a bare window without a native title bar.
        addToDesktop (0);
        setVisible (true);
        // Each test starts with the window mapped, so there is something to click into and to own
        // the dialogs.
        waitFor ([this] { return ::isShowing (*this); });
    }
    ~EditorWindow() override
    {
        // The bar goes first, so its browser and dialogs close while their owner window still
        // exists. The pump then lets their X events be handled before the window leaves the
        // desktop.
        bar.reset();
        x11probe::pump (50);
        removeFromDesktop();
        // The default look goes back to nothing, and the cache is cleared so the next test starts
        // without this look's fonts. The folder is deleted last, after everything that wrote into
        // it has gone.
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
        root.deleteRecursively();
    }
    void paint (juce::Graphics& g) override
    {
        // Only paints whose clip covers the whole window count. Partial repaints from expose
        // events leave the counter alone.
        if (g.getClipBounds().contains (getLocalBounds()))
            ++wholePaints;
        // A dark fill first, then the main background image stretched over the whole window.
        g.fillAll (juce::Colour (0xff1d1b22));
        g.drawImage (resources::image (resources::panelMainBackground), getLocalBounds().toFloat());
    }

    // The library folder inside root. writePreset and presetFile both resolve names against it.
    juce::File presets() const { return temporarypresets::folderIn (root); }
    juce::File presetFile (const juce::String& name) const
    {
        return temporarypresets::fileIn (presets(), name);
    }
    void writePreset (const juce::String& name)
    {
        temporarypresets::write (processor, presets(), name);
    }

    // Null while no browser is open. Tests wait on this to see the browser appear or go.
    LoadPresetContent* browser() const { return bar->getActivePresetBrowserContent(); }

    /** Paints of the whole window: what the X server's expose events alone never ask for. */
    int wholePaints = 0;
    PluginFontLookAndFeel look;
    juce::File root = juce::File::createTempFile ("vozoz-windows");
    // A real processor. Its state is what presets save, and importing or loading changes it.
    Kivo_ChoirAudioProcessor processor;
    // Owned here so a test can destroy the bar alone (reset) while the window stays.
    std::unique_ptr<PresetManager> bar;
};

/** What the server shows of a dialog: where, how large, its title, and whom it stays above. */
void expectDialog (const juce::DocumentWindow& window, const EditorWindow& editor,
                   const juce::String& title, juce::Rectangle<int> expected)
{
    // First waits for the map, then syncs with the server, so the title, geometry and owner read
    // next reflect every request sent so far.
    ASSERT_TRUE (waitFor ([&] { return isShowing (window); })) << title;
    x11probe::sync();
    const auto handle = x11probe::windowOf (window);
    EXPECT_EQ (x11probe::title (handle), title);
    // Geometry as the server has it. For a 260 x 90 dialog: x = 585 - 130 = 455, y = 270 - 45 =
    // 225.
    EXPECT_EQ (x11probe::screenBounds (handle), expected) << title;
    // The dialog's owner must be the editor's own X window, the one it stays above.
    EXPECT_EQ (windowstacking::currentOwnerOf (window), x11probe::windowOf (editor)) << title;
    EXPECT_FALSE (window.isResizable());
    // The native title bar is what shows the title checked above.
    EXPECT_TRUE (window.isUsingNativeTitleBar());
}

juce::StringArray textsOf (std::initializer_list<const juce::Component*> components)
{
    // Each component adds at most one text, in the order given. Anything that is not a Label,
    // Button or TextEditor adds nothing, so a wrong type shows up as a shorter array.
    juce::StringArray texts;
    for (const auto* c : components)
    {
        if (auto* label = dynamic_cast<const juce::Label*> (c))
            texts.add (label->getText());
        else if (auto* button = dynamic_cast<const juce::Button*> (c))
            texts.add (button->getButtonText());
        else if (auto* editor = dynamic_cast<const juce::TextEditor*> (c))
            texts.add (editor->getText());
    }
    return texts;
}
} // namespace

// The editor stand-in is at (200, 150), 770 x 360: a dialog of w x h goes to
// x = 200 + 385 - w / 2 and y = 150 + 120 - h / 2.

TEST (PresetDialogs, EachOpensOverThePluginWindowWithItsTitleSizeAndTexts)
{
    EditorWindow editor;
    // A real file named Lead, so the rename and delete dialogs have something to name, and the
    // test can show that Cancel keeps it.
    editor.writePreset ("Lead");
    auto& bar = *editor.bar;
    screenshot (editor, "presets_bar");

    click (bar.saveButton);
    ASSERT_NE (bar.getSavePresetWindow(), nullptr);
    auto& save = *bar.getSavePresetWindow();
    // 280 x 130 centred on the editor: 585 - 140 = 445 and 270 - 65 = 205.
    expectDialog (save, editor, "Save Preset", { 445, 205, 280, 130 });
    const auto& savePopup = save.getPopup();
    EXPECT_EQ (textsOf ({ &savePopup.nameLabel, &savePopup.nameEditor, &savePopup.cancelButton,
                          &savePopup.saveButton }),
               juce::StringArray ({ "Preset Name", "00-Init", "Cancel", "Save" }));
    EXPECT_TRUE (savePopup.saveButton.isEnabled());
    screenshot (save, "presets_save_dialog");
    screenshot (editor, "presets_save_dialog_over_editor");
    // The same path as the title bar's close button, with no click needed.
    save.closeButtonPressed();
    EXPECT_TRUE (waitFor ([&] { return ! isShowing (save); }));

    // Rename reuses the Save window. Only its title and texts change, which the checks that follow
    // show.
    bar.openRenameDialog ("Lead");
    expectDialog (save, editor, "Rename Preset", { 445, 205, 280, 130 });
    EXPECT_EQ (textsOf ({ &savePopup.nameLabel, &savePopup.nameEditor, &savePopup.saveButton }),
               juce::StringArray ({ "Rename \"Lead\"?", "Lead", "Rename" }));
    EXPECT_EQ (bar.getSavePresetWindow(), &save); // one Save dialog, reused
    screenshot (save, "presets_rename_dialog");
    click (savePopup.cancelButton);
    EXPECT_TRUE (waitFor ([&] { return ! isShowing (save); }));

    bar.openDeleteDialog ("Lead", {});
    auto& remove = *bar.getDeletePresetWindow();
    // 260 x 90 gives 455 and 270 - 45 = 225.
    expectDialog (remove, editor, "Delete Preset", { 455, 225, 260, 90 });
    const auto& deletePopup = remove.getPopup();
    EXPECT_EQ (textsOf ({ &deletePopup.messageLabel, &deletePopup.cancelButton,
                          &deletePopup.deleteButton }),
               juce::StringArray ({ "Delete \"Lead\"?", "Cancel", "Delete" }));
    screenshot (remove, "presets_delete_dialog");
    click (deletePopup.cancelButton);
    EXPECT_TRUE (waitFor ([&] { return ! isShowing (remove); }));
    // Cancel leaves the file in place.
    EXPECT_TRUE (editor.presetFile ("Lead").existsAsFile());

    click (bar.initButton);
    auto& init = *bar.getInitPresetWindow();
    // 260 x 125: the integer half height is 62, so y = 270 - 62 = 208.
    expectDialog (init, editor, "Init Preset", { 455, 208, 260, 125 });
    const auto& initPopup = init.getPopup();
    EXPECT_EQ (textsOf ({ &initPopup.messageLabel, &initPopup.cancelButton,
                          &initPopup.initializeButton, &initPopup.restoreFactoryButton }),
               juce::StringArray ({ "Initialize \"00-Init\"?", "Cancel", "Initialize",
                                    "Restore Factory Presets..." }));
    screenshot (init, "presets_init_dialog");

    // Restoring the factory presets asks first, counting the files it replaces ("Lead" is no
    // factory name; one factory preset is there).
    const auto& factory = PresetManager::factoryPresets();
    // Exactly one factory name now has a file, so the confirmation must say it replaces 1 file.
    // Lead does not count.
    editor.writePreset (factory.front().name);
    click (initPopup.restoreFactoryButton);
    ASSERT_NE (bar.getRestoreFactoryWindow(), nullptr);
    auto& restore = *bar.getRestoreFactoryWindow();
    // Choosing restore closes the Init dialog and opens the confirmation in its place.
    EXPECT_TRUE (waitFor ([&] { return ! isShowing (init) && isShowing (restore); }));
    // The total comes from factoryPresets(). With 8 factory presets, for example, the text would
    // read "Restore the 8 factory presets?" followed by the replaced count.
    EXPECT_EQ (restore.getPopup().messageLabel.getText(),
               "Restore the " + juce::String (factory.size()) +
                   " factory presets?\nThis replaces 1 existing file.");
    screenshot (restore, "presets_restore_factory_dialog");
    click (restore.getPopup().restoreButton);
    EXPECT_TRUE (waitFor ([&] { return ! isShowing (restore); }));
    // After a restore every factory preset is protected.
    for (const auto& preset : factory)
        EXPECT_TRUE (bar.getLibrary().isProtected (preset.name)) << preset.name;
    // A preset that is not a factory one survives the restore.
    EXPECT_TRUE (editor.presetFile ("Lead").existsAsFile());

    click (bar.importExportButton);
    auto& importExport = *bar.getImportExportWindow();
    expectDialog (importExport, editor, "Import / Export", { 455, 225, 260, 90 });
    const auto& importExportPopup = importExport.getPopup();
    EXPECT_EQ (textsOf ({ &importExportPopup.messageLabel, &importExportPopup.importButton,
                          &importExportPopup.exportButton }),
               juce::StringArray ({ "Import or export a preset", "Import", "Export" }));
    screenshot (importExport, "presets_import_export_dialog");
}

TEST (PresetDialogs, TheirButtonsSaveRenameDeleteAndInitialise)
{
    EditorWindow editor;
    auto& bar = *editor.bar;
    int applied = 0;
    // Counts each time the bar reports a preset as applied. Both saving and loading through the
    // browser count once.
    bar.onPresetApplied = [&applied] { ++applied; };

    // Save under a typed name: into the field, through the keyboard.
    bar.saveButtonClicked();
    auto& save = *bar.getSavePresetWindow();
    auto& savePopup = save.getPopup();
    ASSERT_TRUE (waitFor ([&] { return isShowing (save); }));
    click (savePopup.nameEditor);
    // Select all, then delete, so the proposed name does not prefix what is typed next.
    ASSERT_TRUE (run ("xdotool key --delay 20 ctrl+a BackSpace"));
    // The field drops the slash and the dot, so "Warm/Pad." arrives as "WarmPad", as the next wait
    // checks.
    ASSERT_TRUE (run ("xdotool type --delay 30 'Warm/Pad.'"));
    ASSERT_TRUE (waitFor ([&] { return savePopup.nameEditor.getText() == "WarmPad"; }))
        << savePopup.nameEditor.getText();
    click (savePopup.saveButton);
    EXPECT_TRUE (waitFor ([&] { return ! isShowing (save); }));
    EXPECT_TRUE (editor.presetFile ("WarmPad").existsAsFile());
    EXPECT_EQ (bar.presetNameLabel.getText(), "\"WarmPad\"");
    // One save, one application: the saved preset becomes the current one.
    EXPECT_EQ (applied, 1);

    // A taken name: the warning, and the dialog stays.
    editor.writePreset ("Taken");
    bar.saveButtonClicked();
    // The true argument sends the change notification, so the popup reacts as if the text had been
    // typed.
    savePopup.nameEditor.setText ("Taken", true);
    click (savePopup.saveButton);
    // The name label doubles as the warning line, and the window stays up for another name.
    EXPECT_EQ (savePopup.nameLabel.getText(), "\"Taken\" already exists");
    EXPECT_TRUE (isShowing (save));
    screenshot (save, "presets_save_dialog_warning");

    // Rename, through the same dialog.
    bar.openRenameDialog ("Taken");
    savePopup.nameEditor.setText ("Renamed", true);
    click (savePopup.saveButton);
    EXPECT_TRUE (waitFor ([&] { return ! isShowing (save); }));
    EXPECT_TRUE (editor.presetFile ("Renamed").existsAsFile());
    // A rename moves the file: the old name is gone.
    EXPECT_FALSE (editor.presetFile ("Taken").exists());

    // Delete the current preset: the label empties.
    int deleted = 0;
    // The callback runs once per confirmed delete.
    bar.openDeleteDialog ("WarmPad", [&deleted] { ++deleted; });
    auto& remove = *bar.getDeletePresetWindow();
    ASSERT_TRUE (waitFor ([&] { return isShowing (remove); }));
    click (remove.getPopup().deleteButton);
    EXPECT_TRUE (waitFor ([&] { return ! isShowing (remove); }));
    EXPECT_EQ (deleted, 1);
    EXPECT_FALSE (editor.presetFile ("WarmPad").exists());
    // Deleting the current preset leaves no current name, so the label is empty, without quotes.
    EXPECT_EQ (bar.presetNameLabel.getText(), "");

    // Initialise: the dialog names the initial preset, and the label stays empty.
    ASSERT_TRUE (bar.getLibrary().loadPreset ("Renamed"));
    bar.openInitDialog();
    auto& init = *bar.getInitPresetWindow();
    // Checked before waiting for the map: the text is already set when the dialog is opened.
    EXPECT_EQ (init.getPopup().messageLabel.getText(), "Initialize \"Renamed\"?");
    ASSERT_TRUE (waitFor ([&] { return isShowing (init); }));
    click (init.getPopup().initializeButton);
    EXPECT_TRUE (waitFor ([&] { return ! isShowing (init); }));
    EXPECT_EQ (bar.presetNameLabel.getText(), "");
    // After initialising, the library has no current preset either.
    EXPECT_EQ (bar.getLibrary().getCurrentPresetName(), "");
}

TEST (PresetDialogs, WhatCouldNotBeDoneIsSaidInTheDialog)
{
    EditorWindow editor;
    auto& bar = *editor.bar;

    // A save whose file cannot be written: the dialog stays open and says so.
    editor.presetFile ("Blocked").getChildFile ("inside").create();
    bar.saveButtonClicked();
    auto& save = *bar.getSavePresetWindow();
    save.getPopup().nameEditor.setText ("Blocked", true);
    click (save.getPopup().saveButton);
    // The click's own pump is enough here: the failure shows in the name label at once, and the
    // dialog stays open.
    EXPECT_EQ (save.getPopup().nameLabel.getText(), "Could not write the preset file");
    EXPECT_TRUE (isShowing (save));
    screenshot (save, "presets_save_dialog_failure");
    save.closeButtonPressed();

    // A delete the file system refuses.
    bar.openDeleteDialog ("Blocked", {});
    auto& remove = *bar.getDeletePresetWindow();
    click (remove.getPopup().deleteButton);
    EXPECT_EQ (remove.getPopup().messageLabel.getText(), "Could not delete the preset file");
    EXPECT_TRUE (isShowing (remove));
    remove.closeButtonPressed();

    // An import of a file that is not a preset: said in the Import/Export dialog, nothing
    // changes.
    const auto notes = editor.root.getChildFile ("notes.txt");
    notes.replaceWithText ("shopping list");
    // Called with the chosen file directly, skipping the file chooser.
    bar.importChosen (notes);
    ASSERT_NE (bar.getImportExportWindow(), nullptr);
    auto& importExport = *bar.getImportExportWindow();
    expectDialog (importExport, editor, "Import / Export", { 455, 225, 260, 90 });
    EXPECT_EQ (importExport.getPopup().messageLabel.getText(), "\"notes.txt\" is not a preset");
    // Nothing was loaded: the label still names the initial preset.
    EXPECT_EQ (bar.presetNameLabel.getText(), "\"00-Init\"");
    screenshot (importExport, "presets_import_failure");

    // An export into a place that cannot be written.
    const auto blockedExport = editor.root.getChildFile ("Out.choir");
    // The same folder trick makes Out.choir unwritable.
    blockedExport.getChildFile ("inside").create();
    bar.exportChosen (blockedExport);
    EXPECT_EQ (bar.getImportExportWindow()->getPopup().messageLabel.getText(),
               "Could not write \"Out.choir\"");

    // A real preset file imports, and the Save dialog proposes its name.
    const auto outside = editor.root.getChildFile ("Shared Pad.choir");
    {
        juce::MemoryBlock state;
        editor.processor.getStateInformation (state);
        // The processor's own state, written out as a file, is a valid preset to import.
        outside.replaceWithData (state.getData(), state.getSize());
    }
    bar.importChosen (outside);
    // A successful import reopens the Save window (the same one as above) and proposes the file
    // name without its extension.
    EXPECT_TRUE (waitFor ([&] { return isShowing (save); }));
    EXPECT_EQ (save.getPopup().nameEditor.getText(), "Shared Pad");
    EXPECT_TRUE (bar.getLibrary().isImported());
}

TEST (PresetBrowser, OpensBesideLoadFiltersAsTypedAndLoadsWithOneClick)
{
    EditorWindow editor;
    // Six presets. A case-insensitive "pad" matches four of them: Bass Pad, Dark Pad, Pad and Warm
    // pad.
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
    // Dismissed and awaited, so the Load button below opens a fresh browser.
    bar.getActivePresetBrowser()->dismiss();
    ASSERT_TRUE (waitFor ([&] { return bar.getActivePresetBrowser() == nullptr; }));

    click (bar.loadButton);
    ASSERT_TRUE (waitFor ([&] { return editor.browser() != nullptr; }));
    auto& content = *editor.browser();
    auto& box = *bar.getActivePresetBrowser();
    ASSERT_TRUE (waitFor ([&] { return isShowing (box); }));
    // At 100 % the browser's content is 170 x 294.
    EXPECT_EQ (content.getWidth(), 170);
    EXPECT_EQ (content.getHeight(), 294);
    // Without an arrow, just right of the Load button, the content level with the button's top.
    const auto load = bar.loadButton.getScreenBounds();
    // The box starts 4 pixels right of the Load button's right edge.
    EXPECT_EQ (box.getScreenBounds().getX(), load.getRight() + 4);
    EXPECT_EQ (content.getScreenBounds().getY(), load.getY());
    // No filter yet, so all six presets are listed.
    EXPECT_EQ (content.filteredPresetNames.size(), 6);
    EXPECT_EQ (windowstacking::currentOwnerOf (box), x11probe::windowOf (editor));
    screenshot (box, "presets_browser");
    screenshot (editor, "presets_browser_over_editor");

    // Type into the filter.
    click (content.filterEditor);
    // Upper case on purpose: the filter ignores case, so "Warm pad" still matches.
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
    // One load from the list counts as one application.
    EXPECT_EQ (applied, 1);
}

TEST (PresetDialogs, AtTheEditorsZoomTheBrowserAndDialogsAreTwiceTheSizeAndStillWork)
{
    EditorWindow editor;
    editor.writePreset ("Lead");
    auto& bar = *editor.bar;
    // Percent: 200 doubles the browser and dialogs.
    bar.setZoom (200);

    // 560 x 260 over the stand-in: x = 200 + 385 - 280, y = 150 + 120 - 130.
    click (bar.saveButton);
    auto& save = *bar.getSavePresetWindow();
    // 560 x 260 centred: 585 - 280 = 305 and 270 - 130 = 140.
    expectDialog (save, editor, "Save Preset", { 305, 140, 560, 260 });
    // The popup keeps its 280 x 130 layout. Only the window around it is drawn twice as large.
    EXPECT_EQ (save.getPopup().getBounds(), juce::Rectangle<int> (0, 0, 280, 130));
    screenshot (save, "presets_save_dialog_x200");
    // click takes the button's centre through the component's transforms, so it lands where the
    // doubled button is drawn.
    click (save.getPopup().cancelButton); // a real click on the button drawn twice as large
    EXPECT_TRUE (waitFor ([&] { return ! isShowing (save); }));

    click (bar.loadButton);
    ASSERT_TRUE (waitFor ([&] { return editor.browser() != nullptr; }));
    auto& box = *bar.getActivePresetBrowser();
    ASSERT_TRUE (waitFor ([&] { return isShowing (box); }));
    const auto content = editor.browser()->getScreenBounds();
    // Screen bounds include the zoom, so the content measures twice its constants, and the box
    // encloses it.
    EXPECT_EQ (content.getWidth(), 2 * LoadPresetContent::width);
    EXPECT_EQ (content.getHeight(), 2 * LoadPresetContent::height);
    EXPECT_TRUE (box.getScreenBounds().contains (content));
    screenshot (box, "presets_browser_x200");
    box.dismiss();
    EXPECT_TRUE (waitFor ([&] { return bar.getActivePresetBrowser() == nullptr; }));
}

TEST (PresetBrowser, AClosedBrowserOrDialogHasThePluginWindowPaintedAgain)
{
    // Without a window manager nothing else repaints what a closed window covered in some hosts.
    EditorWindow editor;
    auto& bar = *editor.bar;
    click (bar.loadButton);
    ASSERT_TRUE (waitFor ([&] { return editor.browser() != nullptr; }));
    ASSERT_TRUE (waitFor ([&] { return isShowing (*bar.getActivePresetBrowser()); }));
    // Lets pending paints finish first, so the baseline below is not raised by paints from the
    // opening.
    x11probe::pump (300);
    auto before = editor.wholePaints;
    bar.getActivePresetBrowser()->dismiss();
    ASSERT_TRUE (waitFor ([&] { return bar.getActivePresetBrowser() == nullptr; }));
    // Closing the browser must cause at least one paint of the whole window.
    EXPECT_TRUE (waitFor ([&] { return editor.wholePaints > before; }));

    bar.openInitDialog();
    auto& init = *bar.getInitPresetWindow();
    ASSERT_TRUE (waitFor ([&] { return isShowing (init); }));
    x11probe::pump (300);
    before = editor.wholePaints;
    // The same check for a dialog closed from its title bar path.
    init.closeButtonPressed();
    EXPECT_TRUE (waitFor ([&] { return editor.wholePaints > before; }));
}

TEST (PresetBrowser, ProtectingFromTheRowMenuShowsThePadlockAndKeepsTheBrowserOpen)
{
    EditorWindow editor;
    for (const auto* name : { "Choir", "Lead", "Pad" })
        editor.writePreset (name);
    auto& bar = *editor.bar;
    // Choir is current, so the check after the right click shows nothing else was loaded.
    ASSERT_TRUE (bar.getLibrary().loadPreset ("Choir"));

    bar.loadButtonClicked();
    ASSERT_TRUE (waitFor ([&] { return editor.browser() != nullptr; }));
    auto& content = *editor.browser();
    ASSERT_TRUE (waitFor ([&] { return isShowing (*bar.getActivePresetBrowser()); }));

    // A right click on "Pad" opens the row menu and loads nothing; its third item protects.
    clickAt (content.list, { 40, 2 * LoadPresetContent::rowHeight + 12 }, 3);
    EXPECT_EQ (bar.getLibrary().getCurrentPresetName(), "Choir");
    juce::Component* menu = nullptr;
    // The menu is found as a showing desktop component with exactly three children. If several
    // match, the last one found wins.
    ASSERT_TRUE (waitFor (
        [&menu]
        {
            auto& desktop = juce::Desktop::getInstance();
            for (int i = 0; i < desktop.getNumComponents(); ++i)
                if (auto* c = desktop.getComponent (i);
                    c->getNumChildComponents() == 3 && c->isShowing())
                    menu = c;
            return menu != nullptr;
        }));
    screenshot (*menu, "presets_row_menu");
    // Child index 2 is the third item, Protect.
    click (*menu->getChildComponent (2));
    EXPECT_TRUE (bar.getLibrary().isProtected ("Pad"));
    // Protecting leaves the browser open.
    EXPECT_NE (bar.getActivePresetBrowser(), nullptr);

    // The padlock, as the list draws it: white ink at the right end of Pad's row only (three
    // rows need no scroll bar, so the rows span the list's width).
    const auto inkIn = [&content] (int row)
    {
        // Snapshots the list and counts pixels brighter than 0.85 in a 20-pixel strip from x = 146
        // to 165, over one 25-pixel row band. Row 2, for example, spans y = 50 to 74.
        const auto snapshot = content.list.createComponentSnapshot (content.list.getLocalBounds());
        int ink = 0;
        for (int y = row * 25; y < row * 25 + 25; ++y)
            for (int x = 170 - 24; x < 170 - 4; ++x)
                ink += snapshot.getPixelAt (x, y).getBrightness() > 0.85f ? 1 : 0;
        return ink;
    };
    // Pad's row now carries the padlock's light pixels.
    EXPECT_GT (inkIn (2), 20);
    // Lead's row shows none.
    EXPECT_EQ (inkIn (1), 0);
    screenshot (*bar.getActivePresetBrowser(), "presets_browser_protected");

    // Unprotecting takes it away again.
    content.rowMenuChosen (LoadPresetContent::protectItem, "Pad", true);
    // Calling the menu handler directly repaints the row without its padlock.
    EXPECT_EQ (inkIn (2), 0);
}

TEST (PresetBar, TheFileChoosersOpenWithTheirTitles)
{
    // If either tool is on the PATH, JUCE would open the system's dialog instead of its own
    // window, and no top-level window with these titles would appear.
    for (const auto* dialogTool : { "zenity", "kdialog" })
        if (run (juce::String ("command -v ") + dialogTool + " >/dev/null 2>&1"))
            GTEST_SKIP() << "the system's own file dialog (" << dialogTool << ") would open";

    EditorWindow editor;
    auto& bar = *editor.bar;
    const auto openWindowTitled = [] (const juce::String& title)
    {
        // Only windows that are showing count, so a chooser that has been closed does not match.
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
    // The import chooser has gone, not merely been covered.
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
        // Gives the server time to apply the size and place before they are read.
        x11probe::pump (100);
        return std::pair { dialog->getLocalBounds(),
                           x11probe::screenBounds (x11probe::windowOf (*dialog)) };
    };

    const auto [plain, plainOnScreen] = openAt (100);
    EXPECT_EQ (plainOnScreen.getWidth(), plain.getWidth());
    EXPECT_EQ (plainOnScreen.getHeight(), plain.getHeight());

    const auto [zoomed, zoomedOnScreen] = openAt (200); // replaces the first
    // The dialog's own size does not change with zoom. Its window on screen is twice as large,
    // within 1 pixel of rounding.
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
    // Reopened at 200 %, so the open dialog again has the place and size measured in
    // zoomedOnScreen, which the Cancel click relies on.
    openAt (200);

    // Cancel, clicked where the zoom drew it, closes it.
    auto* dialog =
        dynamic_cast<juce::FileChooserDialogBox*> (bar.getPresetFileChooser()->getDialog());
    ASSERT_NE (dialog, nullptr);
    auto* content = dialog->getContentComponent();
    ASSERT_NE (content, nullptr);
    juce::Button* cancel = nullptr;
    // Searches only the content's direct children for a button labelled Cancel. If several match,
    // the last one wins.
    for (auto* child : content->getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child);
            button != nullptr && button->getButtonText() == "Cancel")
            cancel = button;
    ASSERT_NE (cancel, nullptr);
    // The button's centre in dialog coordinates is doubled for the zoom and added to the window's
    // screen origin. A local centre at (500, 470), for example, lands 1000 and 940 pixels from the
    // window's top left.
    const auto at = zoomedOnScreen.getPosition() +
                    dialog->getLocalPoint (cancel, cancel->getLocalBounds().getCentre()) * 2;
    ASSERT_TRUE (
        run ("xdotool mousemove " + juce::String (at.x) + " " + juce::String (at.y) + " click 1"));
    // Cancel leaves the chooser with no dialog.
    EXPECT_TRUE (waitFor ([&] { return bar.getPresetFileChooser()->getDialog() == nullptr; }));
}

TEST (PresetBar, GoesCleanlyWhileItsBrowserAndDialogsAreOpen)
{
    EditorWindow editor;
    auto& bar = *editor.bar;
    // The Save dialog, the Init dialog and the browser are all opened before the bar is destroyed.
    bar.saveButtonClicked();
    bar.openInitDialog();
    bar.loadButtonClicked();
    ASSERT_TRUE (waitFor ([&] { return editor.browser() != nullptr; }));
    editor.bar.reset();
    x11probe::pump (300);
    // EditorWindow is a plain component, not a TopLevelWindow, so zero means every dialog and the
    // browser box went with the bar.
    EXPECT_EQ (juce::TopLevelWindow::getNumTopLevelWindows(), 0);
}

namespace
{
/** A tmpfs of a given size mounted over a folder while it lives, unmounted however the test
    ends. Needs root; otherwise whyNot() says what stood in the way. */
class SmallFileSystem
{
public:
    SmallFileSystem (const juce::File& where, const juce::String& size)
        : folder (where)
    {
        // The mount point must exist before mount can use it.
        folder.createDirectory();
        // Mounting needs an effective user id of 0. The reason is kept so the test can skip with
        // it.
        if (::geteuid() != 0)
        {
            reason = "not running as root";
            return;
        }
        // Mounts a tmpfs limited by the size option (for example "size=64k") over the folder.
        // While mounted, it hides whatever the folder held.
        if (::mount ("tmpfs", path(), "tmpfs", 0, ("size=" + size).toRawUTF8()) != 0)
        {
            reason = "mount -t tmpfs failed: " + juce::String (std::strerror (errno));
            return;
        }
        mounted = true;
    }
    ~SmallFileSystem()
    {
        // If a plain unmount fails, a lazy detach removes the mount from the tree anyway.
        if (mounted && ::umount (path()) != 0)
            ::umount2 (path(), MNT_DETACH);
    }

    bool isMounted() const noexcept { return mounted; }
    const juce::String& whyNot() const noexcept { return reason; }

    juce::int64 freeBytes() const
    {
        struct statvfs info
        {
        };
        if (::statvfs (path(), &info) != 0)
            return -1;
        // Blocks free to unprivileged users times the fragment size: 2 free blocks of 4096 bytes
        // give 8192. On a failed statvfs it returns -1.
        return static_cast<juce::int64> (info.f_bavail) * static_cast<juce::int64> (info.f_frsize);
    }

    /** Fills what is free with one file, then gives back `bytes` (whole pages). */
    bool fillLeaving (juce::int64 bytes)
    {
        // An earlier filler is removed first, so all free space is counted anew.
        emptyFiller();
        const auto fd = ::open (filler().getFullPathName().toRawUTF8(),
                                O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        std::vector<char> page (pageBytes, 'f');
        off_t size = 0;
        for (;;)
        {
            // Writes 4096-byte pages until write reports no progress or an error, which on a full
            // disk ends the loop. size keeps the bytes that were actually written.
            const auto written = ::write (fd, page.data(), page.size());
            if (written <= 0)
                break;
            size += written;
        }
        // Cutting the file frees exactly bytes at its end. For example, with 40960 bytes written
        // and 8192 asked for, it becomes 32768. The max keeps the length from going negative.
        const auto ok = ::ftruncate (fd, std::max<off_t> (0, size - bytes)) == 0;
        ::close (fd);
        // Success also requires that free space now equals bytes exactly, which holds for whole
        // pages on a file system with 4096-byte blocks.
        return ok && freeBytes() == bytes;
    }

    void emptyFiller() { filler().deleteFile(); }

private:
    static constexpr size_t pageBytes = 4096;

    const char* path() const { return folder.getFullPathName().toRawUTF8(); }
    juce::File filler() const { return folder.getChildFile ("filler"); }

    juce::File folder;
    juce::String reason;
    bool mounted = false;
};

juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock bytes;
    // The whole content, compared before and after each failed write to show the file was left as
    // it was.
    file.loadFileAsData (bytes);
    return bytes;
}

/** Every name under a folder, hidden ones included: a temporary file left behind shows. */
juce::StringArray everythingUnder (const juce::File& folder)
{
    juce::StringArray names;
    // Recursive and sorted relative paths, so two listings compare equal however the file system
    // orders them.
    for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, true, "*"))
        names.add (f.getRelativePathFrom (folder));
    names.sort (true);
    return names;
}

/** The row menu the browser opened (a desktop component with its three items). */
juce::Component* waitForRowMenu()
{
    juce::Component* menu = nullptr;
    // The same desktop search as in the protection test. The result is null if no menu shows
    // before the timeout.
    waitFor (
        [&menu]
        {
            auto& desktop = juce::Desktop::getInstance();
            for (int i = 0; i < desktop.getNumComponents(); ++i)
                if (auto* c = desktop.getComponent (i);
                    c->getNumChildComponents() == 3 && c->isShowing())
                    menu = c;
            return menu != nullptr;
        });
    return menu;
}
} // namespace

TEST (PresetDialogs, OnAFullDiskNothingIsLostAndTheUserIsTold)
{
    EditorWindow editor;
    auto& bar = *editor.bar;
    // After the editor: unmounted before the editor's folder goes.
    SmallFileSystem disk (editor.root, "64k");
    if (! disk.isMounted())
        GTEST_SKIP() << "a small file system could not be made (" << disk.whyNot() << ")";

    editor.writePreset ("Pad");
    editor.writePreset ("Choir");
    // Protecting two names writes the protected list file. Its bytes are kept below.
    ASSERT_TRUE (bar.getLibrary().toggleProtection ("Choir"));
    ASSERT_TRUE (bar.getLibrary().toggleProtection ("Lead"));
    const auto exported = editor.root.getChildFile ("Out.choir");
    // An existing Out.choir, so the failed export below would overwrite a real file.
    ASSERT_TRUE (bar.getLibrary().exportPreset (exported));
    // An earlier table on disk, which a failed table export must leave intact.
    ASSERT_TRUE (formantTableExport::write ("an earlier table\n", editor.root).written);
    const auto table = editor.root.getChildFile (formantTableExport::fileName);
    const auto tableText = formantTableExport::makeText (editor.processor.formants);
    ASSERT_TRUE (bar.getLibrary().loadPreset ("Pad"));
    auto& attack = editor.processor.getParameterAt (params::Index::attack);
    attack.setValueNotifyingHost (0.9f); // the sound now differs from every file

    const auto preset = editor.presetFile ("Pad");
    const auto listFile = bar.getLibrary().getProtectedListFile();
    // Snapshots of the three files that the failed writes must not change.
    const auto oldPreset = bytesOf (preset);
    const auto oldExport = bytesOf (exported);
    const auto oldList = bytesOf (listFile);
    // The preset is over 11000 bytes, more than the most free space tried (8192), so no full new
    // copy fits.
    ASSERT_GT (oldPreset.getSize(), 11000u);

    // Nothing free, then one page, then two.
    for (const juce::int64 free : { 0, 4096, 8192 })
    {
        SCOPED_TRACE (juce::String (free) + " bytes free");
        ASSERT_TRUE (disk.fillLeaving (free)) << disk.freeBytes();
        // A listing of every file, so a temporary file left by a failed write shows as a
        // difference.
        const auto before = everythingUnder (editor.root);

        // Save over the current preset from the Save dialog.
        bar.saveButtonClicked();
        auto& save = *bar.getSavePresetWindow();
        ASSERT_TRUE (waitFor ([&] { return isShowing (save); }));
        // Pad is current, so the dialog proposes it and saving overwrites it.
        ASSERT_EQ (save.getPopup().nameEditor.getText(), "Pad");
        click (save.getPopup().saveButton);
        EXPECT_TRUE (waitFor (
            [&]
            { return save.getPopup().nameLabel.getText() == "Could not write the preset file"; }))
            << save.getPopup().nameLabel.getText();
        EXPECT_TRUE (isShowing (save));
        // The failure left the old preset byte for byte.
        EXPECT_EQ (bytesOf (preset), oldPreset);
        if (free == 0)
            screenshot (save, "presets_save_dialog_disk_full");
        save.closeButtonPressed();

        // Export over an existing file.
        bar.exportChosen (exported);
        ASSERT_NE (bar.getImportExportWindow(), nullptr);
        auto& importExport = *bar.getImportExportWindow();
        EXPECT_TRUE (waitFor ([&] { return isShowing (importExport); }));
        EXPECT_EQ (importExport.getPopup().messageLabel.getText(), "Could not write \"Out.choir\"");
        // The export failed without touching the existing file.
        EXPECT_EQ (bytesOf (exported), oldExport);
        importExport.closeButtonPressed();

        // The formant table export (5 KB: two pages, so it fits once 8 KB are free).
        if (free < 8192)
        {
            // Only at 0 and 4096 free: at 8192 the 5 KB table fits, and the write would succeed.
            const auto formants = formantTableExport::write (tableText, editor.root);
            EXPECT_FALSE (formants.written);
            EXPECT_TRUE (formantTableExport::describe (formants).contains ("No space left"))
                << formantTableExport::describe (formants);
            EXPECT_EQ (table.loadFileAsString(), "an earlier table\n");
        }

        // No new or missing files on the disk after the failures.
        EXPECT_EQ (everythingUnder (editor.root), before);
    }

    // Protect and unprotect through the browser's row menu, with nothing free at all (the list
    // needs one page).
    ASSERT_TRUE (disk.fillLeaving (0));
    click (bar.loadButton);
    ASSERT_TRUE (waitFor ([&] { return editor.browser() != nullptr; }));
    auto& content = *editor.browser();
    ASSERT_TRUE (waitFor ([&] { return isShowing (*bar.getActivePresetBrowser()); }));
    // Only Choir and Pad have files; Lead's protection names no file.
    ASSERT_EQ (content.filteredPresetNames, juce::StringArray ({ "Choir", "Pad" }));
    for (const int row : { 1, 0 }) // Protect "Pad", then Unprotect "Choir"
    {
        // Row 1 is Pad and row 0 is Choir, so the third menu item protects Pad, then unprotects
        // Choir.
        clickAt (content.list, { 40, row * LoadPresetContent::rowHeight + 12 }, 3);
        auto* menu = waitForRowMenu();
        ASSERT_NE (menu, nullptr);
        click (*menu->getChildComponent (2));
        EXPECT_TRUE (
            waitFor ([&] { return content.footerText == LoadPresetContent::protectFailedText; }));
        EXPECT_NE (bar.getActivePresetBrowser(), nullptr);
        if (row == 1)
            screenshot (*bar.getActivePresetBrowser(), "presets_browser_protect_disk_full");
        // Reset by hand, so the next round waits for a fresh failure message rather than the old
        // one.
        content.footerText = LoadPresetContent::footerHint;
    }
    // The failed changes were not kept in memory either: Pad stays unprotected and Choir
    // protected.
    EXPECT_FALSE (bar.getLibrary().isProtected ("Pad"));
    EXPECT_TRUE (bar.getLibrary().isProtected ("Choir"));
    EXPECT_EQ (bytesOf (listFile), oldList);
    bar.getActivePresetBrowser()->dismiss();

    // A reopened editor still protects Choir.
    PresetManager reopened (editor.processor.getSoundState(), editor.presets());
    EXPECT_TRUE (reopened.getLibrary().isProtected ("Choir"));

    // With room again, the same save goes through.
    disk.emptyFiller();
    bar.saveButtonClicked();
    auto& save = *bar.getSavePresetWindow();
    ASSERT_TRUE (waitFor ([&] { return isShowing (save); }));
    click (save.getPopup().saveButton);
    EXPECT_TRUE (waitFor ([&] { return ! isShowing (save); }));
    // The save went through: the changed attack makes the new bytes differ.
    EXPECT_NE (bytesOf (preset), oldPreset);
}

TEST (PresetDialogs, SpecialFilesAreNotListedAndAnImportOfOneIsAnsweredAtOnce)
{
    EditorWindow editor;
    auto& bar = *editor.bar;
    editor.writePreset ("Pad");
    const auto zero = editor.presetFile ("zero");
    // A link to /dev/zero, a named pipe and a folder, each with a preset's name.
    ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (zero, true));
    const auto fifo = editor.presetFile ("x");
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0644), 0);
    const auto folder = editor.presetFile ("y");
    ASSERT_TRUE (folder.createDirectory());

    click (bar.loadButton);
    ASSERT_TRUE (waitFor ([&] { return editor.browser() != nullptr; }));
    // None of the three special entries is listed, only the real preset.
    EXPECT_EQ (editor.browser()->filteredPresetNames, juce::StringArray ({ "Pad" }));
    bar.getActivePresetBrowser()->dismiss();
    ASSERT_TRUE (waitFor ([&] { return bar.getActivePresetBrowser() == nullptr; }));

    for (const auto& file : { zero, fifo, folder })
    {
        SCOPED_TRACE (file.getFileName());
        // Reading /dev/zero never ends, and opening a pipe with no writer blocks. Finishing within
        // a second shows these are refused before any reading.
        const auto start = juce::Time::getMillisecondCounterHiRes();
        bar.importChosen (file);
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 1000.0);
        ASSERT_NE (bar.getImportExportWindow(), nullptr);
        EXPECT_EQ (bar.getImportExportWindow()->getPopup().messageLabel.getText(),
                   "Could not read \"" + file.getFileName() + "\"");
        // The failed import loaded nothing: the label still names the initial preset.
        EXPECT_EQ (bar.presetNameLabel.getText(), "\"00-Init\"");
    }
}
