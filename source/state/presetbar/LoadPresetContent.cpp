/*
 * Draws and drives the preset browser: a filter field, a list box for which this component is the
 * model, and a footer painted under the list. refreshNames reads every name from the library.
 * updateFilteredNames narrows that set by the filter text into the rows the list shows. A click
 * loads a row, and a right or ctrl click opens a menu whose choices go to rowMenuChosen. The
 * library is held weakly and checked before each use, and the asynchronous callbacks check
 * SafePointers, because the bar or the browser may be gone when they run.
 */
#include "LoadPresetContent.h"

namespace
{
const juce::Colour currentRowColour (0xff88a1b7);
const juce::Colour footerMessageColour (0xffe0c840);
constexpr int textInset = 4;
constexpr int padlockWidth = 20;
constexpr int padlockSpace = 24;
constexpr float footerFontHeight = 12.0f;
} // namespace

LoadPresetContent::LoadPresetContent (PresetLibrary& presets)
    : library (&presets)
{
    filterEditor.setTextToShowWhenEmpty ("Filter...", juce::Colours::grey);
    filterEditor.setJustification (juce::Justification::centredLeft);
    filterEditor.onTextChange = [this] { updateFilteredNames(); };
    addAndMakeVisible (filterEditor);

    list.setName ("presetListBox");
    list.setModel (this);
    list.setRowHeight (rowHeight);
    list.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colours::grey);
    addAndMakeVisible (list);
}

// The list is detached from its model here, so it cannot call back into this component after the
// destructor body has run.
LoadPresetContent::~LoadPresetContent()
{
    list.setModel (nullptr);
}

void LoadPresetContent::resized()
{
    filterEditor.setBounds (0, 0, getWidth(), filterHeight);
    list.setBounds (0, filterHeight, getWidth(), getHeight() - filterHeight - footerHeight);
}

void LoadPresetContent::paint (juce::Graphics& g)
{
    // The footer is clamped to the component's height, so a component shorter than 18 pixels gets
    // a footer of its full height, not one that reaches past the top.
    const auto footer = getLocalBounds().removeFromBottom (std::min (footerHeight, getHeight()));
    g.setColour (juce::Colours::darkgrey.darker (0.3f));
    g.fillRect (footer);
    // The footer picks its colour by comparing the shown text with the hint: grey for the hint,
    // yellow for any flashed failure.
    g.setColour (footerText == footerHint ? juce::Colours::lightgrey : footerMessageColour);
    g.setFont (juce::Font (footerFontHeight, juce::Font::plain));
    g.drawText (footerText, footer, juce::Justification::centred, true);
}

int LoadPresetContent::getNumRows()
{
    return filteredPresetNames.size();
}

void LoadPresetContent::paintListBoxItem (int row, juce::Graphics& g, int w, int h, bool)
{
    if (row < 0 || row >= filteredPresetNames.size() || library == nullptr)
        return;

    const auto& name = filteredPresetNames[row];
    const auto isCurrent = name == library->getCurrentPresetName();
    const auto isProtected = library->isProtected (name);

    if (isCurrent)
        g.fillAll (currentRowColour);

    g.setColour (juce::Colours::white);
    if (isCurrent)
        g.setFont (g.getCurrentFont().boldened());
    // For a row 170 wide, a protected name's text stops at 146, leaving x 146 to 166 for the
    // padlock. An unprotected name runs to 166.
    const auto right = isProtected ? w - padlockSpace : w - textInset;
    g.drawText (name, textInset, 0, right - textInset, h, juce::Justification::centredLeft, true);

    if (isProtected)
        drawPadlock (g, juce::Rectangle<int> (w - padlockSpace, 0, padlockWidth, h).toFloat());
}

void LoadPresetContent::drawPadlock (juce::Graphics& g, juce::Rectangle<float> area)
{
    // A body 10 wide and 8 high with a shackle 6 wide above it, centred in the area.
    const auto centre = area.getCentre();
    const juce::Rectangle<float> body (centre.x - 5.0f, centre.y - 1.5f, 10.0f, 8.0f);
    juce::Path shackle;
    shackle.startNewSubPath (centre.x - 3.0f, body.getY());
    shackle.lineTo (centre.x - 3.0f, body.getY() - 3.0f);
    // JUCE measures arc angles clockwise from twelve o'clock, so going from -halfPi to halfPi
    // sweeps over the top, from the left leg of the shackle to the right one.
    shackle.addCentredArc (centre.x, body.getY() - 3.0f, 3.0f, 3.0f, 0.0f,
                           -juce::MathConstants<float>::halfPi, juce::MathConstants<float>::halfPi);
    shackle.lineTo (centre.x + 3.0f, body.getY());
    g.strokePath (shackle, juce::PathStrokeType (1.6f));
    g.fillRoundedRectangle (body, 1.5f);
}

void LoadPresetContent::refreshNames()
{
    // When the library is gone, the previous names are kept but are still filtered again.
    if (library != nullptr)
        allPresetNames = library->listPresets();
    updateFilteredNames();
}

