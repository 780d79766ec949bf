/*
 * Draws the game's subjects with Cairo and paints space backgrounds straight into pixel arrays.
 * Small helpers build a path, shade it or stroke it, and the subject functions stack such shapes
 * back to front, so a later shape covers an earlier one. The Cairo context carries state between
 * calls: the current path, source colour, line width and line cap stay as the last helper left
 * them. A path shaded by fillShaded is still there afterwards and must be stroked, clipped or
 * cleared before the next shape begins. The two scenery painters bypass Cairo; paintNebula
 * overwrites its image while paintStarfield adds to it, so clouds go before stars.
 */
#include "Painter.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double PI = 3.14159265358979323846;
}

// Hue is a fraction of a full turn and wraps, so 1.25 and -0.75 both mean 0.25. The turn is cut
// into six sectors; in each one channel stays at v, one at the low value p, and one slides between
// them. With h = 0.5 the sector is 3 and f is 0, so q equals v and the result is {p, v, v}, a
// cyan.
Rgb hsv(double h, double s, double v) {
  h = std::fmod(h, 1.0);
  if (h < 0) h += 1.0;
  double i = std::floor(h * 6), f = h * 6 - i;
  double p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
  switch (static_cast<int>(i) % 6) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}
// Linear blend: t = 0 gives a and t = 1 gives b. t is not clamped here, so callers keep it within
// 0 to 1.
Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
// A factor below 1 darkens and keeps the hue. Above 1 the channels are capped at 1 one by one,
// which can shift the hue. There is no lower cap, so k must not be negative.
Rgb scale(Rgb c, double k) { return {std::min(1.0, c.r * k), std::min(1.0, c.g * k), std::min(1.0, c.b * k)}; }

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// Appends an ellipse to the current path without painting it. The transform is restored before
// anyone strokes, so the pen keeps an even width instead of being squashed along with the circle;
// Cairo's save and restore leave the path itself alone.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // A scale of zero would make the matrix singular and put the whole context into an error state,
  // after which Cairo ignores further drawing. The floor keeps a vanishing ellipse harmless.
  cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
  // Without a fresh sub path cairo_arc would draw a line from the current point to the start of
  // the ellipse.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
  cairo_restore(cr);
}

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  // The radius may not exceed half the shorter side, or opposite corners would overlap. A 40 by 20
  // box asked for radius 18 gets 10 and turns into a capsule.
  r = std::min(r, std::min(w, h) / 2);
  cairo_new_sub_path(cr);
  // The corners run clockwise from the top right, and cairo_arc joins each to the one before with
  // a straight line, which forms the sides.
  cairo_arc(cr, x + w - r, y + r, r, -PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, PI / 2, PI);
  cairo_arc(cr, x + r, y + r, r, PI, 1.5 * PI);
  cairo_close_path(cr);
}

void fillShaded(cairo_t* cr, double cx, double cy, double r, Rgb base, double alpha) {
  // The small inner circle sits up and to the left of the centre, which places the highlight
  // there. The outer circle reaches 1.15 r, so at distance r the shade has not quite reached its
  // darkest; past the outer circle the last colour simply continues.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.05, cx, cy, r * 1.15);
  Rgb hi = mix(base, {1, 1, 1}, 0.55), lo = scale(base, 0.45);
  cairo_pattern_add_color_stop_rgba(p, 0, hi.r, hi.g, hi.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.55, base.r, base.g, base.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, lo.r, lo.g, lo.b, alpha);
  cairo_set_source(cr, p);
  // The path survives the fill so that a caller can follow with outline or cairo_clip on the same
  // shape. A caller that wants neither has to call cairo_new_path, or the shape joins the next
  // fill.
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern, so dropping ours here is right even though
  // it remains the current source.
  cairo_pattern_destroy(p);
}

