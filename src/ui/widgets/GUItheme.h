#pragma once
// A look for styled widgets: a style number names a frame skin, from which the widget gets three
// frame skins cut at its insets. The application keeps one standard and one minimal theme.
#include <cstdint>

class FontQuad;
class StyledWidget;
class Texture;

inline constexpr int STYLE_NONE = 0;  // the widget keeps its skins
inline constexpr int STYLE_INVISIBLE = 1;
inline constexpr int STYLE_GENERIC = 2;
inline constexpr int STYLE_THICKFRAME = 3;
inline constexpr int STYLE_THINFRAME = 4;
inline constexpr int STYLE_GROOVE = 5;
inline constexpr int STYLE_PANEL_BEVELINNER = 6;
inline constexpr int STYLE_EDITBOX = 7;
inline constexpr int STYLE_BUTTON = 8;
inline constexpr int STYLE_BUTTON_NOGROOVE = 9;
inline constexpr int STYLE_TAB = 10;
inline constexpr int STYLE_TAB_SELECTED = 11;
inline constexpr int STYLE_COUNT = 12;

class GUItheme {
 public:
  virtual ~GUItheme();
  // A style outside 0 to 11 and a style skin that is not registered are fatal.
  virtual void setStyle(StyledWidget* widget, int style) = 0;

  int32_t metrics[7] = {};
  FontQuad* themeFont = nullptr;  // not owned

 protected:
  GUItheme(const int32_t (&metrics)[7], FontQuad* font);
  // The registered multi-frame skin of that name, handed to applyStyleSkin.
  static void applyNamedSkin(StyledWidget* widget, const char* skinName);
};

// Replaces the widget's frame skins by three cut at its insets from frames 1, 2 and 0 of the
// skin, in that slot order. The skin needs at least three frames.
void applyStyleSkin(StyledWidget* widget, Texture* skin);