void LoadPresetContent::updateFilteredNames()
{
    // The filter keeps each name that contains the field's text as a case-insensitive substring,
    // in the library's order.
    filteredPresetNames.clear();
    const auto filter = filterEditor.getText();
    for (const auto& name : allPresetNames)
        if (name.containsIgnoreCase (filter))
            filteredPresetNames.add (name);
    // updateContent makes the list ask getNumRows again; the repaint redraws rows whose count did
    // not change.
    list.updateContent();
    list.repaint();
}

int LoadPresetContent::centredScrollPosition (int row, int numRows, int visibleHeight)
{
    // The row's top is moved up by half of the space left around it. For visibleHeight 250, row 10
    // gives 250 - 225 / 2 = 250 - 112 = 138. Row 0 gives a negative value, which the limit raises
    // to 0.
    const auto centred = row * rowHeight - (visibleHeight - rowHeight) / 2;
    // The upper bound is kept at zero or above. When every row fits, the lower bound would
    // otherwise exceed the upper one.
    return juce::jlimit (0, std::max (0, numRows * rowHeight - visibleHeight), centred);
}

void LoadPresetContent::scrollToCurrentPreset()
{
    if (library == nullptr)
        return;
    // When the filter hides the current preset, or it is not listed, the scroll position is left
    // as it is.
    const auto row = filteredPresetNames.indexOf (library->getCurrentPresetName());
    if (row < 0)
        return;
    auto* viewport = list.getViewport();
    viewport->setViewPosition (0, centredScrollPosition (row, filteredPresetNames.size(),
                                                         viewport->getMaximumVisibleHeight()));
}

void LoadPresetContent::listBoxItemClicked (int row, const juce::MouseEvent& e)
{
    if (row < 0 || row >= filteredPresetNames.size() || library == nullptr)
        return;
    const auto name = filteredPresetNames[row];

    // A right click or a ctrl click opens the row menu instead of loading the preset.
    if (e.mods.isPopupMenu() || e.mods.isCtrlDown())
    {
        showRowContextMenu (name);
        return;
    }
    // The library is taken into a local before the browser is told to close, so the load goes
    // through that reference rather than through this component's member.
    auto& presets = *library;
    closeBrowser();
    presets.loadPreset (name);
}

juce::PopupMenu LoadPresetContent::makeRowMenu (bool isProtected)
{
    juce::PopupMenu menu;
    // Rename and Delete are greyed out for protected names. Protect is always enabled, and its
    // label flips with the state.
    menu.addItem (renameItem, "Rename", ! isProtected);
    menu.addItem (deleteItem, "Delete", ! isProtected);
    menu.addItem (protectItem, isProtected ? "Unprotect" : "Protect", true);
    return menu;
}

void LoadPresetContent::showRowContextMenu (const juce::String& name)
{
    // The protection state is read once, when the menu opens, and carried into the callback for
    // rowMenuChosen to compare against.
    const auto wasProtected = library->isProtected (name);
    // Targeting the browser draws the menu at the browser's zoom.
    makeRowMenu (wasProtected)
        .showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this).withMousePosition(),
                        [content = juce::Component::SafePointer<LoadPresetContent> (this), name,
                         wasProtected] (int itemId)
                        {
                            // An itemId of 0 means the menu closed without a choice. A null
                            // content means the browser was deleted while the menu was open.
                            if (content != nullptr && itemId != 0)
                                content->rowMenuChosen (itemId, name, wasProtected);
                        });
}

void LoadPresetContent::rowMenuChosen (int itemId, const juce::String& name, bool wasProtected)
{
    if (library == nullptr)
        return;

    switch (itemId)
    {
        case renameItem:
            closeBrowser();
            if (onRenameRequested)
                onRenameRequested (name);
            break;
        case deleteItem:
            closeBrowser();
            if (onDeleteRequested)
                onDeleteRequested (
                    name,
                    [content = juce::Component::SafePointer<LoadPresetContent> (this), name]
                    {
                        // The delete may finish after the browser has closed and been deleted;
                        // then there is nothing to update.
                        if (content == nullptr)
                            return;
                        content->allPresetNames.removeString (name);
                        content->updateFilteredNames();
                    });
            break;
        case protectItem:
        {
            // When the list cannot be written the library keeps the names on disk: the padlocks
            // drawn stay true, and the footer says why nothing changed.
            const auto saved = library->isProtected (name) == wasProtected
                                   ? library->toggleProtection (name)
                                   : library->saveProtectedPresetNames();
            if (! saved)
                flashFooterMessage (protectFailedText);
            // The row is repainted so the padlock follows the new state.
            list.repaint();
            break;
        }
        default:
            break;
    }
}

void LoadPresetContent::flashFooterMessage (const juce::String& text)
{
    footerText = text;
    repaint();
    // Each flash replaces the expiry and restarts the timer. A second failure within 4000 ms
    // therefore shows for a full 4000 ms from its own start.
    footerTimer.onExpiry = [this]
    {
        footerText = footerHint;
        repaint();
    };
    footerTimer.startTimer (footerMessageMilliseconds);
}

void LoadPresetContent::closeBrowser()
{
    // Outside a call-out box this does nothing.
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}