// Strokes the current path and consumes it, which makes this the usual end of a shape begun with
// fillShaded. It also replaces the source colour and line width, so a caller sets its own again
// afterwards.
void outline(cairo_t* cr, double width, Rgb c, double alpha) {
  setColor(cr, c, alpha);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// Expects an empty path: the arc below starts no sub path of its own, so a leftover current point
// would be connected to the disc. Brightness falls quickly, to 0.85 of the core at a fifth of the
// radius and 0.3 at just over half, and reaches zero at r, so the disc shows no edge.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double coreAlpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, coreAlpha);
  cairo_pattern_add_color_stop_rgba(p, 0.2, c.r, c.g, c.b, coreAlpha * 0.85);
  cairo_pattern_add_color_stop_rgba(p, 0.55, c.r, c.g, c.b, coreAlpha * 0.3);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, r, 0, 2 * PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// Three strokes on the same segment, from wide and faint to narrow and opaque; reversed, the halo
// would cover the core. A width of 10 gives strokes of 10, 6 and 3 pixels at alpha 0.25, 0.6 and
// 1. The round cap stays set on the context after the return.
void glowLine(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const double widths[] = {1.0, 0.6, 0.3};
  const double alphas[] = {0.25, 0.6, 1.0};
  for (int i = 0; i < 3; ++i) {
    Rgb col = i == 2 ? mix(c, {1, 1, 1}, 0.8) : c;
    setColor(cr, col, alphas[i]);
    // Below one pixel a stroke would fade into its surroundings, so thin lines keep a visible
    // core: a width of 2 gives 2, 1.2 and 1.
    cairo_set_line_width(cr, std::max(1.0, width * widths[i]));
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
  }
}

void text(cairo_t* cr, const char* s, double cx, double cy, double size, Rgb c, bool bold) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s, &e);
  // Centres the inked box, not the advance width, by taking out the bearings. With cx = 100, a
  // width of 40 and a bearing of 2, x becomes 78 and the ink runs from 80 to 120. The vertical
  // centre therefore depends on the letters: a word with descenders sits differently from one
  // without.
  double x = cx - e.width / 2 - e.x_bearing, y = cy - e.height / 2 - e.y_bearing;
  // The shadow goes first so the coloured text covers it. cairo_show_text moves the current point
  // past the last glyph, hence the second move before the text itself, and that point also remains
  // after the return.
  cairo_move_to(cr, x + 1.5, y + 1.5);
  setColor(cr, {0, 0, 0}, 0.6);
  cairo_show_text(cr, s);
  cairo_move_to(cr, x, y);
  setColor(cr, c);
  cairo_show_text(cr, s);
}

