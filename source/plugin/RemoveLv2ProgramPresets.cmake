# Removes the program presets that JUCE writes into an LV2 bundle's manifest.ttl. The plug-in has
# one program, the sound it is playing, without a name: hosts listed it as a blank entry in their
# preset menus, and choosing it did nothing. Presets live in the plug-in's own preset bar and in
# the host's own preset store. Run as: cmake -D MANIFEST=<bundle>/manifest.ttl -P <this file>

file(READ "${MANIFEST}" text)
# A preset is one statement: its subject, "a pset:Preset", its indented lines, a blank line.
string(REGEX REPLACE "<[^>\n]*>\n\ta pset:Preset[^\n]*\n(\t[^\n]*\n)*\n?" "" text "${text}")
file(WRITE "${MANIFEST}" "${text}")
