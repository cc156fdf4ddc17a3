#include "Kivo_ChoirAudioProcessorEditor.h"

#include "ControlSetup.h"

#include "look/Resources.h"

Kivo_ChoirAudioProcessorEditor::Kivo_ChoirAudioProcessorEditor (Kivo_ChoirAudioProcessor& p)
    : AudioProcessorEditor (p)
    , processor (p)
    , oscillatorSection (p)
    , filterSection (p)
    , vowelSection (p)
    , vibratoSection (p)
    , glideSection (p)
    , detunePanel (p)
    , modPanel (p)
    , presetBar (p.getSoundState())
    , leftPanelImage (resources::image (resources::panelLeftBackground))
    , mainBackgroundImage (resources::image (resources::panelMainBackground))
    , rightPanelImage (resources::image (resources::panelRightBackground))
{
    using namespace editor;

    for (auto* section : sections())
        addChildComponent (section);
    for (auto* section :
         std::initializer_list<EditorSection*> { &oscillatorSection, &filterSection, &vowelSection,
                                                 &vibratoSection, &glideSection, &titleSection })
        section->setVisible (true);

    vowelSection.onVowelMoved = [this] (int position) { vowelMoved (position); };
    vowelSection.onFormantEditorClicked = [this] { showFormantEditorWindow(); };
    vibratoSection.onSettingsClicked = [this] { showLfoSettingsWindow(); };
    vibratoSection.onAmountChanged = [this]
    {
        // The settings window draws the LFO's depth.
        if (lfoSettingsWindow != nullptr && lfoSettingsWindow->isVisible())
            lfoSettingsWindow->repaint();
    };

    setUpLabel (modWheelIndicator, { "M.W\n on", plainFont (12.0f),
                                     juce::Justification::centredLeft, colours::modWheelOn });
    modWheelIndicator.setBorderSize ({});
    modWheelIndicator.setInterceptsMouseClicks (false, false);
    addChildComponent (modWheelIndicator);

    presetBar.onPresetApplied = [this] { onPresetApplied(); };
    // A new library, or a newer plug-in with more sounds, gets the factory presets it lacks.
    presetBar.installFactoryPresets();
    addAndMakeVisible (presetBar);

    detunePanelButton.setClickingTogglesState (true);
    detunePanelButton.onClick = [this] { setDetunePanelOpen (detunePanelButton.getToggleState()); };
    modPanelButton.setClickingTogglesState (true);
    modPanelButton.onClick = [this] { setModPanelOpen (modPanelButton.getToggleState()); };
    addAndMakeVisible (detunePanelButton);
    addAndMakeVisible (modPanelButton);

    setResizable (false, false);
    updateSize();

    // The preset bar may have loaded the initial document while it was built.
    for (auto* section : sections())
        section->takeDefaultsFromProcessor();
    refreshFromProcessor();
    startTimer (refreshIntervalMs);
}

Kivo_ChoirAudioProcessorEditor::~Kivo_ChoirAudioProcessorEditor()
{
    stopTimer();
    defaultLook.release();
    formantEditorWindow.reset();
    lfoSettingsWindow.reset();
}

std::array<EditorSection*, 8> Kivo_ChoirAudioProcessorEditor::sections()
{
    return { &oscillatorSection, &filterSection, &vowelSection, &vibratoSection,
             &glideSection,      &titleSection,  &detunePanel,  &modPanel };
}

void Kivo_ChoirAudioProcessorEditor::paint (juce::Graphics& g)
{
    using namespace editor;

    g.fillAll (juce::Colour (colours::windowFill));
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

    const auto shift = static_cast<float> (panelShift());
    const auto drawBackground = [&g] (const juce::Image& image, float x)
    {
        if (image.isValid())
            g.drawImage (image, { x, 0.0f, static_cast<float> (image.getWidth()) * artworkScale,
                                  static_cast<float> (image.getHeight()) * artworkScale });
    };
    drawBackground (leftPanelImage, shift - static_cast<float> (panelWidth));
    drawBackground (mainBackgroundImage, shift);
    drawBackground (rightPanelImage, shift + static_cast<float> (mainWidth));
}

