/*
 * Draws sprite sheets and backdrops in code from one table of named recipes. renderTexture takes a
 * recipe along one of two paths: a paint function that fills the pixels of a whole picture, or a
 * draw function called once per frame on a cairo canvas clipped to that frame. Frame rectangles
 * come from the recipe's own layout function or else from an even grid. One random generator,
 * built from the recipe's name, runs through the whole texture, so the order of random draws
 * shapes the picture. Cairo's pixels are then turned to straight alpha and, where the recipe asks,
 * the rectangles are trimmed to the ink.
 */
#include "TextureRecipes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Painter.h"
#include "game/hud/HudLayout.h"

namespace {

constexpr double PI = 3.14159265358979323846;

// --- recurring frame subjects ---------------------------------------------------------------

void bolt(cairo_t* cr, const Cell& c, Rgb col) {
  // The radius can swing between 0.85 and 1.15 times half the shorter side. On a 32 by 32 cell
  // that is 13.6 to 18.4, so a full pulse passes the cell's edge at 16 and is cut by the clip that
  // renderTexture sets.
  double pulse = 1.0 + 0.15 * std::sin(c.phase() * 2 * PI);
  glow(cr, c.w / 2, c.h / 2, std::min(c.w, c.h) / 2 * pulse, col);
}
// The line's ends stay half a height in from the cell's ends, which leaves room for its thickness.
// A 32 by 8 cell gets a line from x = 4 to x = 28, 7.2 thick. energyPull passes a cell of its own
// making to get a streak lower than its frame.
void streak(cairo_t* cr, const Cell& c, Rgb col) {
  glowLine(cr, c.h / 2, c.h / 2, c.w - c.h / 2, c.h / 2, c.h * 0.9, col);
}
// Projectiles fly along their model's x axis, so their art points right. Art drawn nose up is
// turned a quarter: this returns the cell as that upright drawing sees it.
Cell noseRight(cairo_t* cr, const Cell& c) {
  // An upright point (x, y) lands at (c.w - y, x), so the upright top edge becomes the right edge.
  // In a 32 by 16 cell the upright point (8, 2) goes to (30, 8). The turn stays in force for the
  // rest of the frame, until renderTexture restores the canvas. Callers that ignore the returned
  // cell must write their coordinates for the swapped size, here 16 wide and 32 high.
  cairo_translate(cr, c.w, 0);
  cairo_rotate(cr, PI / 2);
  return {c.index, c.count, c.h, c.w};
}
// The gradient changes only from top to bottom, so every column is alike and the left end meets
// the right end of the next repeat. wobble adds a jagged white line and is a fraction of half the
// height; at 0 the line is skipped and no random numbers are used.
void beamStrip(cairo_t* cr, const Cell& c, Rgb col, double wobble, Rng& rng) {
  // A horizontal band that tiles along its length: glow across, a bright core. Strips repeat
  // through the device texture's wrap, and textures are 256 wide on the device: a strip's
  // image is 256 wide, or a long strip shows padding between its repeats.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, c.h);
  // The stops mirror each other about the middle. In a strip 32 high the colour reaches 0.7 alpha
  // at 11.2 and 20.8, is pure white at 16, and has faded to nothing at both edges, so the strip
  // shows no hard border.
  cairo_pattern_add_color_stop_rgba(p, 0, col.r, col.g, col.b, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.35, col.r, col.g, col.b, 0.7);
  cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.65, col.r, col.g, col.b, 0.7);
  cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, 0);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, 0, 0, c.w, c.h);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // The rectangle's fill has used up the path, so the jagged line starts from an empty one. With
  // eight knots on a 256 wide strip the line bends every 32 pixels.
  if (wobble > 0) {
    int knots = 8;
    double y0 = c.h / 2;
    cairo_move_to(cr, 0, y0);
    for (int k = 1; k <= knots; ++k) {
      // The last knot returns to the starting height, so the line joins itself where the strip
      // repeats; a random end would show as a step at each repeat. A wobble of 0.6 on a strip 32
      // high moves the other knots by up to 9.6, between 6.4 and 25.6.
      double y = k == knots ? y0 : y0 + rng.range(-wobble, wobble) * c.h / 2;
      cairo_line_to(cr, c.w * k / knots, y);
    }
    outline(cr, 1.5, {1, 1, 1}, 0.9);
  }
}
// Like the beam strip this varies only with height, so it can be laid end to end, but its bright
// line is off centre. In a cell 32 high the white peak lies at 27.2, with a long fade above it and
// a short one below.
void ringBand(cairo_t* cr, const Cell& c, Rgb col) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, c.h);
  cairo_pattern_add_color_stop_rgba(p, 0, col.r, col.g, col.b, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.7, col.r, col.g, col.b, 0.8);
  cairo_pattern_add_color_stop_rgba(p, 0.85, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, 0);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, 0, 0, c.w, c.h);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}
// A soft glow of 0.7 radius with thin triangular rays laid over it. Each ray is a tenth of the
// radius wide at the centre and narrows to a point at the full radius, fading from white to the
// clear colour on the way.
void flare(cairo_t* cr, const Cell& c, Rgb col, int rays) {
  double cx = c.w / 2, cy = c.h / 2, r = std::min(c.w, c.h) / 2;
  glow(cr, cx, cy, r * 0.7, col);
  for (int i = 0; i < rays; ++i) {
    // Rays are spread evenly over a full turn, and the phase adds up to half a gap. Four rays
    // stand at 0, 90, 180 and 270 degrees; a phase of 0.5 turns them all by 22.5 degrees.
    double a = i * PI / rays * 2 + c.phase() * PI / rays;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, a);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, r, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, 0);
    // Cairo fixes a pattern to the coordinates in force when it becomes the source, so this has to
    // come after the rotation. Set earlier, the fade would run along the cell's x axis for every
    // ray and not along the ray itself.
    cairo_set_source(cr, p);
    cairo_move_to(cr, 0, -r * 0.05);
    cairo_line_to(cr, r, 0);
    cairo_line_to(cr, 0, r * 0.05);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
  }
}
// A glow with 48 faint spikes at random angles. The spikes are weak, 0.35 alpha at the root, and
// overlap freely, so the brightness varies round the disc where several happen to lie together.
void corona(cairo_t* cr, const Cell& c, Rgb col, Rng& rng) {
  double cx = c.w / 2, cy = c.h / 2, r = std::min(c.w, c.h) / 2;
  glow(cr, cx, cy, r, col, 0.9);
  for (int i = 0; i < 48; ++i) {
    // Each spike ends somewhere between half the radius and the full radius. In a 256 cell the
    // radius is 128, so spikes start 25.6 from the centre and end between 64 and 128, inside the
    // cell.
    double a = rng.uniform() * 2 * PI, len = r * rng.range(0.5, 1.0);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, a);
    cairo_pattern_t* p = cairo_pattern_create_linear(r * 0.2, 0, len, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, 0);
    cairo_set_source(cr, p);
    cairo_move_to(cr, r * 0.2, -r * 0.02);
    cairo_line_to(cr, len, 0);
    cairo_line_to(cr, r * 0.2, r * 0.02);
    // The path was left open after its third point; cairo_fill closes it on its own, which
    // completes the triangle.
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
  }
}
// Seven soft discs scattered about the centre make one cloud, denser where they overlap. grow
// scales the whole cloud and alpha is the strength of one disc's middle, so the overlaps come out
// stronger than alpha itself.
void puff(cairo_t* cr, const Cell& c, Rgb col, double grow, double alpha, Rng& rng) {
  double cx = c.w / 2, cy = c.h / 2, r = std::min(c.w, c.h) / 2 * grow;
  for (int i = 0; i < 7; ++i) {
    // Offset and disc size are limited together: 0.45 plus 0.55 of the radius is exactly the
    // radius. With grow at 1 or below, no disc reaches outside the cell, so the clip does not cut
    // a straight edge into the cloud.
    double a = rng.uniform() * 2 * PI, d = r * rng.range(0.0, 0.45);
    double rr = r * rng.range(0.35, 0.55);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx + std::cos(a) * d, cy + std::sin(a) * d, 0, cx + std::cos(a) * d,
                                                     cy + std::sin(a) * d, rr);
    cairo_pattern_add_color_stop_rgba(p, 0, col.r, col.g, col.b, alpha);
    // The fade reaches zero alpha at the same radius as the arc drawn below, so the disc has no
    // visible rim. Changing one radius without the other would show one.
    cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, rr, 0, 2 * PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
}
void fireball(cairo_t* cr, const Cell& c, Rng& rng) {
  // An explosion that flashes, swells and cools into smoke over the frames.
  double t = c.t(), cx = c.w / 2, cy = c.h / 2, r = std::min(c.w, c.h) / 2;
  // The square root makes the growth fast at first and slow later: 0.45 of the radius at t = 0,
  // 0.7 at t = 0.25 and 0.95 at t = 1.
  double size = r * (0.45 + 0.5 * std::sqrt(t));
  // The core finishes its change from pale yellow to orange at t = 2/3. Without the cap the factor
  // would run on to 1.5 and push the mix beyond its second colour.
  Rgb hot = mix({1, 1, 0.85}, {1, 0.5, 0.05}, std::min(1.0, t * 1.5));
  Rgb cool = mix({1, 0.4, 0.05}, {0.3, 0.26, 0.24}, t);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, size);
  // The middle fades from full strength to 0.4 alpha and the half-way ring from 0.9 to 0.45, while
  // the outer edge is clear throughout. The ball therefore thins as it grows and cools.
  cairo_pattern_add_color_stop_rgba(p, 0, hot.r, hot.g, hot.b, 1 - t * 0.6);
  cairo_pattern_add_color_stop_rgba(p, 0.5, cool.r, cool.g, cool.b, 0.9 * (1 - t * 0.5));
  cairo_pattern_add_color_stop_rgba(p, 1, cool.r, cool.g, cool.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, size, 0, 2 * PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // Billows around the core: bright while young, smoky as they age.
  for (int i = 0; i < 9; ++i) {
    // Distances and sizes are fractions of the current ball, so the billows swell along with it.
    // New random places are drawn for every frame, which makes the cloud boil from frame to frame
    // and not just scale up.
    double a = rng.uniform() * 2 * PI, d = size * rng.range(0.25, 0.6), br = size * rng.range(0.3, 0.5);
    // Each billow may be up to 0.4 further along in cooling than the ball itself, which gives a
    // patchy look. The cap holds the factor at 1 late on: t = 0.9 with an extra 0.3 would
    // otherwise mix by 1.2.
    Rgb col = mix(hot, cool, std::min(1.0, t + rng.range(0.0, 0.4)));
    glow(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, br, col, 0.9 * (1 - t * 0.7));
  }
}
void icon(cairo_t* cr, const Cell& c, Rgb col, const char* label) {
  // The disc stops one pixel short of the cell's edge. Its outline is 1.5 wide and so reaches 0.75
  // beyond the disc, which still fits.
  double r = std::min(c.w, c.h) / 2 - 1;
  cairo_arc(cr, c.w / 2, c.h / 2, r, 0, 2 * PI);
  fillShaded(cr, c.w / 2, c.h / 2, r, col);
  outline(cr, 1.5, {1, 1, 1}, 0.9);
  text(cr, label, c.w / 2, c.h / 2, r * 1.1, {1, 1, 1});
}
// The key is built as one path: a ring for the bow, a shaft and two teeth. s is its nominal size
// and squash narrows it sideways about cx, which the spinning key uses to appear to turn.
void keyShape(cairo_t* cr, double cx, double cy, double s, double squash) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // The floor of 0.15 keeps the key visible when seen edge on, and a scale of 0 would put the
  // cairo context into an error state. The spinning key passes a cosine, so the negative half of
  // its turn is drawn at this narrowest width and not mirrored.
  cairo_scale(cr, std::max(0.15, squash), 1);
  cairo_arc(cr, 0, -s * 0.45, s * 0.3, 0, 2 * PI);
  // Running the inner circle backwards cancels the outer one under cairo's default winding rule,
  // so the bow gets a real hole. With cairo_arc here it would be filled solid. The shaft starts at
  // -0.2 s, below the hole's lowest point at -0.32 s.
  cairo_arc_negative(cr, 0, -s * 0.45, s * 0.13, 2 * PI, 0);
  cairo_rectangle(cr, -s * 0.08, -s * 0.2, s * 0.16, s * 0.75);
  cairo_rectangle(cr, 0, s * 0.3, s * 0.25, s * 0.1);
  cairo_rectangle(cr, 0, s * 0.45, s * 0.2, s * 0.1);
  // The path is not part of what cairo_restore puts back, and its points are already squashed.
  // Restoring before painting keeps the outline equally thick all round; stroked under the
  // sideways scale, its upright parts would grow thin.
  cairo_restore(cr);
  fillShaded(cr, cx, cy, s * 0.6, palette::prizeGold);
  outline(cr, 1, {0.5, 0.35, 0});
}
// A rounded, shaded plate with a rivet in each corner. The corner radius follows the shorter side,
// so long thin plates keep sensible corners; the rivets keep a fixed size and inset whatever the
// plate measures.
void metalPlate(cairo_t* cr, double x, double y, double w, double h, Rgb col) {
  roundRectPath(cr, x, y, w, h, std::min(w, h) * 0.15);
  fillShaded(cr, x + w / 2, y + h / 2, std::max(w, h) / 2, col);
  outline(cr, 1.2, scale(col, 0.35));
  setColor(cr, scale(col, 0.4));
  // Rivets sit 3 in from the sides. The debris plate at (-6, -4), 12 by 8, gets them at x = -3 and
  // 3 and y = -1 and 1. Each is filled by itself, because a second arc in the same path would be
  // joined to the first by a line.
  for (double px : {x + 3.0, x + w - 3.0})
    for (double py : {y + 3.0, y + h - 3.0}) {
      cairo_arc(cr, px, py, 1.2, 0, 2 * PI);
      cairo_fill(cr);
    }
}
// A random four-cornered splinter. The corners are taken in turn from the top, right, bottom and
// left of the cell, and their ranges are apart enough that the outline cannot cross itself,
// whatever numbers come up.
void shard(cairo_t* cr, const Cell& c, Rgb col, Rng& rng, double alpha) {
  cairo_move_to(cr, c.w * rng.range(0.1, 0.4), c.h * rng.range(0.05, 0.3));
  cairo_line_to(cr, c.w * rng.range(0.7, 0.95), c.h * rng.range(0.2, 0.5));
  cairo_line_to(cr, c.w * rng.range(0.4, 0.8), c.h * rng.range(0.7, 0.95));
  cairo_line_to(cr, c.w * rng.range(0.05, 0.3), c.h * rng.range(0.5, 0.8));
  cairo_close_path(cr);
  setColor(cr, col, alpha);
  // Filling with cairo_fill would drop the path, and the outline drawn next would have nothing to
  // follow.
  cairo_fill_preserve(cr);
  outline(cr, 1, mix(col, {1, 1, 1}, 0.6));
}
// Paints one language's flag, inset by 2 on every side to leave room for the border; a 64 by 44
// cell gets a flag of 60 by 40. The flag table passes numbers 0 to 6, and 6 is the one that falls
// through to the default.
void flag(cairo_t* cr, const Cell& c, int language) {
  double w = c.w - 4, h = c.h - 4, x = 2, y = 2;
  auto vertical = [&](Rgb a, Rgb b, Rgb d) {
    setColor(cr, a); cairo_rectangle(cr, x, y, w / 3, h); cairo_fill(cr);
    setColor(cr, b); cairo_rectangle(cr, x + w / 3, y, w / 3, h); cairo_fill(cr);
    setColor(cr, d); cairo_rectangle(cr, x + 2 * w / 3, y, w / 3, h); cairo_fill(cr);
  };
  // mid is the middle stripe's share of the height and the outer two split the rest. On a flag 40
  // high, 0.5 gives stripes of 10, 20 and 10, while 1/3 gives three equal ones.
  auto horizontal = [&](Rgb a, Rgb b, Rgb d, double mid) {
    double edge = (1 - mid) / 2;
    setColor(cr, a); cairo_rectangle(cr, x, y, w, h * edge); cairo_fill(cr);
    setColor(cr, b); cairo_rectangle(cr, x, y + h * edge, w, h * mid); cairo_fill(cr);
    setColor(cr, d); cairo_rectangle(cr, x, y + h * (edge + mid), w, h * edge); cairo_fill(cr);
  };
  Rgb red{0.85, 0.1, 0.15}, white{1, 1, 1}, blue{0.1, 0.2, 0.6}, green{0.0, 0.55, 0.3}, gold{1, 0.8, 0};
  switch (language) {
    case 0:  // English: a red cross on white over a blue field
      setColor(cr, blue); cairo_rectangle(cr, x, y, w, h); cairo_fill(cr);
      cairo_set_line_width(cr, h * 0.14);
      setColor(cr, white); cairo_move_to(cr, x, y); cairo_line_to(cr, x + w, y + h);
      cairo_move_to(cr, x + w, y); cairo_line_to(cr, x, y + h); cairo_stroke(cr);
      // The layers go from back to front: field, diagonals, wide white cross, narrow red cross. On
      // a flag of 60 by 40 the upright white bar runs from 25.2 to 34.8 and the red one from 27 to
      // 33, which leaves a white edge of 1.8 on either side.
      setColor(cr, white); cairo_rectangle(cr, x + w * 0.42, y, w * 0.16, h); cairo_rectangle(cr, x, y + h * 0.37, w, h * 0.26); cairo_fill(cr);
      setColor(cr, red); cairo_rectangle(cr, x + w * 0.45, y, w * 0.1, h); cairo_rectangle(cr, x, y + h * 0.42, w, h * 0.16); cairo_fill(cr);
      break;
    case 1: vertical(blue, white, red); break;
    case 2: horizontal({0.05, 0.05, 0.05}, red, gold, 1.0 / 3); break;
    case 3: vertical(green, white, red); break;
    case 4: horizontal(red, gold, red, 0.5); break;
    case 5: horizontal(white, blue, red, 1.0 / 3); break;
    default: horizontal(red, white, blue, 1.0 / 3); break;
  }
  // The border goes on last for every flag, so it also covers the stripes' outer edges.
  cairo_rectangle(cr, x, y, w, h);
  outline(cr, 1.5, {0.9, 0.9, 0.9});
}
// Replaces whatever the vector held. The strip starts at 72, where the limbs end, and is 32 high,
// so the picture has to be 128 by 104, the size that the recipes using this layout give by hand.
// Change both together.
void limbLayout(std::vector<FrameRect>& f) {
  // Two rigid limbs side by side, then the bendable strip under them.
  f = {{0, 0, 32, 72, 0, 0}, {32, 0, 32, 72, 0, 0}, {0, 72, 128, 32, 0, 0}};
}
// Frames 0 and 1 are the two rigid limbs and take the chicken's colour; frame 2 is the bendable
// strip and is drawn in the beak colour for every chicken, whatever col is.
void limbDraw(cairo_t* cr, const Cell& c, Rgb col) {
  if (c.index < 2) {
    ellipsePath(cr, c.w / 2, c.h * 0.45, c.w * 0.3, c.h * 0.4);
    fillShaded(cr, c.w / 2, c.h * 0.45, c.h * 0.4, col);
    outline(cr, 1.2, scale(col, 0.4));
    setColor(cr, palette::beak);
    // The pointed end begins at 0.85 of the height, exactly where the ellipse ends (0.45 + 0.4).
    // In a limb 72 high that is 61.2, and the tip lies at about 70.6, just inside the frame.
    cairo_move_to(cr, c.w * 0.2, c.h * 0.85);
    cairo_line_to(cr, c.w * 0.8, c.h * 0.85);
    cairo_line_to(cr, c.w * 0.5, c.h * 0.98);
    cairo_close_path(cr);
    cairo_fill(cr);
  } else {
    roundRectPath(cr, 2, c.h * 0.2, c.w - 4, c.h * 0.6, c.h * 0.3);
    fillShaded(cr, c.w / 2, c.h / 2, c.w / 2, palette::beak);
    outline(cr, 1.2, {0.5, 0.25, 0});
  }
}
// The wing is drawn first and the body covers its middle. The second bosschickBody frame repeats
// these wing and body measures to cut out the part hidden by the body, so a change here has to be
// made there as well.
void bigChickenBody(cairo_t* cr, const Cell& c, Rgb col) {
  drawWing(cr, c.w / 2, c.h * 0.45, c.w * 0.45, 0.2, mix(col, {1, 1, 1}, 0.25));
  ellipsePath(cr, c.w / 2, c.h * 0.55, c.w * 0.36, c.h * 0.42);
  fillShaded(cr, c.w / 2, c.h * 0.55, c.h * 0.42, col);
  outline(cr, 2, scale(col, 0.35));
}
// The head is a disc set a little below the middle of the cell. The face goes on after the
// outline, so nothing crosses it, and its last value, taken from the frame, is the only thing that
// differs between frames.
void bigChickenHead(cairo_t* cr, const Cell& c, Rgb col) {
  double r = std::min(c.w, c.h) * 0.36;
  cairo_arc(cr, c.w / 2, c.h * 0.55, r, 0, 2 * PI);
  fillShaded(cr, c.w / 2, c.h * 0.55, r, col);
  outline(cr, 1.5, scale(col, 0.35));
  drawChickenFace(cr, c.w / 2, c.h * 0.58, r * 0.95, 0, 0, c.t());
}
// A shaded oval with five random darker spots. It serves the boss's own frames and also the wreck,
// which passes a made-up 80 by 80 cell eight times and moves the canvas between the calls.
void crabPart(cairo_t* cr, const Cell& c, Rgb col, Rng& rng) {
  double cx = c.w / 2, cy = c.h / 2, r = std::min(c.w, c.h) * 0.42;
  ellipsePath(cr, cx, cy, r, r * 0.75);
  fillShaded(cr, cx, cy, r, col);
  outline(cr, 1.5, scale(col, 0.35));
  for (int i = 0; i < 5; ++i) {
    setColor(cr, scale(col, 0.6), 0.8);
    // The spots' centres stay within 0.6 of the radius sideways and 0.4 up and down, which lies
    // inside the oval of 1 by 0.75 even at the far corners, so no spot is centred off the shell.
    cairo_arc(cr, cx + rng.range(-0.6, 0.6) * r, cy + rng.range(-0.4, 0.4) * r, r * rng.range(0.06, 0.14), 0, 2 * PI);
    cairo_fill(cr);
  }
}