// The accent hue is variant / 48, so 48 variants go once around the wheel and variant 48 looks
// like variant 0. Any style other than 0 and 2 gets the riveted pattern, but the metal base colour
// belongs to style 1 alone.
void drawChickenBody(cairo_t* cr, double cx, double cy, double r, int style, int variant) {
  // style 0 stripes, 1 metal, 2 leotard; the variant shifts the accent hue around the wheel.
  double hue = variant / 48.0;
  Rgb base = style == 1 ? palette::metal : palette::chickenBody;
  ellipsePath(cr, cx, cy, r * 0.82, r);
  fillShaded(cr, cx, cy, r, base);
  // The clip confines the pattern to the body and can be widened again only by restoring, so the
  // save has to come before it. It uses the ellipse that fillShaded left in the path, and consumes
  // it.
  cairo_save(cr);
  cairo_clip(cr);
  if (style == 0) {
    // Stripes on the belly; the upper part stays plain, where the face sits.
    Rgb stripe = hsv(hue, 0.75, 0.95);
    for (int i = 0; i <= 2; ++i) {
      setColor(cr, stripe, 0.85);
      // Stripe centres lie 0.12, 0.44 and 0.76 r below the middle, each stripe 0.16 r thick. They
      // are drawn 2 r wide and the clip trims them to the body's curve.
      cairo_rectangle(cr, cx - r, cy + r * (0.12 + i * 0.32) - r * 0.08, 2 * r, r * 0.16);
      cairo_fill(cr);
    }
  } else if (style == 2) {
    Rgb suit = hsv(hue, 0.85, 0.85);
    setColor(cr, suit, 0.9);
    // The suit reaches from just above the middle to 1.15 r below it, past the body's lower edge;
    // the clip cuts off the excess.
    ellipsePath(cr, cx, cy + r * 0.55, r * 0.9, r * 0.6);
    cairo_fill(cr);
    setColor(cr, {1, 1, 1}, 0.8);
    ellipsePath(cr, cx, cy + r * 0.3, r * 0.25, r * 0.12);
    cairo_fill(cr);
  } else {
    setColor(cr, palette::metalDark, 0.9);
    cairo_set_line_width(cr, std::max(1.0, r * 0.06));
    for (int i = -1; i <= 1; ++i) {
      cairo_move_to(cr, cx - r, cy + i * r * 0.5);
      cairo_line_to(cr, cx + r, cy + i * r * 0.5);
      cairo_stroke(cr);
    }
    Rgb rivet = hsv(hue, 0.6, 1.0);
    for (int i = 0; i < 6; ++i) {
      setColor(cr, rivet);
      // Six rivets spaced 0.24 r apart run from -0.6 r to 0.6 r, along the lowest of the three
      // bars, where the body is still wide enough to hold them.
      cairo_arc(cr, cx - r * 0.6 + i * r * 0.24, cy + r * 0.5, r * 0.05, 0, 2 * PI);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
  // The clip used up the first ellipse, so it is built again. The outline waits until after the
  // restore, since the clip would cut away the outer half of its stroke.
  ellipsePath(cr, cx, cy, r * 0.82, r);
  outline(cr, std::max(1.0, r * 0.06), scale(base, 0.35));
  // Little orange feet under the body.
  setColor(cr, palette::beak);
  // One triangle per side, mirrored by s. The feet end at exactly r below the centre, so they need
  // no more room than the body.
  for (int s = -1; s <= 1; s += 2) {
    cairo_move_to(cr, cx + s * r * 0.3, cy + r * 0.95);
    cairo_line_to(cr, cx + s * r * 0.45, cy + r * 1.0);
    cairo_line_to(cr, cx + s * r * 0.15, cy + r * 1.0);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
}

// Expects an empty path, because the comb begins with a bare arc. The gaze runs from -1 to 1 on
// each axis, and hurt is used directly as the opacity of the marks over the eyes, with 0 leaving
// them out.
void drawChickenFace(cairo_t* cr, double cx, double cy, double r, double eyeX, double eyeY, double hurt) {
  // Comb on top, two eyes whose pupils look along (eyeX, eyeY), beak below them.
  setColor(cr, palette::comb);
  for (int i = -1; i <= 1; ++i) {
    // The middle bump stands 0.08 r higher than its neighbours, so the comb tops out at 1.06 r
    // above the centre.
    cairo_arc(cr, cx + i * r * 0.22, cy - r * 0.78 - (i == 0 ? r * 0.08 : 0), r * 0.2, 0, 2 * PI);
    cairo_fill(cr);
  }
  for (int s = -1; s <= 1; s += 2) {
    double ex = cx + s * r * 0.3, ey = cy - r * 0.3;
    ellipsePath(cr, ex, ey, r * 0.26, r * 0.3);
    setColor(cr, palette::eyeWhite);
    cairo_fill_preserve(cr);
    outline(cr, std::max(0.8, r * 0.05), {0.1, 0.1, 0.1});
    setColor(cr, palette::pupil);
    // eyeY is subtracted because Cairo's y axis points down, so a positive value looks up. At eyeX
    // = 1 the pupil reaches 0.24 r from the eye's centre, still inside the white's half width of
    // 0.26 r.
    cairo_arc(cr, ex + eyeX * r * 0.12, ey - eyeY * r * 0.14, r * 0.12, 0, 2 * PI);
    cairo_fill(cr);
    if (hurt > 0) {
      setColor(cr, palette::comb, hurt);
      cairo_set_line_width(cr, std::max(1.0, r * 0.08));
      // The sign s mirrors the slope, so both strokes drop towards the beak: the inner end lies
      // 0.16 r below the outer one.
      cairo_move_to(cr, ex - r * 0.25, ey - r * 0.4 + s * r * 0.08);
      cairo_line_to(cr, ex + r * 0.25, ey - r * 0.4 - s * r * 0.08);
      cairo_stroke(cr);
    }
  }
  setColor(cr, palette::beak);
  cairo_move_to(cr, cx - r * 0.2, cy + r * 0.05);
  cairo_line_to(cr, cx + r * 0.2, cy + r * 0.05);
  cairo_line_to(cr, cx, cy + r * 0.42);
  cairo_close_path(cr);
  cairo_fill_preserve(cr);
  outline(cr, std::max(0.6, r * 0.04), {0.5, 0.25, 0});
}

// Draws both wings, mirrored about cx, as closed curves from root to tip and back. The shading is
// not mirrored, since the light comes from the upper left for both.
void drawWing(cairo_t* cr, double cx, double cy, double span, double lift, Rgb c) {
  // lift -1 (down) to 1 (up): the wing tip swings around its root.
  for (int s = -1; s <= 1; s += 2) {
    // At lift 1 the tip rises 0.6 span above the root, at -1 it drops as far below.
    double tipX = cx + s * span, tipY = cy - lift * span * 0.6;
    cairo_move_to(cr, cx + s * span * 0.15, cy - span * 0.1);
    // The upper control point follows the lift at half the tip's rate, so the leading edge bends
    // instead of turning as a stiff board.
    cairo_curve_to(cr, cx + s * span * 0.5, cy - span * 0.35 - lift * span * 0.3, tipX, tipY - span * 0.1, tipX, tipY);
    cairo_curve_to(cr, cx + s * span * 0.75, tipY + span * 0.25, cx + s * span * 0.4, cy + span * 0.3, cx + s * span * 0.1,
                   cy + span * 0.2);
    cairo_close_path(cr);
    fillShaded(cr, cx + s * span * 0.5, cy, span * 0.5, c);
    outline(cr, std::max(1.0, span * 0.04), scale(c, 0.4));
    // Feather lines.
    setColor(cr, scale(c, 0.6), 0.8);
    cairo_set_line_width(cr, std::max(0.8, span * 0.025));
    for (int k = 1; k <= 3; ++k) {
      double t = k / 4.0;
      // Three lines at t = 0.25, 0.5 and 0.75 along the wing. Both ends move with the lift in
      // proportion to t, the outer end more, so the lines follow the bend.
      cairo_move_to(cr, cx + s * span * (0.2 + 0.5 * t), cy + span * 0.05 - lift * span * 0.3 * t);
      cairo_line_to(cr, cx + s * span * (0.3 + 0.6 * t), cy + span * 0.22 - lift * span * 0.5 * t);
      cairo_stroke(cr);
    }
  }
}

// The wings come first so that the body hides their roots, and the face comes last. For sizing a
// sprite: the wing tips reach 1.5 r to either side and the body 1.2 r below cy, before the
// outline's width.
void drawChicken(cairo_t* cr, double cx, double cy, double r, double flap, Rgb body, double hurt) {
  drawWing(cr, cx, cy, r * 1.5, flap, mix(body, {1, 1, 1}, 0.2));
  ellipsePath(cr, cx, cy + r * 0.2, r * 0.82, r);
  fillShaded(cr, cx, cy + r * 0.2, r, body);
  outline(cr, std::max(1.0, r * 0.06), scale(body, 0.35));
  drawChickenFace(cr, cx, cy - r * 0.05, r * 0.75, 0, 0, hurt);
}

void drawShipFacingRight(cairo_t* cr, double cx, double cy, double s, double bank, bool alt) {
  cairo_save(cr);
  // Cairo applies the last transform to the points first: the ship is moved to the origin, turned
  // and moved back, so it turns about its own centre. With y pointing down a positive angle is
  // clockwise, which takes the nose from above to the right. The highlight turns along and ends up
  // at the upper right.
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, M_PI / 2);
  cairo_translate(cr, -cx, -cy);
  drawShip(cr, cx, cy, s, bank, alt);
  cairo_restore(cr);
}

void drawShip(cairo_t* cr, double cx, double cy, double s, double bank, bool alt) {
  // Top-down fighter pointing up; bank -1..1 narrows one wing and shifts the cockpit.
  Rgb hull = alt ? palette::shipHullAlt : palette::shipHull, trim = alt ? palette::shipTrimAlt : palette::shipTrim;
  // A positive bank shortens the left wing and a negative one the right, down to 0.65 s at full
  // bank, while the other keeps its full length s.
  double wl = s * (1.0 - 0.35 * std::max(0.0, bank)), wr = s * (1.0 + 0.35 * std::min(0.0, bank));
  // The hull is traced from the nose down the right side, across the tail and up the left. Only
  // the wing points use wr and wl, so the fuselage keeps its shape in a bank.
  cairo_move_to(cr, cx, cy - s);
  cairo_line_to(cr, cx + s * 0.22, cy - s * 0.2);
  cairo_line_to(cr, cx + wr, cy + s * 0.45);
  cairo_line_to(cr, cx + wr * 0.9, cy + s * 0.65);
  cairo_line_to(cr, cx + s * 0.25, cy + s * 0.5);
  cairo_line_to(cr, cx + s * 0.18, cy + s * 0.75);
  cairo_line_to(cr, cx - s * 0.18, cy + s * 0.75);
  cairo_line_to(cr, cx - s * 0.25, cy + s * 0.5);
  cairo_line_to(cr, cx - wl * 0.9, cy + s * 0.65);
  cairo_line_to(cr, cx - wl, cy + s * 0.45);
  cairo_line_to(cr, cx - s * 0.22, cy - s * 0.2);
  cairo_close_path(cr);
  fillShaded(cr, cx, cy, s, hull);
  outline(cr, std::max(1.0, s * 0.05), scale(hull, 0.3));
  // Trim stripes on the wings.
  setColor(cr, trim);
  for (int side = -1; side <= 1; side += 2) {
    // The stripe's outer corners scale with the wing while the inner ones stay by the fuselage, so
    // it remains on a shortened wing.
    double w = side < 0 ? wl : wr;
    cairo_move_to(cr, cx + side * s * 0.3, cy + s * 0.2);
    cairo_line_to(cr, cx + side * w * 0.85, cy + s * 0.5);
    cairo_line_to(cr, cx + side * w * 0.8, cy + s * 0.58);
    cairo_line_to(cr, cx + side * s * 0.28, cy + s * 0.35);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  // Exhaust nozzles and cockpit.
  setColor(cr, palette::metalDark);
  cairo_rectangle(cr, cx - s * 0.15, cy + s * 0.7, s * 0.3, s * 0.12);
  cairo_fill(cr);
  // This glow extends to 1.07 s below the centre, the lowest point of the drawing, so the sprite
  // needs that much room under the ship.
  glow(cr, cx, cy + s * 0.85, s * 0.22, palette::exhaust, 0.9);
  ellipsePath(cr, cx + bank * s * 0.05, cy - s * 0.25, s * 0.12, s * 0.3);
  fillShaded(cr, cx, cy - s * 0.3, s * 0.3, palette::shipCockpit);
  outline(cr, std::max(0.8, s * 0.03), {0.05, 0.2, 0.3});
}

// Two mirrored curves taper from a flat edge of width w at top to a point at top + len. The
// gradient spans the same length and ends fully transparent, so the point fades out.
void drawFlame(cairo_t* cr, double cx, double top, double w, double len, Rgb c) {
  cairo_pattern_t* p = cairo_pattern_create_linear(cx, top, cx, top + len);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.9, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.3, c.r, c.g, c.b, 0.9);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g * 0.5, c.b * 0.5, 0);
  cairo_set_source(cr, p);
  cairo_move_to(cr, cx - w / 2, top);
  cairo_curve_to(cr, cx - w / 2, top + len * 0.4, cx - w * 0.1, top + len * 0.8, cx, top + len);
  cairo_curve_to(cr, cx + w * 0.1, top + len * 0.8, cx + w / 2, top + len * 0.4, cx + w / 2, top);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// The look depends on the order in which rng is read: an added or removed draw changes every later
// band and spot, and whatever the caller draws from rng afterwards.
void drawPlanet(cairo_t* cr, double cx, double cy, double r, Rgb a, Rgb b, Rng& rng, bool rings) {
  cairo_save(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * PI);
  setColor(cr, a);
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  // Bands and spots of the second colour, then the day-night shading on top.
  int bands = 3 + rng.below(4);
  for (int i = 0; i < bands; ++i) {
    double y = cy - r + rng.uniform() * 2 * r, h = r * rng.range(0.08, 0.3);
    setColor(cr, mix(a, b, rng.range(0.4, 1.0)), 0.7);
    // The ellipse is 1.3 r in half width, so even when shifted by 0.2 r its middle spans the disc.
    // Bands and spots may cross the rim freely, because the clip holds them inside.
    ellipsePath(cr, cx + rng.range(-0.2, 0.2) * r, y, r * 1.3, h);
    cairo_fill(cr);
  }
  for (int i = 0; i < 6; ++i) {
    setColor(cr, mix(b, {1, 1, 1}, 0.2), 0.45);
    ellipsePath(cr, cx + rng.range(-0.8, 0.8) * r, cy + rng.range(-0.8, 0.8) * r, r * rng.range(0.05, 0.2),
                r * rng.range(0.04, 0.12));
    cairo_fill(cr);
  }
  // A white tint fades out halfway and black grows from there, which puts daylight at the upper
  // left and night at the lower right. It must follow the bands and spots so that it shades them
  // too.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.4, cy - r * 0.4, r * 0.1, cx, cy, r * 1.05);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.35);
  cairo_pattern_add_color_stop_rgba(p, 0.5, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.8);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
  // Thin atmosphere rim.
  cairo_arc(cr, cx, cy, r - 0.5, 0, 2 * PI);
  outline(cr, std::max(1.0, r * 0.04), mix(a, {1, 1, 1}, 0.5), 0.5);
  if (rings) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, 0.28);
    // With y pointing down, the angles from PI to 2 PI are the upper half of the ring. It reaches
    // 1.45 r to each side, so a ringed planet needs a wider sprite. The squash is undone before
    // the stroke, which keeps the line equally thick all along.
    cairo_arc(cr, 0, 0, r * 1.45, PI, 2 * PI);
    cairo_restore(cr);
    outline(cr, std::max(1.5, r * 0.1), mix(b, {1, 1, 1}, 0.4), 0.8);
  }
}

