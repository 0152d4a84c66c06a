#pragma once
// A fresh database of the acquisition program's schema for the database benchmarks.
#include <filesystem>

#include "platform/base/CString.h"

// Empties `folder` and makes ZI.did in it, upgraded as the acquisition program does; returns
// its system path. No connection stays open.
CString CreateBenchDatabase(const std::filesystem::path& folder);
