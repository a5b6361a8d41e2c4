// One page of the print job on the printer: the page renderer draws the
// PageBuffer's text and lines; its pictures follow (DrawPagePictures).
#pragma once

#include <cstdint>

// The page fonts and cell size of the print job, made on the
// printer before any page mapping.
void CreatePrintFonts(void* printerDC);
// The page in the PageBuffer at its place on the sheet (sequence number s),
// with the sheet's frame before the first page of a sheet of 2 or 4.
void DrawPrintedPage(void* window, void* printerDC, int32_t sequence, int32_t lines);
