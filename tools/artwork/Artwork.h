#pragma once

#include "look/ResourceTable.h"

#include <functional>
#include <juce_graphics/juce_graphics.h>

/** The plug-in's artwork, drawn by code: every image of the embedded resource set, at the artwork
    scale of the resource table, in a fixed order. Drawing is deterministic, so a rebuild gives the
    same files. */
namespace artwork
{
struct Piece
{
    resources::Index resource; // its row in the resource table, which names and measures it
    /** Draws in the design's units (half points) into a rectangle of the design's size; the
        graphics context is already scaled to the pixels of the image. */
    std::function<void (juce::Graphics&, int width, int height)> draw;
    const char* fileName() const;
    bool isJpeg() const;
    int designWidth() const;
    int designHeight() const;
    /** The image's size in pixels: its point size times the artwork scale. */
    int pixelWidth() const;
    int pixelHeight() const;
};

/** One piece for every image the resource table marks as drawn, in table order. */
const std::vector<Piece>& pieces();

/** Renders one piece into an image of its pixel size (ARGB, or RGB for the JPEG backgrounds). */
juce::Image render (const Piece& piece);

/** Renders one piece at any pixel size (the icons use other sizes than the plug-in). */
juce::Image render (const Piece& piece, int pixelWidth, int pixelHeight);

/** Writes PNG or JPEG by the file's extension; false on failure. */
bool write (const juce::Image& image, const juce::File& file);

/** All pieces on one sheet with their names, for people to look at. */
juce::Image contactSheet();
} // namespace artwork
