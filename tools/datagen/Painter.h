#pragma once
// Drawing helpers on Cairo for the sprite recipes: shapes with shading and glow, and the
// recurring subjects of the game (chickens, ships, planets, icons), one palette per kind.
#include <cairo.h>

#include <cstdint>

#include "ImageFiles.h"
#include "Rng.h"

struct Rgb {
  double r, g, b;
};

// One palette per kind of thing: friend, foe, prize, hazard, scenery.
namespace palette {
inline constexpr Rgb shipHull{0.70, 0.78, 0.90}, shipTrim{0.15, 0.35, 0.85}, shipCockpit{0.30, 0.95, 1.00};
inline constexpr Rgb shipHullAlt{0.85, 0.72, 0.55}, shipTrimAlt{0.75, 0.30, 0.10};
inline constexpr Rgb exhaust{1.00, 0.60, 0.15};
inline constexpr Rgb chickenBody{0.97, 0.95, 0.88}, chickenShade{0.78, 0.72, 0.62};
inline constexpr Rgb comb{0.90, 0.10, 0.12}, beak{1.00, 0.65, 0.05}, eyeWhite{1, 1, 1}, pupil{0.05, 0.05, 0.08};
inline constexpr Rgb chickYellow{1.00, 0.88, 0.20};
inline constexpr Rgb friendShot{0.35, 1.00, 0.95}, foeShot{1.00, 0.25, 0.55};
inline constexpr Rgb prizeGold{1.00, 0.80, 0.15}, prizeGreen{0.30, 1.00, 0.35}, prizeRed{0.95, 0.15, 0.20};
inline constexpr Rgb metal{0.62, 0.66, 0.72}, metalDark{0.30, 0.33, 0.38};
inline constexpr Rgb hazard{1.00, 0.82, 0.05};
inline constexpr Rgb gui{0.20, 0.45, 0.95}, guiLight{0.55, 0.80, 1.00};
}  // namespace palette

Rgb hsv(double h, double s, double v);
Rgb mix(Rgb a, Rgb b, double t);
Rgb scale(Rgb c, double k);

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
// Fills the current path with a sphere-like shading lit from the upper left.
void fillShaded(cairo_t* cr, double cx, double cy, double r, Rgb base, double alpha = 1.0);
void outline(cairo_t* cr, double width, Rgb c, double alpha = 1.0);
// A soft round light fading out at r.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double coreAlpha = 1.0);
// A glowing line from (x0,y0) to (x1,y1) with a white core.
void glowLine(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c);
void text(cairo_t* cr, const char* s, double cx, double cy, double size, Rgb c, bool bold = true);

// Subjects. Sizes are in pixels; sprites face up (ships) or the viewer (chickens).
void drawChickenBody(cairo_t* cr, double cx, double cy, double r, int style, int variant);
void drawChickenFace(cairo_t* cr, double cx, double cy, double r, double eyeX, double eyeY, double hurt = 0);
void drawWing(cairo_t* cr, double cx, double cy, double span, double lift, Rgb c);
void drawChicken(cairo_t* cr, double cx, double cy, double r, double flap, Rgb body, double hurt = 0);
void drawShip(cairo_t* cr, double cx, double cy, double s, double bank, bool alt);
// The same ship turned a quarter clockwise, its nose to the right.
void drawShipFacingRight(cairo_t* cr, double cx, double cy, double s, double bank, bool alt);
void drawFlame(cairo_t* cr, double cx, double top, double w, double len, Rgb c);
void drawPlanet(cairo_t* cr, double cx, double cy, double r, Rgb a, Rgb b, Rng& rng, bool rings = false);
void drawUfo(cairo_t* cr, double cx, double cy, double w, double phase);
void drawFood(cairo_t* cr, double cx, double cy, double r, int kind);
void drawGuiPanel(cairo_t* cr, double x, double y, double w, double h, Rgb c, double alpha, bool lit);
// An opaque panel from top to bottom colour with a light rim: nothing behind it shows through.
void drawSolidPanel(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom);

// Noise-based scenery, painted straight into pixels.
void paintStarfield(Image& image, Rng& rng, Rgb tint, bool streaks);
void paintNebula(Image& image, Rng& rng, Rgb a, Rgb b, double strength);