void Kivo_ChoirAudioProcessorEditor::resized()
{
    const auto shift = panelShift();

    // The sections lay out in main-area coordinates; the modulation panel keeps its place.
    const auto shifted = getLocalBounds().withTrimmedLeft (shift);
    for (auto* section : sections())
        section->setBounds (shifted);
    modPanel.setBounds (0, 0, editor::panelWidth, editor::windowHeight);

    editor::place ({
        // clang-format off
        { &presetBar,         { shift + 10,    6, 731, 24 } },
        { &detunePanelButton, { shift + 738, 142,  36, 76 } },
        { &modPanelButton,    { shift - 4,   142,  36, 76 } },
        { &modWheelIndicator, { shift + 12,  215,  30, 29 } },
        // clang-format on
    });
}

void Kivo_ChoirAudioProcessorEditor::timerCallback()
{
    refreshFromProcessor();
}

void Kivo_ChoirAudioProcessorEditor::refreshFromProcessor()
{
    for (auto* section : sections())
        section->refreshFromProcessor();
    modWheelIndicator.setVisible (processor.modWheelValue.load() != 0.0f);
}

void Kivo_ChoirAudioProcessorEditor::updateVowelLetters()
{
    vowelSection.updateVowelLetters();
}

void Kivo_ChoirAudioProcessorEditor::updateModulationSourceVisibility()
{
    modPanel.updateModulationSourceVisibility();
}

void Kivo_ChoirAudioProcessorEditor::onPresetApplied()
{
    for (auto* section : sections())
        section->takeDefaultsFromProcessor();
    refreshFromProcessor();
    updateVowelLetters();
    updateModulationSourceVisibility();
    if (formantEditorWindow != nullptr)
    {
        formantEditorWindow->panel.refreshFromProcessor();
        formantEditorWindow->panel.switchOptionsOff();
    }
    if (lfoSettingsWindow != nullptr)
        lfoSettingsWindow->settings.refreshFromProcessor();
}

void Kivo_ChoirAudioProcessorEditor::updateSize()
{
    // The window keeps its top-left corner: opening the left panel moves the main area right.
    // Limits of exactly this size keep the editor at it where a host keeps its window wider (an
    // LV2 host's resizable window keeps its width when a panel closes, and JUCE's LV2 wrapper
    // hands the editor the host's size).
    const auto width = editor::windowWidth (modPanelOpen, detunePanelOpen);
    setResizeLimits (width, editor::windowHeight, width, editor::windowHeight);
    setSize (width, editor::windowHeight);
}

void Kivo_ChoirAudioProcessorEditor::setDetunePanelOpen (bool open)
{
    detunePanelOpen = open;
    updateSize();
    detunePanel.setOpen (open);
}

void Kivo_ChoirAudioProcessorEditor::setModPanelOpen (bool open)
{
    modPanelOpen = open;
    if (open)
    {
        updateSize();
        modPanel.setOpen (true);
    }
    else
    {
        modPanel.setOpen (false);
        updateSize();
    }
}

void Kivo_ChoirAudioProcessorEditor::vowelMoved (int position)
{
    // The formant table editor shows the vowel the slider is nearest to.
    if (formantEditorWindow != nullptr)
        formantEditorWindow->panel.followVowelPosition (position);
}

void Kivo_ChoirAudioProcessorEditor::showLfoSettingsWindow()
{
    LFOSettingsWindow::open (lfoSettingsWindow, processor, vibratoSection.lfoSettingsButton);
}

void Kivo_ChoirAudioProcessorEditor::showFormantEditorWindow()
{
    DebugPanelWindow::open (formantEditorWindow, processor, vowelSection.vowelSlider,
                            vowelSection.formantEditorButton, [this] { updateVowelLetters(); });
}

juce::AudioProcessorEditor* Kivo_ChoirAudioProcessorEditor::create (Kivo_ChoirAudioProcessor& p)
{
    return new Kivo_ChoirAudioProcessorEditor (p);
}