// --- image-wide scenery (JPEG backdrops) ----------------------------------------------------

void paintSpace(Image& image, Rng& rng, Rgb a, Rgb b, Rgb tint, double nebula, bool streaks) {
  // Both steps draw from the same generator, nebula first, so swapping them would change the
  // random numbers each one gets and with them every backdrop made here.
  paintNebula(image, rng, a, b, nebula);
  paintStarfield(image, rng, tint, streaks);
}

// The HUD's panels. The top one holds the score and the heat gauge; the bottom ones (left and
// right side) hang beyond the screen's edge and show a small picture before each of their four
// numbers (lives, missiles, weapon power, food), placed from the HUD's own layout; the bonus
// marker is wide enough for a bonus's name and its value side by side.
constexpr int HUD_TOP_W = 240, HUD_TOP_H = 34, HUD_BOTTOM_W = 256, HUD_BOTTOM_H = 30;
constexpr int HUD_MARKER_W = 256, HUD_MARKER_H = 24;
// hudIcon fills a square of this size, and hudPanel uses it to place the square before a number.
constexpr int HUD_ICON = 16;
// The four frames are stacked without gaps: the top panel at 0, the left and right bottom panels
// at 34 and 64, the marker at 94. They end at 118, within the 128 that the recipe gives as the
// picture's height. hudPanel tells the panels apart by this order.
std::vector<FrameRect> hudLayout() {
  return {{0, 0, HUD_TOP_W, HUD_TOP_H, 0, 0},
          {0, HUD_TOP_H, HUD_BOTTOM_W, HUD_BOTTOM_H, 0, 0},
          {0, HUD_TOP_H + HUD_BOTTOM_H, HUD_BOTTOM_W, HUD_BOTTOM_H, 0, 0},
          {0, HUD_TOP_H + 2 * HUD_BOTTOM_H, HUD_MARKER_W, HUD_MARKER_H, 0, 0}};
}
// Where number i of a bottom panel starts, from the frame's left edge: the left panel stands on
// its bottom-left corner, the right one on its bottom-right corner.
double hudNumberX(int side, int i) {
  // The HUD's own layout class is asked for the place of the number, so the icons baked into the
  // panel follow when that layout changes and the texture is made again. A side below 0 means
  // left.
  const HudLayout l(800, 600, side);
  // The right panel's anchor is its right edge, so its frame starts one panel width further left:
  // an anchor at x = 800 puts the frame's left edge at 544. The left panel's anchor already is the
  // left edge.
  const double frameLeft = side < 0 ? l.bottomPanel().x : l.bottomPanel().x - HUD_BOTTOM_W;
  return l.bottomNumber(i).x - frameLeft;
}
// Draws one of the four small pictures inside the square of 8 to each side of (cx, cy). The kinds
// follow the order of the panel's four numbers, as hudPanel passes the number's index.
void hudIcon(cairo_t* cr, int kind, double cx, double cy) {
  const double r = HUD_ICON / 2.0;
  switch (kind) {
    case 0:  // lives: the ship
      drawShip(cr, cx, cy + 1, r - 0.5, 0, false);
      break;
    case 1:  // missiles: a missile standing up
      // The body runs from 4 above the centre to 6 below it. The nose starts at 8 above and ends
      // at 3 above, so it overlaps the body by one and leaves no gap between them.
      roundRectPath(cr, cx - 2.5, cy - r + 4, 5, 2 * r - 6, 2);
      fillShaded(cr, cx, cy, r, {0.9, 0.9, 0.95});
      // No outline follows to use up the body's path, so it is dropped here; otherwise the next
      // fill could paint the whole body red together with the nose.
      cairo_new_path(cr);
      setColor(cr, palette::prizeRed);
      cairo_move_to(cr, cx, cy - r); cairo_line_to(cr, cx + 3, cy - r + 5); cairo_line_to(cr, cx - 3, cy - r + 5); cairo_fill(cr);
      cairo_move_to(cr, cx - 2.5, cy + r - 6); cairo_line_to(cr, cx - 5.5, cy + r - 1); cairo_line_to(cr, cx - 2.5, cy + r - 2);
      // cairo_move_to starts a second figure in the same path, so one fill paints both fins
      // without a line joining them.
      cairo_move_to(cr, cx + 2.5, cy + r - 6); cairo_line_to(cr, cx + 5.5, cy + r - 1); cairo_line_to(cr, cx + 2.5, cy + r - 2);
      cairo_fill(cr);
      break;
    case 2:  // weapon power: a bar of rising steps, cool to hot
      for (int k = 0; k < 4; ++k) {
        const double h = 4 + 3.5 * k;
        roundRectPath(cr, cx - r + 1 + 3.75 * k, cy + r - 1 - h, 3, h, 1);
        fillShaded(cr, cx, cy, r, mix(palette::prizeGreen, palette::prizeRed, k / 3.0));
        // Each bar must start from an empty path, or it would be filled again in the next bar's
        // hotter colour.
        cairo_new_path(cr);
      }
      break;
    default:  // food: a drumstick, the bone's knobs at its lower right
      // The bone is painted before the meat, which then hides the bone's upper end.
      setColor(cr, {0.97, 0.94, 0.86});
      cairo_set_line_width(cr, 2.2);
      cairo_move_to(cr, cx, cy);
      cairo_line_to(cr, cx + 5, cy + 5);
      cairo_stroke(cr);
      for (double k : {-1.0, 1.0}) {
        // The two knobs lie side by side across the bone's slanting end, at (4.1, 6.9) and (6.9,
        // 4.1) from the centre.
        cairo_arc(cr, cx + 5.5 + 1.4 * k, cy + 5.5 - 1.4 * k, 1.7, 0, 2 * PI);
        cairo_fill(cr);
      }
      cairo_save(cr);
      cairo_translate(cr, cx - 1.5, cy - 1.5);
      cairo_rotate(cr, PI / 4);
      ellipsePath(cr, 0, 0, 6, 4.2);
      // Only the shape is tilted: the finished path survives the restore, while the shading and
      // outline that follow work in the unturned coordinates.
      cairo_restore(cr);
      fillShaded(cr, cx - 1.5, cy - 1.5, 6, {0.78, 0.42, 0.14});
      outline(cr, 1, {0.4, 0.18, 0.04});
      break;
  }
}
// Each frame index stands for one panel of hudLayout. All of them start from the same see-through
// plate, and the ones with fixed contents get their pictures or track painted on top.
void hudPanel(cairo_t* cr, const Cell& c) {
  switch (c.index) {
    case 0:
      drawGuiPanel(cr, 0, 0, c.w, c.h, {0.1, 0.2, 0.5}, 0.8, false);
      // The heat gauge's track: the gauge is 128 wide, centred 168 in from the edge.
      roundRectPath(cr, 102, 10, 132, 12, 4);
      // The track spans 102 to 234, two more at each end than the gauge, which covers 104 to 232.
      // Moving the gauge in the HUD means moving this as well.
      setColor(cr, {0.02, 0.04, 0.12}, 0.85);
      cairo_fill_preserve(cr);
      outline(cr, 1, palette::guiLight, 0.5);
      break;
    case 1:
    case 2: {
      // Frame 1 is the left panel and frame 2 the right one, and hudNumberX expects -1 and 1 for
      // them.
      const int side = c.index == 1 ? -1 : 1;
      drawGuiPanel(cr, 0, 0, c.w, c.h, {0.1, 0.2, 0.5}, 0.8, false);
      // The icon's centre is 10 before the number: half the icon plus a gap of 2. The frame is 30
      // high, so the centre lies at 16 from its top and the icon covers 8 to 24.
      for (int i = 0; i < 4; ++i) hudIcon(cr, i, hudNumberX(side, i) - 2 - HUD_ICON / 2.0, c.h - 14);
      break;
    }
    default:
      // Frame 3, the bonus marker, stays an empty plate and is slightly more transparent than the
      // others.
      drawGuiPanel(cr, 0, 0, c.w, c.h, {0.1, 0.2, 0.5}, 0.75, false);
      break;
  }
}
// The table needs a function that returns its frames, and this wraps limbLayout for that. Three
// chickens share it, so a change moves the limbs of all three.
std::vector<FrameRect> superchickLimbs() { std::vector<FrameRect> f; limbLayout(f); return f; }
// Two arm strips of 128 by 32 one above the other, then a square of 40 for the hand. They end at
// 104, the height that the recipe states, and the draw function treats every index below 2 as an
// arm.
std::vector<FrameRect> ironchefArmLayout() {
  return {{0, 0, 128, 32, 0, 0}, {0, 32, 128, 32, 0, 0}, {0, 64, 40, 40, 0, 0}};
}

