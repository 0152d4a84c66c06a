#pragma once
// Column-wise copies between device contexts: column i of the target gets column
// sourceColumns[i] of the source, over the same rows. One call does what a run of
// one-pixel-wide BitBlt calls would, as a stretched picture is composed column by column.
#include "platform/gdi/CDC.h"

// Rows y .. y + height - 1 of both, two different contexts; columns outside either surface
// are left out.
void CopyColumns(CDC* target, int xTarget, int width, int y, int height, CDC* source, const int* sourceColumns);
// The same from rows ySource .. ySource + height - 1 of the source to rows y .. of the target.
void CopyColumns(CDC* target, int xTarget, int width, int y, int height, CDC* source, int ySource,
                 const int* sourceColumns);
// The same from a 24-bit device-independent bitmap as SetDIBitsToDevice takes it, its rows
// ySource .. counted from the picture's top, without a bitmap in between.
void CopyColumns(CDC* target, int xTarget, int width, int y, int height, const void* bits, const BITMAPINFO* info,
                 int ySource, const int* sourceColumns);

// Moves columns left + dx .. left + width - 1 of rows y .. y + height - 1 dx columns to the
// left, as a picture scrolls in place; the last dx columns keep what they had.
void ScrollColumnsLeft(CDC* dc, int left, int width, int dx, int y, int height);
