/*
 * Renders the catalogue's textures and lays them out in rows on one sheet, in two passes. The
 * first pass renders each texture that has a recipe and fixes its position, because the sheet's
 * height must be known before its surface is created. The second converts each image to a cairo
 * surface, paints it and writes its name below. The result tells only whether the PNG was written.
 */
#include "ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <vector>

#include "Painter.h"
#include "TextureRecipes.h"
#include "game/app/TextureCatalogue.h"

namespace {
constexpr int SHEET_WIDTH = 2048, GAP = 8, LABEL = 14;

cairo_surface_t* surfaceOf(const Image& image) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < image.height; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < image.width; ++x) {
      uint32_t p = image.pixels[static_cast<size_t>(y) * image.width + x], a = p >> 24;
      // Cairo's ARGB32 wants colour multiplied by alpha, here with rounding: 0x80FF0000 becomes
      // 0x80800000, as (255 * 128 + 127) / 255 is 128.
      auto pre = [&](int sh) { return ((((p >> sh) & 0xFF) * a + 127) / 255) << sh; };
      row[x] = (a << 24) | pre(16) | pre(8) | pre(0);
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}
}  // namespace

bool writeContactSheet(const std::string& pngFile) {
  struct Placed {
    const char* name;
    Image image;
    int x, y;
  };
  std::vector<Placed> placed;
  int x = GAP, y = GAP, rowHeight = 0;
  auto place = [&](const TextureRow& row) {
    const TextureRecipe* recipe = findTextureRecipe(row.name);
    if (!recipe) return;
    Placed p{row.name, {}, 0, 0};
    std::vector<FrameRect> frames;
    renderTexture(*recipe, p.image, frames);
    // Starts a new row when the image would pass the right edge; the finished row's tallest image
    // sets the step down.
    if (x + p.image.width + GAP > SHEET_WIDTH) x = GAP, y += rowHeight + LABEL + GAP, rowHeight = 0;
    p.x = x, p.y = y;
    // A narrow image still takes 96 pixels, leaving room for its name.
    x += std::max(p.image.width, 96) + GAP;
    rowHeight = std::max(rowHeight, p.image.height);
    placed.push_back(std::move(p));
  };
  for (const TextureRow& row : preLoaderTextureRows) place(row);
  for (const TextureRow& row : textureRows) place(row);
  int height = y + rowHeight + LABEL + GAP;

  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, SHEET_WIDTH, height);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.03, 0.03, 0.08);
  cairo_paint(cr);
  for (Placed& p : placed) {
    cairo_surface_t* s = surfaceOf(p.image);
    cairo_set_source_surface(cr, s, p.x, p.y);
    cairo_paint(cr);
    cairo_surface_destroy(s);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 10);
    setColor(cr, {0.7, 0.8, 1.0});
    // The text baseline, inside the LABEL strip of 14 pixels kept under each row.
    cairo_move_to(cr, p.x, p.y + p.image.height + 11);
    cairo_show_text(cr, p.name);
  }
  cairo_destroy(cr);
  bool ok = cairo_surface_write_to_png(sheet, pngFile.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(sheet);
  return ok;
}