// The mother egg's shell: three rings of chips around the yolk; each chip's side-file origin
// adjustment is its place in the whole egg, so the chips join into one shell.
constexpr int CHIP_RINGS = 3, CHIPS_PER_RING = 34, CHIP_CELL = 23, CHIP_COLS = 11;
// Gives chip i its offset from the egg's centre and the angle it is turned by. Both chipLayout and
// the chips' draw function use it, so the place written into the frame and the turn of the picture
// agree.
void chipPlace(int i, double& x, double& y, double& a) {
  int ring = i / CHIPS_PER_RING, k = i % CHIPS_PER_RING;
  // The rings lie at 0.72, 0.88 and 1.04 of an oval with half axes 100 and 122.
  double rs = 0.72 + 0.16 * ring;
  // Each ring is shifted half a chip against the one inside it, like courses of brick. Chip 34 is
  // the first of ring 1: its angle is half of 360 / 34, about 5.3 degrees, and its place (87.6,
  // 9.9), which chipLayout rounds to (88, 10).
  a = (k + 0.5 * ring) * 2 * PI / CHIPS_PER_RING;
  x = std::cos(a) * 100 * rs;
  y = std::sin(a) * 122 * rs;
}
// Packs the 102 chips into rows of 11. A frame is 21 wide and high in a cell of 23, which keeps
// two empty pixels between neighbours.
std::vector<FrameRect> chipLayout() {
  std::vector<FrameRect> f;
  for (int i = 0; i < CHIP_RINGS * CHIPS_PER_RING; ++i) {
    double x, y, a;
    // The loop's index is also the frame number that the draw function receives, so the chips must
    // be pushed in this order, or a chip would get another one's turn and ring colour.
    chipPlace(i, x, y, a);
    // The first four values say where the chip lies in the picture and the last two where it
    // belongs in the egg; the two have nothing to do with each other. Rounding moves a chip by at
    // most half a pixel each way.
    f.push_back({(i % CHIP_COLS) * CHIP_CELL, (i / CHIP_COLS) * CHIP_CELL, CHIP_CELL - 2, CHIP_CELL - 2,
                 static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))});
  }
  return f;
}

// --- the table --------------------------------------------------------------------------------

#define DRAW []([[maybe_unused]] cairo_t * cr, [[maybe_unused]] const Cell& c, [[maybe_unused]] Rng& rng)
#define UNUSED_RNG

