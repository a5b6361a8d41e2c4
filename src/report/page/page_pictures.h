// The pictures of a report page: where each is loaded on the page, where it is
// drawn (the rectangle from the top-left corner of its first cell to the
// top-left corner of its last cell, in the units DrawPicture takes on the
// page's target), and the drawing of them all, for the print job and the
// preview alike.
#pragma once

#include <cstdint>

#include "drawing/pictures.h"
#include "report/page/page_state.h"

// On a metafile target (RenderTarget 2) the cells' logical positions. On any
// other target the rectangle is in device units of a target `width` by
// `height`: the logical positions scaled by width / (w x PageColumns) and
// height / (h x 62), halved in x for two pages a sheet and in both for four,
// and moved onto page `sequence`'s half or quarter (s counts from 1); every
// edge is truncated. Worked out exactly and clamped to 32 bits, so a cell far
// off the page (a row in the millions) gives a rectangle outside the device
// space, which draws nothing.
PictureRect PagePictureRect(int32_t firstCell, int32_t lastCell, CellSize size, int32_t width,
                            int32_t height, int32_t sequence);

// A drawing whose first row falls on the page's last line or below it (first
// cell / 80 + 1 at least `lines`) moves down to the page's 62nd row, in the
// same column; its last cell stays. Other pictures stay where they are.
void MovePictureBelowText(PictureSlot* slot, int32_t lines);

// Loads picture k of the PageBuffer (a page of `lines` rows) into `slot`: its
// rows count from its own page row (its cells from row x 80), and a drawing
// then moves below the text as above. 1 when loaded; the slot is the
// caller's to free.
int LoadPagePicture(PictureSlot* slot, int32_t k, int32_t lines);

// Every picture of the PageBuffer loaded, drawn over its cells on page
// `sequence` of the sheet (DrawPagePicture) and freed again; one that cannot
// be loaded is left out.
void DrawPagePictures(void* window, void* dc, CellSize size, int32_t sequence, int32_t lines);