// The translucent dome comes first so the saucer hides its lower part. One unit of phase is a full
// turn of the lights, so phase 1 matches phase 0 and an animation closes.
void drawUfo(cairo_t* cr, double cx, double cy, double w, double phase) {
  ellipsePath(cr, cx, cy - w * 0.08, w * 0.28, w * 0.22);
  fillShaded(cr, cx, cy - w * 0.15, w * 0.25, {0.6, 0.9, 1.0}, 0.55);
  outline(cr, 1, {0.8, 1, 1}, 0.8);
  ellipsePath(cr, cx, cy + w * 0.08, w * 0.48, w * 0.14);
  fillShaded(cr, cx, cy, w * 0.45, palette::metal);
  outline(cr, std::max(1.0, w * 0.02), palette::metalDark);
  for (int i = 0; i < 6; ++i) {
    double a = phase * 2 * PI + i * PI / 3;
    double x = cx + std::cos(a) * w * 0.38;
    // Lights with a negative sine are on the far side and hidden. At phase 1/12 the angles are 30,
    // 90, 150, 210, 270 and 330 degrees, and the first three are drawn.
    if (std::sin(a) < 0) continue;
    glow(cr, x, cy + w * 0.12, w * 0.06, hsv(i / 6.0, 0.7, 1), 1);
  }
}