// A row gives the name, the grid's columns, cell width, cell height and frame count, then the draw
// function. Optional values follow: a layout function with the picture's width and height, a paint
// function for whole pictures, a vertical origin adjustment for grid frames and the trim switch.
// Rows with a layout leave the grid at 0, and rows with a paint function have no draw function. A
// drawing should end with an empty path, as leftovers would join the next frame's clip; that is
// what many of the closing cairo_new_path calls are for.
const TextureRecipe RECIPES[] = {
    // Loading screen.
    {"gui-game-progressBar", 1, 256, 24, 2, DRAW { UNUSED_RNG;
       if (c.index == 0) drawGuiPanel(cr, 0, 0, c.w, c.h, palette::gui, 0.9, false);
       else { roundRectPath(cr, 3, 4, c.w - 6, c.h - 8, 6); fillShaded(cr, c.w / 2, c.h / 2, c.w / 2, palette::friendShot); cairo_new_path(cr); } }},
    {"mousePointer", 1, 32, 32, 1, DRAW { UNUSED_RNG; (void)c;
       cairo_move_to(cr, 2, 2); cairo_line_to(cr, 24, 16); cairo_line_to(cr, 14, 18); cairo_line_to(cr, 20, 29);
       cairo_line_to(cr, 16, 30); cairo_line_to(cr, 10, 20); cairo_line_to(cr, 3, 26); cairo_close_path(cr);
       setColor(cr, {1, 1, 1}); cairo_fill_preserve(cr); outline(cr, 1.5, {0.1, 0.2, 0.6}); }},
    // System and menus.
    {"corvantis", 1, 256, 128, 1, DRAW { UNUSED_RNG;
       glow(cr, 64, 64, 56, palette::guiLight, 0.8);
       cairo_arc(cr, 64, 64, 30, 0, 2 * PI); fillShaded(cr, 64, 64, 30, palette::gui); cairo_new_path(cr);
       text(cr, "C", 64, 64, 40, {1, 1, 1}); text(cr, "CORVANTIS", 170, 64, 26, {1, 1, 1}); (void)c; }},
    {"languageFlags", 4, 64, 44, 14, DRAW { UNUSED_RNG;
       if (c.index % 2 == 0) flag(cr, c, c.index / 2);
       else { roundRectPath(cr, 1, 1, c.w - 2, c.h - 2, 4); setColor(cr, {1, 1, 0.6}, 0.35); cairo_fill_preserve(cr); outline(cr, 3, {1, 1, 0.5}); } }},
    // The display test's cards, all opaque. 0: one white texel 3 right of and 3 below the
    // top-left corner (where the frame hangs from), black around it, so that it is brightest
    // exactly when it falls on a pixel centre. 1 and 3: plain red and plain blue, so that a
    // faint blue over red stays red unless its alpha is lost; 2 is not used by the test.
    {"autoConfigure", 4, 16, 16, 4, DRAW { UNUSED_RNG;
       static const Rgb fill[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
       setColor(cr, fill[c.index]); cairo_paint(cr);
       if (c.index == 0) { setColor(cr, {1, 1, 1}); cairo_rectangle(cr, 3, 3, 1, 1); cairo_fill(cr); } }},
    {"networkPredictor", 1, 32, 32, 1, DRAW { UNUSED_RNG;
       cairo_arc(cr, c.w / 2, c.h / 2, 12, 0, 2 * PI); outline(cr, 2.5, palette::friendShot, 0.9);
       glow(cr, c.w / 2, c.h / 2, 5, palette::friendShot); }},
    {"crosshair", 1, 32, 32, 1, DRAW { UNUSED_RNG;
       cairo_arc(cr, 16, 16, 10, 0, 2 * PI); outline(cr, 2, {1, 0.2, 0.2});
       for (int k = 0; k < 4; ++k) { double a = k * PI / 2; cairo_move_to(cr, 16 + std::cos(a) * 6, 16 + std::sin(a) * 6);
         // The four spokes reach from 6 to 15 and so cross the ring at 10 while leaving the middle
         // open. They are gathered into one path, and the outline after the loop strokes them
         // together.
         cairo_line_to(cr, 16 + std::cos(a) * 15, 16 + std::sin(a) * 15); } outline(cr, 2, {1, 1, 1}); (void)c; }},
    {"worldmap", 1, 512, 256, 1, nullptr, nullptr, 512, 256, [](Image& im, Rng& rng) {
       // The nebula serves as a height map here: its green channel decides between sea and land in
       // the loop that follows.
       paintNebula(im, rng, {0.1, 0.55, 0.2}, {0.7, 0.6, 0.35}, 1.0);
       for (uint32_t& p : im.pixels) {
         // Green is the second lowest byte of the pixel, below red and above blue.
         uint32_t g = (p >> 8) & 0xFF;  // low noise becomes ocean, the rest land
         // Sea pixels start from a dark blue and gain twice the noise value. The highest sea value
         // is 59, which adds 118 to a blue of 106 and makes 224, so the sum stays within the blue
         // byte and does not carry into green. Raising the limit of 60 much further would break
         // that.
         p = g < 60 ? 0xFF0A2A6Au + (g << 1) : p | 0xFF000000u;
       } }},
    {"pushpin", 4, 16, 24, 4, DRAW { UNUSED_RNG;
       Rgb col = hsv(c.index / 4.0, 0.9, 1.0);
       setColor(cr, {0.8, 0.8, 0.8}); cairo_set_line_width(cr, 1.5); cairo_move_to(cr, 8, 12); cairo_line_to(cr, 8, 23); cairo_stroke(cr);
       cairo_arc(cr, 8, 7, 6, 0, 2 * PI); fillShaded(cr, 8, 7, 6, col); cairo_new_path(cr); }},
    {"ladder", 1, 64, 8, 1, DRAW { UNUSED_RNG; for (int x = 0; x < 64; x += 16) { roundRectPath(cr, x + 2, 2, 10, 4, 2); setColor(cr, {1, 1, 1}, 0.9); cairo_fill(cr); } (void)c; }},
    {"mapMarker", 2, 32, 32, 2, DRAW { UNUSED_RNG;
       glow(cr, 16, 16, 15, {1, 1, 1}, 0.6); cairo_arc(cr, 16, 16, 8 + c.index * 3, 0, 2 * PI); outline(cr, 2, {1, 1, 1}); }},
    {"dock", 2, 48, 48, 2, DRAW { UNUSED_RNG;
       cairo_arc(cr, 24, 24, 20, 0, 2 * PI); setColor(cr, palette::gui, c.index ? 0.5 : 0.25); cairo_fill_preserve(cr);
       outline(cr, c.index ? 3 : 2, c.index ? Rgb{1, 1, 1} : palette::guiLight);
       cairo_arc(cr, 24, 24, 10, 0, 2 * PI); outline(cr, 1.5, palette::guiLight, 0.8); }},
    {"debugCircle", 1, 64, 64, 1, DRAW { UNUSED_RNG; cairo_arc(cr, 32, 32, 31, 0, 2 * PI); outline(cr, 1.5, {1, 1, 1}); (void)c; }},
    {"debugGroup", 1, 32, 32, 1, DRAW { UNUSED_RNG; cairo_rectangle(cr, 1, 1, 30, 30); cairo_move_to(cr, 1, 1); cairo_line_to(cr, 31, 31);
       cairo_move_to(cr, 31, 1); cairo_line_to(cr, 1, 31); outline(cr, 1.5, {1, 0.3, 1}); (void)c; }},
    // The two layers of the title logo share their centre: the name's plate above it, the "KV"
    // that glows in later below it, so the one never covers the other's letters.
    {"logo", 1, 256, 112, 2, DRAW { UNUSED_RNG;
       if (c.index == 0) { drawGuiPanel(cr, 4, 6, c.w - 8, 48, {0.6, 0.1, 0.1}, 0.95, false); text(cr, "BRUMVALE", 128, 30, 34, palette::prizeGold); }
       else { text(cr, "K V", 128, 86, 34, {1, 1, 1}); } }},
    // Seen tilted, twice as wide as high: the story screens pan across three screens of it.
    {"galaxy", 1, 2560, 1280, 1, nullptr, nullptr, 2560, 1280, [](Image& im, Rng& rng) {
       // The nebula and stars come first, because the loop below adds the galaxy's light to what
       // is already in each pixel.
       paintSpace(im, rng, {0.35, 0.2, 0.6}, {0.9, 0.5, 0.3}, {0.8, 0.8, 1}, 0.6, false);
       const double cx = im.width / 2.0, cy = im.height / 2.0;
       for (int y = 0; y < im.height; ++y) for (int x = 0; x < im.width; ++x) {
         // Both offsets run from -1 to 1 although the picture is twice as wide as high. A circle
         // in these terms is an oval on the picture, and that alone makes the galaxy look tilted.
         double dx = (x - cx) / cx, dy = (y - cy) / cy, r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
         // The cosine peaks twice per turn, which gives two arms, and the 6 * r winds them into a
         // spiral. The cube narrows them, the exponential dims them outwards, and the last term
         // adds a round core. At the centre the sum is 1.8; at r = 1 an arm has at most about 0.08
         // left.
         double arm = std::pow(0.5 + 0.5 * std::cos(2 * a - 6 * r), 3) * std::exp(-r * 2.5) + std::exp(-r * r * 40) * 0.8;
         uint32_t& p = im.pixels[static_cast<size_t>(y) * im.width + x];
         // Adds light to the one colour whose lowest bit is s. The cap at 255 is needed: at the
         // centre 1.8 * 0.95 * 255 is already about 436, which would spill into the neighbouring
         // byte.
         auto ch = [&](int s, double k) { int v = static_cast<int>(((p >> s) & 0xFF) + k * 255); return static_cast<uint32_t>(std::min(255, v)) << s; };
         // Red gains more than green and green more than blue, so the arms are warm. The three
         // calls still read the old pixel, as it is stored only once they are done.
         p = 0xFF000000u | ch(16, arm * 0.95) | ch(8, arm * 0.85) | ch(0, arm * 0.7);
       } }},
    {"starfieldHyperspace", 1, 512, 512, 1, nullptr, nullptr, 512, 512, [](Image& im, Rng& rng) { paintSpace(im, rng, {0.1, 0.1, 0.4}, {0.3, 0.6, 1}, {0.6, 0.8, 1}, 0.5, true); }},
    {"starfield", 1, 512, 512, 1, nullptr, nullptr, 512, 512, [](Image& im, Rng& rng) { paintSpace(im, rng, {0.1, 0.12, 0.35}, {0.3, 0.2, 0.5}, {0.8, 0.85, 1}, 0.35, false); }},
    {"starfieldRed", 1, 512, 512, 1, nullptr, nullptr, 512, 512, [](Image& im, Rng& rng) { paintSpace(im, rng, {0.45, 0.06, 0.05}, {0.8, 0.3, 0.1}, {1, 0.8, 0.7}, 0.45, false); }},
    {"starfieldGreen", 1, 512, 512, 1, nullptr, nullptr, 512, 512, [](Image& im, Rng& rng) { paintSpace(im, rng, {0.05, 0.35, 0.1}, {0.3, 0.6, 0.2}, {0.8, 1, 0.8}, 0.45, false); }},
    {"starfieldCyan", 1, 512, 512, 1, nullptr, nullptr, 512, 512, [](Image& im, Rng& rng) { paintSpace(im, rng, {0.03, 0.3, 0.4}, {0.2, 0.6, 0.7}, {0.8, 1, 1}, 0.45, false); }},
    // Menu items stand 50 apart: their frames (the hit area) are lower than that, so that the
    // pointer is never over two at once.
    {"gui-game-editbox", 1, 128, 48, 2, DRAW { UNUSED_RNG;  // the field, then its glow
       if (c.index == 1) { roundRectPath(cr, 2, 3, c.w - 4, c.h - 6, 16); outline(cr, 4, palette::guiLight, 0.6); }
       else drawGuiPanel(cr, 0, 2, c.w, c.h - 4, {0.08, 0.12, 0.3}, 0.85, false); }},
    // The button, its glow, then the lit panel behind dialogs and the pause screen: opaque and
    // dark, so that what lies below does not show through and its faint lilac title reads.
    {"gui-game-button", 1, 128, 48, 3, DRAW { UNUSED_RNG;
       if (c.index == 1) { roundRectPath(cr, 2, 2, c.w - 4, c.h - 4, 16); outline(cr, 4, palette::guiLight, 0.6); }
       else if (c.index == 0) drawGuiPanel(cr, 2, 2, c.w - 4, c.h - 4, palette::gui, 0.9, false);
       else drawSolidPanel(cr, 1, 1, c.w - 2, c.h - 2, {0.11, 0.14, 0.38}, {0.04, 0.05, 0.17}); }},
    {"gui-game-panel", 1, 128, 128, 2, DRAW { UNUSED_RNG;
       drawGuiPanel(cr, 0, 0, c.w, c.h, c.index ? Rgb{0.35, 0.15, 0.5} : Rgb{0.1, 0.18, 0.45}, 0.85, false);
       setColor(cr, palette::guiLight, 0.5); cairo_rectangle(cr, 12, 44, c.w - 24, 2); cairo_fill(cr); }},
    {"gui-game-speechBubble", 2, 128, 64, 4, DRAW { UNUSED_RNG;
       bool right = c.index % 2 == 1, lit = c.index >= 2;
       roundRectPath(cr, 2, 2, c.w - 4, c.h - 16, 14);
       cairo_move_to(cr, right ? c.w - 30 : 30, c.h - 15); cairo_line_to(cr, right ? c.w - 14 : 14, c.h - 2); cairo_line_to(cr, right ? c.w - 46 : 46, c.h - 15);
       setColor(cr, lit ? Rgb{1, 0.95, 0.8} : Rgb{1, 1, 1}, 0.95); cairo_fill_preserve(cr); outline(cr, 2, {0.2, 0.2, 0.3}); }},
    // Under the half-transparent lilac names of a networked game's score table: as high as the
    // header and the rows of four players, so that the header stands on it too.
    {"gui-game-scoreboard", 1, 224, 120, 1, DRAW { UNUSED_RNG; drawSolidPanel(cr, 0, 0, c.w, c.h, {0.06, 0.08, 0.24}, {0.02, 0.03, 0.1}); }},
    {"hud", 0, 0, 0, 4, DRAW { UNUSED_RNG; hudPanel(cr, c); }, hudLayout, HUD_MARKER_W, 128},
    {"hudDestruction", 2, 16, 128, 2, DRAW { UNUSED_RNG;
       roundRectPath(cr, 1, 1, c.w - 2, c.h - 2, 6);
       if (c.index == 0) { setColor(cr, {0.1, 0.1, 0.2}, 0.8); cairo_fill_preserve(cr); outline(cr, 1.5, palette::guiLight); }
       else fillShaded(cr, c.w / 2, c.h / 2, c.h / 2, palette::prizeRed); }},
    {"hudHeat", 1, 128, 8, 5, DRAW { UNUSED_RNG;
       Rgb col = mix(palette::prizeGreen, palette::prizeRed, c.t()); roundRectPath(cr, 0, 1, c.w, c.h - 2, 3);
       fillShaded(cr, c.w / 2, c.h / 2, c.w / 2, col); cairo_new_path(cr); }},
    {"percentageBar", 1, 256, 24, 2, DRAW { UNUSED_RNG;
       if (c.index == 0) drawGuiPanel(cr, 0, 0, c.w, c.h, {0.1, 0.1, 0.25}, 0.85, false);
       else { roundRectPath(cr, 3, 4, c.w - 6, c.h - 8, 6); fillShaded(cr, c.w / 2, c.h / 2, c.w / 2, palette::prizeGreen); cairo_new_path(cr); } }},
    {"progressBoss", 1, 256, 16, 2, DRAW { UNUSED_RNG;
       if (c.index == 0) drawGuiPanel(cr, 0, 0, c.w, c.h, {0.25, 0.05, 0.05}, 0.85, false);
       else { roundRectPath(cr, 2, 3, c.w - 4, c.h - 6, 4); fillShaded(cr, c.w / 2, c.h / 2, c.w / 2, palette::foeShot); cairo_new_path(cr); } }},
    {"medals", 5, 48, 48, 15, DRAW { UNUSED_RNG;
       Rgb col = c.index % 3 == 0 ? palette::prizeGold : c.index % 3 == 1 ? Rgb{0.8, 0.82, 0.88} : Rgb{0.8, 0.5, 0.25};
       setColor(cr, hsv(c.index / 15.0, 0.8, 0.9)); cairo_move_to(cr, 16, 0); cairo_line_to(cr, 32, 0); cairo_line_to(cr, 28, 20); cairo_line_to(cr, 20, 20); cairo_fill(cr);
       cairo_arc(cr, 24, 30, 15, 0, 2 * PI); fillShaded(cr, 24, 30, 15, col); outline(cr, 1.5, scale(col, 0.4));
       char n[12]; std::snprintf(n, sizeof n, "%d", c.index + 1); text(cr, n, 24, 30, 13, {1, 1, 1}); }},
    {"keyIcon", 1, 32, 32, 1, DRAW { UNUSED_RNG; (void)c; keyShape(cr, 16, 17, 26, 1.0); }},
    {"circleBlur", 2, 64, 64, 2, DRAW { UNUSED_RNG; glow(cr, 32, 32, c.index ? 32 : 24, {1, 1, 1}, c.index ? 0.6 : 1.0); }},
    {"smoke", 4, 64, 64, 16, DRAW { puff(cr, c, mix({0.75, 0.75, 0.75}, {0.4, 0.4, 0.42}, c.t()), 0.6 + 0.4 * c.t(), 0.85 * (1 - c.t() * 0.7), rng); },
     nullptr, 0, 0, nullptr, 0, true},
    {"explosion", 4, 64, 64, 16, DRAW { fireball(cr, c, rng); }, nullptr, 0, 0, nullptr, 0, true},
    {"godcorona1", 1, 256, 256, 1, DRAW { corona(cr, c, {1.0, 0.9, 0.6}, rng); }},
    {"godcorona2", 1, 256, 256, 1, DRAW { corona(cr, c, {1.0, 0.75, 0.3}, rng); }},
    {"lightshard", 1, 32, 128, 1, DRAW { UNUSED_RNG;
       cairo_move_to(cr, 16, 0); cairo_line_to(cr, 24, 64); cairo_line_to(cr, 16, 128); cairo_line_to(cr, 8, 64); cairo_close_path(cr);
       cairo_pattern_t* p = cairo_pattern_create_linear(8, 0, 24, 0); cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.8, 0);
       cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.9); cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 0.8, 0);
       cairo_set_source(cr, p); cairo_fill(cr); cairo_pattern_destroy(p); (void)c; }},
    {"ringA", 1, 64, 32, 4, DRAW { UNUSED_RNG; ringBand(cr, c, hsv(0.55 + c.index * 0.25, 0.8, 1)); }},
    {"ringB", 1, 64, 32, 1, DRAW { UNUSED_RNG; ringBand(cr, c, {1, 0.6, 0.2}); }},
    {"ringC", 1, 64, 32, 1, DRAW { UNUSED_RNG; ringBand(cr, c, {1, 1, 1}); }},
    {"glint", 1, 32, 32, 1, DRAW { UNUSED_RNG; flare(cr, c, {1, 1, 0.8}, 4); }},
    {"warningStrip", 1, 256, 32, 1, DRAW { UNUSED_RNG;
       setColor(cr, {0.05, 0.05, 0.05}, 0.85); cairo_rectangle(cr, 0, 4, c.w, c.h - 8); cairo_fill(cr);
       setColor(cr, palette::hazard); for (int x = -32; x < c.w; x += 32) { cairo_move_to(cr, x, 28); cairo_line_to(cr, x + 16, 28); cairo_line_to(cr, x + 32, 4); cairo_line_to(cr, x + 16, 4); cairo_fill(cr); } }},
    {"feather", 4, 32, 32, 8, DRAW { UNUSED_RNG;
       cairo_translate(cr, 16, 16); cairo_rotate(cr, c.phase() * 2 * PI); cairo_scale(cr, std::max(0.25, std::fabs(std::cos(c.phase() * 2 * PI))), 1);
       ellipsePath(cr, 0, 0, 5, 13); fillShaded(cr, 0, 0, 13, palette::chickenBody); outline(cr, 1, palette::chickenShade);
       cairo_move_to(cr, 0, -13); cairo_line_to(cr, 0, 15); outline(cr, 1, palette::chickenShade); }},
    {"particleVent", 1, 32, 32, 1, DRAW { puff(cr, c, {0.9, 0.9, 1.0}, 1.0, 0.7, rng); }},
    {"sparkB", 1, 32, 8, 3, DRAW { UNUSED_RNG; streak(cr, c, c.index == 0 ? palette::prizeGold : c.index == 1 ? Rgb{0.5, 0.8, 1} : Rgb{1, 0.5, 0.2}); }},
    {"particleExhaust", 1, 32, 32, 1, DRAW { UNUSED_RNG; glow(cr, 16, 16, 15, palette::exhaust, 0.8); (void)c; }},
    {"energyPull", 3, 32, 32, 3, DRAW { UNUSED_RNG;
       if (c.index == 0) streak(cr, {0, 1, 32, 12}, {0.6, 0.4, 1});
       else if (c.index == 1) glow(cr, 16, 16, 15, {0.6, 0.4, 1});
       // The black hole's: dark matter with a faint violet rim, seen against the stars.
       else { glow(cr, 16, 16, 15, {0.3, 0.1, 0.5}, 0.8); cairo_arc(cr, 16, 16, 9, 0, 2 * PI); setColor(cr, {0, 0, 0}); cairo_fill(cr); } }},
    {"spark", 1, 32, 8, 2, DRAW { UNUSED_RNG; streak(cr, c, c.index ? Rgb{1, 1, 1} : Rgb{1, 0.9, 0.6}); }},
    {"warningBeam", 1, 256, 16, 2, DRAW { UNUSED_RNG;
       setColor(cr, palette::foeShot, 0.8); for (int x = 0; x < c.w; x += 16) { cairo_rectangle(cr, x, c.index ? 2 : 6, 10, c.index ? 12 : 4); cairo_fill(cr); } }},
    {"flareBig", 1, 128, 128, 1, DRAW { UNUSED_RNG; flare(cr, c, {1, 0.9, 0.7}, 6); }},
    {"flareSmall", 3, 32, 32, 3, DRAW { UNUSED_RNG; flare(cr, c, c.index == 2 ? palette::friendShot : Rgb{1, 0.9, 0.6}, 4); }},
    {"flare4", 2, 64, 64, 2, DRAW { UNUSED_RNG; flare(cr, c, c.index ? Rgb{0.6, 0.8, 1} : Rgb{1, 0.8, 0.5}, 4); }},
    {"flareMy", 3, 64, 64, 3, DRAW { UNUSED_RNG; flare(cr, c, hsv(0.08 + c.index * 0.3, 0.6, 1), 8); }},
    {"debrisPanel", 4, 16, 16, 4, DRAW { UNUSED_RNG; cairo_translate(cr, 8, 8); cairo_rotate(cr, c.index * 0.5); metalPlate(cr, -6, -4, 12, 8, palette::metal); }},
    {"debrisScrew", 4, 16, 16, 4, DRAW { UNUSED_RNG; cairo_translate(cr, 8, 8); cairo_rotate(cr, c.index * PI / 4);
       cairo_rectangle(cr, -1.5, -6, 3, 10); cairo_rectangle(cr, -4, -7, 8, 3); fillShaded(cr, 0, 0, 7, palette::metal); cairo_new_path(cr); }},
    {"debrisNut", 4, 16, 16, 4, DRAW { UNUSED_RNG; cairo_translate(cr, 8, 8); cairo_rotate(cr, c.index * PI / 12);
       for (int k = 0; k < 6; ++k) { double a = k * PI / 3; if (k == 0) cairo_move_to(cr, 6 * std::cos(a), 6 * std::sin(a)); else cairo_line_to(cr, 6 * std::cos(a), 6 * std::sin(a)); }
       cairo_close_path(cr); cairo_arc_negative(cr, 0, 0, 2.5, 2 * PI, 0); fillShaded(cr, 0, 0, 6, palette::metalDark); cairo_new_path(cr); }},
    {"debrisGlass", 4, 16, 16, 4, DRAW { shard(cr, c, {0.7, 0.9, 1}, rng, 0.5); }},
    {"debrisGlass2", 4, 16, 16, 4, DRAW { shard(cr, c, {0.6, 1, 0.8}, rng, 0.4); }},
    {"debrisEggshell", 4, 16, 16, 4, DRAW { shard(cr, c, {1, 0.97, 0.9}, rng, 1.0); }},
    {"giftbox", 4, 48, 48, 8, DRAW { UNUSED_RNG;
       double squash = 1.0 - 0.12 * std::sin(c.phase() * 2 * PI);
       cairo_translate(cr, 24, 26); cairo_scale(cr, 1 / squash, squash);
       roundRectPath(cr, -17, -15, 34, 32, 3); fillShaded(cr, 0, 0, 24, palette::prizeRed); outline(cr, 1.5, {0.4, 0, 0});
       setColor(cr, palette::prizeGold); cairo_rectangle(cr, -4, -15, 8, 32); cairo_rectangle(cr, -17, -3, 34, 7); cairo_fill(cr); }},
    {"giftbow", 4, 48, 24, 8, DRAW { UNUSED_RNG;
       double s = 1.0 + 0.15 * std::sin(c.phase() * 2 * PI);
       for (int side = -1; side <= 1; side += 2) { ellipsePath(cr, 24 + side * 9 * s, 12, 9 * s, 7); fillShaded(cr, 24 + side * 9, 12, 10, palette::prizeGold); outline(cr, 1, {0.5, 0.35, 0}); }
       cairo_arc(cr, 24, 12, 4, 0, 2 * PI); fillShaded(cr, 24, 12, 4, palette::prizeGold); cairo_new_path(cr); }},
    {"atom", 4, 48, 48, 8, DRAW { UNUSED_RNG;
       glow(cr, 24, 24, 22, palette::prizeGreen, 0.5);
       for (int k = 0; k < 3; ++k) { cairo_save(cr); cairo_translate(cr, 24, 24); cairo_rotate(cr, k * PI / 3 + c.phase() * PI / 3);
         // The orbit is an oval in coordinates already turned for this k, so a point at (19 cos a,
         // 7 sin a) lies on it without further sums. The offset of 2 radians per k keeps the three
         // electrons from running in step.
         ellipsePath(cr, 0, 0, 19, 7); outline(cr, 1.5, {0.8, 1, 0.8}); double a = c.phase() * 2 * PI + k * 2;
         // The glow has to come before the restore, since its place is given in the turned
         // coordinates.
         glow(cr, 19 * std::cos(a), 7 * std::sin(a), 4, {1, 1, 1}); cairo_restore(cr); }
       cairo_arc(cr, 24, 24, 6, 0, 2 * PI); fillShaded(cr, 24, 24, 6, palette::prizeGreen); cairo_new_path(cr); }},
    {"coin", 4, 32, 32, 8, DRAW { UNUSED_RNG;
       double sx = std::max(0.1, std::fabs(std::cos(c.phase() * PI)));
       ellipsePath(cr, 16, 16, 13 * sx, 13); fillShaded(cr, 16, 16, 13, palette::prizeGold); outline(cr, 1.5, {0.55, 0.4, 0});
       if (sx > 0.4) { cairo_save(cr); cairo_translate(cr, 16, 16); cairo_scale(cr, sx, 1); text(cr, "$", 0, 0, 14, {0.6, 0.4, 0}); cairo_restore(cr); } }},
    {"key", 4, 32, 32, 8, DRAW { UNUSED_RNG; keyShape(cr, 16, 17, 26, std::cos(c.phase() * 2 * PI)); }},
    // The game's ship model flies nose first along its own x axis: the hull faces right.
    {"spaceshipClassic", 3, 64, 64, 9, DRAW { UNUSED_RNG; drawShipFacingRight(cr, 32, 32, 28, c.t() * 2 - 1, false); }},
    {"spaceshipHensolo", 3, 64, 64, 9, DRAW { UNUSED_RNG; drawShipFacingRight(cr, 32, 32, 28, c.t() * 2 - 1, true); }},
    {"spaceship360", 3, 64, 64, 9, DRAW { UNUSED_RNG;
       // Views over half a turn, from pointing down to pointing up; the other half is mirrored.
       cairo_translate(cr, 32, 32); cairo_rotate(cr, PI - c.index * PI / 8); drawShip(cr, 0, 0, 26, 0, false); }},
    {"spaceshipHensolo360", 4, 64, 64, 16, DRAW { UNUSED_RNG;
       cairo_translate(cr, 32, 32); cairo_rotate(cr, PI - c.index * 2 * PI / 16); drawShip(cr, 0, 0, 26, 0, true); }},
    {"exhaustSpaceship", 4, 16, 64, 4, DRAW { UNUSED_RNG;
       const Rgb cols[] = {palette::exhaust, {0.3, 0.7, 1}, {1, 0.5, 0.1}, {0.5, 1, 0.4}}; drawFlame(cr, 8, 0, 12, 64, cols[c.index]); }},
    {"bulletIon", 2, 32, 16, 2, DRAW { UNUSED_RNG; streak(cr, c, c.index ? Rgb{0.4, 0.6, 1} : palette::friendShot); }},
    {"bulletNeutron", 3, 32, 32, 3, DRAW { UNUSED_RNG; bolt(cr, c, hsv(0.75 + c.index * 0.08, 0.7, 1)); }},
    {"bulletGatling", 1, 32, 8, 1, DRAW { UNUSED_RNG; streak(cr, c, {1, 0.85, 0.4}); }},
    {"bulletMachineGun", 6, 32, 8, 6, DRAW { UNUSED_RNG; streak(cr, c, hsv(0.1 + c.index * 0.05, 0.6, 1)); }},
    {"bulletDroppings", 4, 16, 16, 4, DRAW { UNUSED_RNG;
       double s = 1 + 0.1 * std::sin(c.phase() * 2 * PI); ellipsePath(cr, 8, 9, 5 * s, 6 / s); fillShaded(cr, 8, 9, 6, {0.55, 0.45, 0.2}); outline(cr, 1, {0.25, 0.2, 0.05}); }},
    {"bulletBolt1", 2, 32, 32, 2, DRAW { UNUSED_RNG; bolt(cr, c, palette::foeShot); }},
    {"bulletBolt2", 2, 32, 32, 2, DRAW { UNUSED_RNG; bolt(cr, c, {1, 0.4, 0.1}); }},
    {"bulletBolt3", 2, 32, 32, 2, DRAW { UNUSED_RNG; bolt(cr, c, {0.9, 0.2, 1}); }},
    {"bulletBolt4", 2, 32, 32, 2, DRAW { UNUSED_RNG; bolt(cr, c, {1, 0.15, 0.15}); }},
    {"bulletSwarm", 2, 32, 16, 2, DRAW { UNUSED_RNG; noseRight(cr, c);
       drawFlame(cr, 8, 18, 6, 14, palette::exhaust); roundRectPath(cr, 5, 2, 6, 18, 3); fillShaded(cr, 8, 10, 9, palette::friendShot); cairo_new_path(cr); (void)c; }},
    {"bulletFluGlop", 4, 32, 32, 4, DRAW { UNUSED_RNG; bolt(cr, c, {0.45, 1, 0.2}); }},
    {"lightning", 1, 256, 32, 1, DRAW { beamStrip(cr, c, {0.6, 0.7, 1}, 0.6, rng); }},
    {"plasmaSmooth", 1, 256, 32, 1, DRAW { beamStrip(cr, c, {0.3, 1, 0.6}, 0, rng); }},
    {"plasmaNoise", 1, 256, 32, 1, DRAW { beamStrip(cr, c, {0.3, 1, 0.6}, 0.5, rng); }},
    {"electroBeam1", 1, 256, 32, 3, DRAW { beamStrip(cr, c, hsv(0.6 + c.index * 0.1, 0.6, 1), 0.5, rng); }},
    {"crazyBeam", 1, 256, 32, 1, DRAW { beamStrip(cr, c, {1, 0.3, 0.9}, 0.7, rng); }},
    {"laser", 1, 256, 16, 12, DRAW { beamStrip(cr, c, hsv(0.0 + c.index * 0.08, 0.85, 1), 0, rng); }},
    {"bulletFork", 2, 32, 32, 2, DRAW { UNUSED_RNG; noseRight(cr, c);
       glowLine(cr, 16, 28, 16, 12, 6, palette::friendShot); glowLine(cr, 16, 12, 8, 3, 5, palette::friendShot); glowLine(cr, 16, 12, 24, 3, 5, palette::friendShot);
       if (c.index) glow(cr, 16, 12, 8, {1, 1, 1}, 0.6); }},
    {"satelliteMicrogun", 4, 48, 48, 8, DRAW { UNUSED_RNG;
       cairo_arc(cr, 24, 28, 14, 0, 2 * PI); fillShaded(cr, 24, 28, 14, palette::metal); outline(cr, 1.5, palette::metalDark);
       for (int k = 0; k < 3; ++k) { double x = 24 + 6 * std::sin(c.phase() * 2 * PI / 3 + k * 2 * PI / 3); cairo_rectangle(cr, x - 2, 2, 4, 18); fillShaded(cr, x, 10, 9, palette::metalDark); cairo_new_path(cr); } }},
    {"satelliteMicrogunAmmo", 1, 32, 32, 1, DRAW { UNUSED_RNG; icon(cr, c, {0.9, 0.6, 0.1}, "M"); }},
    {"satelliteMicrogunMuzzle", 1, 32, 32, 1, DRAW { UNUSED_RNG; flare(cr, c, {1, 0.8, 0.3}, 5); }},
    {"satelliteMicrogunBullet", 1, 24, 8, 1, DRAW { UNUSED_RNG; streak(cr, c, {1, 0.9, 0.5}); }},
    {"satelliteFlamethrower", 4, 48, 48, 8, DRAW { UNUSED_RNG;
       drawFlame(cr, 24, 2, 10 + 4 * std::sin(c.phase() * 2 * PI), 16, {1, 0.4, 0.05});
       cairo_arc(cr, 24, 30, 13, 0, 2 * PI); fillShaded(cr, 24, 30, 13, {0.8, 0.3, 0.1}); outline(cr, 1.5, {0.3, 0.1, 0}); }},
    {"satelliteFlamethrowerAmmo", 1, 32, 32, 1, DRAW { UNUSED_RNG; icon(cr, c, {0.9, 0.3, 0.1}, "F"); }},
    {"satelliteFlugun", 4, 48, 48, 8, DRAW { UNUSED_RNG;
       glow(cr, 24, 24, 20 + 3 * std::sin(c.phase() * 2 * PI), {0.4, 1, 0.2}, 0.5);
       cairo_arc(cr, 24, 26, 13, 0, 2 * PI); fillShaded(cr, 24, 26, 13, {0.3, 0.7, 0.2}); outline(cr, 1.5, {0.1, 0.3, 0}); }},
    {"satelliteFlugunAmmo", 1, 32, 32, 1, DRAW { UNUSED_RNG; icon(cr, c, {0.3, 0.8, 0.2}, "G"); }},
    {"satelliteRocket", 4, 48, 16, 4, DRAW { UNUSED_RNG; noseRight(cr, c);
       drawFlame(cr, 8, 30, 6, 8 + 6 * c.t(), palette::exhaust); roundRectPath(cr, 4, 4, 8, 28, 4); fillShaded(cr, 8, 16, 14, palette::metal); cairo_new_path(cr);
       setColor(cr, palette::prizeRed); cairo_move_to(cr, 8, 0); cairo_line_to(cr, 12, 8); cairo_line_to(cr, 4, 8); cairo_fill(cr); }},
    {"thickLaserRed", 1, 64, 32, 1, DRAW { beamStrip(cr, c, {1, 0.1, 0.1}, 0, rng); }},
    {"taperBeamGold", 1, 256, 32, 1, DRAW { beamStrip(cr, c, palette::prizeGold, 0, rng); }},
    {"taperBeamRings", 1, 256, 32, 1, DRAW { UNUSED_RNG; for (int x = 0; x < c.w; x += 16) { ellipsePath(cr, x + 8, 16, 5, 13); outline(cr, 2.5, {0.5, 1, 0.9}); } }},
    {"taperBeamBlue", 1, 256, 32, 1, DRAW { beamStrip(cr, c, {0.3, 0.5, 1}, 0, rng); }},
    {"superMissile", 4, 64, 24, 4, DRAW { UNUSED_RNG; noseRight(cr, c);
       drawFlame(cr, 12, 44, 10, 12 + 8 * c.t(), palette::exhaust);
       roundRectPath(cr, 6, 8, 12, 38, 5); fillShaded(cr, 12, 26, 19, {0.9, 0.9, 0.95}); cairo_new_path(cr);
       setColor(cr, palette::prizeRed); cairo_move_to(cr, 12, 0); cairo_line_to(cr, 18, 12); cairo_line_to(cr, 6, 12); cairo_fill(cr);
       cairo_move_to(cr, 6, 36); cairo_line_to(cr, 1, 48); cairo_line_to(cr, 6, 46); cairo_move_to(cr, 18, 36); cairo_line_to(cr, 23, 48); cairo_line_to(cr, 18, 46); cairo_fill(cr); }},
    {"food", 5, 40, 40, 10, DRAW { UNUSED_RNG; drawFood(cr, 20, 20, 17, c.index); }},
    {"egg", 4, 24, 32, 4, DRAW { UNUSED_RNG;
       Rgb col = c.index % 2 == 0 ? Rgb{1, 0.98, 0.92} : Rgb{0.85, 0.65, 0.45};
       ellipsePath(cr, 12, 17, 9, 13); fillShaded(cr, 12, 16, 13, col); outline(cr, 1, scale(col, 0.5));
       if (c.index >= 2) { setColor(cr, {0.4, 0.8, 0.3}); for (int k = 0; k < 3; ++k) { cairo_arc(cr, 8 + k * 4, 12 + (k % 2) * 8, 1.8, 0, 2 * PI); cairo_fill(cr); } } }},
    {"eggBreak", 4, 48, 48, 8, DRAW { UNUSED_RNG;
       double t = c.t(); ellipsePath(cr, 24, 28, 8 + 16 * t, 5 + 8 * t); setColor(cr, {1, 1, 0.95}, 1 - t * 0.6); cairo_fill(cr);
       cairo_arc(cr, 24, 27, 4 + 3 * t, 0, 2 * PI); fillShaded(cr, 24, 27, 6, {1, 0.7, 0}, 1 - t * 0.5); cairo_new_path(cr); }},
    {"chick", 4, 32, 32, 8, DRAW { UNUSED_RNG; drawChicken(cr, 16, 15, 9, std::cos(c.phase() * 2 * PI), palette::chickYellow); }},
    {"viruvorFace", 15, 17, 15, 241, DRAW { UNUSED_RNG;
       // A grid by eye direction: row from eyes up to eyes down, column from left to right.
       int row = c.index / 15, col = c.index % 15;
       drawChickenFace(cr, c.w / 2, c.h / 2 + 1.2, 7.4, col / 7.0 - 1.0, 1.0 - std::min(row, 15) / 7.5); },
     nullptr, 0, 0, nullptr, -7},  // the face sits on the upper part of the body
    {"viruvorWings", 2, 96, 48, 8, DRAW { UNUSED_RNG; drawWing(cr, 48, 25, 33, 1.0 - 2.0 * c.t(), {0.96, 0.94, 0.9}); }},
    {"viruvorBodyStripes", 7, 36, 36, 48, DRAW { UNUSED_RNG; drawChickenBody(cr, 18, 17, 15, 0, c.index); }},
    {"viruvorBodyLeotard", 7, 36, 36, 48, DRAW { UNUSED_RNG; drawChickenBody(cr, 18, 17, 15, 2, c.index); }},
    {"astronaut", 3, 64, 64, 9, DRAW { UNUSED_RNG;
       if (c.index == 0) { ellipsePath(cr, 32, 36, 18, 22); fillShaded(cr, 32, 36, 22, {0.95, 0.95, 0.95}); outline(cr, 1.5, {0.4, 0.4, 0.45});
         // Painted from back to front: suit, helmet, visor, face. The helmet and the visor get no
         // outline, so their paths are dropped by hand before the next shape begins.
         cairo_arc(cr, 32, 20, 14, 0, 2 * PI); fillShaded(cr, 32, 20, 14, {0.9, 0.9, 0.95}); cairo_new_path(cr);
         ellipsePath(cr, 32, 20, 10, 8); fillShaded(cr, 32, 20, 10, {0.9, 0.6, 0.2}); cairo_new_path(cr);
         // The face comes last and is centred a little below the visor's middle, so it shows on
         // the visor.
         drawChickenFace(cr, 32, 22, 6, 0, 0); }
       else if (c.index == 8) { roundRectPath(cr, 2, 24, 60, 16, 8); fillShaded(cr, 32, 32, 30, {0.92, 0.92, 0.95}); outline(cr, 1.2, {0.4, 0.4, 0.45}); }
       else { roundRectPath(cr, 22, 10, 20, 44, 9); fillShaded(cr, 32, 32, 22, c.index % 2 ? Rgb{0.9, 0.9, 0.95} : Rgb{0.8, 0.3, 0.2}); outline(cr, 1.2, {0.4, 0.4, 0.45}); } }},
    {"ufoSaucer", 2, 96, 48, 8, DRAW { UNUSED_RNG; drawUfo(cr, 48, 24, 92, c.phase()); }},
    {"ufoPilot", 4, 48, 48, 7, DRAW { UNUSED_RNG;
       const Rgb hues[] = {{0.95, 0.95, 0.9}, {0.9, 0.85, 0.7}, {0.95, 0.7, 0.7}, {0.85, 0.55, 0.5}, {0.7, 0.95, 0.7}, {0.6, 0.8, 0.55}, {1, 1, 1}};
       if (c.index == 6) { ellipsePath(cr, 24, 20, 20, 15); setColor(cr, {0.6, 0.9, 1}, 0.35); cairo_fill_preserve(cr); outline(cr, 1.5, {0.8, 1, 1}, 0.7); }
       else drawChicken(cr, 24, 20, 12, 0.2, hues[c.index], c.index % 2 ? 0.8 : 0.0); }},
    {"eggShell", 4, 64, 80, 4, DRAW {
       ellipsePath(cr, 32, 42, 28, 36); fillShaded(cr, 32, 40, 36, {1, 0.97, 0.88}); outline(cr, 1.5, {0.55, 0.5, 0.4});
       setColor(cr, {0.35, 0.3, 0.25}); cairo_set_line_width(cr, 1.5);
       for (int k = 0; k < c.index * 3; ++k) { double x = rng.range(10, 54), y = rng.range(14, 70); cairo_move_to(cr, x, y);
         // A crack wanders three steps from its start, each up to 8 along either axis. The frames
         // have 0, 3, 6 and 9 cracks. The places are drawn anew for each frame, so the cracks of
         // one frame are not carried over to the next.
         for (int s = 0; s < 3; ++s) { x += rng.range(-8, 8); y += rng.range(-8, 8); cairo_line_to(cr, x, y); } cairo_stroke(cr); } }},
    {"fenceEndpoint", 1, 32, 32, 1, DRAW { UNUSED_RNG; cairo_arc(cr, 16, 16, 11, 0, 2 * PI); fillShaded(cr, 16, 16, 11, palette::metal); cairo_new_path(cr); glow(cr, 16, 16, 7, {0.6, 0.8, 1}); (void)c; }},
    {"barrier", 4, 64, 32, 18, DRAW {
       // Six looks, each in three damage stages.
       int look = c.index / 3, stage = c.index % 3; Rgb col = hsv(0.05 + look * 0.15, 0.4, 0.8);
       metalPlate(cr, 2, 4, 60, 24, col); setColor(cr, {0, 0, 0}, 0.8);
       for (int k = 0; k < stage * 4; ++k) { cairo_arc(cr, rng.range(8, 56), rng.range(8, 24), rng.range(1.5, 4), 0, 2 * PI); cairo_fill(cr); } }},
    {"barrierApplecore", 3, 64, 32, 3, DRAW {
       ellipsePath(cr, 32, 16, 28, 13); fillShaded(cr, 32, 16, 28, {0.95, 0.9, 0.6}); outline(cr, 1.5, {0.5, 0.3, 0.1});
       setColor(cr, {0.4, 0.2, 0.05}); for (int k = 0; k < 2 + c.index * 3; ++k) { cairo_arc(cr, rng.range(10, 54), rng.range(8, 24), 2, 0, 2 * PI); cairo_fill(cr); } }},
    {"viruvorBodyMetal", 7, 36, 36, 48, DRAW { UNUSED_RNG; drawChickenBody(cr, 18, 17, 15, 1, c.index); }},
    {"droidHead", 4, 48, 48, 4, DRAW { UNUSED_RNG;
       Rgb col = c.index < 2 ? palette::metal : Rgb{0.7, 0.55, 0.4}; roundRectPath(cr, 6, 8, 36, 30, 8); fillShaded(cr, 24, 23, 20, col); outline(cr, 1.5, palette::metalDark);
       glow(cr, 24, 22, 8, c.index % 2 ? Rgb{1, 0.2, 0.1} : palette::foeShot); setColor(cr, palette::metalDark); cairo_rectangle(cr, 22, 0, 4, 8); cairo_fill(cr); }},
    {"droidEngine", 4, 24, 48, 4, DRAW { UNUSED_RNG; drawFlame(cr, 12, 0, 14, 30 + 18 * std::sin(c.phase() * PI + 0.5), {0.4, 0.6, 1}); }},
    // Lying along x, as the feather's hit spheres do: the vane a little above its quill.
    {"featherLarge", 1, 160, 64, 1, DRAW { UNUSED_RNG;
       ellipsePath(cr, 90, 24, 70, 22); fillShaded(cr, 90, 24, 70, palette::chickenBody); outline(cr, 1.5, palette::chickenShade);
       cairo_move_to(cr, 2, 32); cairo_curve_to(cr, 50, 31, 110, 27, 158, 20); outline(cr, 2, palette::chickenShade); (void)c; }},
    {"supernova", 3, 64, 64, 9, DRAW {
       // Rock shapes: a jagged outline around the centre, lit and cratered.
       int corners = 9 + c.index % 4; for (int k = 0; k < corners; ++k) { double a = k * 2 * PI / corners, r = rng.range(18, 29);
         // The corners go round at even angles and only their distance is random, so the outline
         // cannot cross itself. The largest distance, 29 from the centre at 32, stays inside the
         // 64 wide frame.
         if (k == 0) cairo_move_to(cr, 32 + r * std::cos(a), 32 + r * std::sin(a)); else cairo_line_to(cr, 32 + r * std::cos(a), 32 + r * std::sin(a)); }
       cairo_close_path(cr); fillShaded(cr, 32, 32, 28, {0.55, 0.42, 0.32}); outline(cr, 1.5, {0.2, 0.15, 0.1});
       for (int k = 0; k < 4; ++k) { cairo_arc(cr, rng.range(22, 42), rng.range(22, 42), rng.range(2, 5), 0, 2 * PI); setColor(cr, {0.3, 0.22, 0.16}, 0.8); cairo_fill(cr); } }},
    {"bubble", 1, 64, 64, 1, DRAW { UNUSED_RNG;
       cairo_arc(cr, 32, 32, 30, 0, 2 * PI); cairo_pattern_t* p = cairo_pattern_create_radial(32, 32, 10, 32, 32, 30);
       cairo_pattern_add_color_stop_rgba(p, 0, 0.6, 0.9, 1, 0.05); cairo_pattern_add_color_stop_rgba(p, 1, 0.7, 0.95, 1, 0.6);
       cairo_set_source(cr, p); cairo_fill(cr); cairo_pattern_destroy(p); glow(cr, 22, 20, 8, {1, 1, 1}, 0.9); (void)c; }},
    {"football", 1, 32, 32, 1, DRAW { UNUSED_RNG;
       cairo_arc(cr, 16, 16, 14, 0, 2 * PI); fillShaded(cr, 16, 16, 14, {1, 1, 1}); outline(cr, 1, {0.2, 0.2, 0.2});
       for (int k = 0; k < 5; ++k) { double a = k * 2 * PI / 5; cairo_arc(cr, 16 + 9 * std::cos(a), 16 + 9 * std::sin(a), 3, 0, 2 * PI); setColor(cr, {0.1, 0.1, 0.1}); cairo_fill(cr); }
       cairo_arc(cr, 16, 16, 4, 0, 2 * PI); cairo_fill(cr); (void)c; }},
    {"safebox", 4, 64, 64, 5, DRAW {
       metalPlate(cr, 6, 6, 52, 52, {0.45, 0.5, 0.6}); cairo_arc(cr, 32, 32, 10, 0, 2 * PI); fillShaded(cr, 32, 32, 10, palette::prizeGold); outline(cr, 1.5, {0.4, 0.3, 0});
       setColor(cr, {0.1, 0.1, 0.1}); cairo_set_line_width(cr, 2);
       for (int k = 0; k < c.index * 2; ++k) { double x = rng.range(10, 54), y = rng.range(10, 54); cairo_move_to(cr, x, y); cairo_line_to(cr, x + rng.range(-10, 10), y + rng.range(-10, 10)); cairo_stroke(cr); } }},
    {"bomb", 1, 32, 32, 1, DRAW { UNUSED_RNG;
       cairo_arc(cr, 15, 18, 11, 0, 2 * PI); fillShaded(cr, 15, 18, 11, {0.25, 0.25, 0.3}); cairo_new_path(cr);
       cairo_move_to(cr, 22, 10); cairo_curve_to(cr, 26, 4, 28, 6, 29, 3); outline(cr, 1.5, {0.7, 0.6, 0.4}); glow(cr, 29, 3, 4, {1, 0.7, 0.2}); (void)c; }},
    {"superchickBody", 1, 128, 128, 1, DRAW { UNUSED_RNG; bigChickenBody(cr, c, {0.95, 0.85, 0.35}); }},
    {"superchickHead", 2, 64, 64, 4, DRAW { UNUSED_RNG; bigChickenHead(cr, c, {0.95, 0.85, 0.35}); }},
    {"superchickLimbs", 0, 0, 0, 3, DRAW { UNUSED_RNG; limbDraw(cr, c, {0.95, 0.85, 0.35}); }, superchickLimbs, 128, 104},
    {"bossCrabBody", 3, 80, 80, 9, DRAW { crabPart(cr, c, mix({0.9, 0.25, 0.15}, {0.5, 0.1, 0.1}, c.t()), rng); }},
    // A link turns about the joint it hangs from, the centre of its frame, so its picture starts
    // there and reaches on past the next joint, under the next link's start (the frame's left
    // half stays empty: a pivot moved off the centre would move the links after it too).
    {"bossCrabTentacle", 1, 256, 32, 2, DRAW { UNUSED_RNG;
       cairo_translate(cr, 128, 0);
       cairo_move_to(cr, 0, 8); cairo_curve_to(cr, 50, c.index ? 30 : 2, 90, c.index ? 2 : 30, 128, 16); cairo_line_to(cr, 128, 18);
       cairo_curve_to(cr, 90, c.index ? 8 : 32, 50, c.index ? 32 : 8, 0, 26); cairo_close_path(cr); fillShaded(cr, 64, 16, 64, {0.9, 0.3, 0.2}); outline(cr, 1.2, {0.4, 0.1, 0.05}); }},
    // The tips likewise start at their joint and point along the arm: the launcher's claw opens
    // towards where it holds its load, the laser's mouth towards where it fires.
    {"bossCrabAttachments", 2, 128, 64, 2, DRAW { UNUSED_RNG;
       cairo_translate(cr, 64, 0);
       if (c.index == 0) {
         // The outline follows the upper prong to its tip at (62, 14), comes back along its inner
         // side to the notch at x = 30, then goes out to the lower tip at (62, 50) and home. The x
         // values count from the joint in the frame's middle, because the canvas was moved there.
         cairo_move_to(cr, 2, 26); cairo_curve_to(cr, 24, 8, 48, 4, 62, 14); cairo_curve_to(cr, 46, 14, 34, 20, 30, 30);
         cairo_line_to(cr, 30, 34); cairo_curve_to(cr, 34, 44, 46, 50, 62, 50); cairo_curve_to(cr, 48, 60, 24, 56, 2, 38);
         // Closing joins (2, 38) back to (2, 26), the flat end at the joint. The shading and
         // outline after the branches serve both tips, so each branch has to leave its path in
         // place.
         cairo_close_path(cr);
       } else { cairo_arc(cr, 32, 32, 24, 0.3, 2 * PI - 0.3); cairo_line_to(cr, 32, 32); cairo_close_path(cr); }
       fillShaded(cr, 32, 32, 28, {0.95, 0.4, 0.25}); outline(cr, 1.5, {0.4, 0.1, 0.05}); }},
    {"viruvorLaunch", 2, 48, 48, 4, DRAW { UNUSED_RNG; cairo_translate(cr, 24, 24); cairo_rotate(cr, c.phase() * 2 * PI); drawChicken(cr, 0, 0, 12, 0.8, palette::chickenBody, 0.6); }},
    {"bossMotherRuz4Chips", 0, 0, 0, CHIP_RINGS * CHIPS_PER_RING, DRAW { UNUSED_RNG;
       double x, y, a; chipPlace(c.index, x, y, a); cairo_translate(cr, c.w / 2, c.h / 2); cairo_rotate(cr, a);
       roundRectPath(cr, -9, -9, 18, 18, 4); fillShaded(cr, 0, 0, 12, c.index / CHIPS_PER_RING == 2 ? Rgb{1, 0.96, 0.86} : Rgb{0.92, 0.86, 0.72}); outline(cr, 1, {0.5, 0.45, 0.35}); },
     chipLayout, CHIP_COLS * CHIP_CELL, ((CHIP_RINGS * CHIPS_PER_RING + CHIP_COLS - 1) / CHIP_COLS) * CHIP_CELL},
    {"bossMotherRuz4Yolk", 1, 128, 128, 1, DRAW { UNUSED_RNG; cairo_arc(cr, 64, 64, 56, 0, 2 * PI); fillShaded(cr, 64, 64, 56, {1, 0.7, 0.05}); cairo_new_path(cr);
       drawChickenFace(cr, 64, 70, 30, 0, 0); (void)c; }},
    {"bossMotherRuz4StructureFront", 1, 256, 256, 1, DRAW { UNUSED_RNG;
       cairo_set_line_width(cr, 10); for (int k = 0; k < 4; ++k) { double a = k * PI / 2 + PI / 4; cairo_move_to(cr, 128 + 70 * std::cos(a), 128 + 70 * std::sin(a)); cairo_line_to(cr, 128 + 125 * std::cos(a), 128 + 125 * std::sin(a)); }
       setColor(cr, palette::metal); cairo_stroke(cr); for (int k = 0; k < 4; ++k) { double a = k * PI / 2 + PI / 4; metalPlate(cr, 128 + 118 * std::cos(a) - 10, 128 + 118 * std::sin(a) - 10, 20, 20, palette::metalDark); } (void)c; }},
    {"bossMotherRuz4StructureBack", 1, 256, 256, 1, DRAW { UNUSED_RNG;
       cairo_arc(cr, 128, 128, 120, 0, 2 * PI); cairo_arc_negative(cr, 128, 128, 104, 2 * PI, 0); fillShaded(cr, 128, 128, 120, palette::metalDark); cairo_new_path(cr); (void)c; }},
    {"bossMotherRuz4EggWhite", 1, 256, 256, 1, DRAW { UNUSED_RNG;
       ellipsePath(cr, 128, 128, 120, 124); cairo_pattern_t* p = cairo_pattern_create_radial(128, 128, 20, 128, 128, 124);
       cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.4); cairo_pattern_add_color_stop_rgba(p, 1, 0.9, 0.95, 1, 0.1);
       cairo_set_source(cr, p); cairo_fill(cr); cairo_pattern_destroy(p); (void)c; }},
    // The egg cannon faces the field from its edge: frame 1 the gun (a long barrel pointing to
    // the left, the egg chamber behind it with an egg in its window, armoured housings above and
    // below), frame 0 the gantry it stands on, drawn behind everything.
    {"bossEggCannon", 2, 128, 256, 2, DRAW { UNUSED_RNG;
       if (c.index == 0) {
         // The turret ring round the chamber and the two feed arms reaching out above and below
         // the barrel, each with its row of eggs.
         cairo_arc(cr, 84, 128, 60, 0, 2 * PI); fillShaded(cr, 84, 128, 60, palette::metal); outline(cr, 2, palette::metalDark);
         setColor(cr, palette::metalDark);
         // Sixteen studs stand 22.5 degrees apart, 6 inside the rim of the ring. Each is filled
         // before the next is begun, so no line joins them.
         for (int k = 0; k < 16; ++k) { double a = k * PI / 8; cairo_arc(cr, 84 + 54 * std::cos(a), 128 + 54 * std::sin(a), 2, 0, 2 * PI); cairo_fill(cr); }
         // The two feed arms are 64 high and mirror each other about the frame's middle at 128: 8
         // to 72 and 184 to 248.
         for (double y : {8.0, 184.0}) {
           metalPlate(cr, 14, y, 30, 64, palette::metal);
           // The eggs lie 15 apart from 10 below the arm's top. With a half height of 7 the last
           // one ends at 62 of the arm's 64.
           for (int k = 0; k < 4; ++k) { ellipsePath(cr, 29, y + 10 + 15 * k, 6, 7); fillShaded(cr, 29, y + 10 + 15 * k, 7, {1, 0.97, 0.88}); outline(cr, 1, {0.5, 0.45, 0.35}); }
         }
       } else {
         // From here on the order of painting makes the gun: housings, barrel, bands, muzzle, then
         // the chamber over them all. The housings mirror each other about 128, so both have to be
         // moved to keep the gun even.
         metalPlate(cr, 62, 6, 58, 50, palette::metal); metalPlate(cr, 62, 200, 58, 50, palette::metal);
         roundRectPath(cr, 6, 108, 70, 40, 8); fillShaded(cr, 40, 118, 40, palette::metal); outline(cr, 2, palette::metalDark);
         // The bands reach 4 beyond the barrel above and below (104 to 152 against 108 to 148), so
         // they stand out as rings round it.
         for (double x : {26.0, 46.0}) { cairo_rectangle(cr, x, 104, 8, 48); fillShaded(cr, x + 4, 128, 24, palette::metalDark); cairo_new_path(cr); }
         roundRectPath(cr, 0, 96, 16, 64, 5); fillShaded(cr, 8, 128, 32, palette::metalDark); outline(cr, 1.5, {0.1, 0.1, 0.12});
         // The dark bore lies near the muzzle's left end, the side that the gun fires towards.
         ellipsePath(cr, 5, 128, 3, 18); setColor(cr, {0.05, 0.02, 0.02}); cairo_fill(cr);
         // The chamber begins at x = 56 and covers the barrel's rear, which runs on to 76, as well
         // as 6 of each housing. Painted earlier, it would show their ends lying on top of it.
         roundRectPath(cr, 56, 50, 70, 156, 24); fillShaded(cr, 92, 110, 70, {0.75, 0.3, 0.5}); outline(cr, 2.5, {0.3, 0.1, 0.2});
         cairo_arc(cr, 92, 128, 30, 0, 2 * PI); fillShaded(cr, 92, 128, 30, palette::metalDark); cairo_new_path(cr);
         // The egg is painted after the dark window disc and is smaller than it, so a dark rim
         // remains all round.
         ellipsePath(cr, 92, 128, 18, 24); fillShaded(cr, 87, 120, 24, {1, 0.97, 0.88}); outline(cr, 1.5, {0.5, 0.45, 0.35});
       } }},
    {"ironchefApron", 2, 64, 64, 4, DRAW { UNUSED_RNG;
       double sw = 4 * std::sin(c.phase() * 2 * PI); cairo_move_to(cr, 16, 4); cairo_line_to(cr, 48, 4); cairo_line_to(cr, 54 + sw, 60); cairo_line_to(cr, 10 + sw, 60); cairo_close_path(cr);
       fillShaded(cr, 32, 32, 32, {1, 1, 1}); outline(cr, 1.5, {0.5, 0.5, 0.6}); setColor(cr, palette::prizeRed); cairo_rectangle(cr, 14, 14, 36, 5); cairo_fill(cr); }},
    {"ironchefBody", 1, 128, 128, 1, DRAW { UNUSED_RNG;
       bigChickenBody(cr, c, {0.95, 0.93, 0.88}); setColor(cr, {1, 1, 1}); ellipsePath(cr, 64, 14, 26, 14); cairo_fill(cr); cairo_rectangle(cr, 46, 14, 36, 18); cairo_fill(cr);
       drawChickenFace(cr, 64, 52, 18, 0, 0); }},
    {"ironchefArm", 0, 0, 0, 3, DRAW { UNUSED_RNG;
       if (c.index < 2) { roundRectPath(cr, 2, 6, c.w - 4, c.h - 12, 10); fillShaded(cr, c.w / 2, c.h / 2, c.w / 2, palette::chickenBody); outline(cr, 1.2, palette::chickenShade); }
       else { cairo_arc(cr, 20, 20, 14, 0, 2 * PI); fillShaded(cr, 20, 20, 14, palette::beak); outline(cr, 1.2, {0.5, 0.25, 0}); } },
     ironchefArmLayout, 128, 104},
    {"ironchefProjectiles", 4, 32, 32, 8, DRAW { UNUSED_RNG; drawFood(cr, 16, 16, 13, c.index); }},
    {"bossEggCity", 1, 256, 256, 1, DRAW {
       ellipsePath(cr, 128, 150, 120, 100); fillShaded(cr, 128, 150, 120, {0.95, 0.9, 0.8}); cairo_new_path(cr);
       for (int k = 0; k < 14; ++k) { double x = rng.range(40, 200), h = rng.range(30, 110); metalPlate(cr, x, 130 - h, rng.range(14, 26), h, hsv(0.55 + rng.uniform() * 0.2, 0.3, 0.8));
         // Every tower stands on the line y = 130 and grows upwards, so 130 - h is its top. The
         // four windows hang from that top, 12 apart, whatever the tower's height.
         setColor(cr, {1, 1, 0.5}, 0.9); for (int w = 0; w < 4; ++w) { cairo_rectangle(cr, x + 4, 130 - h + 6 + w * 12, 4, 4); cairo_fill(cr); } } (void)c; }},
    {"appleCore", 4, 48, 64, 4, DRAW { UNUSED_RNG;
       double s = 1 + 0.08 * std::sin(c.phase() * 2 * PI); ellipsePath(cr, 24, 12, 16 * s, 10); ellipsePath(cr, 24, 52, 16 * s, 10); fillShaded(cr, 24, 32, 24, palette::prizeRed); cairo_new_path(cr);
       ellipsePath(cr, 24, 32, 9 * s, 20); fillShaded(cr, 24, 32, 20, {1, 0.95, 0.7}); cairo_new_path(cr); setColor(cr, {0.4, 0.25, 0.1}); cairo_rectangle(cr, 23, 0, 3, 6); cairo_fill(cr); }},
    {"infinichickBody", 1, 128, 128, 1, DRAW { UNUSED_RNG; bigChickenBody(cr, c, {0.6, 0.5, 0.95}); }},
    {"infinichickHead", 2, 64, 64, 4, DRAW { UNUSED_RNG; bigChickenHead(cr, c, {0.6, 0.5, 0.95}); }},
    {"infinichickLimbs", 0, 0, 0, 3, DRAW { UNUSED_RNG; limbDraw(cr, c, {0.6, 0.5, 0.95}); }, superchickLimbs, 128, 104},
    // The yellow chick's body, then the pale wings and belly drawn over it, which the game tints:
    // a second whole body would hide the chick under its tint.
    {"bosschickBody", 2, 128, 128, 2, DRAW { UNUSED_RNG;
       if (c.index == 0) { bigChickenBody(cr, c, palette::chickYellow); return; }
       drawWing(cr, c.w / 2, c.h * 0.45, c.w * 0.45, 0.2, {0.95, 0.95, 0.95});
       // Only the wing tips that show beside the body.
       cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR); ellipsePath(cr, c.w / 2, c.h * 0.55, c.w * 0.36, c.h * 0.42); cairo_fill(cr);
       cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
       ellipsePath(cr, c.w / 2, c.h * 0.72, c.w * 0.22, c.h * 0.2); fillShaded(cr, c.w / 2, c.h * 0.72, c.h * 0.2, {0.95, 0.95, 0.95});
       outline(cr, 1.5, {0.45, 0.45, 0.45}); }},
    {"bosschickHead", 2, 64, 64, 4, DRAW { UNUSED_RNG; bigChickenHead(cr, c, palette::chickYellow); }},
    {"bosschickLimbs", 0, 0, 0, 3, DRAW { UNUSED_RNG; limbDraw(cr, c, palette::chickYellow); }, superchickLimbs, 128, 104},
    {"invaderAliens", 8, 32, 32, 16, DRAW { UNUSED_RNG;
       // Pixel aliens, two animation frames per kind.
       static const uint16_t shapes[4][8] = {{0x0810, 0x0420, 0x0FF0, 0x1BD8, 0x3FFC, 0x2FF4, 0x2814, 0x0660},
                                             {0x03C0, 0x1FF8, 0x3FFC, 0x399C, 0x3FFC, 0x0660, 0x0DB0, 0x3018},
                                             {0x0180, 0x03C0, 0x07E0, 0x0DB0, 0x0FF0, 0x0240, 0x05A0, 0x0A50},
                                             {0x07E0, 0x1FF8, 0x3DBC, 0x3FFC, 0x0FF0, 0x1818, 0x1428, 0x2004}};
       int kind = c.index / 2; const uint16_t* s = shapes[kind % 4]; setColor(cr, hsv(kind / 8.0, 0.8, 1));
       for (int y = 0; y < 8; ++y) { uint16_t bits = s[y]; if (c.index % 2 && y >= 6) bits = static_cast<uint16_t>((bits << 1) | (bits >> 1));
         // The highest bit is the leftmost of 16 columns, and each set bit becomes a 2 by 2
         // square: x = 4 tests 0x0800 and paints at 8. The eight rows start at y = 8 and so fill
         // the middle half of the 32 high frame. Odd frames come with their two lowest rows
         // smeared sideways, which moves the feet.
         for (int x = 0; x < 16; ++x) if (bits & (0x8000 >> x)) { cairo_rectangle(cr, x * 2, 8 + y * 2, 2, 2); cairo_fill(cr); } } }},
    {"invaderBoss", 4, 36, 36, 7, DRAW { UNUSED_RNG;
       // The mothership's tiles, 36 units apart on the ship so neighbours join: a hull block,
       // four stepped slopes (filled towards bottom-right, bottom-left, top-left, top-right),
       // a lamp and an eye, each of 6 x 6 invader pixels; a pale hull, so the pink of an open
       // block shows.
       auto filled = [&](int x, int y) {
         switch (c.index) {
           // The comparisons include the diagonal itself, so each slope keeps 21 of its 36 blocks.
           // Here the top row has just its rightmost block and the bottom row all six, which gives
           // full edges on the right and at the bottom for the neighbouring tiles to meet.
           case 1: return x + y >= 5;
           case 2: return x <= y;
           case 3: return x + y <= 5;
           case 4: return x >= y;
           // Frames 0, 5 and 6 are full tiles; the lamp and the eye are painted over theirs after
           // the loop.
           default: return true;
         } };
       for (int y = 0; y < 6; ++y) for (int x = 0; x < 6; ++x) if (filled(x, y)) {
         setColor(cr, hsv(0.7, 0.08, 0.95)); cairo_rectangle(cr, x * 6, y * 6, 6, 6); cairo_fill(cr);
         // A darker line along the lower and right side of each block makes the grid of pixels
         // visible. The upright part stops one short of the bottom, where the other part already
         // covers the corner.
         setColor(cr, hsv(0.7, 0.2, 0.62)); cairo_rectangle(cr, x * 6 + 1, y * 6 + 5, 5, 1); cairo_rectangle(cr, x * 6 + 5, y * 6 + 1, 1, 4); cairo_fill(cr); }
       if (c.index == 5) { setColor(cr, {1, 0.95, 0.5}); cairo_rectangle(cr, 12, 12, 12, 12); cairo_fill(cr); setColor(cr, {1, 1, 1}); cairo_rectangle(cr, 15, 15, 6, 6); cairo_fill(cr); }
       if (c.index == 6) { setColor(cr, {0.1, 0, 0.15}); cairo_rectangle(cr, 6, 12, 24, 12); cairo_fill(cr); setColor(cr, {1, 0.2, 0.2}); cairo_rectangle(cr, 15, 12, 6, 12); cairo_fill(cr); } }},
    {"invaderBullet", 1, 16, 8, 1, DRAW { UNUSED_RNG; streak(cr, c, {1, 1, 1}); }},
    {"rodevizIquare", 1, 32, 32, 1, DRAW { UNUSED_RNG; setColor(cr, {0.3, 1, 0.3}); cairo_rectangle(cr, 6, 6, 20, 20); cairo_fill(cr); setColor(cr, {0, 0, 0}); cairo_rectangle(cr, 10, 12, 4, 4); cairo_rectangle(cr, 18, 12, 4, 4); cairo_fill(cr); (void)c; }},
    {"spaceBurger", 3, 64, 64, 3, DRAW { UNUSED_RNG; cairo_translate(cr, 32, 32); cairo_rotate(cr, c.index * 0.2 - 0.2); drawFood(cr, 0, 0, 28, 2); }},
    {"portal", 1, 128, 128, 1, DRAW { UNUSED_RNG;
       for (int k = 0; k < 6; ++k) { cairo_save(cr); cairo_translate(cr, 64, 64); cairo_rotate(cr, k * PI / 3); cairo_move_to(cr, 0, 0);
         // One arm is a single curve from the centre, repeated every 60 degrees by turning the
         // canvas. The glow follows after the loop, so it lies over all six.
         cairo_curve_to(cr, 30, -10, 50, 20, 58, 40); outline(cr, 6, {0.6, 0.4, 1}, 0.6); cairo_restore(cr); }
       glow(cr, 64, 64, 60, {0.5, 0.3, 1}, 0.7); (void)c; }},
    {"sun", 1, 128, 128, 1, DRAW { UNUSED_RNG; glow(cr, 64, 64, 64, {1, 0.8, 0.3}); cairo_arc(cr, 64, 64, 40, 0, 2 * PI); fillShaded(cr, 64, 64, 40, {1, 0.85, 0.4}); cairo_new_path(cr); (void)c; }},
    // The upper half of the globe: the picture's bottom edge, where its skin is anchored,
    // runs through the globe's centre, so the story's Earth just below the screen rises half
    // into view.
    {"earth", 1, 256, 128, 1, DRAW { (void)c; drawPlanet(cr, 128, 128, 124, {0.1, 0.35, 0.8}, {0.2, 0.7, 0.25}, rng); }},
    // The giant cannon of the intro story, twice a ship's width: its base with struts, then
    // the turret and barrel drawn over it at the same place.
    {"eggCannonCutscene", 1, 256, 128, 2, DRAW { UNUSED_RNG;
       if (c.index == 0) {
         // The struts are 36 wide and even about x = 128: the outer two cover 44 to 80 and 176 to
         // 212.
         for (double x : {44.0, 110.0, 176.0}) { cairo_rectangle(cr, x, 88, 36, 40); fillShaded(cr, x + 18, 108, 30, palette::metalDark); outline(cr, 2, {0.1, 0.1, 0.12}); }
         // The deck reaches down to 94 and the struts start at 88, so it has to be painted after
         // them to hide their tops.
         metalPlate(cr, 16, 66, 224, 28, palette::metalDark);
       } else {
         // The barrel is drawn upright and leans about 20 degrees to the left, as a negative angle
         // turns anticlockwise on the canvas. It turns about (128, 70), close to the turret's
         // centre, so another angle would still leave its foot under the turret.
         cairo_save(cr); cairo_translate(cr, 128, 70); cairo_rotate(cr, -0.35);
         roundRectPath(cr, -20, -68, 40, 72, 10); fillShaded(cr, 0, -36, 40, {0.55, 0.25, 0.45}); outline(cr, 2, {0.25, 0.08, 0.2});
         // The dark opening lies near the barrel's upper end and is drawn in the same turned
         // coordinates, so it leans along with the barrel.
         ellipsePath(cr, 0, -66, 18, 8); fillShaded(cr, 0, -66, 18, {0.12, 0.1, 0.12}); cairo_new_path(cr);
         cairo_restore(cr);
         // The turret is painted after the barrel and hides its foot. The barrel is 68 long from
         // its pivot and the turret's radius is 40, so a little under half of the barrel shows.
         cairo_arc(cr, 128, 72, 40, 0, 2 * PI); fillShaded(cr, 128, 72, 40, {0.7, 0.3, 0.5}); outline(cr, 2, {0.3, 0.1, 0.2});
         cairo_arc(cr, 128, 72, 14, 0, 2 * PI); fillShaded(cr, 128, 72, 14, {0.95, 0.8, 0.2}); outline(cr, 1.5, {0.4, 0.3, 0.05});
         cairo_new_path(cr);
       } }},
    {"eggCannonEgg", 1, 64, 80, 1, DRAW { UNUSED_RNG; ellipsePath(cr, 32, 42, 28, 36); fillShaded(cr, 32, 40, 36, {1, 0.97, 0.88}); outline(cr, 1.5, {0.5, 0.45, 0.35}); (void)c; }},
    {"deathstar", 1, 128, 128, 2, DRAW {
       if (c.index == 0) { drawPlanet(cr, 64, 64, 60, palette::metal, palette::metalDark, rng); cairo_arc(cr, 40, 44, 12, 0, 2 * PI); fillShaded(cr, 40, 44, 12, palette::metalDark); cairo_new_path(cr); }
       else { for (int k = 0; k < 10; ++k) { ellipsePath(cr, 64 + rng.range(-30, 30), 64 + rng.range(-30, 30), rng.range(8, 24), rng.range(6, 18)); setColor(cr, {1, 0.95, 0.7}, 0.9); cairo_fill(cr); }
         // The yolk goes on after the ten random pale blots, so it is whole in every case.
         cairo_arc(cr, 64, 64, 20, 0, 2 * PI); fillShaded(cr, 64, 64, 20, {1, 0.7, 0}); cairo_new_path(cr); } }},
    {"viruvorPuppet", 4, 64, 64, 8, DRAW { UNUSED_RNG; drawChicken(cr, 32, 30, 16, std::cos(c.phase() * 2 * PI), palette::chickenBody); }},
    {"crabWreck", 1, 256, 128, 1, DRAW { (void)c; for (int k = 0; k < 8; ++k) { Cell part{0, 1, 80, 80}; cairo_save(cr); cairo_translate(cr, 20 + k * 25, 20 + (k % 3) * 10); crabPart(cr, part, {0.5, 0.2, 0.15}, rng); cairo_restore(cr); } }},
    {"planets", 4, 64, 64, 12, DRAW {
       const Rgb a[] = {{0.8, 0.4, 0.2}, {0.2, 0.5, 0.9}, {0.9, 0.8, 0.5}, {0.5, 0.8, 0.4}, {0.7, 0.3, 0.6}, {0.9, 0.9, 0.95}, {0.9, 0.5, 0.1}, {0.3, 0.3, 0.7}, {0.6, 0.6, 0.5}, {0.3, 0.8, 0.8}, {0.8, 0.2, 0.2}, {0.95, 0.75, 0.3}};
       drawPlanet(cr, 32, 32, c.index % 4 == 2 ? 20 : 28, a[c.index], mix(a[c.index], {1, 1, 1}, 0.4), rng, c.index % 4 == 2); }},
    {"supernovaPlanet", 1, 256, 256, 1, DRAW { (void)c; glow(cr, 128, 128, 128, {1, 0.5, 0.1}); drawPlanet(cr, 128, 128, 90, {1, 0.6, 0.1}, {1, 0.9, 0.4}, rng); }},
    {"eggCityFrags", 3, 48, 48, 6, DRAW { shard(cr, c, hsv(0.55 + c.index * 0.05, 0.25, 0.85), rng, 1.0); }},
    {"sputnik", 1, 64, 64, 1, DRAW { UNUSED_RNG; cairo_arc(cr, 28, 28, 14, 0, 2 * PI); fillShaded(cr, 28, 28, 14, palette::metal); cairo_new_path(cr);
       for (int k = 0; k < 4; ++k) { double a = PI / 4 + k * 0.25; cairo_move_to(cr, 28 + 12 * std::cos(a), 28 + 12 * std::sin(a)); cairo_line_to(cr, 28 + 34 * std::cos(a), 28 + 34 * std::sin(a)); }
       outline(cr, 1.5, palette::metalDark); (void)c; }},
    {"droidCutscene", 3, 64, 64, 6, DRAW { UNUSED_RNG;
       roundRectPath(cr, 12, 14, 40, 36, 10); fillShaded(cr, 32, 32, 24, palette::metal); outline(cr, 1.5, palette::metalDark);
       Rgb eye = c.index < 3 ? Rgb{0.3, 1, 0.5} : palette::foeShot; glow(cr, 32, 30, 6 + c.index, eye); }},
    {"hud-touchscreen", 1, 256, 128, 1, DRAW { UNUSED_RNG; drawGuiPanel(cr, 0, 0, c.w, c.h, palette::gui, 0.6, false);
       for (int k = 0; k < 3; ++k) { cairo_arc(cr, 50 + k * 78, 64, 26, 0, 2 * PI); outline(cr, 3, {1, 1, 1}, 0.8); } }},
    {"channelLogo", 1, 256, 128, 1, DRAW { UNUSED_RNG; drawGuiPanel(cr, 8, 24, c.w - 16, c.h - 48, {0.5, 0.2, 0.6}, 0.9, false); text(cr, "CHANNEL", 128, 64, 30, {1, 1, 1}); }},
    // A band of pulled energy that the game bends along its orbit: a crackling violet beam,
    // brightest midway and fading out towards both ends.
    {"energyPull2", 1, 128, 32, 1, DRAW {
       cairo_push_group(cr); beamStrip(cr, c, {0.55, 0.35, 1}, 0.35, rng);
       for (int k = 0; k < 5; ++k) glow(cr, 16 + k * 24, c.h / 2, 7, {0.75, 0.6, 1}, 0.9);
       cairo_pop_group_to_source(cr);
       cairo_pattern_t* ends = cairo_pattern_create_linear(0, 0, c.w, 0);
       cairo_pattern_add_color_stop_rgba(ends, 0, 0, 0, 0, 0); cairo_pattern_add_color_stop_rgba(ends, 0.3, 0, 0, 0, 1);
       cairo_pattern_add_color_stop_rgba(ends, 0.7, 0, 0, 0, 1); cairo_pattern_add_color_stop_rgba(ends, 1, 0, 0, 0, 0);
       cairo_mask(cr, ends); cairo_pattern_destroy(ends); }},
    // A pan seen from above with a fried egg in it, its handle to the right of the bowl (the
    // bowl's centre 14 pixels left of the frame's): the egg jiggles and a glint runs round the rim.
    {"fryingPan", 2, 96, 48, 8, DRAW { UNUSED_RNG;
       const double bx = c.w / 2 - 14, by = c.h / 2, t = c.t();
       roundRectPath(cr, bx + 18, by - 3.5, 40, 7, 3.5); fillShaded(cr, bx + 38, by, 20, {0.35, 0.2, 0.1}); outline(cr, 1, {0.15, 0.08, 0.03});
       cairo_arc(cr, bx + 52, by, 1.8, 0, 2 * PI); setColor(cr, {0.1, 0.05, 0.02}); cairo_fill(cr);
       cairo_arc(cr, bx, by, 22, 0, 2 * PI); fillShaded(cr, bx, by, 22, palette::metal); outline(cr, 1.5, palette::metalDark);
       cairo_arc(cr, bx, by, 18, 0, 2 * PI); fillShaded(cr, bx, by, 18, {0.16, 0.16, 0.19}); cairo_new_path(cr);
       const double wobble = std::sin(t * PI);
       ellipsePath(cr, bx - 1, by + 1, 12 + 1.5 * wobble, 10 - wobble); fillShaded(cr, bx - 1, by + 1, 12, {1, 0.98, 0.93}); cairo_new_path(cr);
       cairo_arc(cr, bx + 1 + wobble, by - 1, 5, 0, 2 * PI); fillShaded(cr, bx + 1, by - 1, 5, {1, 0.7, 0.08}); cairo_new_path(cr);
       for (int k = 0; k < 3; ++k) { double a = 2.2 + k * 1.9 + t * 1.3; cairo_arc(cr, bx + 15 * std::cos(a), by + 15 * std::sin(a), 1.2 + 0.6 * ((k + c.index) % 2), 0, 2 * PI); outline(cr, 0.8, {1, 1, 1}, 0.6); }
       const double g = -PI * 0.75 + t * PI * 1.5; cairo_arc(cr, bx, by, 20.5, g, g + 0.5); outline(cr, 2, {1, 1, 1}, 0.85); }},
};

