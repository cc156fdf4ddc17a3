#pragma once

#include <cstddef>

/** The factory presets as the plug-in embeds them, packed (state::unpackFactoryPresets reads
    them). The build writes the bytes from the factory sounds' table. */
namespace factorydata
{
extern const unsigned char bytes[];
extern const size_t size;
} // namespace factorydata