// Kinds repeat every ten, so 13 draws the same as 3. Expects an empty path, as several cases open
// with a shape that is filled together with whatever is pending.
void drawFood(cairo_t* cr, double cx, double cy, double r, int kind) {
  switch (kind % 10) {
    case 0:  // drumstick
      setColor(cr, {0.95, 0.92, 0.85});
      cairo_set_line_width(cr, r * 0.2);
      cairo_move_to(cr, cx + r * 0.2, cy + r * 0.2);
      cairo_line_to(cr, cx + r * 0.75, cy + r * 0.75);
      cairo_stroke(cr);
      ellipsePath(cr, cx - r * 0.15, cy - r * 0.15, r * 0.55, r * 0.45);
      fillShaded(cr, cx - r * 0.15, cy - r * 0.15, r * 0.55, {0.72, 0.38, 0.12});
      // fillShaded kept the ellipse, and no outline follows to consume it, so it is dropped by
      // hand. The other cases without an outline do the same.
      cairo_new_path(cr);
      break;
    case 1:  // roast chicken
      ellipsePath(cr, cx, cy, r * 0.85, r * 0.6);
      fillShaded(cr, cx, cy, r * 0.85, {0.78, 0.45, 0.15});
      outline(cr, 1, {0.4, 0.2, 0.05});
      break;
    case 2:  // burger
      ellipsePath(cr, cx, cy - r * 0.25, r * 0.8, r * 0.4);
      fillShaded(cr, cx, cy - r * 0.25, r * 0.8, {0.9, 0.6, 0.25});
      cairo_new_path(cr);
      setColor(cr, {0.2, 0.7, 0.2});
      cairo_rectangle(cr, cx - r * 0.82, cy, r * 1.64, r * 0.12);
      cairo_fill(cr);
      setColor(cr, {0.45, 0.2, 0.1});
      roundRectPath(cr, cx - r * 0.78, cy + r * 0.1, r * 1.56, r * 0.25, r * 0.1);
      cairo_fill(cr);
      setColor(cr, {0.9, 0.6, 0.25});
      roundRectPath(cr, cx - r * 0.75, cy + r * 0.35, r * 1.5, r * 0.25, r * 0.12);
      cairo_fill(cr);
      break;
    case 3:  // egg fried
      ellipsePath(cr, cx, cy, r * 0.9, r * 0.7);
      setColor(cr, {1, 1, 0.97});
      cairo_fill(cr);
      cairo_arc(cr, cx, cy, r * 0.32, 0, 2 * PI);
      fillShaded(cr, cx, cy, r * 0.32, {1.0, 0.7, 0.0});
      cairo_new_path(cr);
      break;
    case 4:  // cheese wedge
      cairo_move_to(cr, cx - r * 0.8, cy + r * 0.5);
      cairo_line_to(cr, cx + r * 0.8, cy + r * 0.5);
      cairo_line_to(cr, cx + r * 0.5, cy - r * 0.5);
      cairo_close_path(cr);
      fillShaded(cr, cx, cy, r, {1.0, 0.85, 0.2});
      cairo_new_path(cr);
      setColor(cr, {0.85, 0.65, 0.1});
      cairo_arc(cr, cx + r * 0.2, cy + r * 0.15, r * 0.12, 0, 2 * PI);
      cairo_fill(cr);
      break;
    case 5:  // pizza slice
      cairo_move_to(cr, cx, cy + r * 0.85);
      cairo_line_to(cr, cx - r * 0.7, cy - r * 0.6);
      cairo_line_to(cr, cx + r * 0.7, cy - r * 0.6);
      cairo_close_path(cr);
      fillShaded(cr, cx, cy, r, {1.0, 0.75, 0.3});
      cairo_new_path(cr);
      setColor(cr, {0.85, 0.15, 0.1});
      for (int i = 0; i < 3; ++i) {
        // i % 2 lowers the middle topping by 0.3 r, giving a triangle of spots that fits the
        // narrowing slice.
        cairo_arc(cr, cx + (i - 1) * r * 0.3, cy - r * 0.25 + (i % 2) * r * 0.3, r * 0.12, 0, 2 * PI);
        cairo_fill(cr);
      }
      break;
    case 6:  // sausage
      roundRectPath(cr, cx - r * 0.85, cy - r * 0.25, r * 1.7, r * 0.5, r * 0.25);
      fillShaded(cr, cx, cy, r * 0.85, {0.75, 0.25, 0.15});
      cairo_new_path(cr);
      break;
    case 7:  // ice cream
      cairo_move_to(cr, cx - r * 0.4, cy);
      cairo_line_to(cr, cx + r * 0.4, cy);
      cairo_line_to(cr, cx, cy + r * 0.9);
      cairo_close_path(cr);
      setColor(cr, {0.85, 0.6, 0.3});
      cairo_fill(cr);
      // The scoop is drawn after the cone and overlaps its top edge.
      cairo_arc(cr, cx, cy - r * 0.15, r * 0.45, 0, 2 * PI);
      fillShaded(cr, cx, cy - r * 0.15, r * 0.45, {1.0, 0.6, 0.8});
      cairo_new_path(cr);
      break;
    case 8:  // donut
      cairo_arc(cr, cx, cy, r * 0.8, 0, 2 * PI);
      // The inner circle runs the opposite way, so under Cairo's default winding rule the two
      // cancel inside it and leave a hole. Both start at the same angle, so the line joining them
      // is retraced and does not show.
      cairo_arc_negative(cr, cx, cy, r * 0.28, 2 * PI, 0);
      fillShaded(cr, cx, cy, r * 0.8, {0.95, 0.45, 0.65});
      cairo_new_path(cr);
      break;
    default:  // apple
      cairo_arc(cr, cx, cy + r * 0.05, r * 0.7, 0, 2 * PI);
      fillShaded(cr, cx, cy, r * 0.7, palette::prizeRed);
      cairo_new_path(cr);
      setColor(cr, {0.2, 0.7, 0.2});
      ellipsePath(cr, cx + r * 0.2, cy - r * 0.7, r * 0.22, r * 0.1);
      cairo_fill(cr);
      break;
  }
}