#undef DRAW
#undef UNUSED_RNG

// Lays the frames out row by row from the top left; the last row may stay partly empty. Every
// frame gets the recipe's vertical origin adjustment and no horizontal one.
std::vector<FrameRect> gridFrames(const TextureRecipe& r) {
  std::vector<FrameRect> frames;
  // Frame 6 of a sheet with 4 columns of 64 by 64 cells lies at (128, 64). Rows with a layout have
  // 0 columns and would divide by zero here, so renderTexture comes here only when a recipe has no
  // layout.
  for (int i = 0; i < r.count; ++i)
    frames.push_back({(i % r.cols) * r.cellW, (i / r.cols) * r.cellH, r.cellW, r.cellH, 0, r.originAdjustY});
  return frames;
}

}  // namespace

// The span looks straight at the static table, so it stays valid for the whole run and nobody has
// to free anything.
std::span<const TextureRecipe> textureRecipes() { return RECIPES; }

// Compares whole names, upper and lower case apart, from the table's start, so the first of two
// equal names would win. An unknown name gives nullptr, which the caller has to check; name itself
// must not be null.
const TextureRecipe* findTextureRecipe(const char* name) {
  for (const TextureRecipe& r : RECIPES)
    if (std::strcmp(r.name, name) == 0) return &r;
  return nullptr;
}

