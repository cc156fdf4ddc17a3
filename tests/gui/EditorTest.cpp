/*
 * Builds a processor with the editor factory, then checks that createEditor gives the choir editor
 * at a fixed 770 by 360 that cannot be resized, and that it paints into an image at scale 1
 * without a display.
 */
#include "editor/Kivo_ChoirAudioProcessorEditor.h"

#include <gtest/gtest.h>

TEST (Editor, PluginInstanceCreatesTheFixedSizeChoirEditor)
{
    Kivo_ChoirAudioProcessor processor (&Kivo_ChoirAudioProcessorEditor::create);
    ASSERT_TRUE (processor.hasEditor());

    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    ASSERT_NE (dynamic_cast<Kivo_ChoirAudioProcessorEditor*> (editor.get()), nullptr);
    EXPECT_EQ (editor->getWidth(), 770);
    EXPECT_EQ (editor->getHeight(), 360);
    EXPECT_FALSE (editor->isResizable());

    // Paints without a display.
    const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
    EXPECT_EQ (image.getWidth(), 770);
}
