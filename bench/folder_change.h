// The chooser's folder change to a folder of 20,000 pictures, against listing it with readdir alone.
#pragma once

namespace kv::bench {

// Prints the medians of alternate runs and whether the goal is met; makes its own
// folder in a temporary one and a QApplication (offscreen) when there is none.
void print_folder_change();

}  // namespace kv::bench