// Shrinks each frame to what is drawn in it plus one pixel, evenly about its centre. The pixels
// stay where they are and only the rectangles change, so the centre keeps its place and an
// animation does not jump between frames. The frames must lie inside the image, as the pixel
// lookup checks no bounds.
void trimFramesToInk(const Image& image, std::vector<FrameRect>& frames) {
  for (FrameRect& f : frames) {
    // With an odd size the centre falls in the middle of a pixel, and a rectangle of twice a whole
    // half size could not keep it there, so such frames are left as they are.
    if (f.width % 2 != 0 || f.height % 2 != 0) continue;
    const int cx = f.left + f.width / 2, cy = f.top + f.height / 2;
    // Half sizes; one pixel each way for a frame that draws nothing.
    int hx = 1, hy = 1;
    // The search uses the frame's old bounds throughout; the frame is replaced only after both
    // loops are done.
    for (int y = f.top; y < f.top + f.height; ++y)
      for (int x = f.left; x < f.left + f.width; ++x) {
        // The top byte is alpha, so the faintest trace of colour counts as ink. Cutting at a
        // higher value would clip the soft edges of smoke.
        if ((image.pixels[static_cast<size_t>(y) * image.width + x] >> 24) == 0) continue;
        // Pixel x covers x to x + 1, and one more on each side is kept as margin. With the centre
        // at 32 and ink from 20 to 40 the two sides need 13 and 10; the larger wins, and the frame
        // runs from 19 to 45.
        hx = std::max({hx, cx - (x - 1), (x + 2) - cx});
        hy = std::max({hy, cy - (y - 1), (y + 2) - cy});
      }
    // The margin can reach past the frame: ink in the first column of a 64 wide frame asks for 33.
    // The cap holds it at 32, so a frame does not grow into its neighbour.
    hx = std::min(hx, f.width / 2);
    hy = std::min(hy, f.height / 2);
    // The origin adjustments carry over unchanged, which is right because the centre has not
    // moved.
    f = {cx - hx, cy - hy, 2 * hx, 2 * hy, f.originAdjustX, f.originAdjustY};
  }
}