// The corner radius is a third of the height up to 18: a 30 pixel panel gets 10, a 60 pixel one
// 18. alpha affects the fill alone; the rim keeps 0.9, so a faint panel still has a clear border.
void drawGuiPanel(cairo_t* cr, double x, double y, double w, double h, Rgb c, double alpha, bool lit) {
  roundRectPath(cr, x + 1, y + 1, w - 2, h - 2, std::min(18.0, h / 3));
  cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x, y + h);
  Rgb top = lit ? mix(c, {1, 1, 1}, 0.45) : mix(c, {0, 0, 0}, 0.1), bottom = lit ? c : scale(c, 0.35);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  outline(cr, 2.5, lit ? Rgb{1, 1, 1} : palette::guiLight, 0.9);
}

// Same shape as drawGuiPanel, with the gradient opaque at both ends. The small corners outside the
// rounding are left untouched.
void drawSolidPanel(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom) {
  roundRectPath(cr, x + 1, y + 1, w - 2, h - 2, std::min(18.0, h / 3));
  cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x, y + h);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  outline(cr, 2.5, {0.85, 0.92, 1}, 1.0);
}

// Adds stars to what the image already holds, so a nebula goes in first. Light is summed in
// doubles and clamped once at the end, so overlapping stars brighten each other without wrapping a
// channel.
void paintStarfield(Image& image, Rng& rng, Rgb tint, bool streaks) {
  int w = image.width, h = image.height;
  std::vector<double> r(static_cast<size_t>(w) * h), g(r.size()), b(r.size());
  auto add = [&](int x, int y, Rgb c, double k) {
    // The remainder of a negative number is negative in C++, so the width is added before the
    // second one: x = -1 with w = 100 becomes 99.
    x = (x % w + w) % w, y = (y % h + h) % h;  // wraps so the field tiles
    size_t i = static_cast<size_t>(y) * w + x;
    r[i] += c.r * k, g[i] += c.g * k, b[i] += c.b * k;
  };
  int stars = w * h / 90;
  for (int i = 0; i < stars; ++i) {
    int x = rng.below(w), y = rng.below(h);
    // Cubing makes bright stars rare: a draw of 0.5 gives 0.125, and about one star in five
    // exceeds the 0.5 that earns a cross below.
    double bright = std::pow(rng.uniform(), 3.0);
    Rgb c = mix({1, 1, 1}, tint, rng.uniform() * 0.7);
    if (streaks) {
      // Streaks are 4 to 43 pixels long, brighter ones longer, and fade downwards from their head.
      int len = 4 + static_cast<int>(bright * 40);
      for (int k = 0; k < len; ++k) add(x, y + k, c, bright * (1.0 - double(k) / len));
    } else {
      add(x, y, c, 0.3 + bright);
      if (bright > 0.5)
        for (int d = 1; d <= 2; ++d) {
          double k = bright * 0.35 / d;
          add(x + d, y, c, k), add(x - d, y, c, k), add(x, y + d, c, k), add(x, y - d, c, k);
        }
    }
  }
  image.pixels.resize(r.size());
  for (size_t i = 0; i < r.size(); ++i) {
    auto ch = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); };
    uint32_t base = image.pixels[i];
    double br = ((base >> 16) & 0xFF) / 255.0, bg = ((base >> 8) & 0xFF) / 255.0, bb = (base & 0xFF) / 255.0;
    image.pixels[i] = 0xFF000000u | (ch(br + r[i]) << 16) | (ch(bg + g[i]) << 8) | ch(bb + b[i]);
  }
}

