// What the fuzz targets share: the GUI application the drawing layer needs (started by libFuzzer's
// initialisation hook, defined here), and a scratch folder for the files the game reads by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace pamuri::fuzz {

// Writes the bytes to the named file of this process's scratch folder; returns its path.
std::string writeScratch(const std::string& name, const std::uint8_t* data, std::size_t size);

// The path of a file in the scratch folder.
std::string scratchPath(const std::string& name);

// Ends the run as a crash, so that libFuzzer keeps the input, when a property does not hold.
void require(bool holds, const char* what);

}  // namespace pamuri::fuzz