// Fills image and frames for one recipe and replaces what they held before. A recipe needs either
// a paint or a draw function; paint is tried first.
void renderTexture(const TextureRecipe& recipe, Image& image, std::vector<FrameRect>& frames) {
  // The generator starts from the recipe's name, so a texture does not depend on which others were
  // made before it. Its frames do share it: one more random draw in an early frame changes all the
  // later ones.
  Rng rng(recipe.name);
  if (recipe.paint) {
    image.width = recipe.width;
    image.height = recipe.height;
    // Paint functions get a picture of the stated size that is already opaque black, so they write
    // straight into the array without sizing it.
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0xFF000000u);
    recipe.paint(image, rng);
    // A painted picture is one single frame. The early return also skips the alpha conversion and
    // the trimming, which are for cairo's drawings.
    frames = {{0, 0, image.width, image.height, 0, 0}};
    return;
  }
  // Recipes with their own layout also state their picture's size. The layout's rectangles have to
  // fit into it, since nothing here widens the picture for them.
  frames = recipe.layout ? recipe.layout() : gridFrames(recipe);
  int w = recipe.width, h = recipe.height;
  if (!recipe.layout) {
    w = recipe.cols * recipe.cellW;
    // Rounds up to whole rows: 241 frames in 15 columns give (241 + 14) / 15 = 17 rows. Plain
    // division would give 16 and lose the last frame.
    h = ((recipe.count + recipe.cols - 1) / recipe.cols) * recipe.cellH;
  }
  // A new cairo surface starts fully transparent, so whatever a drawing leaves untouched stays
  // clear.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  for (size_t i = 0; i < frames.size(); ++i) {
    const FrameRect& f = frames[i];
    // Everything a drawing does to the canvas, such as moves, turns, clip and blend mode, ends
    // with the matching restore, so the next frame starts afresh. The path is the exception and
    // carries over.
    cairo_save(cr);
    cairo_translate(cr, f.left, f.top);
    // The clip keeps glows and oversized shapes from running into neighbouring frames. It takes
    // the whole current path, so a path left over from the frame before would open part of this
    // frame's surroundings as well.
    cairo_rectangle(cr, 0, 0, f.width, f.height);
    cairo_clip(cr);
    cairo_new_path(cr);
    // The drawing sees its own frame with the origin at the top left corner, and the count is that
    // of the frames really laid out, whichever way they came about.
    Cell cell{static_cast<int>(i), static_cast<int>(frames.size()), double(f.width), double(f.height)};
    recipe.draw(cr, cell, rng);
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  // Cairo may still hold back drawing, so the surface must be flushed before its memory is read
  // directly.
  cairo_surface_flush(surface);
  // Cairo keeps premultiplied pixels; the texture loader expects straight alpha.
  image.width = w;
  image.height = h;
  image.pixels.resize(static_cast<size_t>(w) * h);
  // This memory belongs to the surface, so the surface is destroyed only after the loop has copied
  // every pixel.
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // Cairo decides how many bytes a row takes, so rows are found by its stride and not by assuming
  // four times the width.
  int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      // Cairo's pixels are whole 32-bit numbers with alpha in the top byte. Reading them as
      // numbers and not as single bytes gives the same result on machines of either byte order.
      uint32_t p = row[x], a = p >> 24;
      uint32_t out = 0;
      // A clear pixel has no colour to recover and would divide by zero, so it becomes plain 0.
      if (a != 0) {
        // Divides a colour by its alpha, with half of alpha added to round to the nearest. A
        // stored 64 at alpha 128 becomes (64 * 255 + 64) / 128 = 128. The cap comes into play only
        // if a colour exceeds its alpha, and then keeps it out of the next byte.
        auto un = [&](int s) { return std::min<uint32_t>(255, (((p >> s) & 0xFF) * 255 + a / 2) / a) << s; };
        out = (a << 24) | un(16) | un(8) | un(0);
      }
      image.pixels[static_cast<size_t>(y) * w + x] = out;
    }
  }
  cairo_surface_destroy(surface);
  // Trimming reads the finished pixels, so it must come last. The smoke and explosion recipes ask
  // for it: their young frames are much smaller than their cells.
  if (recipe.trimToInk) trimFramesToInk(image, frames);
}
