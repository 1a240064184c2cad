#pragma once
// How the process hands memory back to the system.
namespace tenun {

// Large blocks (textures, snapshot pictures being read back or encoded, decoded PNGs) get a mapping
// of their own and go back to the system when freed. Without this, the C library raises its
// threshold for such mappings each time one is freed, and later blocks of those sizes land among
// small ones, where the holes they leave keep the resident memory growing for a long while (tens
// of megabytes over an hour of use). Call once at the start, before any other thread runs. Does
// nothing where the C library has no such setting.
void ReturnLargeBlocksToTheSystem();

}  // namespace tenun
