/*
 * Draws print-job pages on the printer through the page renderer; CreatePrintFonts fills
 * g_pageRender.cellSize, which DrawPrintedPage then uses to map and draw each page, so it must run
 * first.
 */
#include "report/print/print_page.h"

#include "report/page/page_render.h"
#include "report/page/page_state.h"

void CreatePrintFonts(void* printerDC) { CreatePageFonts(printerDC, &g_pageRender.cellSize); }

void DrawPrintedPage(void* window, void* printerDC, int32_t sequence, int32_t lines) {
  const int32_t perSheet = g_pageRender.pagesPerSheet;
  SetSheetOffset(perSheet, sequence, SheetUse::kPrint);
  if (StartsSheetWithFrame(perSheet, sequence)) DrawSheetFrame(window, printerDC, perSheet);
  MapPageToDevice(window, printerDC, g_pageRender.cellSize, sequence);
  DrawPageBody(printerDC, lines, g_pageRender.cellSize);
}