void paintNebula(Image& image, Rng& rng, Rgb a, Rgb b, double strength) {
  // Value noise on a wrapping lattice, summed over octaves, mapped onto two colours.
  int w = image.width, h = image.height;
  image.pixels.assign(static_cast<size_t>(w) * h, 0xFF000000u);
  const int octaves = 5;
  std::vector<double> field(image.pixels.size(), 0.0);
  for (int o = 0; o < octaves; ++o) {
    // The grid doubles from 4 to 64 cells while the weight halves, so the coarse octave sets the
    // clouds and the finer ones roughen them. The weights sum to 1.9375.
    int cells = 4 << o;
    std::vector<double> lattice(static_cast<size_t>(cells) * cells);
    for (double& v : lattice) v = rng.uniform();
    double amp = 1.0 / (1 << o);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        double fx = double(x) * cells / w, fy = double(y) * cells / h;
        int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
        double tx = fx - x0, ty = fy - y0;
        // Smoothstep flattens the blend at the lattice points, so the cell borders do not show as
        // creases.
        tx = tx * tx * (3 - 2 * tx), ty = ty * ty * (3 - 2 * ty);
        // The index past the last cell wraps to the first, so the right and bottom edges blend
        // into the left and top and the picture tiles.
        auto at = [&](int i, int j) { return lattice[static_cast<size_t>(j % cells) * cells + (i % cells)]; };
        double v = (at(x0, y0) * (1 - tx) + at(x0 + 1, y0) * tx) * (1 - ty) + (at(x0, y0 + 1) * (1 - tx) + at(x0 + 1, y0 + 1) * tx) * ty;
        field[static_cast<size_t>(y) * w + x] += v * amp;
      }
  }
  for (size_t i = 0; i < field.size(); ++i) {
    // Values below about 0.67 turn black, and squaring deepens the rest. A middling sum of 0.97
    // gives about 0.29, then 0.08 after squaring, so the sky stays mostly dark with a few bright
    // clouds.
    double v = std::clamp((field[i] / 1.9 - 0.35) * 1.8, 0.0, 1.0);
    v = v * v * strength;
    Rgb c = mix(a, b, std::clamp(field[i] - 0.6, 0.0, 1.0));
    auto ch = [](double x) { return static_cast<uint32_t>(std::clamp(x, 0.0, 1.0) * 255.0 + 0.5); };
    image.pixels[i] = 0xFF000000u | (ch(c.r * v) << 16) | (ch(c.g * v) << 8) | ch(c.b * v);
  }
}
